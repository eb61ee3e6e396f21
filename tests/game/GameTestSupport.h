#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/dialogue/DialogueManager.h"
#include "game/event/EventBus.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "runtime/Trace.h"
#include "tests/support/AssetManifest.h"

namespace game::testbed {

// Collects the messages of trace lines while alive, then puts the previous sink back.
class TraceCapture {
public:
    TraceCapture() : previous_(runtime::traceSink()) {
        runtime::setTraceSink([this](const char*, int, std::string_view m) { lines.emplace_back(m); });
    }
    ~TraceCapture() { runtime::setTraceSink(previous_); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    std::vector<std::string> lines;

private:
    runtime::TraceSink previous_;
};

// Records every conversation handed to it instead of showing it; with a bus, the first one starts a
// conversation and emits DialogueStarted, as the real manager does.
class RecordingDialogue : public dialogue::DialogueManager {
public:
    explicit RecordingDialogue(std::shared_ptr<event::EventBus> bus = nullptr) : bus(std::move(bus)) {}

    void startDialogue(const std::vector<std::shared_ptr<dialogue::DialogueLine>>& lines) override {
        started.push_back(lines);
        if (bus && !active && !lines.empty()) bus->emit(event::DialogueStarted{});
        active = active || !lines.empty();
    }

    std::shared_ptr<event::EventBus> bus;
    bool active = false;
    std::vector<std::vector<std::shared_ptr<dialogue::DialogueLine>>> started;
};

// A throwaway asset library "default" in a temporary folder: tables as texts and copies of a small
// fixture picture. install() registers it; the destructor forgets it, so later code reads the
// program's own assets again.
class TempAssets {
public:
    TempAssets() {
        char pattern[] = "/tmp/qvgame-XXXXXX";
        root_ = mkdtemp(pattern);
    }
    ~TempAssets() {
        kit::utils::Assets::registerLibrary("default", nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    TempAssets& text(const std::string& id, const std::string& content) { return write(id, content, "TEXT"); }
    // A 1 x 1 PNG.
    TempAssets& image(const std::string& id) { return copy(id, "dot.png", "IMAGE"); }
    // Listed as an image, but its bytes are no PNG.
    TempAssets& notAnImage(const std::string& id) { return copy(id, "broken.png", "IMAGE"); }
    // A sheet of two 8 by 8 tiles.
    TempAssets& tiles(const std::string& id) { return copy(id, "tiles2.png", "IMAGE"); }

    void install() { qvtest::installAssetLibrary(root_, entries_); }

private:
    TempAssets& write(const std::string& id, const std::string& content, const std::string& type) {
        const std::filesystem::path file = root_ + "/" + id;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return list(id, type, content.size());
    }
    TempAssets& copy(const std::string& id, const std::string& fixture, const std::string& type) {
        const std::filesystem::path file = root_ + "/" + id;
        std::filesystem::create_directories(file.parent_path());
        const std::string source = std::string(QV_TEST_DATA) + "/assets/library/assets/images/" + fixture;
        std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
        return list(id, type, std::filesystem::file_size(file));
    }
    TempAssets& list(const std::string& id, const std::string& type, std::uintmax_t size) {
        entries_.push_back("{\"id\": \"" + id + "\", \"path\": \"" + id + "\", \"type\": \"" + type +
                           "\", \"size\": " + std::to_string(size) + "}");
        return *this;
    }

    std::string root_;
    std::vector<std::string> entries_;
};

}  // namespace game::testbed
