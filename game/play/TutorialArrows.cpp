/*
 * Lays out two copies of one arrow picture around a central gap and sets both swinging in opposite
 * phase. If either picture fails to load, the node stays empty and no action is started.
 */
#include "game/play/TutorialArrows.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

zen::Ref<zen::Action> swing(float dx)
{
    // Equal and opposite relative moves bring the arrow back to its start each round, so it does
    // not drift.
    return zen::RepeatForever::create(zen::Sequence::create({
        zen::EaseInOut::create(zen::MoveBy::create(TutorialArrows::kSwingSeconds, zen::Vec2(dx, 0)),
                               TutorialArrows::kEaseRate),
        zen::EaseInOut::create(zen::MoveBy::create(TutorialArrows::kSwingSeconds, zen::Vec2(-dx, 0)),
                               TutorialArrows::kEaseRate),
    }));
}

} // namespace

zen::Ref<TutorialArrows> TutorialArrows::create()
{
    return zen::makeRef<TutorialArrows>();
}

TutorialArrows::TutorialArrows()
{
    first_ = zen::Sprite::create(kArrowFile);
    second_ = zen::Sprite::create(kArrowFile);
    if (!first_ || !second_) {
        return;
    }
    second_->setScaleX(-1);
    float gap = 0;
    if (const zen::SpriteFrame* button = zen::SpriteFrameCache::shared().getSpriteFrameByName(kGapFrame)) {
        gap = button->getOriginalSize().width;
    }
    const float a = first_->getContentSize().width;
    const float b = second_->getContentSize().width;
    // Centres the row of arrow, gap and arrow on the origin. With a gap of 60 and arrows 40 wide,
    // the centres fall at -50 and 50.
    const float firstX = -(gap + a + b) / 2 + a / 2;
    first_->setPosition(firstX, 0);
    second_->setPosition(firstX + a / 2 + gap + b / 2, 0);
    addChild(first_);
    addChild(second_);

    const float dx = zen::Director::shared().getVisibleSize().width * kSwingPer320 / 320;
    first_->runAction(swing(dx));
    second_->runAction(swing(-dx));
}
