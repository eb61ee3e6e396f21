#pragma once

#include <string>

#include "kit/errors/Error.h"
#include "kit/events/EventPhase.h"

namespace kit::events {

class EventDispatcher;

/// An event sent with EventDispatcher::dispatchEvent. Events are passed by reference: the sender owns
/// the object (usually on its stack) and listeners receive `Event&`, valid for the call; a listener that
/// needs a subclass's fields takes them with `as<KeyboardEvent>()`. `target` and `currentTarget` are
/// set while the event is dispatched.
class Event {
public:
    /// An event of that type; bubbles: it also travels back up through the target's ancestors;
    /// cancelable: preventDefault takes effect.
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    /// Copies type, flags and where the dispatch stands (targets, phase, stopped, prevented).
    ///@{
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    ///@}
    virtual ~Event() = default;

    /// The event's type, which listeners are registered for ("enterFrame", "mouseDown"...).
    const std::string& get_type() const { return type_; }
    /// Whether the event travels back up through the target's ancestors after reaching it.
    bool get_bubbles() const { return bubbles_; }
    /// Whether preventDefault takes effect.
    bool get_cancelable() const { return cancelable_; }
    /// The object the event was dispatched on; null before dispatch.
    EventDispatcher* get_target() const { return target_; }
    /// The object whose listeners run now: the target or one of its ancestors.
    EventDispatcher* get_currentTarget() const { return currentTarget_; }
    /// Where the event is on its way: capturing down to the target, at it, or bubbling up.
    EventPhase get_eventPhase() const { return phase_; }

    /// Only a cancelable event can be prevented.
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    /// Whether a listener called preventDefault on this cancelable event; the sender then skips its
    /// default action.
    bool isDefaultPrevented() const { return defaultPrevented_; }
    /// The remaining listeners of the current object still run; no further object is reached.
    void stopPropagation() { stopped_ = true; }
    /// No further listener runs, not even on the current object.
    void stopImmediatePropagation() { stopped_ = stoppedImmediately_ = true; }

    /// This event as one of its subclasses; an error names both types when it is not one.
    template <class E>
    E& as() {
        if (auto* e = dynamic_cast<E*>(this)) return *e;
        throw errors::Error("Event \"" + type_ + "\" is not of the requested event class");
    }

    /// Called by dispatchEvent once the target is known, before any listener runs.
    virtual void __beginDispatch(EventDispatcher& target) { (void)target; }

    /// Event types the kit sends, each on one kind of object:
    /// - ACTIVATE, DEACTIVATE: the stage's native window gained or lost the focus;
    /// - ADDED_TO_STAGE, REMOVED_FROM_STAGE: an object (and each below it) joined or left the stage;
    /// - CHANGE: a text field's text changed by the user (it bubbles); Assets changed its libraries;
    /// - COMPLETE: a sound finished loading; the preloader is done (cancelable: the display then stays
    ///   until it sends UNLOAD itself);
    /// - ENTER_FRAME: broadcast to every listening object once each frame;
    /// - ID3: a sound's comments were read;
    /// - MOUSE_LEAVE: the pointer left the window (sent to the stage);
    /// - RESIZE: the window, and with it the stage, changed size;
    /// - SOUND_COMPLETE: a sound channel played to its end;
    /// - SOUND_LOOP: a looping sound channel played past a seam, going on from the loop's start;
    /// - UNLOAD: the preloader's display is let go.
    ///@{
    static inline const std::string ACTIVATE{"activate"};
    static inline const std::string ADDED_TO_STAGE{"addedToStage"};
    static inline const std::string CHANGE{"change"};
    static inline const std::string COMPLETE{"complete"};
    static inline const std::string DEACTIVATE{"deactivate"};
    static inline const std::string ENTER_FRAME{"enterFrame"};
    static inline const std::string ID3{"id3"};
    static inline const std::string MOUSE_LEAVE{"mouseLeave"};
    static inline const std::string REMOVED_FROM_STAGE{"removedFromStage"};
    static inline const std::string RESIZE{"resize"};
    static inline const std::string SOUND_COMPLETE{"soundComplete"};
    static inline const std::string SOUND_LOOP{"soundLoop"};
    static inline const std::string UNLOAD{"unload"};
    ///@}

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool stopped_ = false;
    bool stoppedImmediately_ = false;
    EventPhase phase_ = EventPhase::NONE;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace kit::events
