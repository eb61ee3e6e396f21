#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "quorvane/input/IQvInputManager.h"
#include "quorvane/input/QvBaseKeyList.h"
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
/// Codes without a cell are never an error: events for them are ignored, questions answer false and
/// lookups null; so do all questions once the manager is destroyed.
class QvBaseKeyManager : public IQvInputManager {
public:
    ~QvBaseKeyManager() override;
    QvBaseKeyManager(const QvBaseKeyManager&) = delete;
    QvBaseKeyManager& operator=(const QvBaseKeyManager&) = delete;

    bool anyPressed(const std::vector<int>& keys) const { return checkKeyArrayState(&keys, INPUT_PRESSED); }
    bool anyJustPressed(const std::vector<int>& keys) const {
        return checkKeyArrayState(&keys, INPUT_JUST_PRESSED);
    }
    bool anyJustReleased(const std::vector<int>& keys) const {
        return checkKeyArrayState(&keys, INPUT_JUST_RELEASED);
    }
    /// ID of the first cell in array order with the status; NONE (-1) when there is none.
    int firstPressed() const;
    int firstJustPressed() const;
    int firstJustReleased() const;
    /// Resolves ANY (-2) and NONE (-1) through the status lists; false for a code without a cell.
    bool checkStatus(int key, QvInputStatus status) const;
    /// The cell's hasState; false for a code without a cell.
    bool checkStatusUnsafe(int key, QvInputStatus status) const;
    /// The cells that are down, in array order.
    std::vector<QvInput*> getIsDown() const;
    void destroy() override;
    /// Releases every cell, so held keys read justReleased for one step.
    void reset() override;
    void update() override;
    /// True at the first code for which checkStatus holds; false for null or none.
    bool checkKeyArrayState(const std::vector<int>* keys, QvInputStatus status) const;
    bool checkKeyArrayState(const std::vector<int>& keys, QvInputStatus status) const {
        return checkKeyArrayState(&keys, status);
    }
    virtual void onKeyUp(kit::events::Event& event);
    virtual void onKeyDown(kit::events::Event& event);
    void handlePreventDefaultKeys(int keyCode, kit::events::KeyboardEvent& event);
    bool inKeyArray(const std::vector<int>* keys, const kit::events::KeyboardEvent& event) const;
    virtual int resolveKeyCode(const kit::events::KeyboardEvent& event) const;
    void updateKeyStates(int keyCode, bool down);
    void onFocus() override {}
    void onFocusLost() override;
    QvInput* getKey(int keyCode) const;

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
    /// The manager's list for one of the four statuses; null for any other number.
    virtual const QvBaseKeyList* listFor(QvInputStatus status) const = 0;

private:
    void onKey(kit::events::Event& event, bool down);
    int firstWith(bool (*matches)(QvInputStatus)) const;

    std::weak_ptr<kit::display::DisplayObject> _stage;
};

/// A key manager whose four status lists are of the class List (made by the factory with each status
/// and this manager, in the order pressed, released, justPressed, justReleased).
template <class List>
class QvKeyManager : public QvBaseKeyManager {
public:
    using ListFactory = runtime::Callback<std::unique_ptr<List>(QvInputStatus, QvBaseKeyManager*)>;

    explicit QvKeyManager(const ListFactory& createKeyList) {
        if (!createKeyList) throw runtime::Error("QvKeyManager: a list factory is needed");
        listen();
        pressed = createKeyList(INPUT_PRESSED, this);
        released = createKeyList(INPUT_RELEASED, this);
        justPressed = createKeyList(INPUT_JUST_PRESSED, this);
        justReleased = createKeyList(INPUT_JUST_RELEASED, this);
    }

    std::unique_ptr<List> pressed;
    std::unique_ptr<List> justPressed;
    std::unique_ptr<List> released;
    std::unique_ptr<List> justReleased;

protected:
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
