/*
 * Lays out the currency help as a fixed table of rows, each turned into a CurrencyInfoSection.
 * Everything is built in the constructor, and layoutDialog does nothing because the content does
 * not depend on the level. The sections are kept so that, once all of them exist, their texts can
 * be brought to one common scale.
 */
#include "game/ui/CurrencyInfoDialog.h"

#include <algorithm>

#include "game/ui/DialogStyle.h"

namespace {

// The literal ends after \xB1 so that the following a is not read as part of the hex escape. Being
// plain literals, the pieces join with the row texts around them.
#define ZAMBORA_PINATA                                                                                                 \
    "Pi\xC3\xB1"                                                                                                       \
    "ata"

// The outer list holds the steps, which the section joins with arrows; the inner list holds the
// icons shown side by side within one step.
struct Row {
    std::vector<std::vector<std::string>> chain;
    const char* text;
};

const Row kRows[] = {
    {{{"iconMoneyDivize.png"}, {"iconCoin.png"}},
     "Earn Money " ZAMBORA_PINATA "s when you win or lose\nlevels. Collect them to get Coins."},
    {{{"iconCoin.png"}, {"iconBoostExtrasLarge.png"}}, "Get Extra " ZAMBORA_PINATA "s with Coins."},
    {{{"iconStarBigFull.png"}, {"iconGem.png"}}, "Get three stars on a level to earn a Gem."},
    {{{"iconGem.png"},
      {"iconBoostAimLineLarge.png", "divize-rainbow-aim.png", "divize-conie-aim.png", "divize-karlboom-aim.png"}},
     "Get Boosts with Gems."},
    {{{"iconGem.png"}, {"iconLife.png"}},
     "Gems only: Continue if you run out of " ZAMBORA_PINATA "s\nand get Lives to play more levels."},
};

#undef ZAMBORA_PINATA

constexpr float kRowsTop = 0.36f; // of the panel's height, from the centre
constexpr float kRowsBottom = 0.45f;
constexpr float kRowWidth = 0.84f; // of the panel's width

} // namespace

CurrencyInfoDialog::CurrencyInfoDialog() : BubbleDialog(Large, "CurrencyInfoDialog")
{
    const zen::Size size = getContentSize();
    zen::Ref<zen::Node> title = DialogStyle::bitmapLabel(kTitle, DialogStyle::kTealFont);
    DialogStyle::fitWidth(title.get(), 0.6f * size.width);
    title->setPosition(0, size.height / 2 - title->getContentSize().height * title->getScaleY());
    addChild(title, 1);

    const float top = kRowsTop * size.height;
    // The rows share the band from 0.36 above the centre to 0.45 below it, so adding a row makes
    // all of them lower. On a panel 1000 high, five rows get 162 each; the first is centred at 360
    // - 81 = 279 and the last at -369, ending at -450.
    const float rowHeight = (top + kRowsBottom * size.height) / static_cast<float>(std::size(kRows));
    float y = top - rowHeight / 2;
    for (const Row& row : kRows) {
        zen::Ref<CurrencyInfoSection> section =
            CurrencyInfoSection::create(row.chain, row.text, {kRowWidth * size.width, rowHeight});
        section->setPosition(0, y);
        addChild(section, 1);
        sections_.push_back(section);
        y -= rowHeight;
    }
    // One text size for every row: the one the longest text allows.
    float scale = 1;
    for (const zen::Ref<CurrencyInfoSection>& section : sections_) {
        scale = std::min(scale, section->textScale());
    }
    for (const zen::Ref<CurrencyInfoSection>& section : sections_) {
        section->setTextScale(scale);
    }
}
