/*
 * Small builders and fitting helpers for dialogs. The label and sprite makers replace a failed
 * load with an empty object, so a dialog can be laid out with art missing. The frame-name lookups
 * and starShine instead report a lack with an empty string or null, which the caller has to
 * handle.
 */
#include "game/scene/DialogArt.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"

namespace DialogArt {

namespace {
constexpr float kBreathScale = 0.97f;
constexpr float kBreathSeconds = 0.5f;
constexpr float kBreathEaseRate = 2;
constexpr int kStarShineFrames = 30;
constexpr float kStarShineDelay = 1.0f / 15;
} // namespace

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
        // An empty label stands in when the font cannot be loaded, so the scaling below has an
        // object to work on.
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
    // Only ever shrinks: a label 300 wide in a room of 240 gets 0.8, and one that fits gets 1.
    // Negative room counts as 0, and a width of 0 is kept out of the division.
    label.setScale(width > room && width > 0 ? std::max(room, 0.0f) / width : 1.0f);
}

float hangBelow(zen::Node& node, float nodeHeight, float dialogHeight, float room)
{
    // Shrinks the node to the room but does not enlarge it. A node 200 high under a dialog 600
    // high with a room of 150 gets scale 0.75 and y -375, so its top touches the dialog's bottom
    // edge at -300. The height returned is 150.
    const float scale = nodeHeight > 0 ? std::clamp(room / nodeHeight, 0.0f, 1.0f) : 1;
    node.setScale(scale);
    node.setPosition(0, -dialogHeight / 2 - scale * nodeHeight / 2);
    return scale * nodeHeight;
}

std::string boostIconFrame(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return "iconBoostAimLineLarge.png";
    case BubbleGrid::TripleSwap: return "iconBoostSwapThreeLarge.png";
    case BubbleGrid::UndoLastMove: return "buttonUndo_up.png";
    case BubbleGrid::ExtraAmmo: return "iconBoostExtrasLarge.png";
    case BubbleGrid::Rainbow: return "iconBoostRainbowLarge.png";
    case BubbleGrid::Conie: return "iconBoostConieLarge.png";
    case BubbleGrid::KarlBoom: return "iconBoostKarlBoomLarge.png";
    default: return "";
    }
}

// UndoLastMove has an icon above but no locked picture, so here it gives an empty string like any
// unlisted type.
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

zen::Ref<zen::Action> breathing()
{
    // One breath takes a second. The scales are absolute, so a node resting at another scale would
    // be drawn to 1.
    return zen::RepeatForever::create(zen::Sequence::create({
        zen::EaseInOut::create(zen::ScaleTo::create(kBreathSeconds, kBreathScale), kBreathEaseRate),
        zen::EaseInOut::create(zen::ScaleTo::create(kBreathSeconds, 1), kBreathEaseRate),
    }));
}

zen::Ref<zen::Action> starShine()
{
    std::vector<std::string> names;
    for (int i = 0; i < kStarShineFrames; ++i) {
        char name[40];
        // The number is padded to five digits, from fxStarShines_00000.png to
        // fxStarShines_00029.png; these 22 characters fit the buffer.
        std::snprintf(name, sizeof name, "fxStarShines_%05d.png", i);
        names.emplace_back(name);
    }
    zen::Ref<zen::Animation> animation = zen::Animation::createWithFrameNames(names, kStarShineDelay);
    // With no frames there is nothing to repeat, so callers must be ready for null. A full set of
    // 30 frames runs for 2 seconds a round.
    if (!animation || animation->getFrames().empty()) {
        return nullptr;
    }
    return zen::RepeatForever::create(zen::Animate::create(animation));
}

} // namespace DialogArt
