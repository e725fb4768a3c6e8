/*
 * Reports the press and the release of a button separately, for actions that last as long as a
 * finger stays down. A touch that begins on the visible button sets held_ and calls touchClaimed;
 * its end clears held_ and calls touchEnded, which is told whether the touch was cancelled.
 */
#include "game/ui/HeldButton.h"

#include "engine/scene/Director.h"
#include "game/ui/DialogStyle.h"

HeldButton::HeldButton(const std::string& frame, std::string scriptId) : scriptId_(std::move(scriptId))
{
    setAnchorPoint({0.5f, 0.5f});
    sprite_ = DialogStyle::picture(frame);
    if (sprite_) {
        setContentSize(sprite_->getContentSize());
        sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(sprite_);
    }
    listener_ = zen::TouchListener::create();
    // A claimed touch goes no further, so what lies under the button does not react to it.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) {
        // While one finger holds the button, a second is refused, so presses and releases stay
        // paired.
        if (held_ || !isVisibleWithAncestors()) {
            return false;
        }
        // The button stands in a layer at the visible origin: its box is measured from there.
        const zen::Vec2 point = touch.location - zen::Director::shared().getVisibleOrigin();
        if (!getBoundingBox().containsPoint(point)) {
            return false;
        }
        // touchClaimed may take the button out of the scene; this keeps it alive until the handler
        // returns.
        zen::Ref<HeldButton> keepAlive(this);
        held_ = true;
        touchClaimed();
        return true;
    };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent& event) {
        zen::Ref<HeldButton> keepAlive(this);
        // Cleared before the call, so touchEnded already finds the button released. The finger's
        // place is not checked: lifting it outside the button ends the hold too.
        held_ = false;
        touchEnded(event.getPhase() == zen::TouchPhase::Cancelled);
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

void HeldButton::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    // The position is in the parent's coordinates, so without a parent there is nothing to
    // convert. With the anchor in the middle, it is the button's centre.
    if (isVisibleWithAncestors() && getParent()) {
        targets.push_back({scriptId_, getParent()->convertToWorldSpace(getPosition()), {}});
    }
}
