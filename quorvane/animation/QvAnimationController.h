#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/animation/QvAnimation.h"
#include "quorvane/util/IQvDestroyable.h"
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
    using Name = std::optional<std::string>;
    using FrameList = QvAnimation::FrameList;
    using Registry = runtime::OrderedMap<std::string, std::shared_ptr<QvAnimation>>;
    using FrameArray = std::vector<std::shared_ptr<graphics::frames::QvFrame>>;

    explicit QvAnimationController(QvSprite* sprite);
    ~QvAnimationController() override;
    QvAnimationController(const QvAnimationController&) = delete;
    QvAnimationController& operator=(const QvAnimationController&) = delete;

    void update(double elapsed);
    QvAnimationController* copyFrom(QvAnimationController& other);
    void createPrerotated(QvAnimationController* controller = nullptr);
    void destroyAnimations();
    void destroy() override;
    /// 0 when the frame has no duration of its own or the index is outside the frames.
    double getFrameDuration(int index) const;
    void clearPrerotated();
    void clearAnimations();

    void add(const std::string& name, FrameList frames, double frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    void remove(const std::string& name);
    void play(const Name& name, bool force = false, bool reversed = false, int frame = 0);
    void reset();
    void finish();
    void stop();
    void pause();
    void resume();
    void reverse();
    std::shared_ptr<QvAnimation> getByName(const std::string& name) const;
    void randomFrame();
    void fireCallback();
    void fireFinishCallback(const Name& name);
    void fireLoopCallback(const Name& name);

    int set_frameIndex(int index);
    int get_frameIndex() const { return frameIndex; }
    Name get_frameName() const;
    Name set_frameName(const Name& frameName);
    Name get_name() const;
    Name set_name(const Name& value);
    std::vector<std::shared_ptr<QvAnimation>> getAnimationList() const;
    std::vector<std::string> getNameList() const;
    bool exists(const std::string& name) const;
    /// Renaming to the same name changes nothing.
    void rename(const std::string& oldName, const std::string& newName);
    std::shared_ptr<QvAnimation> get_curAnim() const { return _curAnim; }
    std::shared_ptr<QvAnimation> set_curAnim(const std::shared_ptr<QvAnimation>& animation);
    bool get_paused() const;
    bool set_paused(bool value);
    bool get_finished() const;
    bool set_finished(bool value);
    int get_numFrames() const;
    int getFrameIndex(const graphics::frames::QvFrame* frame) const;

    // --- animations from frame names, numbered names and name prefixes
    void append(const std::string& name, const std::vector<int>& frames);
    void addByNames(const std::string& name, const std::vector<Name>& frameNames, double frameRate = 30,
                    bool looped = true, bool flipX = false, bool flipY = false);
    void appendByNames(const std::string& name, const std::vector<Name>& frameNames);
    void addByStringIndices(const std::string& name, const Name& prefix, const std::vector<Name>& indices,
                            const Name& postfix, double frameRate = 30, bool looped = true,
                            bool flipX = false, bool flipY = false);
    void appendByStringIndices(const std::string& name, const Name& prefix, const std::vector<Name>& indices,
                               const Name& postfix);
    void addByIndices(const std::string& name, const Name& prefix, const std::vector<int>& indices,
                      const Name& postfix, double frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    void appendByIndices(const std::string& name, const Name& prefix, const std::vector<int>& indices,
                         const Name& postfix);
    int findSpriteFrame(const Name& prefix, int index, const Name& postfix) const;
    void addByPrefix(const std::string& name, const Name& prefix, double frameRate = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);
    void appendByPrefix(const std::string& name, const Name& prefix);
    void byNamesHelper(std::vector<int>& target, const std::vector<Name>& frameNames) const;
    void byStringIndicesHelper(std::vector<int>& target, const Name& prefix, const std::vector<Name>& indices,
                               const Name& postfix) const;
    void byIndicesHelper(std::vector<int>& target, const Name& prefix, const std::vector<int>& indices,
                         const Name& postfix) const;
    void byPrefixHelper(std::vector<int>& target, FrameArray& frames, const Name& prefix) const;
    void findByPrefix(FrameArray& target, const Name& prefix) const;
    FrameArray removeInvalidFrames(FrameArray& frames) const;

    /// What an update step reads comes first, on one cache line.
    QvSprite* _sprite;
    std::shared_ptr<QvAnimation> _curAnim;
    std::shared_ptr<QvPrerotatedAnimation> _prerotated;
    double timeScale = 1.0;
    int frameIndex = -1;
    runtime::Callback<void(Name, int, int)> callback;
    runtime::Callback<void(Name)> finishCallback;
    /// A signal made on first use: most sprites never listen to their animations, and three signals
    /// each were a third of a plain sprite's heap. One asked for after destroy is made destroyed.
    template <class S>
    class LazySignal {
    public:
        LazySignal() = default;
        LazySignal(const LazySignal&) = delete;
        LazySignal& operator=(const LazySignal&) = delete;
        S* operator->() { return &get(); }
        S& operator*() { return get(); }
        S& get() {
            if (!_signal) {
                _signal = std::make_shared<S>();
                if (_destroyed) _signal->destroy();
            }
            return *_signal;
        }
        /// Dispatching an unmade signal reaches nobody, so callers skip it.
        bool made() const { return _signal != nullptr; }
        void destroy() {
            if (_signal) _signal->destroy();
            _destroyed = true;
        }

    private:
        std::shared_ptr<S> _signal;
        bool _destroyed = false;
    };

    LazySignal<util::QvSignal3<Name, int, int>> onFrameChange;
    LazySignal<util::QvSignal1<Name>> onFinish;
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

}  // namespace quorvane::animation
