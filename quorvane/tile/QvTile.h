#pragma once

#include <memory>

#include "quorvane/QvObject.h"
#include "quorvane/util/QvSignal2.h"
#include "runtime/Callback.h"

namespace runtime {
class Class;
}
namespace quorvane::graphics::frames {
class QvFrame;
}

namespace quorvane::tile {

class QvBaseTilemap;

/// One tile kind of a map: one object per tile index, moved onto the cell under test so that the
/// separation meets it as an ordinary immovable object.
class QvTile : public QvObject {
    QV_OBJECT
    using OverlapsFunction = runtime::Callback<bool(QvObject*)>;
    using OrientFunction = runtime::Callback<void(double, double, int, int)>;
    using CollideFunction = runtime::Callback<void(QvTile*, QvObject*)>;

    static std::shared_ptr<QvTile> make(QvBaseTilemap* tilemap, int index, double width, double height,
                                        bool visible, int allowCollisions);

    /// The object part first, then the links; the signal loses every handler and stays.
    void destroy() override;

    void orient(int column, int row);
    void orientByIndex(int mapIndex);
    void orientAtByIndex(double xPos, double yPos, int mapIndex);

    CollideFunction callbackFunction;
    std::shared_ptr<util::QvSignal2<QvTile*, QvObject*>> onCollide;
    const runtime::Class* filter = nullptr;
    /// Not owned: the map holds its tiles.
    QvBaseTilemap* tilemap = nullptr;
    int index = 0;
    int mapIndex = 0;
    std::shared_ptr<graphics::frames::QvFrame> frame;
    /// Replaceable per tile; every walk calls through these members.
    OverlapsFunction overlapsObject;
    OrientFunction orientAt;

    bool defaultOverlapsObject(QvObject* object);
    void defaultOrientAt(double xPos, double yPos, int column, int row);

protected:
    QvTile();
};

}  // namespace quorvane::tile
