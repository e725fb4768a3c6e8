/*
 * Turns a tap into a flipped state, a callback and an animated slide. The listener claims a touch
 * only when it lands on the switch while taps are accepted, and flips when that touch ends. The
 * state changes at once, while the sliding flag blocks further taps until the slide's last step
 * clears it. Setting the state from code cuts a slide short and skips the callback.
 */
#include "game/ui/BubbleToggle.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr int kSlideActionTag = 551001;
}

zen::Ref<BubbleToggle> BubbleToggle::create(Callback callback)
{
    return zen::makeRef<BubbleToggle>(std::move(callback));
}

BubbleToggle::BubbleToggle(Callback callback) : callback_(std::move(callback))
{
    setAnchorPoint({0.5f, 0.5f});
    background_ = DialogStyle::picture(kBackgroundFile);
    if (background_) {
        setContentSize(background_->getContentSize());
        background_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(background_);
    }
    slider_ = DialogStyle::picture(kSliderFile);
    if (!slider_) {
        // An empty sprite stands in for a missing picture, because later code uses the slider
        // without a null check.
        slider_ = zen::Sprite::create();
    }
    slider_->setPosition(sliderPlace(on_));
    addChild(slider_, 1);

    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) {
        if (!acceptsTaps() || !getParent()) {
            return false;
        }
        return getBoundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch));
    };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) {
        if (!sliding_) {
            flip();
        }
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

bool BubbleToggle::acceptsTaps() const
{
    return !sliding_ && isVisibleWithAncestors() && (!gate_ || gate_());
}

zen::Vec2 BubbleToggle::sliderPlace(bool on) const
{
    const zen::Size size = getContentSize();
    // On a background 100 wide the slider sits at 76 when on and at 24 when off.
    return {(on ? kOnX : kOffX) * size.width, size.height / 2};
}

void BubbleToggle::setOn(bool on)
{
    slider_->stopActionByTag(kSlideActionTag);
    sliding_ = false;
    on_ = on;
    slider_->setPosition(sliderPlace(on_));
}

void BubbleToggle::flip()
{
    // The callback may release the last outside reference; this one lasts until the slide has been
    // started.
    zen::Ref<BubbleToggle> keepAlive(this);
    sliding_ = true;
    const zen::Vec2 target = sliderPlace(!on_);
    on_ = !on_;
    // The callback already sees the new state, with isSliding() true.
    if (callback_) {
        callback_(this);
    }
    slider_->stopActionByTag(kSlideActionTag);
    zen::Ref<zen::Action> slide = zen::Sequence::create({
        zen::EaseInOut::create(zen::MoveTo::create(kSlideSeconds, target), kSlideEaseRate),
        zen::CallFunc::create([this] { doneSliding(); }),
    });
    slide->setTag(kSlideActionTag);
    slider_->runAction(slide);
}
