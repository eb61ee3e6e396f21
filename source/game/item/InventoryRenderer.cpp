/*
 * Shows the carried items as a row of icons. init creates a fixed set of hidden slots; update
 * collects the items of picked-up tasks, in task order, and refills the slots when the joined ids
 * differ from the last ones.
 */
#include "game/item/InventoryRenderer.h"

#include <vector>

#include "game/item/Item.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"

namespace game::item {

std::shared_ptr<InventoryRenderer> InventoryRenderer::make(std::shared_ptr<task::TaskManager> taskManager) {
    std::shared_ptr<InventoryRenderer> renderer(new InventoryRenderer());
    renderer->init(std::move(taskManager));
    return renderer;
}

void InventoryRenderer::init(std::shared_ptr<task::TaskManager> tasks) {
    taskManager = std::move(tasks);
    lastKey.clear();
    const int W = quorvane::QvG::width, H = quorvane::QvG::height;
    for (int i = 0; i < MAX_SLOTS; ++i) {
        // With three slots, x is W - 64, W - 44 and W - 24, so slot 0 is the leftmost.
        auto slot =
            quorvane::QvSprite::make(W - PADDING - (MAX_SLOTS - i) * ICON_STEP, H - PADDING - ICON_SIZE);
        slot->scrollFactor->set(0, 0);
        slot->set_visible(false);
        slots[static_cast<std::size_t>(i)] = slot;
        add(slot);
    }
}

void InventoryRenderer::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    std::vector<std::shared_ptr<Item>> carried;
    std::string key;
    for (const auto& task : taskManager->tasks) {
        if (task->state != task::TaskState::PickedUp || !task->item) continue;
        carried.push_back(task->item);
        key += task->item->id.value_or(std::string()) + ",";
    }
    // A new order counts as a change too. While nothing has been carried yet, the key is empty
    // like the cleared lastKey, and the slots stay hidden.
    if (key == lastKey) return;
    lastKey = key;
    // Items beyond the third have no slot and are not shown.
    for (std::size_t j = 0; j < slots.size(); ++j) {
        auto& slot = slots[j];
        if (j < carried.size()) {
            slot->loadGraphic(carried[j]->image);
            slot->setGraphicSize(ICON_SIZE, ICON_SIZE);
            slot->updateHitbox();
            slot->set_visible(true);
        } else {
            slot->set_visible(false);
        }
    }
}

}  // namespace game::item
