// The rewards of a finished or failed level in one row on a stretched panel: a money plant, gems and lives,
// each an icon and "+n", those of 0 left out. The node's origin is the row's centre.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/meta/Economy.h"

class RewardsSection : public zen::Node {
public:
    static constexpr const char* kBackgroundFile = "panelInnerShort.pvr.ccz";
    static constexpr const char* kTitle = "REWARDS";
    static constexpr const char* kMoneyPlantFrame = "iconMoneyDivize-baby.png";
    static constexpr const char* kGemFrame = "iconGem.png";
    static constexpr const char* kLifeFrame = "iconLife.png";
    static constexpr float kIconScale = 0.5f;
    static constexpr float kLabelScale = 0.8f;
    // Between two pairs, in 320ths of the visible width.
    static constexpr float kPairGapPer320 = 10;
    static constexpr float kOnePairBackgroundScale = 0.4f;
    static constexpr float kBackgroundPerRow = 1.2f;
    static constexpr float kTitleDropPerHeight = 0.1f;

    static zen::Ref<RewardsSection> create();
    RewardsSection();

    void setRewards(const Economy::Rewards& rewards) { rewards_ = rewards; }
    // Rebuilds the row from the rewards.
    void updateDisplay();
    void titleVisible(bool visible);

    // "+n" of each reward shown, in row order.
    std::vector<std::string> shownTexts() const;

private:
    Economy::Rewards rewards_;
    zen::Ref<zen::Sprite> background_;
    zen::Ref<zen::BitmapLabel> title_;
    zen::Ref<zen::Node> row_;
    std::vector<zen::Ref<zen::BitmapLabel>> labels_;
};
