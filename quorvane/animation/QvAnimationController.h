#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/animation/QvAnimation.h"
#include "quorvane/util/IQvDestroyable.h"
#include "quorvane/util/QvFieldWrites.h"
#include "runtime/Callback.h"
#include "runtime/OrderedMap.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::graphics::frames {
class QvFrame;
}
namespace quorvane::util {
template <class T1>
class QvSignal1;
template <class T1, class T2, class T3>
class QvSignal3;
}  // namespace quorvane::util

namespace quorvane::animation {

class QvPrerotatedAnimation;

/// The named frame animations of one sprite. It keeps one of them current and passes it the sprite's
/// elapsed time, shows frames on the sprite by index, announces frame changes, loops and finishes,
/// and keeps a pre-rotated animation turned to the sprite's angle. It owns its animations; it never
/// owns the sprite, which owns it.
class QvAnimationController : public util::IQvDestroyable {
public:
    /// An optional animation or frame name.
    using Name = std::optional<std::string>;
    /// The frame indices of an animation.
    using FrameList = QvAnimation::FrameList;
    /// The animations by name, in the order they were added.
    using Registry = runtime::OrderedMap<std::string, std::shared_ptr<QvAnimation>>;
    /// A list of frames.
    using FrameArray = std::vector<std::shared_ptr<graphics::frames::QvFrame>>;

    /// The controller of a sprite's animations; the sprite makes it.
    explicit QvAnimationController(QvSprite* sprite);
    ~QvAnimationController() override;
    QvAnimationController(const QvAnimationController&) = delete;
    QvAnimationController& operator=(const QvAnimationController&) = delete;

    /// Advances the current animation (and turns a pre-rotated one to the sprite's angle).
    void update(double elapsed);
    /// Takes copies of another controller's animations.
    QvAnimationController* copyFrom(QvAnimationController& other);
    /// Makes the pre-rotated animation of a graphic turned in advance.
    void createPrerotated(QvAnimationController* controller = nullptr);
    /// Destroys every animation.
    void destroyAnimations();
    /// Destroys the signals and every animation and forgets the sprite and the callbacks; signals asked
    /// for afterwards are made destroyed.
    void destroy() override;
    /// 0 when the frame has no duration of its own or the index is outside the frames.
    double getFrameDuration(int index) const;
    /// Drops the pre-rotated animation.
    void clearPrerotated();
    /// Drops every animation.
    void clearAnimations();

    /// Adds an animation of frame indices at frameRate frames a second, looped or once, optionally flipped;
    /// it replaces one of that name.
    void add(const std::string& name, FrameList frames, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    /// Drops the animation of that name.
    void remove(const std::string& name);
    /// Plays the named animation from a frame (reversed when asked); one already playing goes on unless
    /// forced. An unknown name warns.
    void play(const Name& name, bool force = false, bool reversed = false, int frame = 0);
    /// Stops the current animation at its first frame.
    void reset();
    /// Stops the current animation at its last frame.
    void finish();
    /// Stops the current animation where it is; it counts as finished.
    void stop();
    /// Pauses the current animation.
    void pause();
    /// Resumes the current animation.
    void resume();
    /// Plays the current animation the other way.
    void reverse();
    /// The animation of that name, or null.
    std::shared_ptr<QvAnimation> getByName(const std::string& name) const;
    /// Shows a random frame, leaving the animation.
    void randomFrame();
    /// Tells the listeners the frame changed.
    void fireCallback();
    /// Tells the listeners an animation finished.
    void fireFinishCallback(const Name& name);
    /// Tells the listeners an animation looped.
    void fireLoopCallback(const Name& name);

    /// Shows a frame of the sprite's frames by index.
    int set_frameIndex(int index);
    /// Puts a frameIndex written directly through set_frameIndex, and the current animation's
    /// written fields through theirs (QvAnimation::applyFieldWrites); update and the sprite's draw
    /// call it.
    void applyFieldWrites();
    /// Whether applyFieldWrites would find nothing written, here and in the current animation.
    bool untouched() const;
    /// Whether update would do nothing: nothing written, no animation playing, none turned in advance.
    bool idle() const { return !_curAnim && !_prerotated && untouched(); }
    /// The index of the frame shown.
    int get_frameIndex() const { return frameIndex; }
    /// The name of the frame shown.
    Name get_frameName() const;
    /// Shows the frame of that name.
    Name set_frameName(const Name& frameName);
    /// The name of the current animation.
    Name get_name() const;
    /// Plays the animation of that name.
    Name set_name(const Name& value);
    /// Every animation, in the order added.
    std::vector<std::shared_ptr<QvAnimation>> getAnimationList() const;
    /// Every animation's name, in the order added.
    std::vector<std::string> getNameList() const;
    /// Whether there is an animation of that name.
    bool exists(const std::string& name) const;
    /// Renaming to the same name changes nothing.
    void rename(const std::string& oldName, const std::string& newName);
    /// The current animation, or null.
    std::shared_ptr<QvAnimation> get_curAnim() const { return _curAnim; }
    /// Makes an animation current.
    std::shared_ptr<QvAnimation> set_curAnim(const std::shared_ptr<QvAnimation>& animation);
    /// Whether the current animation is paused.
    bool get_paused() const;
    /// Pauses or resumes the current animation.
    bool set_paused(bool value);
    /// Whether the current animation has finished.
    bool get_finished() const;
    /// Marks the current animation finished or not.
    bool set_finished(bool value);
    /// How many frames the sprite's frames hold.
    int get_numFrames() const;
    /// The index of a frame among the sprite's frames, -1 when absent.
    int getFrameIndex(const graphics::frames::QvFrame* frame) const;

    // --- animations from frame names, numbered names and name prefixes
    /// Adds frame indices to the end of an animation.
    void append(const std::string& name, const std::vector<int>& frames);
    /// add by frame names.
    void addByNames(const std::string& name, const std::vector<Name>& frameNames, double frameRate = 30,
                    bool looped = true, bool flipX = false, bool flipY = false);
    /// append by frame names.
    void appendByNames(const std::string& name, const std::vector<Name>& frameNames);
    /// add by frame names made of a prefix and texts.
    void addByStringIndices(const std::string& name, const Name& prefix, const std::vector<Name>& indices,
                            const Name& postfix, double frameRate = 30, bool looped = true,
                            bool flipX = false, bool flipY = false);
    /// append by frame names made of a prefix and texts.
    void appendByStringIndices(const std::string& name, const Name& prefix, const std::vector<Name>& indices,
                               const Name& postfix);
    /// add by frame names made of a prefix, numbers and a postfix.
    void addByIndices(const std::string& name, const Name& prefix, const std::vector<int>& indices,
                      const Name& postfix, double frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    /// append by frame names made of a prefix, numbers and a postfix.
    void appendByIndices(const std::string& name, const Name& prefix, const std::vector<int>& indices,
                         const Name& postfix);
    /// The index of the frame named prefix + index + postfix, -1 when absent.
    int findSpriteFrame(const Name& prefix, int index, const Name& postfix) const;
    /// add of every frame whose name starts with the prefix, in name order.
    void addByPrefix(const std::string& name, const Name& prefix, double frameRate = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);
    /// append of every frame whose name starts with the prefix.
    void appendByPrefix(const std::string& name, const Name& prefix);
    /// The indices of the named frames.
    void byNamesHelper(std::vector<int>& target, const std::vector<Name>& frameNames) const;
    /// The indices of the frames named prefix + text + postfix.
    void byStringIndicesHelper(std::vector<int>& target, const Name& prefix, const std::vector<Name>& indices,
                               const Name& postfix) const;
    /// The indices of the frames named prefix + number + postfix.
    void byIndicesHelper(std::vector<int>& target, const Name& prefix, const std::vector<int>& indices,
                         const Name& postfix) const;
    /// The indices of the given frames.
    void byPrefixHelper(std::vector<int>& target, FrameArray& frames, const Name& prefix) const;
    /// The frames whose name starts with the prefix.
    void findByPrefix(FrameArray& target, const Name& prefix) const;
    /// The frames without the null ones.
    FrameArray removeInvalidFrames(FrameArray& frames) const;

    /// What an update step reads comes first, on one cache line.
    QvSprite* _sprite;
    std::shared_ptr<QvAnimation> _curAnim;
    std::shared_ptr<QvPrerotatedAnimation> _prerotated;
    /// Multiplies the elapsed time the animations advance by.
    double timeScale = 1.0;
    /// The index of the frame shown, -1 before any; an index written here is shown at the next
    /// update or draw of the sprite, as set_frameIndex shows it.
    int frameIndex = -1;
    /// The fields as their setters left them: see applyFieldWrites.
    struct Stored {
        int frameIndex = -1;  ///< as set_frameIndex stored it
    };
    Stored _stored;
    /// The fields applyFieldWrites gives their setters' effect.
    static constexpr auto fieldRows() {
        using R = util::fieldWrites::Rows<QvAnimationController, Stored>;
        return std::tuple{
            R::row("frameIndex", &QvAnimationController::frameIndex, &Stored::frameIndex,
                   &QvAnimationController::set_frameIndex),
        };
    }
    /// Told the animation's name, frame number and frame index at each frame change.
    runtime::Callback<void(Name, int, int)> callback;
    /// Told the animation's name when one finishes.
    runtime::Callback<void(Name)> finishCallback;
    /// A signal made on first use: most sprites never listen to their animations, and three signals
    /// each were a third of a plain sprite's heap. One asked for after destroy is made destroyed.
    template <class S>
    class LazySignal {
    public:
        LazySignal() = default;
        LazySignal(const LazySignal&) = delete;
        LazySignal& operator=(const LazySignal&) = delete;
        /// The signal, made on this first use.
        S* operator->() { return &get(); }
        /// The signal, made on this first use.
        S& operator*() { return get(); }
        /// The signal, made on the first use (destroyed already when destroy came first).
        S& get() {
            if (!_signal) {
                _signal = std::make_shared<S>();
                if (_destroyed) _signal->destroy();
            }
            return *_signal;
        }
        /// Dispatching an unmade signal reaches nobody, so callers skip it.
        bool made() const { return _signal != nullptr; }
        /// Destroys the signal if made, and any made later.
        void destroy() {
            if (_signal) _signal->destroy();
            _destroyed = true;
        }

    private:
        std::shared_ptr<S> _signal;
        bool _destroyed = false;
    };

    /// Dispatched with the name, frame number and frame index at each frame change.
    LazySignal<util::QvSignal3<Name, int, int>> onFrameChange;
    /// Dispatched with the name when an animation finishes.
    LazySignal<util::QvSignal1<Name>> onFinish;
    /// Dispatched with the name when an animation loops.
    LazySignal<util::QvSignal1<Name>> onLoop;
    /// Made by the first add; null while there has been none since the last clear, while the sprite
    /// swaps its frames and after destroy.
    std::shared_ptr<Registry> _animations;

private:
    void warn(const std::string& message) const;
    /// A new animation of the frames fill writes, when it writes any.
    template <class Fill>
    void addFilled(const std::string& name, Fill&& fill, double frameRate, bool looped, bool flipX,
                   bool flipY);
    /// The frames fill writes, appended to the named animation.
    template <class Fill>
    void appendFilled(const std::string& name, Fill&& fill);
};

// After the class: its rows' type is known only there.
inline bool QvAnimationController::untouched() const {
    return util::fieldWrites::untouched(*this, _stored, fieldRows()) && (!_curAnim || _curAnim->untouched());
}

}  // namespace quorvane::animation
