#pragma once

#include "quorvane/input/QvInput.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/IQvDestroyable.h"

namespace kit::events {
class Event;
}

namespace quorvane::input::mouse {

/// Mouse button ids.
using QvMouseButtonCode = int;
inline constexpr QvMouseButtonCode MOUSE_LEFT = -1;
inline constexpr QvMouseButtonCode MOUSE_MIDDLE = -2;
inline constexpr QvMouseButtonCode MOUSE_RIGHT = -3;

/// A mouse button's cell. It remembers where (view position, main camera) and when it was last seen
/// just pressed, and on the update that sees its release appends a swipe to QvG::swipes. Its
/// listeners consult QvG::mouse's enabled flag, not the mouse that owns it.
class QvMouseButton : public QvInput, public util::IQvDestroyable {
public:
    explicit QvMouseButton(int ID);
    ~QvMouseButton() override;

    void onDown(kit::events::Event& event);
    void onUp(kit::events::Event& event);
    void update() override;
    void destroy() override;

    /// A button of QvG::mouse by id; null for any other id or without a mouse.
    static QvMouseButton* getByID(int buttonID);

    math::QvPoint* justPressedPosition;
    int justPressedTimeInTicks = -1;
};

}  // namespace quorvane::input::mouse
