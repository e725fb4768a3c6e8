#include "game/ui/BoostInfoDialog.h"

BoostInfoDialog::BoostInfoDialog() : BubbleDialog(Large, "BoostInfoDialog")
{
    const BubbleGrid::BubbleType order[] = {BubbleGrid::ExtraAmmo, BubbleGrid::Rainbow, BubbleGrid::Conie,
                                            BubbleGrid::KarlBoom,  BubbleGrid::AimLine, BubbleGrid::TripleSwap};
    float y = 0.32f * getContentSize().height;
    for (BubbleGrid::BubbleType type : order) {
        zen::Ref<BoostInfoSection> section = BoostInfoSection::create(type);
        section->setScale(kSectionScale);
        section->setPosition(0, y);
        addChild(section);
        sections_.push_back(section.get());
        y -= 1.1f * kSectionScale * section->getContentSize().height;
    }
}
