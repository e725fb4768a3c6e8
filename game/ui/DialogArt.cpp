/*
 * Builds the labels and sprites for dialogs, works out the scales that fit nodes into their space,
 * and picks the locked-boost frames and the shine loop. The functions keep no state between calls.
 * fontLabel and the sprite makers put an empty node in place of art that does not load, but
 * starShine can return null and lockedBoostFrame an empty string, so callers must allow for those
 * two.
 */
#include "game/ui/DialogArt.h"

#include <algorithm>

#include "engine/action/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "game/play/AnimationHelper.h"

namespace DialogArt {

zen::Ref<zen::SystemLabel> textLabel(const std::string& text, float size)
{
    zen::Ref<zen::SystemLabel> label = zen::SystemLabel::create(text, kFontName, size);
    label->setColor(kTextColor);
    return label;
}

zen::Ref<zen::BitmapLabel> fontLabel(const std::string& text, const char* font, float scale)
{
    zen::Ref<zen::BitmapLabel> label = zen::BitmapLabel::create(text, font);
    if (!label) {
        label = zen::makeRef<zen::BitmapLabel>();
    }
    label->setScale(scale);
    return label;
}

zen::Ref<zen::Sprite> frameSprite(const std::string& frame)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        zen::log::warning("DialogArt: no frame %s", frame.c_str());
        sprite = zen::Sprite::create();
    }
    return sprite;
}

zen::Ref<zen::Sprite> fileSprite(const std::string& file)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::create(file);
    if (!sprite) {
        zen::log::warning("DialogArt: no picture %s", file.c_str());
        sprite = zen::Sprite::create();
    }
    return sprite;
}

void fitWidth(zen::Node& label, float room)
{
    const float width = label.getContentSize().width;
    // This replaces any earlier scale: a width of 400 in a room of 300 gives 0.75, a width of 200
    // gives 1. A negative room counts as 0, and a zero width skips the division.
    label.setScale(width > room && width > 0 ? std::max(room, 0.0f) / width : 1.0f);
}

float hangBelow(zen::Node& node, float nodeHeight, float dialogHeight, float room)
{
    // With nodeHeight 400, dialogHeight 600 and room 300 the scale is 0.75, y is -300 - 150 = -450
    // and the result is 300. A height of 0 keeps scale 1 and avoids the division.
    const float scale = nodeHeight > 0 ? std::clamp(room / nodeHeight, 0.0f, 1.0f) : 1;
    node.setScale(scale);
    node.setPosition(0, -dialogHeight / 2 - scale * nodeHeight / 2);
    return scale * nodeHeight;
}

std::string lockedBoostFrame(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return "iconBoostAimLineDisabled.png";
    case BubbleGrid::TripleSwap: return "iconBoostSwapThreeDisabled.png";
    case BubbleGrid::ExtraAmmo: return "iconBoostExtrasDisabled.png";
    case BubbleGrid::Rainbow: return "iconBoostRainbowDisabled.png";
    case BubbleGrid::Conie: return "iconBoostConieDisabled.png";
    case BubbleGrid::KarlBoom: return "iconBoostKarlBoomDisabled.png";
    default: return "";
    }
}

zen::Ref<zen::Action> starShine()
{
    zen::Ref<zen::Animate> once = AnimationHelper::oneTimeAnimation(AnimationHelper::StarShines);
    // Without frames there is nothing to loop, so the caller gets null and must not run it.
    if (!once || !once->getAnimation() || once->getAnimation()->getFrames().empty()) {
        return nullptr;
    }
    return zen::RepeatForever::create(once);
}

} // namespace DialogArt
