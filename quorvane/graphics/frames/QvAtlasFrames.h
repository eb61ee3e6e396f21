#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "quorvane/graphics/frames/QvFramesCollection.h"

namespace runtime {
class Dynamic;
}
namespace quorvane::system {
class QvGraphicAsset;
class QvJsonAsset;
class QvXmlAsset;
}  // namespace quorvane::system

namespace quorvane::graphics::frames {

/// The frames of one image named by a texture-atlas description. A graphic caches its collection by
/// border: every reader answers the one already read for that graphic, whatever the description.
///
/// A collection destroys only the frames it made; frames taken over from another collection with
/// addAtlas stay that collection's to destroy.
class QvAtlasFrames : public QvFramesCollection {
public:
    /// A shared atlas collection.
    using Ptr = std::shared_ptr<QvAtlasFrames>;
    /// A shared graphic, as usedGraphics holds them.
    using GraphicPtr = std::shared_ptr<QvGraphic>;

    /// The two whole numbers of a "key: x, y" line of a text description.
    struct Dimensions {
        /// The number after the colon (from the line's start without one) up to the comma; none when it
        /// holds no number.
        std::optional<int> x;
        /// The number after the comma; none without a comma or a number there.
        std::optional<int> y;
    };

    /// Registered with the parent; a missing border is a pooled (0, 0).
    static Ptr make(QvGraphic* parent, math::QvPoint* border = nullptr);

    /// The graphic's atlas collection with that border ((0, 0) when none is given), or null; null for no
    /// graphic. A weak border goes back to its pool.
    static Ptr findFrame(QvGraphic* graphic, math::QvPoint* border = nullptr);

    /// Readers answer the cached collection, or null for no graphic or a null description. A reader
    /// that fails takes its new collection off the graphic and destroys it before the error leaves.
    static Ptr fromSparrow(const system::QvGraphicAsset& source, const system::QvXmlAsset& description);
    /// Reads an XML description whose elements give n (the name), x, y, w and h (the upright size), with
    /// oX, oY, oW and oH for a trimmed frame and r="y" for one stored turned.
    static Ptr fromTexturePackerXml(const system::QvGraphicAsset& source,
                                    const system::QvXmlAsset& description);
    /// Reads a JSON description whose "frames" is an array of entries named by "filename" or an object of
    /// entries by name (texturePackerHelper reads each); with useFrameDuration the entries' durations are
    /// kept.
    static Ptr fromTexturePackerJson(const system::QvGraphicAsset& source,
                                     const system::QvJsonAsset& description, bool useFrameDuration = false);
    /// The JSON reader with every entry's "duration" (in milliseconds) kept as the frame's duration, for
    /// animation sheets that time each frame.
    static Ptr fromAseprite(const system::QvGraphicAsset& source, const system::QvJsonAsset& description);
    /// The description is a text, or the id of a text asset.
    static Ptr fromSpriteSheetPacker(const system::QvGraphicAsset& source,
                                     const std::optional<std::string>& description);
    /// Reads a text atlas description (a text, or the id of a text asset): a header of four lines (when the
    /// fourth holds "repeat:") or five, then seven lines per region: name, rotate, xy, size, orig, offset
    /// and index. An index other than -1 is appended to the name after "_"; the offset's y counts from the
    /// bottom.
    static Ptr fromLibGdx(const system::QvGraphicAsset& source,
                          const std::optional<std::string>& description);

    /// Adds one JSON entry: "frame" as the region (its sides swapped in the sheet and the angle -90 when
    /// "rotated"), "sourceSize" and the position in "spriteSourceSize" as the offset, and with
    /// useFrameDuration "duration" from milliseconds to seconds. Throws when one of the three is no object;
    /// a name present already adds nothing.
    static void texturePackerHelper(const std::optional<std::string>& frameName,
                                    const runtime::Dynamic& frameData, QvAtlasFrames& frames,
                                    bool useFrameDuration = false);
    /// Reads the two numbers of a "key: x, y" line of a text description.
    static Dimensions getDimensions(const std::string& line);

    /// The other's frames themselves, appended; the other's graphic is held by one use count.
    QvAtlasFrames& addAtlas(QvAtlasFrames& collection, bool overwriteHash = false);
    /// A new collection on this graphic holding this collection's frames, then the other's; with
    /// overwriteHash the other's frames are added under names taken too, and the names then find them.
    Ptr concat(QvAtlasFrames& collection, bool overwriteHash = false);
    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    /// Gives back the use counts of usedGraphics and destroys only the frames this collection made.
    void destroy() override;

    /// The graphics of the collections taken over by addAtlas, each held by one use count until destroy.
    std::vector<GraphicPtr> usedGraphics;

protected:
    /// An atlas collection on the graphic, not yet registered: make registers it, hence protected.
    explicit QvAtlasFrames(QvGraphic* parent, math::QvPoint* border = nullptr);
    friend class QvFramesCollection;

private:
    /// Frames taken over by addAtlas, which this collection must not destroy.
    std::unordered_set<const QvFrame*> borrowed_;

    /// The rectangle becomes the frame's, the points go back to their pools; a name already present
    /// adds nothing and releases all three.
    void addEntry(math::QvRect* rect, math::QvPoint* sourceSize, math::QvPoint* offset,
                  const std::optional<std::string>& name, int angle = 0, bool flipX = false,
                  bool flipY = false, double duration = 0);
    /// Takes the new collection off its graphic and destroys it.
    void discard();

    /// The steps every reader shares around its own parse.
    static Ptr read(const system::QvGraphicAsset& source, bool hasDescription,
                    const std::function<void(QvAtlasFrames&)>& parse);
};

}  // namespace quorvane::graphics::frames
