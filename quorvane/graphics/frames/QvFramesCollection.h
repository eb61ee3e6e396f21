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
    /// A shared frame: the collection and the sprites showing it hold frames this way.
    using FramePtr = std::shared_ptr<QvFrame>;
    /// Frames by name; its order is unspecified.
    using FrameMap = std::unordered_map<std::string, FramePtr>;

    /// A collection without a kind is not registered with its graphic. A missing border is a new
    /// pooled point (0, 0); a given one becomes the collection's own.
    static std::shared_ptr<QvFramesCollection> make(QvGraphic* parent,
                                                    std::optional<QvFrameCollectionType> type,
                                                    math::QvPoint* border = nullptr);

    ~QvFramesCollection() override;
    QvFramesCollection(const QvFramesCollection&) = delete;
    QvFramesCollection& operator=(const QvFramesCollection&) = delete;

    /// Every frame in the order added; a frame's index is its position here.
    std::vector<FramePtr> frames;
    /// The named frames by name; with duplicates allowed a name finds the latest frame added under it.
    FrameMap framesByName;
    /// The graphic the frames are cut from; not owned. Null once destroyed.
    QvGraphic* parent = nullptr;
    /// The kind under which the graphic files the collection; none leaves it unregistered.
    std::optional<QvFrameCollectionType> type;
    /// The inset of every frame in pixels per side, (0, 0) for uninset frames; owned, pooled.
    math::QvPoint* border = nullptr;

    /// The number of frames, named or not.
    int get_numFrames() const { return static_cast<int>(frames.size()); }
    /// Another name of framesByName.
    FrameMap& get_framesHash() { return framesByName; }
    /// Replaces the name map only; frames is not changed. Out of line, so that a file including a
    /// collection does not compile the map's assignment.
    FrameMap& set_framesHash(FrameMap value);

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

    /// The frame stored under the name, or null.
    FramePtr getByName(const std::string& name) const;
    /// Whether a frame is stored under the name.
    bool exists(const std::string& name) const;
    /// The frame at the index, or null out of range.
    FramePtr getByIndex(int index) const;
    /// The index of the first frame of that name (none finds the first unnamed one), or -1.
    int getIndexByName(const std::optional<std::string>& name) const;
    /// The index of that very frame, or -1.
    int getFrameIndex(const QvFrame* frame) const;
    /// The named frames whose names start with the prefix, in the name map's order (sort them when order
    /// matters); an empty prefix takes every named frame. Empty, silently, when none matches.
    std::vector<FramePtr> getAllByPrefix(const std::string& prefix) const;
    /// Calls the action with each frame getAllByPrefix answers. When none matches and warnIfEmpty is set,
    /// warns with warningMsg, else "no frames found with the prefix " and the prefix in double quotes.
    void forEachByPrefix(const std::string& prefix, const std::function<void(const FramePtr&)>& action,
                         bool warnIfEmpty = true,
                         const std::optional<std::string>& warningMsg = std::nullopt);

    /// Sets the named frame's offset; warns "No frame called " and the name when there is none. The
    /// frame's cached matrices are not refreshed.
    void setFrameOffset(const std::string& name, double x, double y);
    /// Moves the named frame's offset by (x, y); warns as setFrameOffset does and, like it, leaves the
    /// matrices alone.
    void addFrameOffset(const std::string& name, double x, double y);
    /// Sets the named frame's duration in seconds; warns as setFrameOffset does.
    void setFrameDuration(const std::string& name, double duration);
    /// setFrameOffset for every frame forEachByPrefix selects, warning as it does.
    void setFramesOffsetByPrefix(const std::string& prefix, double x, double y, bool warnIfEmpty = true);
    /// addFrameOffset for every frame forEachByPrefix selects, warning as it does.
    void addFramesOffsetByPrefix(const std::string& prefix, double x, double y, bool warnIfEmpty = true);

    /// A collection of the same kind with every frame inset by the border; the base throws "To be
    /// overriden in subclasses".
    virtual std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border);
    /// "(frames: … | type: …)".
    virtual std::string toString() const;
    /// Destroys every frame and gives the border back; the kind, the name map and the graphic link are
    /// dropped. The graphic still lists the collection.
    void destroy() override;

protected:
    /// A collection not yet registered with its graphic; make (or makeRegistered) registers it.
    QvFramesCollection(QvGraphic* parent, std::optional<QvFrameCollectionType> type,
                       math::QvPoint* border = nullptr);

    /// Makes a collection of a subclass and registers it with its graphic, as every factory must.
    template <class T, class... A>
    static std::shared_ptr<T> makeRegistered(A&&... args) {
        std::shared_ptr<T> collection(new T(std::forward<A>(args)...));
        collection->registerWithParent();
        return collection;
    }

    /// Files the collection with its graphic under its kind; nothing without a graphic or a kind.
    void registerWithParent();
};

}  // namespace quorvane::graphics::frames
