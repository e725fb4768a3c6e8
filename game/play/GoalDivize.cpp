/*
 * Shows the large goal pinata as a centred node around a single child sprite, whose frame is
 * swapped by state and type. The constructor fixes the node's size from the first face; a hit then
 * swaps the frame and starts a tagged swell, while bursting and removal are left to the caller.
 */
#include "game/play/GoalDivize.h"

#include "engine/action/ScaleTo.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/TextureHelper.h"

namespace {

constexpr float kHitScale = 1.36f;

} // namespace

zen::Ref<GoalDivize> GoalDivize::create()
{
    return zen::makeRef<GoalDivize>();
}

GoalDivize::GoalDivize()
{
    setAnchorPoint({0.5f, 0.5f});
    face = zen::Sprite::createWithSpriteFrameName(TextureHelper::idleGoalFrameNameFor(BubbleGrid::Blue));
    if (!face) {
        face = zen::Sprite::create();
    }
    setContentSize(face->getContentSize());
    face->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(face);
}

void GoalDivize::setDivizeState(GoalDivizeState state, BubbleGrid::BubbleType type)
{
    const std::string name =
        state == Hit ? TextureHelper::hitGoalFrameNameFor(type) : TextureHelper::idleGoalFrameNameFor(type);
    // An empty frame name leaves the present face in place.
    if (!name.empty()) {
        face->setSpriteFrame(name);
    }
}

float GoalDivize::showHitAnimation(BubbleGrid::BubbleType type)
{
    setDivizeState(Hit, type);
    auto swell = zen::ScaleTo::create(kHitSeconds, kHitScale);
    swell->setTag(kHitActionTag);
    runAction(swell);
    return kHitSeconds;
}
