/*
 * Lays out three menu buttons, keeps their labels in step with the inventory and passes taps to a
 * delegate. Purchases, gifts and uses arrive as notifications that lead to updateDisplay, which
 * changes text and scale but not visibility. Visibility belongs to reset, usingBoost and
 * toggleUndoMoveButton. Two flags, level active and shot in flight, together decide whether the
 * menu is enabled, and each tap handler checks them once more before it calls the delegate.
 */
#include "game/play/MiscBoostsHUD.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "game/meta/BoostInventory.h"
#include "game/model/ShotQueue.h"

namespace {

constexpr const char* kCountChanges[] = {
    "boostPurchasedFromChooseBoostsNotification",
    "boostPurchasedInLevelNotification",
    "boostGiftedNotification",
    "boostUsedNotification",
};
constexpr BubbleGrid::BubbleType kOrder[] = {BubbleGrid::AimLine, BubbleGrid::TripleSwap, BubbleGrid::UndoLastMove};

// A missing frame gives an empty sprite, so the callers can size, scale and place the result
// without a null check.
zen::Ref<zen::Sprite> frameSprite(const char* name)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : zen::Sprite::create();
}

const char* iconFor(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return MiscBoostsHUD::kAimLineIcon;
    case BubbleGrid::TripleSwap: return MiscBoostsHUD::kTripleSwapIcon;
    default: return MiscBoostsHUD::kUndoIcon;
    }
}

} // namespace

zen::Ref<MiscBoostsHUD> MiscBoostsHUD::create()
{
    return zen::makeRef<MiscBoostsHUD>();
}

MiscBoostsHUD::MiscBoostsHUD()
{
    const zen::Size screen = zen::Director::shared().getVisibleSize();
    setContentSize({screen.width * 0.2f, screen.height * 0.2f});
    menu = zen::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);

    for (BubbleType type : kOrder) {
        zen::Ref<zen::MenuItemSprite> button =
            zen::MenuItemSprite::create(frameSprite(kButtonFrame), frameSprite(kButtonFrame));
        button->setTag(type);
        const float w = button->getBoundingBox().size.width;
        zen::Ref<zen::Sprite> icon = frameSprite(iconFor(type));
        // Uses the width for both axes, which treats the button as a square.
        icon->setPosition(w / 2, w / 2);
        // Undo's picture is a whole round button: drawn at its own size unless wider than the button, so what
        // the player sees is what takes the tap and it never hangs past the screen's left edge.
        const float iconWidth = icon->getContentSize().width;
        // An undo picture 80 wide on a button 64 wide is scaled to 0.8, while one 50 wide stays at
        // 1.
        icon->setScale(type != BubbleGrid::UndoLastMove ? kIconScale : iconWidth > w ? w / iconWidth : 1.0f);
        button->addChild(icon, 1);
        zen::Ref<zen::BitmapLabel> count = zen::BitmapLabel::create("+", kFont);
        if (!count) {
            count = zen::makeRef<zen::BitmapLabel>();
        }
        count->setScale(kPlusScale);
        count->setPosition(w * 0.18f, w * 0.84f);
        button->addChild(count, 2, kCountLabelTag);
        menu->addItem(button);
        buttons[type] = button;
    }
    // Must follow the loop that fills the map: indexing a type not yet stored would insert a null
    // entry.
    buttons[BubbleGrid::AimLine]->setCallback([this](zen::MenuItem*) { tapAimLines(); });
    buttons[BubbleGrid::TripleSwap]->setCallback([this](zen::MenuItem*) { tapTripleSwap(); });
    buttons[BubbleGrid::UndoLastMove]->setCallback([this](zen::MenuItem*) { tapUndoMove(); });

    const float w = buttons[BubbleGrid::UndoLastMove]->getBoundingBox().size.width;
    const float z = getContentSize().height;
    // With a button 60 wide and a HUD 96 high, Undo sits at (30, 48), Triple Swap at (30, -12) and
    // Aim Line at (90, -12), so the lower row can reach below the HUD's origin.
    buttons[BubbleGrid::UndoLastMove]->setPosition(w / 2, z / 2);
    buttons[BubbleGrid::TripleSwap]->setPosition(w / 2, z / 2 - w);
    buttons[BubbleGrid::AimLine]->setPosition(w / 2 + w, z / 2 - w);

    // Runs after the buttons are placed, since each icon copies its button's position. Undo gets
    // no such icon because it can be offered again in the same level.
    for (BubbleType type : {BubbleGrid::AimLine, BubbleGrid::TripleSwap}) {
        zen::Ref<zen::Sprite> icon = frameSprite(iconFor(type));
        icon->setScale(kIconScale);
        icon->setPosition(buttons[type]->getPosition());
        icon->setVisible(false);
        addChild(icon, 1);
        inUseIcons[type] = icon;
    }

    for (const char* name : kCountChanges) {
        zen::NotificationCenter::shared().addObserver(this, name, [this](zen::RefCounted*) { updateDisplay(); });
    }
    updateDisplay();
}

// The observers captured this object, so they have to go before it does.
MiscBoostsHUD::~MiscBoostsHUD()
{
    zen::NotificationCenter::shared().removeAllObservers(this);
}

zen::MenuItemSprite* MiscBoostsHUD::buttonFor(BubbleType type) const
{
    const auto found = buttons.find(type);
    return found == buttons.end() ? nullptr : found->second.get();
}

zen::Sprite* MiscBoostsHUD::inUseIconFor(BubbleType type) const
{
    const auto found = inUseIcons.find(type);
    return found == inUseIcons.end() ? nullptr : found->second.get();
}

void MiscBoostsHUD::reset(const std::vector<BubbleType>& availableTypes)
{
    for (auto& [type, icon] : inUseIcons) {
        icon->setVisible(false);
    }
    for (auto& [type, button] : buttons) {
        const bool available = std::find(availableTypes.begin(), availableTypes.end(), type) != availableTypes.end();
        // Undo stays hidden here even when it is listed as available; toggleUndoMoveButton brings
        // it in later.
        button->setVisible(available && type != BubbleGrid::UndoLastMove);
    }
    updateDisplay();
}

// For Undo there is no icon to find, so its button is just hidden. A type the bar does not carry
// changes nothing.
void MiscBoostsHUD::usingBoost(BubbleType type)
{
    if (zen::Sprite* icon = inUseIconFor(type)) {
        icon->setVisible(true);
    }
    if (zen::MenuItemSprite* button = buttonFor(type)) {
        button->setVisible(false);
    }
}

void MiscBoostsHUD::toggleUndoMoveButton(bool shown)
{
    // AnyOccupied as the last shot type stands for no move to take back.
    buttons[BubbleGrid::UndoLastMove]->setVisible(shown && ShotQueue::getLastShotType() != BubbleGrid::AnyOccupied);
}

zen::Vec2 MiscBoostsHUD::getPositionFor(BubbleType type) const
{
    const zen::MenuItemSprite* button = buttonFor(type);
    return button ? button->getPosition() : zen::Vec2();
}

// Reads the inventory afresh instead of counting changes, so repeated notifications do no harm.
// The plus and the digits have different scales, so the scale is set along with the text.
void MiscBoostsHUD::updateDisplay()
{
    for (auto& [type, button] : buttons) {
        auto* label = button->getChildByTag<zen::BitmapLabel>(kCountLabelTag);
        if (!label) {
            continue;
        }
        const int count = BoostInventory::getCount(type);
        label->setString(count > 0 ? std::to_string(count) : "+");
        label->setScale(count > 0 ? kCountScale : kPlusScale);
    }
}

// Works from both flags, as setShotInFlight does, so the order of the calls does not matter: a
// shot that ends after the level is over leaves the menu disabled.
void MiscBoostsHUD::setLevelActive(bool active)
{
    levelActive = active;
    menu->setEnabled(acceptsTaps());
}

void MiscBoostsHUD::setShotInFlight(bool inFlight)
{
    shotInFlight = inFlight;
    menu->setEnabled(acceptsTaps());
}

bool MiscBoostsHUD::acceptsTaps() const
{
    return levelActive && !shotInFlight;
}

void MiscBoostsHUD::tapAimLines()
{
    if (acceptsTaps() && delegate_) {
        delegate_->aimLinesButtonTapped();
    }
}

void MiscBoostsHUD::tapTripleSwap()
{
    if (acceptsTaps() && delegate_) {
        delegate_->tripleSwapButtonTapped();
    }
}

void MiscBoostsHUD::tapUndoMove()
{
    // Nothing to undo: a shot that flew back or a landing that was abandoned left no move behind.
    if (acceptsTaps() && delegate_ && ShotQueue::getLastShotType() != BubbleGrid::AnyOccupied) {
        delegate_->undoMoveButtonTapped();
    }
}
