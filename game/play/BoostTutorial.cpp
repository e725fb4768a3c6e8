/*
 * Runs a panel through one life: show plays a tagged sequence that ends by calling hide, and hide
 * plays a second one that ends by removing the node. A tap on the panel takes the same way out
 * through hide. The hiding_ flag joins these routes, so whichever comes first wins and the
 * delegate hears of it once. Text and font size may be set at any time, each change refitting the
 * label to the panel's width.
 */
#include "game/play/BoostTutorial.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "game/play/TutorialStyle.h"

zen::Ref<BoostTutorial> BoostTutorial::create()
{
    return zen::makeRef<BoostTutorial>();
}

BoostTutorial::BoostTutorial()
{
    background_ = zen::Sprite::create(kBackgroundFile);
    if (background_) {
        setContentSize(background_->getContentSize());
        addChild(background_);
    }
    // The font size comes from the content size, so the background has to be in place first: a
    // panel 500 wide gives 0.06 * 500 = 30.
    label_ = zen::SystemLabel::create("", TutorialStyle::kFontName, kTextSizePerWidth * getContentSize().width);
    label_->setColor(TutorialStyle::kTextColor);
    addChild(label_);

    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) {
        // Only a touch that starts on the visible panel is claimed and swallowed; others pass on
        // to what lies beneath.
        return isVisibleWithAncestors() && contains(touch.location);
    };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) {
        // Once hiding has begun, stopping all actions would also stop the shrink and its
        // RemoveSelf, and the panel would stay in its parent.
        if (!hiding_) {
            stopAllActions();
        }
        hide();
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

bool BoostTutorial::contains(zen::Vec2 worldPoint) const
{
    const zen::Vec2 local = convertToNodeSpace(worldPoint);
    const zen::Size size = getContentSize();
    // The origin is the centre, so half the size counts on either side: a panel 200 wide takes x
    // from -100 to 100, edges included.
    return std::abs(local.x) <= size.width / 2 && std::abs(local.y) <= size.height / 2;
}

std::string BoostTutorial::textFor(int textNumber)
{
    switch (textNumber) {
    case 7: return "Aim Line Boost\nlengthens aim line";
    case 9: return "Extra Ammo to help you out";
    case 21: return "Triple Swap gives\nan extra option";
    default: return "";
    }
}

void BoostTutorial::setLabel(const std::string& text)
{
    label_->setString(text);
    fitLabel();
}

void BoostTutorial::setLabel(int textNumber)
{
    setLabel(textFor(textNumber));
}

void BoostTutorial::setFontSize(float size)
{
    label_->setFontSize(size);
    fitLabel();
}

void BoostTutorial::fitLabel()
{
    const float width = getContentSize().width;
    // Takes the frame's share off both sides, so the text keeps clear of the border.
    TutorialStyle::fitLabelWidth(*label_, width - 2 * TutorialStyle::kFrameShare * width);
}

void BoostTutorial::show()
{
    // A repeated show starts over: the earlier sequence goes with its pending hide, which would
    // otherwise cut the new stay short.
    stopActionByTag(kShowActionTag);
    setScale(kShowStartScale);
    zen::Ref<zen::Action> appear = zen::Sequence::create({
        zen::EaseOut::create(zen::ScaleTo::create(kShowGrowSeconds, kShowOvershootScale), kEaseRate),
        zen::EaseInOut::create(zen::ScaleTo::create(kShowSettleSeconds, 1), kEaseRate),
        zen::DelayTime::create(kStaySeconds),
        zen::CallFunc::create([this] { hide(); }),
    });
    appear->setTag(kShowActionTag);
    runAction(appear);
}

void BoostTutorial::hide()
{
    if (hiding_) {
        return;
    }
    // Set before the delegate is told, so a delegate that calls hide again returns at the top. It
    // is never cleared: one panel serves for one showing.
    hiding_ = true;
    // The show sequence also scales the node and would work against the shrinking.
    stopActionByTag(kShowActionTag);
    zen::Ref<zen::Action> disappear = zen::Sequence::create({
        zen::ScaleTo::create(kHideSeconds, kHideScale),
        zen::RemoveSelf::create(),
    });
    disappear->setTag(kHideActionTag);
    runAction(disappear);
    if (delegate_) {
        delegate_->tutorialWasHidden();
    }
}
