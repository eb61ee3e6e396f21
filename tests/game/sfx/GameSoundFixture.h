#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"
#include "tests/quorvane/sound/SoundFixture.h"
#include "tests/support/AssetManifest.h"

namespace game::testbed {

// The loopback audio device and a throwaway asset library of game sound ids: each listed id is a
// copy of a sound fixture ("long": 0.2 s, "short": 0.03 s) or a text. Also a global timer manager
// and a seeded generator.
class GameSoundTest : public SoundFixture {
public:
    void SetUp() override {
        SoundFixture::SetUp();
        char pattern[] = "/tmp/qvsound-XXXXXX";
        root_ = mkdtemp(pattern);
        timers = quorvane::util::QvTimerManager::make();
        previousTimers = quorvane::util::QvTimer::globalManager;
        quorvane::util::QvTimer::globalManager = timers;
        previousRandom = quorvane::QvG::random;
        quorvane::QvG::random = std::make_shared<quorvane::math::QvRandom>(7);
    }
    void TearDown() override {
        for (auto& s : quorvane::QvG::sound->list->members)
            if (s) s->destroy();
        timers->clear();
        quorvane::util::QvTimer::globalManager = previousTimers;
        quorvane::QvG::random = previousRandom;
        SoundFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    GameSoundTest& sound(const std::string& id, const std::string& fixture) {
        const std::filesystem::path file = root_ + "/" + id;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::string(QV_TEST_DATA) + "/game/sound/" + fixture + ".ogg", file,
                                   std::filesystem::copy_options::overwrite_existing);
        return list(id, "SOUND", std::filesystem::file_size(file));
    }
    GameSoundTest& text(const std::string& id, const std::string& content) {
        const std::filesystem::path file = root_ + "/" + id;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return list(id, "TEXT", content.size());
    }
    // Drops the listed ids, so that the next install lists only those added after.
    void forget() { entries_.clear(); }
    void install() { qvtest::installAssetLibrary(root_, entries_); }

    std::shared_ptr<quorvane::util::QvTimerManager> timers;

private:
    GameSoundTest& list(const std::string& id, const std::string& type, std::uintmax_t size) {
        entries_.push_back("{\"id\": \"" + id + "\", \"path\": \"" + id + "\", \"type\": \"" + type +
                           "\", \"size\": " + std::to_string(size) + "}");
        return *this;
    }

    std::string root_;
    std::vector<std::string> entries_;
    std::shared_ptr<quorvane::util::QvTimerManager> previousTimers;
    std::shared_ptr<quorvane::math::QvRandom> previousRandom;
};

}  // namespace game::testbed
