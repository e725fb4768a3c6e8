// The misc-boosts bar at the left above the cannon: Aim Line, Triple Swap and Undo, each with the count owned
// or "+". Aim Line and Triple Swap give way to an "in use" icon once used in the level; Undo shows only while
// there is a move to undo. Taps go to the controller, and are refused once the level is over and while a shot
// flies. Main thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"
#include "game/play/IMiscBoostsHUD.h"

class MiscBoostsHUD : public zen::Node {
public:
    using BubbleType = BubbleGrid::BubbleType;

    static constexpr const char* kButtonFrame = "buttonBoostOverlayInventory.png";
    static constexpr const char* kAimLineIcon = "iconBoostAimLineLarge.png";
    static constexpr const char* kTripleSwapIcon = "iconBoostSwapThreeLarge.png";
    static constexpr const char* kUndoIcon = "buttonUndo_up.png";
    static constexpr const char* kFont = "arialTealStroke-48.fnt";
    static constexpr int kCountLabelTag = 890890;
    static constexpr float kIconScale = 0.42f;
    static constexpr float kCountScale = 0.6f;
    static constexpr float kPlusScale = 0.7f;

    static zen::Ref<MiscBoostsHUD> create();
    MiscBoostsHUD();
    ~MiscBoostsHUD() override;

    void setDelegate(IMiscBoostsHUD* delegate) { delegate_ = delegate; }

    // Level start: in-use icons hidden, the available boosts' buttons shown, Undo hidden.
    void reset(const std::vector<BubbleType>& availableTypes);
    void usingBoost(BubbleType type);
    // Shows Undo only when there is a shot to undo; hiding always hides.
    void toggleUndoMoveButton(bool shown);
    // The button's position in the HUD's space, or (0, 0) for a type without a button.
    zen::Vec2 getPositionFor(BubbleType type) const;
    // Counts from the inventory, "+" for none.
    void updateDisplay();

    // The controller's word on whether taps may act; the menu claims no touch while they may not.
    void setLevelActive(bool active);
    void setShotInFlight(bool inFlight);

    zen::MenuItemSprite* buttonFor(BubbleType type) const;
    zen::Sprite* inUseIconFor(BubbleType type) const;
    zen::Menu* getMenu() const { return menu.get(); }

private:
    void tapAimLines();
    void tapTripleSwap();
    void tapUndoMove();
    bool acceptsTaps() const;

    IMiscBoostsHUD* delegate_ = nullptr;
    zen::Ref<zen::Menu> menu;
    std::map<BubbleType, zen::Ref<zen::MenuItemSprite>> buttons;
    std::map<BubbleType, zen::Ref<zen::Sprite>> inUseIcons;
    bool levelActive = true;
    bool shotInFlight = false;
};
