/*
 * Keeps a row of boost buttons as children and in a vector, which nearly all the methods search or
 * walk by boost type. Taps come in from the buttons through buttonTapped and leave either to the
 * shot queue or to the delegate, depending on the inventory. Counts come back the other way: the
 * constructor subscribes to inventory notifications, and each one refreshes the button it names.
 * Showing or hiding a button does not move the others, so updateDisplay must follow before the row
 * closes up.
 */
#include "game/play/BoostLayer.h"

#include <algorithm>

#include "engine/base/BoxedValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/meta/BoostInventory.h"
#include "game/model/ShotQueue.h"

namespace {

// Each of these carries the boost's type as a boxed number, which inventoryChanged reads.
constexpr const char* kCountChanges[] = {
    "boostGiftedNotification",
    "boostPurchasedFromChooseBoostsNotification",
    "boostPurchasedInLevelNotification",
    "boostReloadedNotification",
    "boostUsedNotification",
};

float buttonWidth(const InLevelBoostButton& button)
{
    return button.getBoundingBox().size.width;
}

float buttonHeight(const InLevelBoostButton& button)
{
    return button.getBoundingBox().size.height;
}

} // namespace

zen::Ref<BoostLayer> BoostLayer::create()
{
    return zen::makeRef<BoostLayer>();
}

BoostLayer::BoostLayer()
{
    for (const char* name : kCountChanges) {
        // The callback holds a bare pointer to this layer, so the destructor has to remove it; a
        // later notification would otherwise call into a destroyed object.
        zen::NotificationCenter::shared().addObserver(this, name,
                                                      [this](zen::RefCounted* object) { inventoryChanged(object); });
    }
}

BoostLayer::~BoostLayer()
{
    zen::NotificationCenter::shared().removeAllObservers(this);
}

void BoostLayer::inventoryChanged(zen::RefCounted* object)
{
    // A notification without a number is ignored, and so is a type that has no button on this bar.
    const zen::Value& value = zen::BoxedValue::valueOf(object);
    if (!value.isNumber()) {
        return;
    }
    if (InLevelBoostButton* button = buttonFor(static_cast<BubbleType>(value.asInt()))) {
        button->updateButton();
    }
}

void BoostLayer::addBoosts(const std::vector<BubbleType>& types)
{
    // The old buttons are also children of this node, so clearing the vector alone would leave
    // them on the screen.
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        button->removeFromParent();
    }
    buttons.clear();
    for (BubbleType type : types) {
        zen::Ref<InLevelBoostButton> button = InLevelBoostButton::create(type);
        button->setDelegate(this);
        button->updateButton();
        addChild(button);
        buttons.push_back(button);
    }
    updateDisplay();
}

// Returns the first match or null. The bar may lack a button for a type, so the callers test the
// result and do nothing without one.
InLevelBoostButton* BoostLayer::buttonFor(BubbleType type) const
{
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        if (button->getType() == type) {
            return button.get();
        }
    }
    return nullptr;
}

void BoostLayer::showBoostButton(BubbleType type)
{
    if (InLevelBoostButton* button = buttonFor(type)) {
        button->setVisible(true);
    }
}

void BoostLayer::hideBoostButton(BubbleType type)
{
    if (InLevelBoostButton* button = buttonFor(type)) {
        button->setVisible(false);
    }
}

void BoostLayer::updateDisplay()
{
    // Negative, because the buttons overlap: at a visible width of 640 it is -2 * 640 / 320 = -4.
    const float spacing = zen::Director::shared().getVisibleSize().width * kSpacingPer320 / 320;
    float width = 0;
    float height = 0;
    int shown = 0;
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        if (button->isVisible()) {
            width += buttonWidth(*button);
            height = std::max(height, buttonHeight(*button));
            ++shown;
        }
    }
    // There is one gap fewer than there are buttons. Three shown buttons 100 wide with a spacing
    // of -4 make 300 - 8 = 292 and stand at 0, 96 and 192. With none shown the layer's size is
    // zero, and the test keeps a gap from being counted.
    if (shown > 1) {
        width += static_cast<float>(shown - 1) * spacing;
    }
    setContentSize({width, height});
    float x = 0;
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        if (button->isVisible()) {
            // The tallest button stands at 0 and a shorter one is raised by the difference: in a
            // layer 120 high, a button 100 high goes to y = 20.
            button->setPosition(x, height - buttonHeight(*button));
            x += buttonWidth(*button) + spacing;
        }
    }
}

// The button's place in the layer plus the sprite's place in the button. It holds for a hidden
// button too, which keeps the position from the last layout that included it.
zen::Vec2 BoostLayer::getPositionFor(BubbleType type) const
{
    const InLevelBoostButton* button = buttonFor(type);
    return button ? button->getPosition() + button->getSpritePosition() : zen::Vec2();
}

void BoostLayer::hideBoostSprite(BubbleType type)
{
    if (InLevelBoostButton* button = buttonFor(type)) {
        button->hideSprite();
    }
}

// Brings back the sprites that hideBoostSprite took away, leaving the given type's sprite as it
// is. It acts on the sprites only, not on whether the buttons are shown.
void BoostLayer::showBoostsExcept(BubbleType type)
{
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        if (button->getType() != type) {
            button->showSprite();
        }
    }
}

void BoostLayer::loadBoost(BubbleType type)
{
    if (InLevelBoostButton* button = buttonFor(type)) {
        button->animateBoost();
    }
}

int BoostLayer::getBoostsCount() const
{
    int sum = 0;
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        if (button->isVisible()) {
            sum += button->getCount();
        }
    }
    return sum;
}

std::vector<BoostLayer::BubbleType> BoostLayer::getVisibleTypes() const
{
    std::vector<BubbleType> types;
    for (const zen::Ref<InLevelBoostButton>& button : buttons) {
        if (button->isVisible() && button->getCount() > 0) {
            types.push_back(button->getType());
        }
    }
    return types;
}

// All three must hold. The ancestors count too, so hiding a parent of the bar is enough to refuse
// taps.
bool BoostLayer::buttonsAcceptTaps() const
{
    return levelActive && !shotInFlight && isVisibleWithAncestors();
}

void BoostLayer::buttonTapped(BubbleType type)
{
    if (!buttonsAcceptTaps()) {
        return;
    }
    // The inventory is asked afresh instead of the button's displayed count. A count of 1 is
    // enough to load the boost; at 0 the delegate is asked, and without a delegate the tap does
    // nothing.
    if (BoostInventory::getCount(type) >= 1) {
        ShotQueue::pushBoostIntoQueueEnd(type);
    } else if (delegate_) {
        delegate_->confirmBoostPurchase(type);
    }
}
