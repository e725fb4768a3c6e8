/*
 * Builds one row that pairs a boost's icon with its name and description. The constructor takes
 * the row's size from the panel picture, then places the rest as fractions of that size.
 */
#include "game/ui/BoostInfoSection.h"

#include "game/meta/BoostInfo.h"
#include "game/play/AnimationHelper.h"
#include "game/ui/DialogStyle.h"

zen::Ref<BoostInfoSection> BoostInfoSection::create(BubbleGrid::BubbleType type)
{
    return zen::makeRef<BoostInfoSection>(type);
}

std::string BoostInfoSection::largeIconFrameFor(BubbleGrid::BubbleType type)
{
    // The constructor reads an empty name as "no icon" and adds none.
    return type == BubbleGrid::UndoLastMove ? std::string() : AnimationHelper::frameNameForBubbleType(type);
}

BoostInfoSection::BoostInfoSection(BubbleGrid::BubbleType type) : type_(type)
{
    setAnchorPoint({0.5f, 0.5f});
    zen::Ref<zen::Sprite> panel = DialogStyle::picture(kPanelFile);
    if (panel) {
        setContentSize(panel->getContentSize());
    }
    const zen::Size size = getContentSize();
    const float sw = size.width;
    const float sh = size.height;
    // Children are placed from the panel's centre.
    zen::Ref<zen::Node> centre = zen::Node::create();
    centre->setPosition(sw / 2, sh / 2);
    addChild(centre);
    if (panel) {
        centre->addChild(panel);
    }

    const std::string iconFrame = largeIconFrameFor(type);
    if (zen::Ref<zen::Sprite> icon = iconFrame.empty() ? nullptr : DialogStyle::picture(iconFrame)) {
        icon->setScale(0.5f);
        // The icon is drawn at half size, so its centre lies 0.65 of the drawn width inside the
        // left edge: a 200-wide icon is drawn 100 wide, centred 65 in, with a gap of 15.
        icon->setPosition(-sw / 2 + 0.65f * 0.5f * icon->getContentSize().width, 0);
        centre->addChild(icon);
    }
    const BoostInfo::BoostData info = BoostInfo::infoForBoost(type);
    zen::Ref<zen::Node> name = DialogStyle::bitmapLabel(info.name, DialogStyle::kTealFont, 0.45f);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(-0.285f * sw, 0.15f * sh);
    centre->addChild(name);
    name_ = name.get();
    zen::Ref<zen::SystemLabel> description = DialogStyle::systemLabel(info.description, 0.04f * sw, kDescriptionColor);
    description->setAnchorPoint({0, 0.5f});
    description->setPosition(-0.285f * sw, -0.15f * sh);
    // Text starting at -0.285 of the width and 0.74 wide ends at 0.455, just inside the right edge
    // at 0.5.
    DialogStyle::fitWidth(description.get(), 0.74f * sw);
    DialogStyle::fitWidth(name.get(), 0.74f * sw);
    centre->addChild(description);
    description_ = description.get();
}
