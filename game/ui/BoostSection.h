// The pre-level boost picker: one toggle per boost offered, each with its picture, the number owned and a
// check mark while switched on; a boost the level does not offer yet shows its locked face instead. The
// one-row picker offers Aim Line, Swap Three and Extra Ammo; TwoLineBoostSection adds the shot boosts below.
// The node's origin is its bottom-left corner; its size is its panel's. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/model/BubbleGrid.h"

class IBoostSection {
public:
    virtual ~IBoostSection() = default;
    virtual void tapBoostInfoButton() = 0;
    // Whether the boost may be switched on (false: the player owns none and a purchase was offered).
    virtual bool tapBoostToggle(BubbleGrid::BubbleType type) = 0;
};

class BoostSection : public zen::Node {
public:
    using Rows = std::vector<std::vector<BubbleGrid::BubbleType>>;

    static constexpr const char* kPanelFile = "panelInnerTall.pvr.ccz";
    static constexpr const char* kTitle = "Choose Boosts";
    static constexpr const char* kInfoFrame = "buttonInfo_up.png";
    static constexpr const char* kOffFrame = "buttonSquareOrange_up.png";
    static constexpr const char* kOnFrame = "buttonSquare_down.png";
    static constexpr const char* kOwnedBadgeFrame = "buttonSquare_up.png";
    static constexpr const char* kBuyBadgeFrame = "buttonSquareAddBoosts_up.png";
    static constexpr const char* kCheckFrame = "iconBoostChecked.png";
    static constexpr const char* kLockedFrame = "buttonSquare_disabled.png";
    static constexpr const char* kBoughtNotification = "boostPurchasedFromChooseBoostsNotification";
    static constexpr int kMenuTag = 123321;
    static constexpr int kBadgeTag = 123432;
    static constexpr int kCheckTag = 456654;
    static constexpr float kTitleSizePerWidth = 0.052f;
    static constexpr float kNameSizePerWidth = 0.05f;
    static constexpr float kToggleScale = 0.95f;
    static constexpr float kToggleSpacing = 1.4f;
    static constexpr float kNameDrop = 0.625f;

    static zen::Ref<BoostSection> create();
    BoostSection() : BoostSection(Rows{{BubbleGrid::AimLine, BubbleGrid::TripleSwap, BubbleGrid::ExtraAmmo}}) {}
    ~BoostSection() override;

    void setDelegate(IBoostSection* delegate) { delegate_ = delegate; }

    // Every toggle off, the badges counted again, the locked faces where the level offers no boost yet.
    void refreshDisplay(int level, bool showNames);
    // The boosts switched on among those shown, in picker order.
    std::vector<BubbleGrid::BubbleType> getSelectedBoosts() const;
    // The toggle's centre in the section, or (0, 0) for a boost not in the picker.
    zen::Vec2 getPositionFor(BubbleGrid::BubbleType type) const;

    void tapBoost(zen::MenuItemToggle* toggle);
    void tapInfoButton();
    void boostInventoryAdded(zen::RefCounted* notification);

    const std::vector<BubbleGrid::BubbleType>& offeredBoosts() const { return offered_; }
    zen::MenuItemToggle* toggleFor(BubbleGrid::BubbleType type) const;
    zen::Node* lockedFaceFor(BubbleGrid::BubbleType type) const;
    zen::MenuItem* getInfoButton() const { return info_.get(); }
    zen::SystemLabel* nameFor(BubbleGrid::BubbleType type) const;
    static bool isOn(const zen::MenuItemToggle* toggle) { return toggle->getSelectedIndex() == 1; }
    static std::string nameOf(BubbleGrid::BubbleType type);
    // "aimLine": the script driver's word for the boost's toggle.
    static std::string idOf(BubbleGrid::BubbleType type);

    // A toggle of the boost (its tag is the type), off, with its count badge and check mark.
    static zen::Ref<zen::MenuItemToggle> makeToggle(BubbleGrid::BubbleType type);
    static void refreshBadges(zen::MenuItemToggle* toggle);
    // Shows the check mark and starts or stops the off face's breathing to match the toggle.
    static void showState(zen::MenuItemToggle* toggle);

protected:
    explicit BoostSection(Rows rows);

private:
    struct Boost {
        BubbleGrid::BubbleType type;
        zen::Ref<zen::MenuItemToggle> toggle;
        zen::Ref<zen::Sprite> locked;
        zen::Ref<zen::SystemLabel> name;
    };

    const Boost* find(BubbleGrid::BubbleType type) const;

    IBoostSection* delegate_ = nullptr;
    std::vector<BubbleGrid::BubbleType> offered_;
    std::vector<Boost> boosts_;
    zen::Ref<zen::Sprite> panel_;
    zen::Ref<zen::SystemLabel> title_;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItemImage> info_;
};

class TwoLineBoostSection : public BoostSection {
public:
    static zen::Ref<TwoLineBoostSection> create();
    TwoLineBoostSection() :
        BoostSection(Rows{{BubbleGrid::AimLine, BubbleGrid::TripleSwap, BubbleGrid::ExtraAmmo},
                          {BubbleGrid::Rainbow, BubbleGrid::Conie, BubbleGrid::KarlBoom}})
    {}
};
