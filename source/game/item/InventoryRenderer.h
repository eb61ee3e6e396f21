#pragma once

#include <array>
#include <memory>
#include <string>

#include "quorvane/group/QvTypedGroup.h"

namespace quorvane {
class QvSprite;
}
namespace game::task {
class TaskManager;
}

namespace game::item {

// Icons of the carried items in the lower right corner, reloaded only when the carried items change.
class InventoryRenderer : public quorvane::group::QvTypedGroup<quorvane::QvSprite> {
public:
    static constexpr int PADDING = 4;
    static constexpr int ICON_SIZE = 16;
    static constexpr int ICON_STEP = 20;
    static constexpr int MAX_SLOTS = 3;

    static std::shared_ptr<InventoryRenderer> make(std::shared_ptr<task::TaskManager> taskManager);

    void update(double elapsed) override;

    std::array<std::shared_ptr<quorvane::QvSprite>, MAX_SLOTS> slots;
    std::string lastKey;
    std::shared_ptr<task::TaskManager> taskManager;

protected:
    InventoryRenderer() = default;
    virtual void init(std::shared_ptr<task::TaskManager> taskManager);
};

}  // namespace game::item
