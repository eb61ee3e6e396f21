#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/input/QvHeldReleases.h"
#include "quorvane/input/QvInput.h"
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
    /// Objects a search found, topmost first; each shares ownership with the group that holds it.
    using Items = std::vector<std::shared_ptr<QvObject>>;

    /// Tool buttons per row of the window.
    static int BUTTONS_PER_LINE;
    /// The step in pixels between neighbouring buttons across, and the height of a row in the window's size.
    static int SPACING;
    /// The margin in pixels left of the first button, also added to the window's width and height.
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

    /// Initialises the tool and lists it; one with a button takes the next place in the grid and the window
    /// grows to fit. Null is ignored.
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
    /// How many tools have a button in the window.
    int countToolsWithUIButton() const;
    /// Sizes the window for the tools that have buttons.
    void autoResize();
    /// Sizes the window for total buttons: 60 pixels wide from two buttons on (else SPACING × total +
    /// PADDING), SPACING per row plus PADDING high.
    void resizeByTotal(int total);
    /// Choosing the active tool again leaves none active.
    void setActiveTool(std::shared_ptr<tools::Tool> tool);
    /// Activates the active tool again with its cursor, or without one hands the cursor back to the system;
    /// the engine mouse is on only while no tool is in use.
    void resetActiveTool();
    /// Whether the debugger and this window are both shown.
    bool isActive() const;
    /// Whether the window is active with a tool chosen; the engine mouse is off meanwhile.
    bool isInUse() const;

    /// Moves the tools' cursor to the pointer and sets quorvanePointer from the pointer's game position.
    void updateMouse(kit::events::Event& event);
    /// Records a press or release on the stage for the tools, where quorvanePointer stood; a press on the
    /// debugger's own windows is not recorded. The button is read as the engine mouse reads its own,
    /// through an input cell and its held releases: a release that comes before any working update
    /// has shown its press waits for the update after that one, so no click is lost; several clicks
    /// between two updates read as one, pressed where the last press went; a release with no press
    /// held, and a second press while one is, show nothing.
    void handleMouseClick(kit::events::Event& event);
    /// While shown: notes whether the pointer is over the debugger (the system cursor shows there) and stops
    /// the event.
    void handleMouseInDebugger(kit::events::Event& event);
    /// Records a key going down, or going up with the turn of its release; always, shown or not.
    void handleKeyEvent(kit::events::Event& event);
    /// Whether the key is down, as recorded.
    bool keyPressed(int keyCode) const;
    /// True during the one working update after the update in which the key was released.
    bool keyJustPressed(int keyCode) const;
    /// Whether the display object is the debugger's root or inside it; false for null.
    static bool belongsToDebugger(const kit::display::DisplayObject* displayObject);
    /// belongsToDebugger of an event target; false for one that is no display object.
    static bool objectBelongsToDebugger(const kit::events::EventDispatcher* value);

    /// Adds a hidden cursor image named name, offset from the pointer by (offsetX, offsetY), which a tool
    /// shows by that name; nothing without an icon.
    void registerCustomCursor(const std::string& name, const std::shared_ptr<kit::display::BitmapData>& icon,
                              double offsetX = 0, double offsetY = 0);
    /// Shows the image of the active tool's cursor in use (or of the tool's name) and hides the engine mouse;
    /// with no tool, a tool without a cursor, or the pointer over the debugger, the system cursor instead.
    void updateCustomCursors();
    /// Turns the system cursor off and shows or hides the tools' cursor layer (hiding hides each image too).
    void setToolsCursorVisibility(bool visible);
    /// Shows the system cursor and hides the tools' layer, or the reverse.
    void setSystemCursorVisibility(bool visible);
    /// Notes whether the engine mouse is visible and uses the system cursor, for restoreSystemCursor.
    void saveSystemCursorInfo();
    /// Puts back the engine mouse's cursor state last saved and hides the tools' cursor layer.
    void restoreSystemCursor();
    /// On showing, saves the cursor state and activates the active tool again; on hiding, restores the cursor
    /// and enables the engine mouse.
    void handleDebuggerVisibilityChanged();

    /// Empties the selection; the objects themselves are untouched.
    void clearSelection();
    /// After each draw, while shown: every tool's draw, then the selection's outlines when asked for.
    void postDraw();
    /// Blit mode: outlines every selected object on screen one pixel outside its box, in translucent white,
    /// on the main camera's buffer; nothing in tile mode.
    void drawItemsSelection();
    /// The shared vector graphics, cleared, in blit rendering; null in tile rendering.
    kit::display::Graphics* getDebugGraphics();

    /// Picking: visible, existing members, topmost first; groups are searched, never listed.
    Items getItemsWithinState(QvState* state, math::QvRect* area);
    /// addItemsWithinState under its other name.
    void findItemsWithinState(Items& items, QvState* state, math::QvRect* area);
    /// addItemsWithinArea over the state, then over each open sub-state in turn.
    void addItemsWithinState(Items& items, QvState* state, math::QvRect* area);
    /// addItemsWithinArea under its other name.
    void findItemsWithinArea(Items& items, const group::QvTypedGroupBase& members, math::QvRect* area);
    /// Appends the members under the area, from the last member down; groups are searched, never listed.
    void addItemsWithinArea(Items& items, const group::QvTypedGroupBase& members, math::QvRect* area);
    /// Only the deepest open sub-state is searched.
    std::shared_ptr<QvObject> getTopItemWithinState(QvState* state, math::QvRect* area);
    /// The topmost member under the area (a group's own members before the group itself), or null.
    std::shared_ptr<QvObject> getTopItemWithinArea(const group::QvTypedGroupBase& members,
                                                   math::QvRect* area);
    /// Whether the object's hit box overlaps the area; edges that only touch do not count.
    static bool isOverObject(QvObject& object, math::QvRect* area);
    /// An area of at most 1 × 1 is a click, tested pixel by pixel at the pointer: where the release
    /// this update shows happened, else at quorvanePointer.
    bool isOverSprite(QvSprite& sprite, math::QvRect* area);

    /// A camera's x as a stage x, through the camera's display; unchanged without a camera.
    double toDebugX(double x, QvCamera* camera) const;
    /// A camera's y as a stage y, through the camera's display; unchanged without a camera.
    double toDebugY(double y, QvCamera* camera) const;

    /// The tool in use, or null; written through setActiveTool.
    std::shared_ptr<tools::Tool> activeTool;
    /// The objects the tools work on, referred to and never owned; null after destroy.
    std::shared_ptr<group::QvTypedGroup<QvObject>> selectedItems;
    /// The pointer in world pixels of the default camera, whole numbers.
    math::QvPoint* quorvanePointer = nullptr;
    /// A press of the button while up was recorded since the last working update, which clears it at
    /// its end.
    bool pointerJustPressed = false;
    /// A release of the held button was recorded since the last working update, which clears it at
    /// its end (a waiting release is let through then). When both are set, the release came first: it
    /// ends an earlier press.
    bool pointerJustReleased = false;
    /// A release came after the press this update shows; the next working update shows it.
    bool pointerReleaseWaiting = false;
    /// The button is held, as recorded; still while a release waits.
    bool pointerPressed = false;
    /// Where the press that pointerJustPressed shows happened, in world pixels as quorvanePointer.
    math::QvPoint* pressedAt = nullptr;
    /// Where the release that pointerJustReleased shows happened; the pixels of a click are tested
    /// there.
    math::QvPoint* releasedAt = nullptr;
    /// Where the waiting release happened (pointerReleaseWaiting); releasedAt at the next working update.
    math::QvPoint* waitingReleaseAt = nullptr;
    /// Whether postDraw outlines the selection.
    bool shouldDrawItemsSelection = true;
    /// The mover's modifier is Command instead of Control.
    bool macKeyboard = false;

    /// Every tool, in the order added.
    const std::vector<std::shared_ptr<tools::Tool>>& get_tools() const { return _tools; }
    /// The layer in the debugger's root that holds the tools' cursor images; null after destroy.
    const std::shared_ptr<kit::display::Sprite>& get_customCursor() const { return _customCursor; }
    /// The count of working updates, which times keyJustPressed; starts at 2.
    int get_turn() const { return _turn; }

protected:
    Interaction();
    /// The second phase of make: places the window, adds the cursor layer to the container and the seven
    /// tools, and joins the signals and the stage's and container's input.
    void initInteraction(kit::display::Sprite* container);

private:
    using Listener = runtime::Callback<void(kit::events::Event&)>;
    using Slot = runtime::Callback<void()>;

    /// The two signals and the stage and container listeners.
    void leaveInput();
    /// The window base's stage, enter-frame and press listeners; its parts stay.
    void removeBaseListeners();
    /// pointerPressed and pointerReleaseWaiting from the button's cell.
    void followButton();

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
    /// The button as the tools read it; its working updates are the window's. pointerPressed and
    /// pointerReleaseWaiting follow it.
    input::QvInput _button{-1};
    input::QvHeldReleases _heldRelease;
    /// Where the listeners went, so they leave those very objects (and none that is gone).
    std::weak_ptr<kit::display::DisplayObject> _listenStage;
    std::weak_ptr<kit::display::DisplayObject> _listenContainer;
    bool _joined = false;
};

}  // namespace quorvane::system::debug::interaction
