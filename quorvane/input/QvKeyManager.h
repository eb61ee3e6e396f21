#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "quorvane/input/IQvInputManager.h"
#include "quorvane/input/QvBaseKeyList.h"
#include "quorvane/input/QvHeldReleases.h"
#include "quorvane/input/QvInput.h"
#include "runtime/Callback.h"

namespace kit::display {
class DisplayObject;
}
namespace kit::events {
class Event;
class KeyboardEvent;
}  // namespace kit::events

namespace quorvane::input {

/// The key manager's cells and logic, apart from the type of its status lists. It listens for
/// "keyDown" and "keyUp" on the stage of kit::Lib::current (nothing when there is none), presses and
/// releases the cell of the event's resolved code, advances every cell once per step and answers
/// questions by code, by array and through its four lists. The base adds no cells: a subclass does.
///
/// No tap is lost: a key that goes down and up again between two updates reads justPressed (and
/// pressed) at the first update and justReleased at the next, however short the tap; its release
/// waits until then. Several taps of one key between two updates read as one. A second key-down
/// before the update that shows the first (a repeat in a long gap, a second key of the same code)
/// changes nothing: the key still reads justPressed. A key held through an update reads as it
/// always did: justReleased at the update after its key-up.
///
/// Codes without a cell are never an error: events for them are ignored, questions answer false and
/// lookups null; so do all questions once the manager is destroyed.
class QvBaseKeyManager : public IQvInputManager {
public:
    ~QvBaseKeyManager() override;
    QvBaseKeyManager(const QvBaseKeyManager&) = delete;
    QvBaseKeyManager& operator=(const QvBaseKeyManager&) = delete;

    /// Whether any of the keys (QvKey codes) is held.
    bool anyPressed(const std::vector<int>& keys) const { return checkKeyArrayState(&keys, INPUT_PRESSED); }
    /// Whether any of the keys went down this step.
    bool anyJustPressed(const std::vector<int>& keys) const {
        return checkKeyArrayState(&keys, INPUT_JUST_PRESSED);
    }
    /// Whether any of the keys went up this step.
    bool anyJustReleased(const std::vector<int>& keys) const {
        return checkKeyArrayState(&keys, INPUT_JUST_RELEASED);
    }
    /// ID of the first cell in array order with the status; NONE (-1) when there is none.
    int firstPressed() const;
    /// The code of a key that went down this step, -1 when none.
    int firstJustPressed() const;
    /// The code of a key that went up this step, -1 when none.
    int firstJustReleased() const;
    /// Resolves ANY (-2) and NONE (-1) through the status lists; false for a code without a cell.
    bool checkStatus(int key, QvInputStatus status) const;
    /// The cell's hasState; false for a code without a cell.
    bool checkStatusUnsafe(int key, QvInputStatus status) const;
    /// The cells that are down, in array order.
    std::vector<QvInput*> getIsDown() const;
    /// Stops listening for key events and drops every cell; the status lists stay. Not used afterwards.
    void destroy() override;
    /// Releases every cell, so held keys read justReleased for one step; a tap whose release is still
    /// waiting reads the same, and no key stays down.
    void reset() override;
    /// Moves each key on: just pressed becomes pressed, just released becomes released, and a tap's
    /// waiting release comes through once an update has shown its press.
    void update() override;
    /// True at the first code for which checkStatus holds; false for null or none.
    bool checkKeyArrayState(const std::vector<int>* keys, QvInputStatus status) const;
    /// Whether any of the keys has the status.
    bool checkKeyArrayState(const std::vector<int>& keys, QvInputStatus status) const {
        return checkKeyArrayState(&keys, status);
    }
    /// Marks a key released.
    virtual void onKeyUp(kit::events::Event& event);
    /// Marks a key pressed.
    virtual void onKeyDown(kit::events::Event& event);
    /// Keeps the system from acting on the keys the game claims.
    void handlePreventDefaultKeys(int keyCode, kit::events::KeyboardEvent& event);
    /// Whether the event's key is among the keys.
    bool inKeyArray(const std::vector<int>* keys, const kit::events::KeyboardEvent& event) const;
    /// The key code of an event.
    virtual int resolveKeyCode(const kit::events::KeyboardEvent& event) const;
    /// Marks a key pressed or released; a release that comes before any update has seen the key's
    /// press waits for the update after the one that shows it, and a second press before that
    /// update changes nothing.
    void updateKeyStates(int keyCode, bool down);
    /// Nothing when the window gains the focus.
    void onFocus() override {}
    /// Releases every key: the window will not hear them go up.
    void onFocusLost() override;
    /// The state of a key, or null for a code the manager does not know.
    QvInput* getKey(int keyCode) const;

    /// Whether the keys are read at all.
    bool enabled = true;
    /// Codes whose key events are stopped from reaching further listeners, enabled or not.
    std::vector<int> preventDefaultKeys;

    /// Every cell in the order the subclass added them (the order of update and the scans).
    std::vector<std::unique_ptr<QvInput>> _keyListArray;
    std::unordered_map<int, QvInput*> _keyListMap;

protected:
    QvBaseKeyManager();
    /// Listens on the stage; the template calls it after making the lists.
    void listen();
    /// Adds a cell to the array and the map under its ID.
    QvInput* addKey(int code);
    /// Adds a cell for each code in turn, as addKey does; the cells are made one after another,
    /// so the step over all of them reads them from few cache lines.
    void addKeys(const std::vector<int>& codes);
    /// The manager's list for one of the four statuses; null for any other number.
    virtual const QvBaseKeyList* listFor(QvInputStatus status) const = 0;

private:
    void onKey(kit::events::Event& event, bool down);
    int firstWith(bool (*matches)(QvInputStatus)) const;

    std::weak_ptr<kit::display::DisplayObject> _stage;
    QvHeldReleases _heldReleases;
};

/// A key manager whose four status lists are of the class List (made by the factory with each status
/// and this manager, in the order pressed, released, justPressed, justReleased).
template <class List>
class QvKeyManager : public QvBaseKeyManager {
public:
    /// Makes the status lists of a manager.
    using ListFactory = runtime::Callback<std::unique_ptr<List>(QvInputStatus, QvBaseKeyManager*)>;

    /// A manager whose four status lists the factory makes.
    explicit QvKeyManager(const ListFactory& createKeyList) {
        if (!createKeyList) throw runtime::Error("QvKeyManager: a list factory is needed");
        listen();
        pressed = createKeyList(INPUT_PRESSED, this);
        released = createKeyList(INPUT_RELEASED, this);
        justPressed = createKeyList(INPUT_JUST_PRESSED, this);
        justReleased = createKeyList(INPUT_JUST_RELEASED, this);
    }

    /// The keys held now.
    std::unique_ptr<List> pressed;
    /// The keys that went down this step.
    std::unique_ptr<List> justPressed;
    /// The keys not held.
    std::unique_ptr<List> released;
    /// The keys that went up this step.
    std::unique_ptr<List> justReleased;

protected:
    /// The list of a status.
    const QvBaseKeyList* listFor(QvInputStatus status) const override {
        switch (status) {
            case INPUT_RELEASED:
                return released.get();
            case INPUT_PRESSED:
                return pressed.get();
            case INPUT_JUST_PRESSED:
                return justPressed.get();
            case INPUT_JUST_RELEASED:
                return justReleased.get();
            default:
                return nullptr;
        }
    }
};

}  // namespace quorvane::input
