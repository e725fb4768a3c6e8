/*
 * Builds a dialog of boost rows, stacked downwards from a fixed height in the panel. The
 * constructor does all the work: it sizes and places each row from the panel's size, and the raw
 * pointers it keeps rely on the rows staying children of the dialog.
 */
#include "game/ui/BoostInfoDialog.h"

#include <algorithm>
#include <iterator>

BoostInfoDialog::BoostInfoDialog() : BubbleDialog(Large, "BoostInfoDialog")
{
    const BubbleGrid::BubbleType order[] = {BubbleGrid::ExtraAmmo, BubbleGrid::Rainbow, BubbleGrid::Conie,
                                            BubbleGrid::KarlBoom,  BubbleGrid::AimLine, BubbleGrid::TripleSwap};
    const zen::Size size = getContentSize();
    float y = kFirstSectionY * size.height;
    for (BubbleGrid::BubbleType type : order) {
        zen::Ref<BoostInfoSection> section = BoostInfoSection::create(type);
        // The stack stays inside the panel's frame even where the art makes 1.15 too large.
        const zen::Size sectionSize = section->getContentSize();
        float scale = kSectionScale;
        if (sectionSize.width > 0 && sectionSize.height > 0) {
            const float byWidth = kRoomShare * size.width / sectionSize.width;
            // Counted in scaled row heights from the first row's top to the last one's bottom: 1.1
            // * 5 + 1 = 6.5 for six rows.
            const float stackRows = kSectionSpacing * (std::size(order) - 1) + 1;
            const float byHeight = (kFirstSectionY + kRoomShare / 2) * size.height / (stackRows * sectionSize.height);
            scale = std::min({kSectionScale, byWidth, byHeight});
        }
        section->setScale(scale);
        section->setPosition(0, y);
        addChild(section);
        sections_.push_back(section.get());
        y -= kSectionSpacing * scale * sectionSize.height;
    }
}
