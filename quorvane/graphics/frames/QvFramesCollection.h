#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quorvane/graphics/frames/QvFrameCollectionType.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::graphics {
class QvGraphic;
}

namespace quorvane::graphics::frames {

class QvFrame;

/// The ordered frames cut from one graphic, with a map of the named ones, the kind of the
/// collection and the border by which its frames are inset. The base of every concrete collection;
/// used directly for collections of a kind of the user's own.
///
/// Collections are made with make (or a subclass's factory), which registers the new collection
/// with its graphic before any frame is added; the graphic owns its collections and destroys them
/// with itself. The collection never owns its graphic. After destroy only destroy is safe.
class QvFramesCollection : public util::IQvDestroyable,
                           public std::enable_shared_from_this<QvFramesCollection> {
public:
    using FramePtr = std::shared_ptr<QvFrame>;
    using FrameMap = std::unordered_map<std::string, FramePtr>;

    /// A collection without a kind is not registered with its graphic. A missing border is a new
    /// pooled point (0, 0); a given one becomes the collection's own.
    static std::shared_ptr<QvFramesCollection> make(QvGraphic* parent,
                                                    std::optional<QvFrameCollectionType> type,
                                                    math::QvPoint* border = nullptr);

    ~QvFramesCollection() override;
    QvFramesCollection(const QvFramesCollection&) = delete;
    QvFramesCollection& operator=(const QvFramesCollection&) = delete;

    std::vector<FramePtr> frames;
    FrameMap framesByName;
    QvGraphic* parent = nullptr;
    std::optional<QvFrameCollectionType> type;
    math::QvPoint* border = nullptr;

    int get_numFrames() const { return static_cast<int>(frames.size()); }
    /// Another name of framesByName.
    FrameMap& get_framesHash() { return framesByName; }
    FrameMap& set_framesHash(FrameMap value) { return framesByName = std::move(value); }

    /// The frame stored under the frame's name when there is one and duplicates are not allowed;
    /// otherwise the given frame, appended with its matrices cached.
    FramePtr pushFrame(FramePtr frame, bool allowDuplicates = false);
    /// A nameless frame of the region clipped to the graphic; a weak region goes back to its pool.
    FramePtr addSpriteSheetFrame(math::QvRect* region);
    /// The rectangle becomes the frame's own; the two points go back to their pools (unless the
    /// name is taken, in which case everything stays with the caller).
    FramePtr addAtlasFrame(math::QvRect* frame, math::QvPoint* sourceSize, math::QvPoint* offset,
                           const std::optional<std::string>& name = std::nullopt, int angle = 0,
                           bool flipX = false, bool flipY = false, double duration = 0);
    /// An empty frame of the size's width and height, appended without name or matrices. The size
    /// rectangle is neither kept nor released.
    FramePtr addEmptyFrame(math::QvRect* size);
    /// Clips the rectangle in place to the graphic (a NaN edge counts as 0) and warns when nothing
    /// is left.
    math::QvRect* checkFrame(math::QvRect* frame, const std::optional<std::string>& name = std::nullopt);

    FramePtr getByName(const std::string& name) const;
    bool exists(const std::string& name) const;
    FramePtr getByIndex(int index) const;
    int getIndexByName(const std::optional<std::string>& name) const;
    int getFrameIndex(const QvFrame* frame) const;
    std::vector<FramePtr> getAllByPrefix(const std::string& prefix) const;
    void forEachByPrefix(const std::string& prefix, const std::function<void(const FramePtr&)>& action,
                         bool warnIfEmpty = true,
                         const std::optional<std::string>& warningMsg = std::nullopt);

    void setFrameOffset(const std::string& name, double x, double y);
    void addFrameOffset(const std::string& name, double x, double y);
    void setFrameDuration(const std::string& name, double duration);
    void setFramesOffsetByPrefix(const std::string& prefix, double x, double y, bool warnIfEmpty = true);
    void addFramesOffsetByPrefix(const std::string& prefix, double x, double y, bool warnIfEmpty = true);

    /// A collection of the same kind with every frame inset by the border; the base throws "To be
    /// overriden in subclasses".
    virtual std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border);
    /// "(frames: … | type: …)".
    virtual std::string toString() const;
    void destroy() override;

protected:
    QvFramesCollection(QvGraphic* parent, std::optional<QvFrameCollectionType> type,
                       math::QvPoint* border = nullptr);

    /// Makes a collection of a subclass and registers it with its graphic, as every factory must.
    template <class T, class... A>
    static std::shared_ptr<T> makeRegistered(A&&... args) {
        std::shared_ptr<T> collection(new T(std::forward<A>(args)...));
        collection->registerWithParent();
        return collection;
    }

    void registerWithParent();
};

}  // namespace quorvane::graphics::frames
