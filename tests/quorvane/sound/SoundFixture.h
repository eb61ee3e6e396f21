#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/media/SoundChannel.h"
#include "kit/media/SoundMixer.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "platform/media/AudioManager.h"
#include "quorvane/QvG.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/debug/log/QvLogStyle.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "tests/support/LoopbackMix.h"

// The loopback audio device, the media fixtures as the asset library, a fresh sound front end and
// a global tween manager. Time passes only through `advance`, which mixes the audio, delivers the
// kit's waiting events and runs one update of the given sounds.
class SoundFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;
    // One second of tone, two seconds of noise.
    static constexpr const char* kTone = "sounds/tone.ogg";
    static constexpr const char* kNoise = "sounds/noise.ogg";

    void SetUp() override {
        ASSERT_TRUE(platform::media::AudioManager::initLoopback(kRate))
            << platform::media::AudioManager::failure();
        const std::string root = std::string(QV_TEST_DATA) + "/media";
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(root + "/manifest/default.json", root));
        tweens = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = tweens;
        previousFrontEnd = quorvane::QvG::sound;
        quorvane::QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
        errorListener = [this](const runtime::Dynamic& data,
                               const quorvane::system::debug::log::QvSourcePos&) {
            errors.push_back(data.isArray() && !data.asArray().empty() ? data.asArray()[0].toString()
                                                                       : data.toString());
        };
        quorvane::QvG::log->styles->error->onLog->add(errorListener);
    }

    void TearDown() override {
        quorvane::QvG::log->styles->error->onLog->remove(errorListener);
        quorvane::QvG::sound = previousFrontEnd;
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        kit::utils::Assets::registerLibrary("default", nullptr);
        platform::media::AudioManager::shutdown();
    }

    static std::shared_ptr<quorvane::sound::QvSound> loaded(const char* id) {
        return quorvane::sound::QvSound::make()->loadEmbedded(id);
    }

    // Mixes that much audio, delivers the kit's events and updates the sounds once.
    void advance(double seconds, const std::vector<quorvane::sound::QvSound*>& sounds = {}) {
        testsupport::renderLoopback(std::lround(seconds * kRate));
        kit::media::SoundMixer::__dispatchPending();
        for (auto* s : sounds) s->update(seconds);
    }

    // Mixes that many frames in blocks of 512, each after what a game's frame does for sound: the
    // audio service, the kit's events and the sounds' update.
    testsupport::Mix mix(long frames, const std::vector<quorvane::sound::QvSound*>& sounds = {}) {
        testsupport::Mix out;
        std::vector<float> block(2 * 512);
        for (long done = 0; done < frames; done += 512) {
            platform::media::AudioManager::update();
            kit::media::SoundMixer::__dispatchPending();
            for (auto* s : sounds) s->update(512.0 / kRate);
            platform::media::AudioManager::renderLoopback(block.data(), 512);
            for (int i = 0; i < 512; ++i) {
                out.left.push_back(block[2 * i]);
                out.right.push_back(block[2 * i + 1]);
            }
        }
        return out;
    }

    // The volume the channel was last given; -1 without a channel.
    static double channelVolume(const quorvane::sound::QvSound& s) {
        return s._channel ? s._channel->get_soundTransform().volume : -1;
    }
    static double channelPan(const quorvane::sound::QvSound& s) {
        return s._channel ? s._channel->get_soundTransform().pan : -2;
    }

    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    std::shared_ptr<quorvane::system::frontEnds::SoundFrontEnd> previousFrontEnd;
    quorvane::system::debug::log::QvLogStyle::LogListener errorListener;
    std::vector<std::string> errors;
};
