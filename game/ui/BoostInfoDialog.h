// The sheet explaining the six boosts a player can own, opened from the boost choice; only its close button.
#pragma once

#include <vector>

#include "game/ui/BoostInfoSection.h"
#include "game/ui/BubbleDialog.h"

class BoostInfoDialog : public BubbleDialog {
public:
    static constexpr float kSectionScale = 1.15f;

    BoostInfoDialog();
    void layoutDialog(int) override {}
    const std::vector<BoostInfoSection*>& getSections() const { return sections_; }

private:
    std::vector<BoostInfoSection*> sections_;
};
