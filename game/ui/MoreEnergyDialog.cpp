/*
 * Sells a refill of lives for gems, passes on a request to friends and shows a countdown fed from
 * outside through timerTicked. The constructor lays the sheet out once, before a delegate or a
 * cost variation can be set, so layoutDialog has to run again after either for the friends button
 * and the price to follow. tapRecharge pays through Economy, or turns to the delegate when the
 * gems are too few.
 */
#include "game/ui/MoreEnergyDialog.h"

#include "game/base/Helpers.h"
#include "game/meta/ProgressTransaction.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kMessageSize = 0.05f; // of the panel's width
constexpr float kTimerSize = 0.055f;
} // namespace

MoreEnergyDialog::MoreEnergyDialog() : BubbleDialog(Medium, "MoreEnergyDialog")
{
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    title_ = bitmapLabel(kDefaultTitle, kTealFont);
    addChild(title_, 1);
    setTitle(kDefaultTitle);

    zen::Ref<zen::SystemLabel> message = systemLabel(kMessage, kMessageSize * w);
    fitWidth(message.get(), 0.84f * w);
    message->setPosition(0, 0.27f * h);
    addChild(message, 1);

    if (zen::Ref<zen::Sprite> life = picture("iconLife.png")) {
        life->setScale(1.4f);
        life->setPosition(-0.1f * w, 0.12f * h);
        addChild(life, 1);
    }
    // A placeholder, like the "15" of the price below: layoutDialog writes the figures that
    // Economy gives.
    lives_ = bitmapLabel("+5", kTealFont, 0.8f);
    // Anchored at its left edge, so a longer number grows away from the life icon and not over it.
    lives_->setAnchorPoint({0, 0.5f});
    lives_->setPosition(0.02f * w, 0.12f * h);
    addChild(lives_, 1);

    recharge_ = addButton("recharge", kBigButtonUp, kBigButtonDown, {}, [this] { tapRecharge(); });
    if (recharge_) {
        recharge_->setPosition(0, -0.06f * h);
        const zen::Size button = recharge_->getContentSize();
        zen::Ref<zen::Node> caption = bitmapLabel("RECHARGE", kTealFont, 0.6f);
        caption->setPosition(0.36f * button.width, 0.5f * button.height);
        // Half the button's width at most: centred at 0.36, the caption then spans 0.11 to 0.61
        // and ends before the gem's centre at 0.72.
        fitWidth(caption.get(), 0.5f * button.width);
        recharge_->addChild(caption, 2);
        if (zen::Ref<zen::Sprite> gem = picture("iconGem.png")) {
            gem->setPosition(0.72f * button.width, 0.5f * button.height);
            recharge_->addChild(gem, 2);
        }
        price_ = bitmapLabel("15", kTealFont, 0.6f);
        price_->setPosition(0.86f * button.width, 0.5f * button.height);
        recharge_->addChild(price_, 2);
    }
    // Repeat: the picker leaves the sheet up; the sheet itself lets it ask once per presentation.
    askFriends_ = addButton(
        "ask-friends", kSmallButtonUp, kSmallButtonDown, {}, [this] { tapAskFriends(); }, ButtonUse::Repeat);
    if (askFriends_) {
        askFriends_->setPosition(0, -0.23f * h);
        addLabel(askFriends_, "Ask Friends", kTealFont, 0.6f);
    }
    timer_ = systemLabel(kWaitingText, kTimerSize * w);
    timer_->setPosition(0, -h / 2 + 0.1f * h);
    addChild(timer_, 1);
    layoutDialog(1);
}

void MoreEnergyDialog::setTitle(const std::string& title)
{
    DialogStyle::setText(title_.get(), title);
    title_->setScale(1);
    const zen::Size size = getContentSize();
    DialogStyle::fitWidth(title_.get(), 0.72f * size.width);
    // The content size leaves out the scale, so it is multiplied in; a title shrunk to fit then
    // sits nearer the top edge.
    title_->setPosition(0, size.height / 2 - 1.2f * title_->getContentSize().height * title_->getScaleY());
}

void MoreEnergyDialog::layoutDialog(int)
{
    DialogStyle::setText(lives_.get(), "+" + Helpers::itos(Economy::maxEnergyCount()));
    // price_ is created only along with the recharge button and stays null without it.
    if (price_) {
        DialogStyle::setText(price_.get(), Helpers::itos(Economy::energyRechargePearlCount(variation_)));
    }
    if (askFriends_) {
        // With no delegate there is nobody to ask about the log-in, so the button stays hidden.
        askFriends_->setVisible(delegate_ && delegate_->userIsLoggedIntoFacebook());
    }
}

void MoreEnergyDialog::show()
{
    askedFriends_ = false;
    BubbleDialog::show();
}

void MoreEnergyDialog::timerTicked(long seconds)
{
    // The text changes width from tick to tick, so each one is fitted from full size.
    timer_->setScale(1);
    DialogStyle::setText(timer_.get(),
                         seconds > 0 ? "+1 life in " + Helpers::timeStringForSeconds(seconds) : kWaitingText);
    DialogStyle::fitWidth(timer_.get(), 0.84f * getContentSize().width);
}

void MoreEnergyDialog::tapRecharge()
{
    // The delegate's call or dismissDialog may release the last other reference to this dialog;
    // this one keeps it alive until the method returns.
    zen::Ref<MoreEnergyDialog> keepAlive(this);
    const int price = Economy::energyRechargePearlCount(variation_);
    // Exactly the price is enough: at a price of 15, 15 gems pay and 14 go to the delegate, with
    // nothing taken and the sheet left up.
    if (Economy::getHardCurrencyCount() < price) {
        if (delegate_) {
            delegate_->attemptRechargeWithInsufficientFunds();
        }
        return;
    }
    // Payment and refill belong together, so both are made inside one transaction, committed
    // before the sheet closes.
    ProgressTransaction transaction;
    Economy::decrementHardCurrencyCount(price);
    Economy::rechargeEnergy();
    transaction.commit();
    dismissDialog();
}

void MoreEnergyDialog::tapAskFriends()
{
    if (askedFriends_) {
        return;
    }
    // Set before the call, so a second tap that arrives while the delegate is still busy is
    // already turned away.
    askedFriends_ = true;
    if (delegate_) {
        delegate_->askFriendsButtonTapped();
    }
}

std::string MoreEnergyDialog::titleText() const
{
    return DialogStyle::textOf(title_.get());
}

std::string MoreEnergyDialog::priceText() const
{
    return DialogStyle::textOf(price_.get());
}

std::string MoreEnergyDialog::timerText() const
{
    return DialogStyle::textOf(timer_.get());
}
