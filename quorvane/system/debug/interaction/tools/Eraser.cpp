#include "quorvane/system/debug/interaction/tools/Eraser.h"

#include "kit/ui/Keyboard.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/debug/interaction/Interaction.h"

namespace quorvane::system::debug::interaction::tools {

Tool* Eraser::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Eraser";
    return this;
}

void Eraser::update() {
    if (_brain && _brain->keyJustPressed(kit::ui::Keyboard::DELETE))
        doDeletion(_brain->keyPressed(kit::ui::Keyboard::SHIFT));
}

void Eraser::activate() {
    if (!_brain) return;
    doDeletion(_brain->keyPressed(kit::ui::Keyboard::SHIFT));
    _brain->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
    if (!_brain || !_brain->selectedItems) return;
    // Kept: a kill may run game code that changes the window's selection.
    std::shared_ptr<group::QvTypedGroup<QvObject>> selection = _brain->selectedItems;
    findAndDelete(*selection, remove);
    selection->clear();
}

void Eraser::findAndDelete(group::QvTypedGroup<QvObject>& group, bool remove) {
    for (std::size_t i = 0; i < group.members.size(); ++i) {
        std::shared_ptr<QvObject> member = group.members[i];
        // Groups are neither killed nor removed, and their members are not touched.
        if (!member || dynamic_cast<group::QvTypedGroupBase*>(member.get())) continue;
        member->kill();
        if (remove && QvG::state) removeFromMemory(member.get(), *QvG::state);
    }
}

void Eraser::removeFromMemory(QvBasic* item, group::QvTypedGroupBase& parentGroup) {
    // A destroyed group has no slots left, so the walk passes over it.
    for (int i = 0; i < parentGroup.length; ++i) {
        std::shared_ptr<QvBasic> member = parentGroup.sharedMemberAt(i);
        if (!member) continue;
        if (auto* inner = dynamic_cast<group::QvTypedGroupBase*>(member.get()))
            removeFromMemory(item, *inner);
        else if (member.get() == item)
            parentGroup.removeBasic(item);
    }
}

}  // namespace quorvane::system::debug::interaction::tools
