/*
 * Builds a boost button from a pinata, an overlay, a count and a plus sign, and turns touches into
 * taps for its delegate. The count drives the look: setCount stores it and switches between the
 * number and the overlay with its plus. Touches are tested when they begin and again when they
 * end, and without a delegate none is claimed. animateBoost flies a second pinata in and then
 * reveals the button's own.
 */
#include "game/play/InLevelBoostButton.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "game/base/TextureHelper.h"
#include "game/meta/BoostInventory.h"

namespace {

constexpr float kFlyEaseRate = 2;
constexpr float kFlyBowPerWidth = 0.01f;
constexpr float kFlyStartBelowPerHeight = 0.1f;

zen::Ref<zen::BitmapLabel> label(const char* text, float scale)
{
    zen::Ref<zen::BitmapLabel> made = zen::BitmapLabel::create(text, InLevelBoostButton::kFont);
    // Falls back to a default label, so the constructor and setCount can use the result without a
    // null check.
    if (!made) {
        made = zen::makeRef<zen::BitmapLabel>();
    }
    made->setScale(scale);
    return made;
}

} // namespace

zen::Ref<InLevelBoostButton> InLevelBoostButton::create(BubbleGrid::BubbleType type)
{
    return zen::makeRef<InLevelBoostButton>(type);
}

InLevelBoostButton::InLevelBoostButton(BubbleGrid::BubbleType type) : type(type)
{
    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) { return claims(touch); };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) {
        // The level may end or a shot may start between press and release, so the conditions are
        // tested again. Where the finger lifts does not matter.
        if (delegate_ && delegate_->buttonsAcceptTaps() && isVisibleWithAncestors()) {
            delegate_->buttonTapped(this->type);
        }
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);

    overlay = zen::Sprite::createWithSpriteFrameName(kOverlayFrame);
    if (!overlay) {
        overlay = zen::Sprite::create();
    }
    divize = Divize::create();
    divize->setDivizeState(Divize::Idle, type);
    const float screenHeight = zen::Director::shared().getVisibleSize().height;
    // The overlay gives the width and the screen the height: 1000 visible points make a button 140
    // high, with the pinata hung from its top edge.
    setContentSize({overlay->getBoundingBox().size.width, screenHeight * kHeightShare});
    countLabel = label("0", kCountScale);
    plusLabel = label("+", kPlusScale);

    const zen::Size size = getContentSize();
    const zen::Size overlaySize = overlay->getContentSize();
    divize->setPosition(size.width / 2, size.height - divize->getBoundingBox().size.height / 2);
    overlay->setPosition(size.width / 2, size.height * 0.74f);
    plusLabel->setPosition(size.width / 2 - overlaySize.width * 0.32f,
                           size.height * 0.74f + overlaySize.height * 0.34f);
    countLabel->setPosition(size.width / 2, getBoundingBox().size.height * 0.4f);
    addChild(overlay, 0);
    addChild(divize, 1);
    addChild(plusLabel, 2);
    addChild(countLabel, 2);
    setCount(0);
}

bool InLevelBoostButton::claims(const zen::Touch& touch) const
{
    if (!getParent() || !isVisibleWithAncestors() || !delegate_ || !delegate_->buttonsAcceptTaps()) {
        return false;
    }
    // The bounding box lies in the parent's space, so the touch is converted there; this is why a
    // button without a parent claims nothing.
    return getBoundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch));
}

void InLevelBoostButton::setCount(int n)
{
    count = n;
    countLabel->setString(std::to_string(n));
    setButtonReady(n > 0);
}

void InLevelBoostButton::updateButton()
{
    setCount(BoostInventory::getCount(type));
}

// Changes only what is drawn. isReady goes by the stored count, so a direct call here does not
// alter it.
void InLevelBoostButton::setButtonReady(bool ready)
{
    countLabel->setVisible(ready);
    overlay->setVisible(!ready);
    plusLabel->setVisible(!ready);
}

zen::Vec2 InLevelBoostButton::getSpritePosition() const
{
    return divize->getPosition();
}

void InLevelBoostButton::showSprite()
{
    divize->setVisible(true);
}

void InLevelBoostButton::hideSprite()
{
    divize->setVisible(false);
}

void InLevelBoostButton::animateBoost()
{
    zen::Ref<zen::Sprite> flying = zen::Sprite::createWithSpriteFrameName(TextureHelper::idleFrameNameFor(type));
    if (!flying) {
        showSprite();
        return;
    }
    const zen::Size screen = zen::Director::shared().getVisibleSize();
    // On a screen 1000 wide the bow is 10 points: the first control point lies 10 right of and
    // below the start, the second 10 below the target.
    const float bow = screen.width * kFlyBowPerWidth;
    const zen::Vec2 start(getContentSize().width, -screen.height * kFlyStartBelowPerHeight);
    const zen::Vec2 target = getSpritePosition();
    flying->setPosition(start);
    flying->setRotation(0);
    addChild(flying, 1, kFlyingTag);
    // The button's own pinata is shown before the flying one removes itself, so its place is not
    // empty in between.
    flying->runAction(zen::Sequence::create({
        zen::EaseInOut::create(
            zen::BezierTo::create(kFlySeconds, {{start.x + bow, start.y - bow}, {target.x, target.y - bow}, target}),
            kFlyEaseRate),
        zen::CallFunc::create([this] { showSprite(); }),
        zen::RemoveSelf::create(),
    }));
}
