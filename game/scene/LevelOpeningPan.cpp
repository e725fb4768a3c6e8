/*
 * Shows a level from its top by putting it below its resting place, then runs one tagged action on
 * it that waits, eases it up and calls finish(). A touch goes through skip(), which jumps to the
 * same end. Both ways lead to the callback, while cancel() drops it.
 */
#include "game/scene/LevelOpeningPan.h"

#include <algorithm>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

zen::Ref<LevelOpeningPan> LevelOpeningPan::create()
{
    return zen::makeRef<LevelOpeningPan>();
}

LevelOpeningPan::LevelOpeningPan()
{
    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch&, zen::TouchEvent&) {
        if (!isRunning()) {
            return false;
        }
        skip();
        return true;
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

void LevelOpeningPan::start(zen::Node* level, zen::Vec2 resting, float depth, float speed, int tag,
                            std::function<void()> done)
{
    level_ = level;
    resting_ = resting;
    tag_ = tag;
    done_ = std::move(done);
    level->stopActionByTag(tag);
    level->setPosition(resting + zen::Vec2(0, -depth));
    // Tall levels are capped in time: a depth of 600 at speed 200 would take 3 s, so the move
    // takes 2.5 s.
    zen::Ref<zen::Action> pan = zen::Sequence::create({
        zen::DelayTime::create(kHoldSeconds),
        zen::EaseInOut::create(zen::MoveTo::create(std::min(depth / speed, kLongestSeconds), resting), kEaseRate),
        zen::CallFunc::create([this] { finish(); }),
    });
    pan->setTag(tag);
    level->runAction(pan);
    pan_ = pan;
}

bool LevelOpeningPan::isRunning() const
{
    // Another pan under the same tag is not this one, so touches then pass through.
    return level_ && pan_ && level_->getActionByTag(tag_) == pan_.get();
}

void LevelOpeningPan::skip()
{
    if (!isRunning()) {
        return;
    }
    level_->stopActionByTag(tag_);
    level_->setPosition(resting_);
    finish();
}

void LevelOpeningPan::cancel()
{
    if (isRunning()) {
        level_->stopActionByTag(tag_);
    }
    pan_ = nullptr;
    done_ = nullptr;
}

void LevelOpeningPan::finish()
{
    pan_ = nullptr;
    // Moved out first, so that the callback may call start() without its new callback being
    // cleared.
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done();
    }
}
