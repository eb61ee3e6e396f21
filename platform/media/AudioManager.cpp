#include "platform/media/AudioManager.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/media/AudioSource.h"
#include "platform/system/SharedLibraries.h"
#include "platform/system/Switch.h"

namespace platform::media {

namespace {

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool tried = false;  // a failed default device is not asked again until shutdown()
    bool suspended = false;
    bool stereoAngles = false;
    std::string failure;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<AudioSource*> sources;
    // Voices stopped with a fade, playing on at gain 0 until the mixer has ramped them down.
    struct Fading {
        ALuint voice;
        std::vector<ALuint> buffers;
        ALint offset;
        int moves;  // mixing steps seen since the fade began
        std::chrono::steady_clock::time_point since;
    };
    std::vector<Fading> fading;
};

// Never destroyed: sounds kept by statics (a tween's target, the music of the engine's globals) go
// at exit after this file's statics would, and each takes itself off the list as it goes.
Device& dev() {
    static auto* d = new Device();
    return *d;
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a device the audio library and the sound system below it each print their complaints;
// report() alone speaks to the player. Both are quietened through their documented switches: the
// audio library's log level (unless the user set one) and the sound system's error handler, which
// the audio library shares when it loads the same system library later.
void quietenAudioLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&ignoreAlsaMessage);
    }
}

void report(const std::string& why) {
    Device& d = dev();
    d.failure = why;
    std::fprintf(stderr, "Sound is off: %s\n", why.c_str());
}

bool makeContext(ALCdevice* device, const ALCint* attributes) {
    Device& d = dev();
    // A process that ends through exit() still closes the device, before the audio library's own
    // clean-up complains about it.
    static const bool closesAtExit = std::atexit([] { AudioManager::shutdown(); }) == 0;
    (void)closesAtExit;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    d.device = device;
    d.context = context;
    d.stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    return true;
}

// How long shutdown waits for the library to close the device; zero waits on the caller's thread.
std::chrono::milliseconds& closeLimit() {
    static std::chrono::milliseconds limit{3000};
    return limit;
}

std::function<void()>& beforeClose() {
    static std::function<void()> hook;
    return hook;
}

// Closing the last context stops the device and joins its mixing thread, which may be busy for
// ever: the library's timer-driven backends count the samples owed from the wall clock, and after
// the clock jumps forward they mix the whole gap before looking at the stop. So the close runs on
// a thread of its own, and past the limit the device is left to it: the caller (at exit, after the
// saves) goes on, and the process ending takes both threads with it.
void closeLibrary(ALCcontext* context, ALCdevice* device) {
    std::function<void()> hook = beforeClose();
    auto close = [context, device, hook] {
        if (hook) hook();
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    };
    const std::chrono::milliseconds limit = closeLimit();
    if (limit.count() <= 0) {
        close();
        return;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
    };
    auto done = std::make_shared<Done>();
    try {
        std::thread([done, close] {
            close();
            std::lock_guard<std::mutex> lock(done->mutex);
            done->closed = true;
            done->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        close();  // no thread to be had: wait as before
        return;
    }
    std::unique_lock<std::mutex> lock(done->mutex);
    if (!done->changed.wait_for(lock, limit, [&] { return done->closed; })) {
        std::fprintf(stderr, "The audio device did not close within %lld ms; it is left to close by itself.\n",
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
    }
}

bool listed(AudioSource* s) {
    const auto& list = dev().sources;
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

bool AudioManager::init() {
    Device& d = dev();
    if (d.context) return true;
    if (d.tried) return false;
    d.tried = true;
    quietenAudioLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        report("no audio output device could be opened");
        return false;
    }
    if (!makeContext(device, nullptr)) {
        report("the audio device refused a mixing context");
        return false;
    }
    // The sound server's client library stays mapped after the device closes.
    system::SharedLibraries::keepLoaded();
    d.failure.clear();
    return true;
}

bool AudioManager::initLoopback(int sampleRate) {
    shutdown();
    Device& d = dev();
    d.tried = true;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        d.failure = "the audio library offers no loopback device";
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        if (device) alcCloseDevice(device);
        d.failure = "the loopback device could not be opened";
        return false;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (!makeContext(device, attributes)) {
        d.failure = "the loopback device refused a mixing context";
        return false;
    }
    d.loopback = true;
    d.render = render;
    d.failure.clear();
    return true;
}

bool AudioManager::renderLoopback(float* out, int frames) {
    Device& d = dev();
    if (!d.loopback || !d.render || !out || frames <= 0) return false;
    d.render(d.device, out, frames);
    return true;
}

void AudioManager::shutdown() {
    Device& d = dev();
    for (AudioSource* s : d.sources) s->stop();
    releaseFaded(true);
    // Made not current here, so that a device this thread opens later is not touched by a close
    // still running elsewhere.
    if (d.context) alcMakeContextCurrent(nullptr);
    if (d.context || d.device) closeLibrary(d.context, d.device);
    d.device = nullptr;
    d.context = nullptr;
    d.loopback = false;
    d.render = nullptr;
    d.tried = false;
    d.suspended = false;
    d.stereoAngles = false;
    for (AudioSource* s : d.sources) s->suspended_ = false;
}

void AudioManager::setCloseLimit(std::chrono::milliseconds limit) { closeLimit() = limit; }

void AudioManager::__beforeClose(std::function<void()> hook) { beforeClose() = std::move(hook); }

bool AudioManager::available() { return dev().context != nullptr; }

std::string AudioManager::failure() { return dev().failure; }

bool AudioManager::ensureDevice() { return init(); }

bool AudioManager::hasStereoAngles() { return dev().stereoAngles; }

void AudioManager::suspend() {
    Device& d = dev();
    if (d.suspended) return;
    d.suspended = true;
    for (AudioSource* s : d.sources) s->suspend();
}

void AudioManager::resume() {
    Device& d = dev();
    if (!d.suspended) return;
    d.suspended = false;
    for (AudioSource* s : d.sources) s->resume();
}

bool AudioManager::suspended() { return dev().suspended; }

bool AudioManager::leanQueries() {
    static const system::Switch& lean = system::Switch::named("QV_SOUND_LEAN");
    return lean.on();
}

void AudioManager::fadeOut(unsigned voice, std::vector<unsigned> buffers) {
    alSourcef(voice, AL_GAIN, 0.0f);
    ALint offset = 0;
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    dev().fading.push_back({voice, std::move(buffers), offset, 0, std::chrono::steady_clock::now()});
}

void AudioManager::releaseFaded(bool all) {
    Device& d = dev();
    if (d.fading.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(d.fading, [&](Device::Fading& f) {
        if (!all) {
            ALint state = 0, offset = 0;
            alGetSourcei(f.voice, AL_SOURCE_STATE, &state);
            alGetSourcei(f.voice, AL_SAMPLE_OFFSET, &offset);
            if (offset != f.offset) {
                f.offset = offset;
                ++f.moves;
            }
            // The mixer takes a gain at the start of a step: the step under way when the gain was
            // set may have kept the old one, the one after it has ramped it down. A device that
            // stopped mixing lets go of them after a second; the loopback device mixes when told.
            const bool ramped = f.moves >= 2 || state != AL_PLAYING ||
                                (!d.loopback && now - f.since > std::chrono::seconds(1));
            if (!ramped) return false;
        }
        if (d.context) {
            alSourceStop(f.voice);
            alSourcei(f.voice, AL_BUFFER, 0);
            alDeleteSources(1, &f.voice);
            if (!f.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(f.buffers.size()), f.buffers.data());
        }
        return true;
    });
}

void AudioManager::update() {
    Device& d = dev();
    releaseFaded(false);
    // Sources stopped or paused (every sound of a still screen but its music) need nothing.
    if (std::none_of(d.sources.begin(), d.sources.end(), [](const AudioSource* s) { return s->playing(); }))
        return;
    // Listeners may make, play or destroy sources: walk a copy and skip what has gone.
    const std::vector<AudioSource*> snapshot = d.sources;
    std::vector<AudioSource*> ended;
    for (AudioSource* s : snapshot)
        if (listed(s) && s->service()) ended.push_back(s);
    // Every seam played past, in order, then the ends.
    for (AudioSource* s : snapshot)
        while (listed(s) && s->told_ < s->heard_.pass) {
            ++s->told_;
            s->onLoop.dispatch();
        }
    for (AudioSource* s : ended)
        if (listed(s)) s->onComplete.dispatch();
}

void AudioManager::add(AudioSource* source) { dev().sources.push_back(source); }

void AudioManager::removeSource(AudioSource* source) { std::erase(dev().sources, source); }

}  // namespace platform::media
