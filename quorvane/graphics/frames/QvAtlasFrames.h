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
    using Ptr = std::shared_ptr<QvAtlasFrames>;
    using GraphicPtr = std::shared_ptr<QvGraphic>;

    struct Dimensions {
        std::optional<int> x;
        std::optional<int> y;
    };

    /// Registered with the parent; a missing border is a pooled (0, 0).
    static Ptr make(QvGraphic* parent, math::QvPoint* border = nullptr);

    static Ptr findFrame(QvGraphic* graphic, math::QvPoint* border = nullptr);

    /// Readers answer the cached collection, or null for no graphic or a null description. A reader
    /// that fails takes its new collection off the graphic and destroys it before the error leaves.
    static Ptr fromSparrow(const system::QvGraphicAsset& source, const system::QvXmlAsset& description);
    static Ptr fromTexturePackerXml(const system::QvGraphicAsset& source,
                                    const system::QvXmlAsset& description);
    static Ptr fromTexturePackerJson(const system::QvGraphicAsset& source,
                                     const system::QvJsonAsset& description, bool useFrameDuration = false);
    static Ptr fromAseprite(const system::QvGraphicAsset& source, const system::QvJsonAsset& description);
    /// The description is a text, or the id of a text asset.
    static Ptr fromSpriteSheetPacker(const system::QvGraphicAsset& source,
                                     const std::optional<std::string>& description);
    static Ptr fromLibGdx(const system::QvGraphicAsset& source,
                          const std::optional<std::string>& description);

    static void texturePackerHelper(const std::optional<std::string>& frameName,
                                    const runtime::Dynamic& frameData, QvAtlasFrames& frames,
                                    bool useFrameDuration = false);
    static Dimensions getDimensions(const std::string& line);

    /// The other's frames themselves, appended; the other's graphic is held by one use count.
    QvAtlasFrames& addAtlas(QvAtlasFrames& collection, bool overwriteHash = false);
    Ptr concat(QvAtlasFrames& collection, bool overwriteHash = false);
    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    void destroy() override;

    std::vector<GraphicPtr> usedGraphics;

protected:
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
