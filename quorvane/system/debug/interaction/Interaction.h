#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/input/QvPointer.h"
#include "quorvane/system/debug/Window.h"
#include "runtime/Callback.h"

namespace kit::display {
class BitmapData;
class DisplayObject;
class Graphics;
}  // namespace kit::display
namespace kit::events {
class Event;
class EventDispatcher;
}  // namespace kit::events
namespace quorvane {
class QvBasic;
class QvCamera;
class QvObject;
class QvSprite;
class QvState;
}  // namespace quorvane
namespace quorvane::group {
class QvTypedGroupBase;
template <class T>
class QvTypedGroup;
}  // namespace quorvane::group
namespace quorvane::math {
class QvRect;
}
namespace quorvane::system::debug::interaction::tools {
class Tool;
}

namespace quorvane::system::debug::interaction {

/// The debugger's "Tools" window and the hub its tools work through: it owns the tools and the one
/// active tool, the selection (a group referring to game objects, never owning them), the pointer
/// and key state the tools read, the cursor images that stand in for the mouse cursor while a tool
/// is active, and the search for the game objects under a point or inside a rectangle. Its per-frame
/// work runs only while the debugger and the window are shown; the listeners record input always.
/// Nothing in the engine builds it; its owner calls `update` once per game update.
class Interaction : public Window {
public:
    using Items = std::vector<std::shared_ptr<QvObject>>;

    static int BUTTONS_PER_LINE;
    static int SPACING;
    static int PADDING;

    /// `container` is the debugger's root sprite: it holds the cursor layer, and the pointer over it
    /// hands the cursor back to the system.
    static std::shared_ptr<Interaction> make(kit::display::Sprite* container);
    ~Interaction() override;

    /// Leaves the signals and listeners and destroys the tools; the selection is emptied first, so
    /// the game's objects survive, and the engine mouse and cursor are given back.
    void destroy() override;
    /// Hiding the window ends the activation and puts the saved cursor back.
    void toggleVisible() override;
    void update() override;

    void addTool(const std::shared_ptr<tools::Tool>& tool);
    /// The later buttons move up into the freed place; the tool is neither deactivated nor destroyed.
    void removeTool(const std::shared_ptr<tools::Tool>& tool);
    /// The first tool of that class or of a subclass of it.
    template <class T>
    std::shared_ptr<T> getTool() const {
        for (const auto& tool : _tools)
            if (auto found = std::dynamic_pointer_cast<T>(tool)) return found;
        return nullptr;
    }
    int countToolsWithUIButton() const;
    void autoResize();
    void resizeByTotal(int total);
    /// Choosing the active tool again leaves none active.
    void setActiveTool(std::shared_ptr<tools::Tool> tool);
    void resetActiveTool();
    bool isActive() const;
    bool isInUse() const;

    void updateMouse(kit::events::Event& event);
    void handleMouseClick(kit::events::Event& event);
    void handleMouseInDebugger(kit::events::Event& event);
    void handleKeyEvent(kit::events::Event& event);
    bool keyPressed(int keyCode) const;
    /// True during the one working update after the update in which the key was released.
    bool keyJustPressed(int keyCode) const;
    static bool belongsToDebugger(const kit::display::DisplayObject* displayObject);
    static bool objectBelongsToDebugger(const kit::events::EventDispatcher* value);

    void registerCustomCursor(const std::string& name, const std::shared_ptr<kit::display::BitmapData>& icon,
                              double offsetX = 0, double offsetY = 0);
    void updateCustomCursors();
    void setToolsCursorVisibility(bool visible);
    void setSystemCursorVisibility(bool visible);
    void saveSystemCursorInfo();
    void restoreSystemCursor();
    void handleDebuggerVisibilityChanged();

    void clearSelection();
    void postDraw();
    void drawItemsSelection();
    /// The shared vector graphics, cleared, in blit rendering; null in tile rendering.
    kit::display::Graphics* getDebugGraphics();

    /// Picking: visible, existing members, topmost first; groups are searched, never listed.
    Items getItemsWithinState(QvState* state, math::QvRect* area);
    void findItemsWithinState(Items& items, QvState* state, math::QvRect* area);
    void addItemsWithinState(Items& items, QvState* state, math::QvRect* area);
    void findItemsWithinArea(Items& items, const group::QvTypedGroupBase& members, math::QvRect* area);
    void addItemsWithinArea(Items& items, const group::QvTypedGroupBase& members, math::QvRect* area);
    /// Only the deepest open sub-state is searched.
    std::shared_ptr<QvObject> getTopItemWithinState(QvState* state, math::QvRect* area);
    std::shared_ptr<QvObject> getTopItemWithinArea(const group::QvTypedGroupBase& members,
                                                   math::QvRect* area);
    static bool isOverObject(QvObject& object, math::QvRect* area);
    /// An area of at most 1 × 1 is a click, tested pixel by pixel at the pointer.
    bool isOverSprite(QvSprite& sprite, math::QvRect* area);

    double toDebugX(double x, QvCamera* camera) const;
    double toDebugY(double y, QvCamera* camera) const;

    std::shared_ptr<tools::Tool> activeTool;
    std::shared_ptr<group::QvTypedGroup<QvObject>> selectedItems;
    /// The pointer in world pixels of the default camera, whole numbers.
    math::QvPoint* quorvanePointer = nullptr;
    bool pointerJustPressed = false;
    bool pointerJustReleased = false;
    bool pointerPressed = false;
    bool shouldDrawItemsSelection = true;
    /// The mover's modifier is Command instead of Control.
    bool macKeyboard = false;

    const std::vector<std::shared_ptr<tools::Tool>>& get_tools() const { return _tools; }
    const std::shared_ptr<kit::display::Sprite>& get_customCursor() const { return _customCursor; }
    int get_turn() const { return _turn; }

protected:
    Interaction();
    void initInteraction(kit::display::Sprite* container);

private:
    using Listener = runtime::Callback<void(kit::events::Event&)>;
    using Slot = runtime::Callback<void()>;

    /// The two signals and the stage and container listeners.
    void leaveInput();
    /// The window base's stage, enter-frame and press listeners; its parts stay.
    void removeBaseListeners();

    kit::display::Sprite* _container = nullptr;
    std::shared_ptr<kit::display::Sprite> _customCursor;
    std::vector<std::shared_ptr<tools::Tool>> _tools;
    int _turn = 2;
    std::map<int, bool> _keysDown;
    std::map<int, int> _keysUp;
    bool _wasMouseVisible = false;
    bool _wasUsingSystemCursor = false;
    bool _debuggerInteraction = false;
    input::QvPointer _quorvanePointer;
    /// Where the listeners went, so they leave those very objects (and none that is gone).
    std::weak_ptr<kit::display::DisplayObject> _listenStage;
    std::weak_ptr<kit::display::DisplayObject> _listenContainer;
    bool _joined = false;
};

}  // namespace quorvane::system::debug::interaction
