/*
 * Plays one audio source on behalf of a channel and turns its callbacks into events. Until start()
 * brings a source, the transform and loop are only stored, and start() applies them. The channel
 * ends once, through onSourceComplete or stop(), and both set stopped_ and have the mixer let go
 * of it.
 */
#include "kit/media/SoundChannel.h"

#include <algorithm>

#include "kit/events/Event.h"
#include "kit/media/SoundMixer.h"
#include "platform/media/AudioSource.h"

namespace kit::media {

// Negative values become 0, so a loops of -1 means a single pass here, unlike in setLoop.
SoundChannel::SoundChannel(double startTime, int loops, const SoundTransform& transform)
    : transform_(transform), startTime_(std::max(0.0, startTime)), loops_(std::max(0, loops)) {}

SoundChannel::~SoundChannel() {
    // The source may outlive the channel in the hands of whoever asked for it.
    if (source_) {
        // Both callbacks are bound to this object, so neither may stay in the source once it is
        // gone.
        source_->onComplete.remove(completeListener_);
        source_->onLoop.remove(loopListener_);
    }
}

bool SoundChannel::start(std::shared_ptr<platform::media::AudioSource> source) {
    source_ = std::move(source);
    waiting_ = false;
    // Gain, pan, loop and listeners are all in place before play(), so they hold from the first
    // sample.
    source_->set_gain(transform_.volume);
    source_->set_pan(transform_.pan);
    if (loop_) source_->setLoop(loop_->startTime, loop_->endTime, loop_->loops);
    completeListener_ = runtime::Callback<void()>::bind(this, &SoundChannel::onSourceComplete);
    loopListener_ = runtime::Callback<void()>::bind(this, &SoundChannel::onSourceLoop);
    source_->onComplete.add(completeListener_, true);
    source_->onLoop.add(loopListener_);
    if (source_->play(fadeInMs_)) return true;
    source_->onComplete.remove(completeListener_);
    source_->onLoop.remove(loopListener_);
    // Marks the failed channel as ended, so that __live() is false for it.
    stopped_ = true;
    return false;
}

void SoundChannel::onSourceLoop() {
    if (stopped_) return;
    // Held for the dispatch: a listener may let go of the channel.
    auto self = weak_from_this().lock();
    events::Event event(events::Event::SOUND_LOOP);
    dispatchEvent(event);
}

void SoundChannel::onSourceComplete() {
    if (stopped_) return;
    // Set before the dispatch, so a listener that calls stop() finds nothing left to do.
    stopped_ = true;
    // Held for the dispatch: the mixer lets go of the channel now, and its listeners may too.
    auto self = weak_from_this().lock();
    SoundMixer::__release(this);
    events::Event event(events::Event::SOUND_COMPLETE);
    dispatchEvent(event);
}

double SoundChannel::get_position() const {
    if (source_) return source_->get_position();
    // While waiting, the position is where playback will begin.
    return startTime_;
}

SoundChannel::Playhead SoundChannel::get_playhead() const {
    if (!source_) return {startTime_, 0};
    const auto head = source_->get_playhead();
    return {head.position, head.loops};
}

void SoundChannel::setLoop(double startTime, std::optional<double> endTime, int loops) {
    // Kept even without a source: start() applies it when the data comes.
    loop_ = Loop{startTime, endTime, loops};
    if (source_) source_->setLoop(startTime, endTime, loops);
}

void SoundChannel::set_soundTransform(const SoundTransform& transform) {
    transform_ = transform;
    if (source_) {
        source_->set_gain(transform_.volume);
        source_->set_pan(transform_.pan);
    }
}

double SoundChannel::get_leftPeak() const { return source_ ? source_->leftPeak() : 0.0; }

double SoundChannel::get_rightPeak() const { return source_ ? source_->rightPeak() : 0.0; }

void SoundChannel::stop(bool fadeOut) {
    if (stopped_) return;
    stopped_ = true;
    waiting_ = false;
    if (source_) {
        // Removed before the source stops, so that stopping cannot lead to "soundComplete".
        source_->onComplete.remove(completeListener_);
        source_->onLoop.remove(loopListener_);
        source_->stop(fadeOut);
    }
    // Must stay last: the mixer may hold the last reference, and then the channel is destroyed
    // within this call.
    SoundMixer::__release(this);
}

// A source that neither plays nor is paused counts as ended even if it never reported completion,
// which lets __retain sweep such channels out.
bool SoundChannel::__live() const {
    if (stopped_) return false;
    if (waiting_) return true;
    return source_ && (source_->playing() || source_->paused());
}

}  // namespace kit::media
