// The sheet explaining the six boosts a player can own, opened from the boost choice; only its close button.
#pragma once

#include <vector>

#include "game/ui/BoostInfoSection.h"
#include "game/ui/BubbleDialog.h"

class BoostInfoDialog : public BubbleDialog {
public:
    static constexpr float kSectionScale = 1.15f;
    static constexpr float kSectionSpacing = 1.1f; // scaled section heights
    static constexpr float kFirstSectionY = 0.32f; // of the height
    // The share of the panel's width (and of its height below the first row's centre) the stack may fill.
    static constexpr float kRoomShare = 0.88f;

    BoostInfoDialog();
    void layoutDialog(int) override {}
    const std::vector<BoostInfoSection*>& getSections() const { return sections_; }

private:
    std::vector<BoostInfoSection*> sections_;
};
