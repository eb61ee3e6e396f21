#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/display/BlendMode.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/filters/ShaderFilter.h"
#include "platform/ui/Window.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/QvSubState.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/text/QvText.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "quorvane/tile/QvTilemapPicture.h"
#include "tests/kit/gpu/RendererSwitches.h"
#include "tests/support/SwitchSetting.h"
#include "tests/quorvane/support/RealGame.h"

using namespace quorvane;
using quorvane::text::QvBitmapText;
using quorvane::text::QvText;
using quorvane::tile::QvTilemapPicture;

namespace {

// A seeded generator: every run makes the same changes.
struct Dice {
    std::uint32_t state;
    int below(int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(n));
    }
    template <class T>
    T any(std::initializer_list<T> values) {
        return values.begin()[below(int(values.size()))];
    }
};

// 8 × 8 pixels, no two quarters alike and some half transparent, so that a flip or a turn shows.
std::shared_ptr<kit::display::BitmapData> patch(std::uint32_t a, std::uint32_t b) {
    auto bitmap = std::make_shared<kit::display::BitmapData>(8, 8, true, 0);
    bitmap->fillRect({0, 0, 4, 4}, a);
    bitmap->fillRect({4, 0, 4, 4}, b);
    bitmap->fillRect({0, 4, 4, 4}, 0x80FFFFFFu);
    bitmap->fillRect({0, 4, 2, 2}, 0xFF000000u);
    return bitmap;
}

// Four 8 × 8 tiles in a row.
std::shared_ptr<kit::display::BitmapData> tileSheet() {
    auto bitmap = std::make_shared<kit::display::BitmapData>(32, 8, true, 0);
    const std::uint32_t colours[] = {0xFF4A6A8Au, 0xFF6FBF73u, 0xFFC94F6Du, 0xFFE07A3Fu};
    for (int i = 0; i < 4; ++i) {
        bitmap->fillRect(kit::geom::Rectangle(i * 8, 0, 8, 8), colours[i]);
        bitmap->fillRect(kit::geom::Rectangle(i * 8 + 1, 1, 3, 2), 0xFFF2E6C9u);
    }
    return bitmap;
}

// An engine-level batch shader of its own, as a game's tint of its picture: reads its own texel,
// darkened by a phase, or (not declared pixel-local) a texel beside it too.
std::shared_ptr<graphics::tile::QvGraphicsShader> tint(bool local) {
    static const std::string main = R"(
uniform float uPhase;
void main(void) {
    vec4 c = quorvane_texture2D(bitmap, kit_TextureCoordv);
    vec4 beside = texture2D(bitmap, kit_TextureCoordv + vec2(0.01, 0.0));
    if (!LOCAL) c = mix(c, beside, 0.5);
    gl_FragColor = vec4(c.r * (1.0 - 0.5 * uPhase), c.g * 0.75, c.b, c.a);
}
)";
    const std::string fragment = "#version 120\n#define LOCAL " + std::string(local ? "true" : "false") +
                                 "\n" + graphics::tile::QvGraphicsShader::fragmentHeader + main;
    auto shader = std::make_shared<graphics::tile::QvGraphicsShader>(
        std::string("#version 120\n") + graphics::tile::QvGraphicsShader::vertexSource, fragment);
    shader->pixelLocal = local;
    shader->floatParameter("uPhase")->value = std::vector<double>{0};
    return shader;
}

// A map twice the screen's size with empty cells, sprites, a bitmap text and a text field.
class Playground : public QvState {
public:
    Playground(int w, int h) : gw(w), gh(h) {}

    void create() override {
        set_bgColor(int(0xFF1D2B3Cu));
        columns = gw / 4, rows = gh / 8 + 2;
        Dice dice{7};
        std::vector<int> cells(std::size_t(columns * rows));
        for (int& c : cells) c = dice.below(5);  // 0: empty
        map = tile::QvTilemap::make();
        map->loadMapFromArray(cells, columns, rows, tileSheet(), 8, 8);
        add(map);
        const std::uint32_t colours[] = {0xFFE07A3Fu, 0xFFF2E6C9u, 0xFF6FBF73u, 0xFFC94F6Du};
        for (int i = 0; i < 8; ++i) {
            auto s = QvSprite::make(8 + (i * 37) % (gw - 24), 8 + (i * 23) % (gh - 24));
            s->loadGraphic(patch(colours[i % 4], colours[(i + 1) % 4]));
            sprites.push_back(s);
            add(s);
        }
        label = QvBitmapText::make(4, gh - 12, "Tibby");
        add(label);
        field = QvText::make(gw / 2, 4, 0, "Post", 8);
        field->set_visible(false);
        add(field);
    }

    const int gw, gh;
    int columns = 0, rows = 0;
    std::shared_ptr<tile::QvTilemap> map;
    std::vector<std::shared_ptr<QvSprite>> sprites;
    std::shared_ptr<QvBitmapText> label;
    std::shared_ptr<QvText> field;
};

// A game changed at random frame by frame: sprites killed and revived, moved by whole and half
// pixels, turned, scaled, faded, tinted, in each of eight blend modes, flipped, clipped and drawn
// through a shader of their own; the map scrolled, its tiles changed, hidden; the camera's zoom,
// follow, shake, flash, fade, alpha, colour and background (none: the stage shows through the
// map's empty cells); the stage's colour; a bitmap text and a text field; a sub-state opened and
// closed over the state; filters, pixel-local or not, on the camera and the game; still runs of
// 3 to 17 frames ended by one pixel or by the stage's colour alone. Each frame is drawn under the
// default switches, each switch alone off and all of them off (the reuse checked wherever it is
// on), the engine's among them (the game draws the frame again under them), and compared with a
// renderer that keeps no picture and draws at full size, of the frame drawn with every map a quad
// a cell. The game runs in an offscreen window scale times its size, its clock stepped by exactly
// 60 frames a second.
class EngineGeneratedFrames : public ::testing::Test, protected tests::RealGame {
protected:
    void TearDown() override {
        stop(state);
        QvG::renderTile = tile, QvG::renderBlit = blit;
        tiles.reset();
    }

    void start(int gw, int gh, double scale) {
        openWindow(int(gw * scale), int(gh * scale), "Generated frames");
        util::typeLimit::StateMaker maker([this, gw, gh]() -> std::shared_ptr<QvState> {
            state = std::make_shared<Playground>(gw, gh);
            return state;
        });
        auto made = std::make_shared<QvGame>(gw, gh, util::typeLimit::InitialState(maker), 60, 60, true);
        made->getTimer = runtime::Callback<int()>([this] { return frames * 1000 / 60; });
        show(made);
        QvG::mouse->set_visible(false);  // the cursor would cover part of the picture
        step();
        step();
    }

    void step() {
        ++frames;
        app->step();
    }

    // The seeded changes, frame by frame, each frame drawn under every set of switches.
    void run(std::uint32_t seed, int count, bool tinted) {
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(QvG::scaleMode->scale->x, window->get_platformWindow().drawableWidth() / state->gw);
        Playground& p = *state;
        QvCamera& camera = *QvG::camera;
        camera.pixelPerfectRender = true;
        kit::display::Stage& stage = *window->get_stage();
        const int w = window->get_platformWindow().drawableWidth(),
                  h = window->get_platformWindow().drawableHeight();
        gputest::SwitchBank bank = engineBank();
        Dice dice{seed};
        const kit::display::BlendMode modes[] = {
            kit::display::BlendMode::NORMAL,     kit::display::BlendMode::ADD,
            kit::display::BlendMode::MULTIPLY,   kit::display::BlendMode::SCREEN,
            kit::display::BlendMode::OVERLAY,    kit::display::BlendMode::HARDLIGHT,
            kit::display::BlendMode::DIFFERENCE, kit::display::BlendMode::INVERT};
        math::QvRect clip(1, 1, 5, 6);
        auto gameTint = tint(true);
        // The game tinted as a whole, as a game's time of day tints it, or not (its small
        // picture then kept whole).
        if (tinted)
            QvG::game->setFilters(QvGame::FilterList{std::make_shared<kit::filters::ShaderFilter>(gameTint)});
        bool cameraFilterLocal = true, gameFilterLocal = true;
        std::shared_ptr<QvSubState> sub;
        int still = 0;
        for (int k = 0; k < count; ++k) {
            const int which = dice.below(int(p.sprites.size()));
            QvSprite& s = *p.sprites[std::size_t(which)];
            std::string changes;
            auto said = [&](const std::string& what) { changes += (changes.empty() ? "" : ", ") + what; };
            auto saidOfSprite = [&](const std::string& what) {
                said("sprite " + std::to_string(which) + " " + what);
            };
            const int n = still > 0 ? 0 : dice.any({1, 1, 1, 2, 3});
            for (int i = 0; i < n && still == 0; ++i) {
                switch (dice.below(44)) {
                    case 0:
                        s.alive ? s.kill() : s.revive();
                        saidOfSprite(s.alive ? "revived" : "killed");
                        break;
                    case 1:
                        s.x = std::floor(s.x) + dice.any({-2, -1, 1, 2});
                        saidOfSprite("x " + std::to_string(s.x));
                        break;
                    case 2:
                        s.y += 0.5;
                        saidOfSprite("y " + std::to_string(s.y));
                        break;
                    case 3:
                        s.set_angle(dice.any({0, 0, 90, 180, 30}));
                        saidOfSprite("angle " + std::to_string(s.angle));
                        break;
                    case 4: {
                        const double f = dice.any({1.0, 1.0, 2.0, 0.5});
                        s.scale->set(f, f);
                        saidOfSprite("scale " + std::to_string(f));
                        break;
                    }
                    case 5:
                        s.set_alpha(dice.any({1.0, 0.5, 0.8}));
                        saidOfSprite("alpha " + std::to_string(s.alpha));
                        break;
                    case 6:
                        s.set_color(dice.any({0xFFFFFF, 0xFF8040}));
                        saidOfSprite("colour");
                        break;
                    case 7: {
                        const int m = dice.below(8);
                        s.set_blend(modes[m]);
                        saidOfSprite("blend " + std::to_string(m));
                        break;
                    }
                    case 8:
                        s.set_flipX(!s.flipX);
                        saidOfSprite("flipX");
                        break;
                    case 9:
                        s.set_flipY(!s.flipY);
                        saidOfSprite("flipY");
                        break;
                    case 10:
                        s.set_clipRect(s.clipRect ? nullptr : &clip);
                        saidOfSprite("clip");
                        break;
                    case 11: {
                        const int t = dice.below(3);
                        s.shader = t == 2 ? nullptr : tint(t == 0);
                        saidOfSprite("sprite shader " + std::to_string(t));
                        break;
                    }
                    case 12:
                        camera.target = nullptr;
                        camera.scroll->x = std::floor(camera.scroll->x) + dice.any({-8, 1, 3});
                        said("scroll " + std::to_string(camera.scroll->x));
                        break;
                    case 13:
                        p.map->x = dice.any({0.0, -1.0, -0.5, -3.0});
                        said("map x " + std::to_string(p.map->x));
                        break;
                    case 14:
                        p.map->setTile(dice.below(p.columns), dice.below(p.rows), dice.below(5));
                        said("tile");
                        break;
                    case 15:
                        p.map->set_visible(!p.map->visible);
                        said("map shown " + std::to_string(p.map->visible));
                        break;
                    case 16:
                        camera.set_zoom(dice.any({1.0, 1.0, 2.0, 1.5}));
                        said("zoom " + std::to_string(camera.zoom));
                        break;
                    case 17:
                        camera.follow(p.sprites[std::size_t(dice.below(int(p.sprites.size())))]);
                        said("follow");
                        break;
                    case 18:
                        camera.shake(0.01, 0.1);
                        said("shake");
                        break;
                    case 19:
                        camera.flash(int(0xFFFFFFFFu), 0.1);
                        said("flash");
                        break;
                    case 20: {
                        const bool in = dice.below(2) == 0;
                        camera.fade(int(0xFF000000u), 0.2, in, {}, true);
                        said(in ? "fade in" : "fade out");
                        break;
                    }
                    case 21:
                        camera.set_alpha(dice.any({1.0, 0.5, 0.8, 0.5}));
                        said("camera alpha " + std::to_string(camera.alpha));
                        break;
                    case 22:
                        camera.set_color(dice.any({0xFFFFFF, 0x80C0FF}));
                        said("camera colour");
                        break;
                    case 23:
                        camera.bgColor = dice.any({int(0xFF1D2B3Cu), 0, 0});
                        said(camera.bgColor ? "background" : "no background");
                        break;
                    case 24:
                        stage.set_color(dice.any({0x000000u, 0x40A060u, 0x2050C0u}));
                        said("stage colour");
                        break;
                    case 25: {
                        const int t = dice.below(3);
                        camera.filters = kit::display::DisplayObject::FilterList{};
                        if (t < 2)
                            camera.filters->push_back(
                                std::make_shared<kit::filters::ShaderFilter>(tint(t == 0)));
                        cameraFilterLocal = t != 1;
                        said("camera filter " + std::to_string(t));
                        break;
                    }
                    case 26: {
                        const int t = dice.below(4);
                        if (t >= 2)
                            QvG::game->setFilters(std::nullopt);
                        else
                            QvG::game->setFilters(
                                QvGame::FilterList{std::make_shared<kit::filters::ShaderFilter>(
                                    t == 0 ? gameTint : tint(false))});
                        gameFilterLocal = t != 1;
                        said("game filter " + std::to_string(t));
                        break;
                    }
                    case 27:
                        gameTint->floatParameter("uPhase")->value =
                            std::vector<double>{dice.any({0.0, 0.25, 0.5})};
                        said("phase");
                        break;
                    case 28:
                        p.label->set_text(dice.any({"Tibby", "Post", ""}));
                        p.label->x = dice.any({4.0, 5.0, 4.5});
                        said("bitmap text");
                        break;
                    case 29:
                        p.field->set_visible(!p.field->visible);
                        p.field->set_text(dice.any({"Post", "Tibby"}));
                        said("text field");
                        break;
                    case 30:
                        if (sub) {
                            p.closeSubState();
                            sub = nullptr;
                            said("sub-state closed");
                        } else {
                            sub = std::make_shared<QvSubState>(int(0x80102030u));
                            auto over = QvSprite::make(p.gw / 3, p.gh / 3);
                            over->loadGraphic(patch(0xFFFFFF00u, 0xFF00FFFFu));
                            sub->add(over);
                            p.openSubState(sub);
                            said("sub-state opened");
                        }
                        break;
                    case 31:
                        camera.pixelPerfectRender = !camera.pixelPerfectRender;
                        said("pixel-perfect " + std::to_string(camera.pixelPerfectRender));
                        break;
                    case 32:
                    case 33:
                    case 34:
                    case 35:
                    case 36:
                    case 37: {  // back on the game's pixels
                        for (auto& each : p.sprites) {
                            each->x = std::floor(each->x), each->y = std::floor(each->y);
                            if (each->angle == 30) each->set_angle(0);
                            if (each->scale->x == 0.5) each->scale->set(1, 1);
                            if (each->shader && !each->shader->pixelLocal) each->shader = nullptr;
                        }
                        if (camera.zoom == 1.5) camera.set_zoom(1);
                        p.map->x = std::floor(p.map->x);
                        p.label->x = std::floor(p.label->x);
                        p.field->set_visible(false);
                        if (!cameraFilterLocal) camera.filters = std::nullopt, cameraFilterLocal = true;
                        if (!gameFilterLocal) QvG::game->setFilters(std::nullopt), gameFilterLocal = true;
                        camera.pixelPerfectRender = true;
                        said("on the grid");
                        break;
                    }
                    default:
                        still = 3 + dice.below(15);
                        said("still for " + std::to_string(still));
                        break;
                }
            }
            // A still run ends by one pixel, or by the stage's colour alone (where it shows
            // through the camera's alpha or the map's empty cells).
            if (n == 0 && --still == 0) {
                if (dice.below(2)) {
                    s.x = std::floor(s.x) + 1;
                    said("one pixel");
                } else {
                    stage.set_color(stage.get_color() == 0x2050C0u ? 0x40A060u : 0x2050C0u);
                    said("stage colour");
                }
            }
            step();
            bank.draw(stage, w, h, "frame " + std::to_string(k) + " of seed " + std::to_string(seed),
                      changes.empty() ? "nothing" : changes);
        }
        // The paths compared are taken: the small picture, and the reuse of it or of the tint's
        // layer.
        const bool scaled = w > p.gw;
        for (std::size_t i = 0; i < bank.sets.size(); ++i) {
            const kit::display::opengl::RendererOptions& sw = bank.sets[i].options;
            SCOPED_TRACE(bank.sets[i].name);
            const bool small = scaled && !sw.drawFullSize;
            if (small) {
                EXPECT_GT(bank.small[i], count / 2);
            }
            if (sw.reuseDraws && (small || tinted)) {
                EXPECT_GT(bank.reused[i], count / 3);
            }
            if (small && tinted && sw.filterInEnlargement && sw.deferClears) {
                EXPECT_GT(bank.enlarged[i], 0);
            }
        }
        stage.set_color(0x000000);
    }

    // The renderer's sets and the engine's own: the maps a quad a cell under the renderer's
    // defaults. The game draws its frame again for a set whose maps are drawn otherwise than the
    // last draw drew them.
    gputest::SwitchBank engineBank() {
        std::vector<gputest::Switches> sets = gputest::everySwitch();
        sets.push_back({"QV_TILE_PICTURES=0", sets.front().options, false});
        return gputest::SwitchBank([this] { window->get_platformWindow().makeCurrent(); }, sets,
                                   [this](const gputest::Switches& s) {
                                       if (QvTilemapPicture::enabled() == s.tilePictures) return;
                                       tilePictures(s.tilePictures);
                                       QvG::game->draw();
                                   });
    }

    // Whether the map's last draw through the main camera was its picture.
    bool pictured() const {
        const auto& buffers = state->map->_buffers;
        return !buffers.empty() && buffers[0] && buffers[0]->picture && buffers[0]->picture->graphic();
    }

    bool tile = QvG::renderTile, blit = QvG::renderBlit;
    // The maps' pictures on or off until the next change, put back as they were when the test ends.
    void tilePictures(bool on) {
        tiles.reset();
        tiles.emplace("QV_TILE_PICTURES", on ? "1" : "0");
    }
    std::optional<qvtest::SwitchSetting> tiles;
    std::shared_ptr<Playground> state;
    int frames = 0;
};

// 160 × 100 in a window four times its size, drawn small where it can be.
TEST_F(EngineGeneratedFrames, AGameScaledFourTimes) {
    start(160, 100, 4);
    run(20261219, 80, false);
}

// The same game tinted as a whole: the tint goes into the enlargement where nothing else is over it.
TEST_F(EngineGeneratedFrames, AGameScaledFourTimesTinted) {
    start(160, 100, 4);
    run(20261221, 40, true);
}

// 320 × 240 at its own size, tinted as a whole: the reuse keeps the tint's layer.
TEST_F(EngineGeneratedFrames, AGameAtItsOwnSize) {
    start(320, 240, 1);
    run(20261220, 60, true);
}

// Cameras that put the game's pixels off the window's: zoomed by fractions, turned, shaken,
// scrolled by fractions of a pixel, in a window scaled by a fraction. Each frame, the camera
// moved on by its step, is drawn under every set of switches and compared with the reference; a
// map's picture stands for its cells only where they fall on whole pixels of the window, and
// there it is drawn.
TEST_F(EngineGeneratedFrames, CamerasOffTheWindowsPixels) {
    struct Case {
        const char* name;
        double windowScale, zoom, angle;
        bool shaking;
        double stepX, stepY;  // game pixels a frame
        bool whole;           // every frame on whole pixels of the window
    } cases[] = {
        {"zoom 1.5, shaking", 4, 1.5, 0, true, 0, 0, false},
        {"turned 5 degrees", 4, 1, 5, false, 1, 0, false},
        {"scrolled by eighths at zoom 1", 4, 1, 0, false, 0.125, 0.125, false},
        {"scrolled by eighths at zoom 1.5", 4, 1.5, 0, false, 0.125, 0.375, false},
        {"zoom 1.25", 4, 1.25, 0, false, 1, 1, false},
        {"a window 1.5 times the game", 1.5, 1, 0, false, 1, 0, false},
        {"a window 1.5 times the game, zoom 2", 1.5, 2, 0, false, 1, 1, true},
        {"the game at its own size, zoom 3", 1, 3, 0, false, 1, 2, true},
        {"zoom 1.5 at scale 4, scrolled by halves", 4, 1.5, 0, false, 0.5, 0.5, true},
    };
    constexpr int kFrames = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(160, 100, c.windowScale);
        ASSERT_NE(state, nullptr);
        QvCamera& camera = *QvG::camera;
        camera.pixelPerfectRender = false;
        camera.target = nullptr;
        camera.set_zoom(c.zoom);
        camera.set_angle(c.angle);
        if (c.shaking) camera.shake(0.01, 60);
        camera.scroll->set(24, 8);
        kit::display::Stage& stage = *window->get_stage();
        const int w = window->get_platformWindow().drawableWidth(),
                  h = window->get_platformWindow().drawableHeight();
        int pictures = 0;
        {
            gputest::SwitchBank bank = engineBank();
            for (int k = 0; k < kFrames; ++k) {
                camera.scroll->set(camera.scroll->x + c.stepX, camera.scroll->y + c.stepY);
                step();
                bank.draw(stage, w, h, "frame " + std::to_string(k),
                          "scroll " + std::to_string(camera.scroll->x) + ", " + std::to_string(camera.scroll->y));
                tilePictures(true);
                QvG::game->draw();
                pictures += pictured();
            }
        }
        if (c.whole) {
            EXPECT_EQ(pictures, kFrames) << "the picture stands for the cells on whole pixels";
        }
        stop(state);
    }
}

}  // namespace
