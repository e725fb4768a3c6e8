// "GEMS & COINS": how the player earns and spends the two currencies, five rows of icons and text.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/CurrencyInfoSection.h"

class CurrencyInfoDialog : public BubbleDialog {
public:
    static constexpr const char* kTitle = "GEMS & COINS";

    CurrencyInfoDialog();

    void layoutDialog(int) override {}
    const std::vector<zen::Ref<CurrencyInfoSection>>& getSections() const { return sections_; }

private:
    std::vector<zen::Ref<CurrencyInfoSection>> sections_;
};
