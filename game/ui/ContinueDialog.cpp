/*
 * Offers to continue a level for gems while a countdown runs. layoutDialog sets the texts and
 * positions for a level, and show then starts a repeating tick that lowers secondsLeft_. The offer
 * ends in one of two ways: tapBuy takes the gems and tells the delegate, or the count reaches zero
 * and didNotContinue reports the refusal. Both stop the tick, so a finished offer does not go on
 * counting. With too few gems the sheet stays up and the delegate is told the cost.
 */
#include "game/ui/ContinueDialog.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr float kTitleDrop = 0.8f;   // title heights below the top
constexpr float kBuyRise = 0.65f;    // buy button heights from the bottom to its centre
constexpr float kInnerRoom = 0.9f;   // of the room between the candy and the button
constexpr float kCandyLeft = 0.35f;  // of the candy's width
constexpr float kNumberRight = 0.6f; // of the candy's width
constexpr float kRowGapPer320 = 5;
constexpr float kMiddleRisePer320 = 2;
constexpr float kMiddleLeftPer320 = 4;
constexpr float kPriceGapPer320 = 6;
constexpr float kPriceRowHeight = 0.53f; // of the buy button's height
constexpr float kShotsScale = 1.2f;
constexpr float kBuyScale = 0.925f;
constexpr float kBuyRowRoom = 0.86f; // of the buy button's width
} // namespace

zen::Ref<ContinueDialog> ContinueDialog::create(IContinueDialog* delegate)
{
    return zen::makeRef<ContinueDialog>(delegate);
}

ContinueDialog::ContinueDialog(IContinueDialog* delegate) : BubbleDialog(Medium, "ContinueDialog"), delegate_(delegate)
{
    showsEconomyAndGardenHUDs = true;
    title_ = DialogArt::fontLabel("CONTINUE?", DialogArt::kTealFont);
    addChild(title_, 1);
    candy_ = DialogArt::frameSprite("iconContinueCandy.png");
    addChild(candy_, 1);
    countdown_ = DialogArt::fontLabel(countdownText(kCountdownSeconds), DialogArt::kRedFont);
    addChild(countdown_, 2);
    inner_ = DialogArt::fileSprite("panelInnerMedium.pvr.ccz");
    addChild(inner_, 1);
    ammo_ = DialogArt::frameSprite("iconBoostExtrasLarge.png");
    addChild(ammo_, 2);
    shots_ = DialogArt::fontLabel("+", DialogArt::kTealFont, kShotsScale);
    addChild(shots_, 2);
    // The big button: "Continue" and the price must read at a glance.
    buy_ = addButton("buy", "buttonBigOrange_up.png", "buttonBig_down.png", {}, [this] { tapBuy(); });
    gem_ = DialogArt::frameSprite("iconGem.png");
    price_ = DialogArt::fontLabel("", DialogArt::kOrangeFont);
    buyLabel_ = DialogArt::fontLabel("Continue", DialogArt::kOrangeFont);
    if (buy_) {
        // The label, gem and price are the button's children, so this scale shrinks them along
        // with it.
        buy_->setScale(kBuyScale);
        buy_->addChild(buyLabel_, 1);
        buy_->addChild(gem_, 1);
        buy_->addChild(price_, 1);
    }
}

// Resets the count and its text but starts no timer; that is left to show. The level is kept
// because tapBuy works out the cost from it again.
void ContinueDialog::layoutDialog(int level)
{
    levelNumber_ = level;
    secondsLeft_ = kCountdownSeconds;
    countdown_->setString(countdownText(secondsLeft_));
    shots_->setString("+" + std::to_string(Economy::additionalFishForContinue(level)));
    price_->setString(std::to_string(Economy::hardCurrencyCostForContinueOnLevel(level, variation_)));

    // One unit is 1/320 of the visible width, so on a view 640 wide a gap of 5 becomes 10.
    const float unit = zen::Director::shared().getVisibleSize().width / 320;
    const zen::Size size = getContentSize();
    // From the top: the title, the candy with the countdown, the inner panel; the buy button at the bottom.
    const float titleHeight = title_->getBoundingBox().size.height;
    const float titleY = size.height / 2 - kTitleDrop * titleHeight;
    title_->setPosition(0, titleY);
    const zen::Size candy = candy_->getContentSize();
    // The candy hangs directly under the title. On a panel 400 high with a title of 50 and a candy
    // of 80, the title is centred at 160 and the candy at 160 - 25 - 40 = 95.
    const float candyY = titleY - titleHeight / 2 - candy.height / 2;
    candy_->setPosition(-kCandyLeft * candy.width, candyY);
    countdown_->setPosition(kNumberRight * candy.width, candyY);
    const float innerHeight = inner_->getContentSize().height;
    // For a button 60 high on a panel 400 high this gives -200 + 78 = -122. The button is centred
    // at -161 with its top edge at -131, so 9 stays free above it.
    const float buyTop = buy_ ? -size.height / 2 + kBuyRise * buy_->getBoundingBox().size.height * 2 : -size.height / 2;
    const float innerTop = candyY - candy.height / 2;
    // With the candy's bottom at 55 and buyTop at -122 the room is 177, of which 0.9 is 159.3. A
    // panel 200 high is scaled to about 0.8, and a low one keeps its size.
    const float innerScale = std::min(1.0f, kInnerRoom * (innerTop - buyTop) / innerHeight);
    inner_->setScale(innerScale);
    const float innerCentre = (innerTop + buyTop) / 2;
    inner_->setPosition(0, innerCentre);

    // The panel's row: the ammo picture, then the shots, the middle item raised and pulled left.
    const float ammoWidth = ammo_->getBoundingBox().size.width;
    const float shotsWidth = shots_->getBoundingBox().size.width;
    const float rowWidth = ammoWidth + kRowGapPer320 * unit + shotsWidth;
    // With a unit of 1, an ammo picture of 60 and a shots label of 40, the row is 105 wide; the
    // picture lands at -26.5 and the label at 32.5.
    ammo_->setPosition(-rowWidth / 2 + ammoWidth / 2 - kMiddleLeftPer320 * unit,
                       innerCentre + kMiddleRisePer320 * unit);
    shots_->setPosition(rowWidth / 2 - shotsWidth / 2, innerCentre);

    if (buy_) {
        // "Continue", the gem and the price in one row, shrunk together to fit the button.
        const zen::Size button = buy_->getContentSize();
        for (zen::Node* part : {static_cast<zen::Node*>(buyLabel_.get()), static_cast<zen::Node*>(gem_.get()),
                                static_cast<zen::Node*>(price_.get())}) {
            // The widths below are measured at full size; a scale left from an earlier layout
            // would distort them.
            part->setScale(1);
        }
        const float gap = kPriceGapPer320 * unit;
        const float natural = buyLabel_->getBoundingBox().size.width + gap + gem_->getContentSize().width + gap +
                              price_->getBoundingBox().size.width;
        // On a button 200 wide the row may take 172. A natural width of 215 gives a fit of 0.8,
        // and the row starts at 100 - 86 = 14.
        const float fit = natural > 0 ? std::min(1.0f, kBuyRowRoom * button.width / natural) : 1.0f;
        float x = button.width / 2 - fit * natural / 2;
        for (zen::Node* part : {static_cast<zen::Node*>(buyLabel_.get()), static_cast<zen::Node*>(gem_.get()),
                                static_cast<zen::Node*>(price_.get())}) {
            part->setScale(fit);
            const float width = part->getBoundingBox().size.width;
            part->setPosition(x + width / 2, kPriceRowHeight * button.height);
            // The gap shrinks with the parts, so the whole row comes to exactly fit times its
            // natural width and stays centred.
            x += width + fit * gap;
        }
        buy_->setPosition(0, -size.height / 2 + kBuyRise * buy_->getBoundingBox().size.height);
    }
}

void ContinueDialog::show()
{
    // The dialog is shown before the countdown starts, because timerTick ignores ticks while it is
    // hidden or not on top.
    BubbleDialog::show();
    startCountdown();
}

void ContinueDialog::startCountdown()
{
    secondsLeft_ = kCountdownSeconds;
    countdown_->setString(countdownText(secondsLeft_));
    schedule([this](float dt) { timerTick(dt); }, kTickKey, kTickSeconds);
}

void ContinueDialog::stopCountdown()
{
    unschedule(kTickKey);
}

// Counts calls and ignores the elapsed time. A held tick leaves secondsLeft_ as it was, so the
// count goes on from the same number. The tick that reaches zero also ends the offer.
void ContinueDialog::timerTick(float)
{
    // A store or a purchase shown over the offer holds the countdown; its return starts it again.
    if (!isTopDialog() || !isVisible()) {
        return;
    }
    secondsLeft_ -= 1;
    countdown_->setString(countdownText(secondsLeft_));
    if (secondsLeft_ <= 0) {
        didNotContinue();
    }
}

void ContinueDialog::tapBuy()
{
    // Stopped first, so that the offer cannot run out while the purchase is handled. With too few
    // gems the timer stays stopped until startCountdown runs again.
    stopCountdown();
    secondsLeft_ = kCountdownSeconds;
    // The same lookup as in layoutDialog, with the stored level and variation, so it matches the
    // price shown as long as neither has changed. A balance equal to the cost is enough.
    const int cost = Economy::hardCurrencyCostForContinueOnLevel(levelNumber_, variation_);
    if (Economy::getHardCurrencyCount() < cost) {
        if (delegate_) {
            delegate_->attemptedPurchaseWithInsufficientFundsFromContinueDialog({CurrencyInfo::HardCurrency, cost});
        }
        return;
    }
    Economy::decrementHardCurrencyCount(cost);
    if (delegate_) {
        delegate_->userContinuedFromContinueDialog();
    }
    dismissDialog();
}

// Closes the sheet and stops the tick before telling the delegate, so the refusal is reported once
// per countdown.
void ContinueDialog::didNotContinue()
{
    dismissDialog();
    stopCountdown();
    if (delegate_) {
        delegate_->didNotContinueFromContinueDialog();
    }
}
