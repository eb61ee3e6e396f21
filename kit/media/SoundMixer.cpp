#include "kit/media/SoundMixer.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "kit/events/Event.h"
#include "kit/events/EventDispatcher.h"
#include "kit/media/SoundChannel.h"
#include "platform/app/Application.h"
#include "platform/media/AudioManager.h"

namespace kit::media {

namespace {

struct Pending {
    events::EventDispatcher* target;
    std::weak_ptr<const void> alive;
    std::string type;
};

struct State {
    // Channels that play (or wait for their sound's data) whether or not anyone holds them.
    std::vector<std::shared_ptr<SoundChannel>> channels;
    std::deque<Pending> pending;
};

// Never destroyed: channels may still be let go of while the program exits, after the statics
// of the audio layer that they reach.
State& state() {
    static State* s = new State;
    return *s;
}

// Runs before the frame's other listeners, so the events come ahead of the frame's updates.
constexpr int kFramePriority = 1000000;

void onFrame(double) { SoundMixer::__dispatchPending(); }

}  // namespace

void SoundMixer::pauseAll() { platform::media::AudioManager::suspend(); }

void SoundMixer::resumeAll() { platform::media::AudioManager::resume(); }

bool SoundMixer::get_paused() { return platform::media::AudioManager::suspended(); }

void SoundMixer::__dispatchPending() {
    auto& pending = state().pending;
    // Events posted by listeners wait for the next call, so this always ends.
    std::size_t count = pending.size();
    while (count-- > 0 && !pending.empty()) {
        Pending p = std::move(pending.front());
        pending.pop_front();
        auto alive = p.alive.lock();
        if (!alive) continue;
        events::Event event(p.type);
        p.target->dispatchEvent(event);
    }
}

void SoundMixer::__retain(const std::shared_ptr<SoundChannel>& channel) {
    auto& list = state().channels;
    // Channels that ended without telling (the audio device went away) are let go here.
    std::erase_if(list, [](const auto& c) { return !c->__live(); });
    if (std::find(list.begin(), list.end(), channel) == list.end()) list.push_back(channel);
}

void SoundMixer::__release(const SoundChannel* channel) {
    auto& list = state().channels;
    // Moved out first: the channel may be destroyed with its last reference, after the erase.
    std::shared_ptr<SoundChannel> keep;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == channel) {
            keep = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

void SoundMixer::__post(events::EventDispatcher* target, std::weak_ptr<const void> alive, std::string type) {
    if (!target) return;
    state().pending.push_back({target, std::move(alive), std::move(type)});
    if (auto* app = platform::app::Application::current())
        app->onFrame.add(runtime::Callback<void(double)>(&onFrame), false, kFramePriority);
}

}  // namespace kit::media
