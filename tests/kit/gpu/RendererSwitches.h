#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/Stage.h"
#include "kit/display/opengl/GLRenderer.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/system/Switch.h"

namespace gputest {

using kit::display::opengl::RendererOptions;

// One set of the renderer's switches with its name in failure messages. tilePictures is the
// engine's (QV_TILE_PICTURES): a bank whose stage a game draws has the game draw its frame again
// under it; the kit's own tests draw no map.
struct Switches {
    std::string name;
    RendererOptions options;
    bool tilePictures = true;
};

// What every frame is compared with: no picture kept, drawn at full size, every bitmap through the
// program that multiplies it by its alpha, every map a quad a cell, every other switch as it
// starts.
inline Switches reference() {
    RendererOptions o;
    o.reuseDraws = false;
    o.drawFullSize = true;
    o.filterInEnlargement = false;
    o.texelProgram = false;
    o.lateStencil = false;
    return {"no picture kept, drawn at full size", o, false};
}

// The defaults, each switch of the table alone at its other value, and all of them at once; the
// reuse's check is on wherever the reuse is.
inline std::vector<Switches> everySwitch() {
    auto checked = [](RendererOptions o) {
        o.reuseCheck = o.reuseDraws;
        return o;
    };
    std::vector<Switches> list{{"default", checked(RendererOptions())}};
    RendererOptions all;
    for (const RendererOptions::Variable& v : RendererOptions::variables()) {
        RendererOptions o;
        o.*v.option = !(o.*v.option);
        all.*v.option = o.*v.option;
        list.push_back({std::string(v.variable->name) + (o.*v.option ? "=1" : "=0"), checked(o)});
    }
    list.push_back({"every switch at its other value", checked(all), false});
    return list;
}

// The current framebuffer's w × h pixels into `rows`, as rows of RGBA bytes, bottom up. A bank
// reads every frame into the same two buffers: a fresh picture's worth of memory at each read,
// zeroed, its pages faulted in and its shadow poisoned and unmapped again, was a fifth of what the
// engine's generated frames cost in the sanitizer tree.
inline void readBack(int w, int h, std::vector<std::uint8_t>& rows) {
    rows.resize(std::size_t(w) * std::size_t(h) * 4);
    platform::graphics::opengl::gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
}

// The first pixel where two pictures of w × h differ, from the top left, with both colours; empty
// where they are equal.
inline std::string firstDifference(const std::vector<std::uint8_t>& got,
                                   const std::vector<std::uint8_t>& expected, int w, int h) {
    if (got == expected) return {};  // one compare of the whole picture: the common case, and quick
    std::size_t i = 0;
    while (i < got.size() && std::memcmp(&got[i], &expected[i], 4) == 0) i += 4;
    if (i == got.size()) return {};
    char text[96];
    std::snprintf(text, sizeof text, "pixel (%d, %d): #%02x%02x%02x%02x, expected #%02x%02x%02x%02x",
                  int(i / 4 % std::size_t(w)), h - 1 - int(i / 4 / std::size_t(w)), got[i], got[i + 1],
                  got[i + 2], got[i + 3], expected[i], expected[i + 1], expected[i + 2], expected[i + 3]);
    return text;
}

// A renderer for each set of switches and one for the reference, all on the current context,
// drawing the same stage frame after frame. A set's first frame that differs from the reference
// fails, naming the set, the frame and what changed in it; the frames after follow from it and
// are not compared.
class SwitchBank {
public:
    // Makes the context current before each draw; before, where given, is called with each set
    // (the reference first) before the stage is drawn under it, for a game to draw its frame again
    // under the set's own switches.
    explicit SwitchBank(std::function<void()> makeCurrent,
                        std::vector<Switches> each = everySwitch(),
                        std::function<void(const Switches&)> before = {})
        : sets(std::move(each)), current(std::move(makeCurrent)), prepare(std::move(before)) {
        current();
        renderers.push_back(made(reference_.options));
        for (const Switches& s : sets) renderers.push_back(made(s.options));
        failed.assign(sets.size(), false);
        small.assign(sets.size(), 0);
        reused.assign(sets.size(), 0);
        enlarged.assign(sets.size(), 0);
    }
    ~SwitchBank() {
        current();
        for (auto& r : renderers) r->releaseGL();
    }
    SwitchBank(const SwitchBank&) = delete;
    SwitchBank& operator=(const SwitchBank&) = delete;

    void draw(kit::display::Stage& stage, int w, int h, const std::string& frame,
              const std::string& changes) {
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const std::size_t k = i - 1;
            if (prepare) prepare(i == 0 ? reference_ : sets[k]);
            current();
            try {
                renderers[i]->renderStage(stage, w, h);
            } catch (const std::exception& e) {  // the reuse's check
                if (i == 0) throw;
                if (!failed[k])
                    ADD_FAILURE() << sets[k].name << ", " << frame << " (" << changes << "): " << e.what();
                failed[k] = true;
                continue;
            }
            readBack(w, h, i == 0 ? expected : rows);
            if (i == 0) continue;
            const kit::display::opengl::FrameStats& stats = renderers[i]->frameStats();
            small[k] += stats.drawScale > 1;
            reused[k] += stats.drawsReused > 0;
            enlarged[k] += stats.filtersEnlarged;
            if (failed[k]) continue;
            const std::string difference = firstDifference(rows, expected, w, h);
            if (difference.empty()) continue;
            failed[k] = true;
            ADD_FAILURE() << sets[k].name << ", " << frame << " (" << changes << "): " << difference;
        }
    }

    // The sets compared with the reference, in order.
    const std::vector<Switches> sets;
    // Each set's frames drawn small, those some of whose draws were given back, and those whose
    // last filter went into the enlargement.
    std::vector<int> small, reused, enlarged;

private:
    static std::unique_ptr<kit::display::opengl::GLRenderer> made(const RendererOptions& o) {
        auto r = std::make_unique<kit::display::opengl::GLRenderer>();
        r->setOptions(o);
        return r;
    }

    const Switches reference_ = reference();
    std::function<void()> current;
    std::function<void(const Switches&)> prepare;
    std::vector<std::unique_ptr<kit::display::opengl::GLRenderer>> renderers;
    std::vector<bool> failed;
    // The reference's picture of the frame and the set's being compared with it.
    std::vector<std::uint8_t> expected, rows;
};

}  // namespace gputest
