/*
 * Runs modal dialogs as one shared stack whose last entry alone answers taps. Presenting moves a
 * parked dialog on screen, shrinks the one it covers, pushes itself and pops in; dismissing
 * reverses this and wakes the dialog beneath. The show and hide tags let either animation cut the
 * other short, while buttonsAwake_ and the stack decide whether a registered button's action runs.
 * The back key and the script driver go through that same check, so they can act only where a
 * finger could.
 */
#include "game/ui/BubbleDialog.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItemImage.h"
#include "game/play/EffectSounds.h"

// Plain pointers that own nothing, so every way out must erase the entry: dismissDialog(),
// dismissAllDialogs(), cleanup() and, as the last resort, the destructor.
std::vector<BubbleDialog*> BubbleDialog::presentedDialogs;

const char* BubbleDialog::panelFileFor(BubbleDialogSize size)
{
    switch (size) {
    case Small: return "panelDialogSmall.pvr.ccz";
    case Medium: return "panelDialogMedium.pvr.ccz";
    case Large: return "panelDialogLarge.pvr.ccz";
    }
    // The enum has a fixed integer type, so a cast value such as 7 is legal and falls past the
    // switch to here.
    zen::log::warning("BubbleDialog: no panel size %d; using the small panel", static_cast<int>(size));
    return "panelDialogSmall.pvr.ccz";
}

BubbleDialog::BubbleDialog(BubbleDialogSize size, std::string dialogName) : dialogName_(std::move(dialogName))
{
    panel_ = zen::Sprite::create(panelFileFor(size));
    if (panel_) {
        setContentSize(panel_->getContentSize());
        addChild(panel_);
    }
    buttonMenu_ = zen::Menu::create();
    buttonMenu_->setPosition(0, 0);
    addChild(buttonMenu_, kButtonMenuZ);

    const zen::Size panelSize = getContentSize();
    // The lambda calls the virtual tapCloseButton() at tap time, so a derived override runs
    // although the button is made in the base constructor.
    if (zen::MenuItem* close =
            addButton(kCloseButtonName, kCloseButtonUpFrame, kCloseButtonDownFrame, {}, [this] { tapCloseButton(); })) {
        // The inset needs the button's own width, hence placing it after creation. With the origin
        // at the panel's centre, a panel 400 wide and a button 40 wide give x = 200 - 14 = 186.
        const float inset = kCloseButtonInset * close->getContentSize().width;
        close->setPosition(panelSize.width / 2 - inset, panelSize.height / 2 - inset);
        closeButton_ = close;
    }

    // Modal: a visible dialog swallows every touch its own menus above it did not take.
    modalListener_ = zen::TouchListener::create();
    modalListener_->setSwallowTouches(true);
    // Judged at each touch, so a parked or shrunk-away dialog lets touches through to whatever
    // lies below.
    modalListener_->onTouchBegan = [this](const zen::Touch&, zen::TouchEvent&) { return isVisibleWithAncestors(); };
    zen::Director::shared().getEventDispatcher().addTouchListener(modalListener_, this);

    setVisible(false);
}

BubbleDialog::~BubbleDialog()
{
    std::erase(presentedDialogs, this);
}

void BubbleDialog::cleanup()
{
    // Covers a dialog taken out of the scene without being dismissed; the dialog under it is not
    // woken and nothing is posted.
    std::erase(presentedDialogs, this);
    buttonsAwake_ = false;
    zen::Node::cleanup();
}

float BubbleDialog::visibleWidth()
{
    return zen::Director::shared().getVisibleSize().width;
}

zen::MenuItem* BubbleDialog::addButton(const std::string& name, const std::string& upFrame,
                                       const std::string& downFrame, zen::Vec2 position, std::function<void()> action,
                                       ButtonUse use)
{
    zen::Ref<zen::MenuItemImage> item = zen::MenuItemImage::create(upFrame, downFrame);
    if (!item) {
        zen::log::warning("BubbleDialog: %s has no button %s (frame %s missing)", dialogName_.c_str(), name.c_str(),
                          upFrame.c_str());
        return nullptr;
    }
    item->setPosition(position);
    buttonMenu_->addItem(item);
    registerButton(name, item.get(), std::move(action), use);
    return item.get();
}

void BubbleDialog::registerButton(const std::string& name, zen::MenuItem* item, std::function<void()> action,
                                  ButtonUse use)
{
    if (!item || !action) {
        zen::log::warning("BubbleDialog: %s button %s needs an item and an action", dialogName_.c_str(), name.c_str());
        return;
    }
    buttons_.push_back({name, item});
    // The state is checked when the tap arrives, not at registration, so one callback serves every
    // later showing of the dialog.
    item->setCallback([this, name, use, action = std::move(action)](zen::MenuItem*) {
        if (!acceptsTouches()) {
            zen::log::debug("BubbleDialog: %s/%s tapped while the dialog is not taking touches", dialogName_.c_str(),
                            name.c_str());
            return;
        }
        // Cleared before the action runs: if the action leads back to becomeTop(), the buttons
        // stay awake, and nothing of the dialog is touched after an action that may have destroyed
        // it.
        if (use == ButtonUse::Once) {
            buttonsAwake_ = false;
        }
        action();
    });
}

void BubbleDialog::forgetButtonsNamed(const std::string& prefix)
{
    // Only the registration goes: the item keeps its callback and its place in its menu. The
    // prefix "row" drops "row1" and "row12" alike.
    std::erase_if(buttons_, [&prefix](const Button& button) { return button.name.starts_with(prefix); });
}

bool BubbleDialog::isPresented() const
{
    return std::find(presentedDialogs.begin(), presentedDialogs.end(), this) != presentedDialogs.end();
}

bool BubbleDialog::isTopDialog() const
{
    return !presentedDialogs.empty() && presentedDialogs.back() == this;
}

bool BubbleDialog::acceptsTouches() const
{
    // The hide tag matters because a shrinking dialog stays visible until the Hide step, 0.15 s
    // in.
    return buttonsAwake_ && isTopDialog() && isVisibleWithAncestors() && !getActionByTag(kHideActionTag);
}

void BubbleDialog::presentDialog()
{
    if (isPresented()) {
        return;
    }
    if (!getParent()) {
        zen::log::warning("BubbleDialog: %s presented while not in a scene; ignored", dialogName_.c_str());
        return;
    }
    zen::Ref<BubbleDialog> keepAlive(this); // the actions stopped below may hold the only other reference
    if (getActionByTag(kHideActionTag)) {
        // Its dismissal has not parked it yet: it is still at (or on its way from) its place on screen.
        stopActionByTag(kHideActionTag);
        setPosition(onScreenPosition_);
    } else {
        // Undoes the shift that hide(true) makes: at a visible width of 768, a dialog parked at x
        // = -1152 comes to 384, and its dismissal takes it back to -1152.
        setPosition(getPosition() + zen::Vec2(kParkingWidths * visibleWidth(), 0));
        // Kept for the branch above, where an interrupted move may have left the dialog at any
        // point between the two places.
        onScreenPosition_ = getPosition();
    }
    if (BubbleDialog* covered = topDialog()) {
        // Without moving away: the covered dialog stays in the stack at its on-screen place, so
        // becomeTop() can later show it where it stands.
        covered->hide(false);
    }
    presentedDialogs.push_back(this);
    becomeTop();
    postHUDNotifications(true);
    // Posted after the push, so observers asking topDialog() already get this dialog.
    zen::NotificationCenter::shared().post(kDialogPresentedNotification);
}

void BubbleDialog::becomeTop()
{
    zen::Ref<BubbleDialog> keepAlive(this);
    // An uncovered dialog may still be shrinking from when it was covered; left running, that
    // action would fight the growing one and then hide the dialog.
    stopActionByTag(kHideActionTag);
    buttonsAwake_ = true;
    show();
}

void BubbleDialog::dismissDialog(bool remove)
{
    const auto entry = std::find(presentedDialogs.begin(), presentedDialogs.end(), this);
    if (entry == presentedDialogs.end()) {
        return;
    }
    zen::Ref<BubbleDialog> keepAlive(this); // observers below may drop the last owner
    // Read before the erase, since afterwards the dialog is never the top.
    const bool wasTop = isTopDialog();
    postHUDNotifications(false);
    presentedDialogs.erase(entry);
    buttonsAwake_ = false;
    if (remove || madeForOneShowing) {
        hideAndRemove();
    } else {
        hide(true);
    }
    // A dialog dismissed from lower in the stack leaves the top one undisturbed; only losing the
    // top uncovers another.
    if (wasTop && !presentedDialogs.empty()) {
        presentedDialogs.back()->becomeTop();
    }
    zen::NotificationCenter::shared().post(kDialogDismissedNotification);
}

void BubbleDialog::postHUDNotifications(bool showing) const
{
    zen::NotificationCenter& centre = zen::NotificationCenter::shared();
    // The wider flag wins, so a dialog with both flags set posts the economy notification once,
    // not twice.
    if (showsEconomyAndGardenHUDs) {
        centre.post(showing ? kShowGardenHUDNotification : kHideGardenHUDNotification);
        centre.post(showing ? kShowEconomyHUDNotification : kHideEconomyHUDNotification);
    } else if (showsEconomyHUD) {
        centre.post(showing ? kShowEconomyHUDNotification : kHideEconomyHUDNotification);
    }
}

void BubbleDialog::show()
{
    // A second show() restarts from half size instead of running two scalings at once. The whole
    // entrance takes 0.22 + 0.14 = 0.36 s, with the sound at the peak.
    stopActionByTag(kShowActionTag);
    setScale(kShowStartScale);
    setVisible(true);
    zen::Ref<zen::Action> appear = zen::Sequence::create({
        zen::EaseOut::create(zen::ScaleTo::create(kShowGrowSeconds, kShowOvershootScale), kShowEaseRate),
        zen::CallFunc::create([this] { playOpenSound(); }),
        zen::EaseInOut::create(zen::ScaleTo::create(kShowSettleSeconds, 1), kShowEaseRate),
    });
    appear->setTag(kShowActionTag);
    runAction(appear);
}

void BubbleDialog::hide(bool moveAway)
{
    zen::Ref<BubbleDialog> keepAlive(this);
    stopActionByTag(kShowActionTag);
    stopActionByTag(kHideActionTag);
    std::vector<zen::Ref<zen::FiniteTimeAction>> steps = {
        zen::ScaleTo::create(kHideSeconds, kHideScale),
        zen::Hide::create(),
        zen::CallFunc::create([this] { playCloseSound(); }),
    };
    if (moveAway) {
        // Last in the sequence, so the jump of two widths happens once the dialog is already
        // invisible.
        steps.push_back(zen::MoveBy::create(kMoveAwaySeconds, zen::Vec2(-kParkingWidths * visibleWidth(), 0)));
    }
    zen::Ref<zen::Action> disappear = zen::Sequence::create(std::move(steps));
    disappear->setTag(kHideActionTag);
    runAction(disappear);
}

void BubbleDialog::hideAndRemove()
{
    // Stopping the actions can release a reference to the dialog, and it must outlive the
    // runAction() below.
    zen::Ref<BubbleDialog> keepAlive(this);
    stopActionByTag(kShowActionTag);
    stopActionByTag(kHideActionTag);
    zen::Ref<zen::Action> disappear = zen::Sequence::create({
        zen::ScaleTo::create(kHideSeconds, kHideScale),
        zen::Hide::create(),
        zen::RemoveSelf::create(),
    });
    disappear->setTag(kHideActionTag);
    runAction(disappear);
}

void BubbleDialog::tapCloseButton()
{
    dismissDialog();
}

bool BubbleDialog::tapBack()
{
    for (const Button& button : buttons_) {
        // The first button registered under the name decides the answer; later ones with the same
        // name are not tried.
        if (button.name != backButtonName_) {
            continue;
        }
        zen::MenuItem* item = button.item.get();
        if (!acceptsTouches() || !item->isEnabled() || !item->isVisibleWithAncestors()) {
            return false;
        }
        // The button's action may dismiss and release the dialog while activate() is still
        // running.
        zen::Ref<BubbleDialog> keepAlive(this);
        item->activate();
        return true;
    }
    return false;
}

void BubbleDialog::showCloseButton(bool visible)
{
    if (closeButton_) {
        closeButton_->setVisible(visible);
    }
}

void BubbleDialog::playOpenSound()
{
    EffectSounds::play(EffectSoundFiles::kOpenDialog);
}

void BubbleDialog::playCloseSound()
{
    EffectSounds::play(EffectSoundFiles::kCloseDialog);
}

void BubbleDialog::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    if (!acceptsTouches()) {
        return;
    }
    for (const Button& button : buttons_) {
        const zen::MenuItem* item = button.item.get();
        if (!item->isEnabled() || !item->isVisibleWithAncestors() || !item->getParent()) {
            continue;
        }
        // An item's position is in its parent's space, so the parent converts it. The id reads
        // like "PauseDialog/close".
        targets.push_back(
            {dialogName_ + "/" + button.name, item->getParent()->convertToWorldSpace(item->getPosition()), {}});
    }
}

bool BubbleDialog::dialogIsUp()
{
    return !presentedDialogs.empty();
}

BubbleDialog* BubbleDialog::topDialog()
{
    return presentedDialogs.empty() ? nullptr : presentedDialogs.back();
}

std::vector<std::string> BubbleDialog::presentedDialogNames()
{
    std::vector<std::string> names;
    names.reserve(presentedDialogs.size());
    for (const BubbleDialog* dialog : presentedDialogs) {
        names.push_back(dialog->dialogName_);
    }
    return names;
}

void BubbleDialog::dismissAllDialogs()
{
    const float parkingOffset = kParkingWidths * visibleWidth();
    while (!presentedDialogs.empty()) {
        // Stopping its actions may drop the last owner of a dialog no longer in the scene.
        zen::Ref<BubbleDialog> dialog(presentedDialogs.back());
        // Popped before anything else, so each pass shortens the stack and the cleanup() of a
        // removed dialog finds no entry left.
        presentedDialogs.pop_back();
        dialog->stopActionByTag(kShowActionTag);
        dialog->stopActionByTag(kHideActionTag);
        dialog->buttonsAwake_ = false;
        dialog->setVisible(false);
        // Covered dialogs kept their on-screen place, so the same single shift parks them and the
        // top one.
        dialog->setPosition(dialog->getPosition() - zen::Vec2(parkingOffset, 0));
        if (dialog->madeForOneShowing) {
            dialog->removeFromParent();
        }
    }
}
