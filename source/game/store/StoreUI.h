/*
 * Declares the store panel, a group whose rows, hint and animator are set up by init(). The
 * constructor is protected, so callers get a panel from make(), which runs init() before handing
 * it out.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/ui/PanelAnimator.h"
#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane::text {
class QvBitmapText;
}

namespace game::store {

class StoreManager;

// The list of store offers; open exactly while the store manager's open flag is set.
class StoreUI : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int X = 16;
    static constexpr int Y = 16;
    static constexpr int W = 208;
    static constexpr int PADDING = 8;
    static constexpr int ITEM_H = 14;

    static std::shared_ptr<StoreUI> make(std::shared_ptr<StoreManager> storeManager);

    // Returns the panel's height, which init() needs for the animator's offset.
    int buildUI();
    void open();
    void close();
    void refresh();
    void update(double elapsed) override;

    std::shared_ptr<StoreManager> storeManager;
    int selectedIdx = 0;
    // One row per offer, at the same index as in the manager's item list.
    std::vector<std::shared_ptr<quorvane::text::QvBitmapText>> itemTexts;
    std::shared_ptr<quorvane::text::QvBitmapText> hintText;
    std::unique_ptr<ui::PanelAnimator> anim;

protected:
    StoreUI() = default;
    virtual void init(std::shared_ptr<StoreManager> storeManager);
};

}  // namespace game::store
