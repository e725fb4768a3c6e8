#include "game/ui/LevelFailedDialog.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "game/ui/DialogArt.h"
#include "game/ui/GardenHUD.h"

namespace {
constexpr float kTitleSizePerWidth = 0.068f;
constexpr float kTitleDrop = 1.3f;
constexpr float kSubtitleDrop = 1.1f;
constexpr float kSubtitleScale = 0.9f;
constexpr float kRetryIconScale = 0.9f;
constexpr float kRetryLabelScale = 0.78f;
constexpr float kButtonRise = 0.68f; // button heights above the panel's bottom
} // namespace

zen::Ref<LevelFailedDialog> LevelFailedDialog::create(ILevelFailedDialog* delegate)
{
    return zen::makeRef<LevelFailedDialog>(delegate);
}

LevelFailedDialog::LevelFailedDialog(ILevelFailedDialog* delegate) :
    BubbleDialog(Small, "LevelFailedDialog"), delegate_(delegate)
{
    showsEconomyAndGardenHUDs = true;
    const zen::Size size = getContentSize();
    title_ = DialogArt::textLabel("LEVEL FAILED", kTitleSizePerWidth * size.width);
    addChild(title_, 1);
    subtitle_ = DialogArt::fontLabel("Ran out of Piñatas!", DialogArt::kTealFont, kSubtitleScale);
    addChild(subtitle_, 1);
    rewardsSection_ = RewardsSection::create();
    addChild(rewardsSection_, 1);

    if (zen::MenuItem* retry =
            addButton("retry", "buttonBigOrange_up.png", "buttonBig_down.png", {}, [this] { tapRetry(); })) {
        const zen::Size button = retry->getContentSize();
        retry->setPosition(0, -size.height / 2 + kButtonRise * button.height);
        buttonTop_ = retry->getPositionY() + button.height / 2;
        zen::Ref<zen::Sprite> icon = DialogArt::frameSprite("iconRestartOrange.png");
        icon->setScale(kRetryIconScale);
        zen::Ref<zen::BitmapLabel> label = DialogArt::fontLabel("TRY AGAIN", DialogArt::kOrangeFont, kRetryLabelScale);
        const float iconWidth = icon->getBoundingBox().size.width;
        const float labelWidth = label->getBoundingBox().size.width;
        const float left = (button.width - iconWidth - labelWidth) / 2;
        icon->setPosition(left + iconWidth / 2, button.height / 2);
        label->setPosition(left + iconWidth + labelWidth / 2, button.height / 2);
        retry->addChild(icon, 1);
        retry->addChild(label, 1);
    }

    // The offer hangs under the panel, above the dialog's own touch listener so that it takes its taps.
    offer_ = DialogArt::fileSprite("panelDialogPromo.pvr.ccz");
    const zen::Size offer = offer_->getContentSize();
    offer_->setPosition(0, -size.height / 2 - offer.height / 2);
    addChild(offer_, 1);
    promo_ = PromoSection::create();
    promo_->setDelegate(this);
    promo_->setPosition(offer.width / 2, offer.height / 2);
    offer_->addChild(promo_);
    registerButton("starterPack", promo_->getBuyItem(), [this] { promo_->tapBuy(); });
}

void LevelFailedDialog::updateOffer()
{
    offer_->setVisible(!Economy::userHasCompletedFirstPurchase() && !Economy::alreadyPurchasedStarterPack() &&
                       level_ >= kFirstLevelWithOffer);
}

void LevelFailedDialog::show()
{
    BubbleDialog::show();
    updateOffer();
}

void LevelFailedDialog::layoutDialog(int level)
{
    level_ = level;
    updateOffer();
    title_->setString("LEVEL " + std::to_string(level) + " FAILED");
    rewardsSection_->setRewards(rewards_);
    rewardsSection_->updateDisplay();

    const zen::Size size = getContentSize();
    const float titleY = size.height / 2 - kTitleDrop * title_->getContentSize().height;
    title_->setPosition(0, titleY);
    const float subtitleY = titleY - kSubtitleDrop * subtitle_->getBoundingBox().size.height;
    subtitle_->setPosition(0, subtitleY);
    // The rewards fill the room between the subtitle and the button.
    const float subtitleBottom = subtitleY - subtitle_->getBoundingBox().size.height / 2;
    rewardsSection_->setPosition(0, (subtitleBottom + buttonTop_) / 2);

    // The offer hangs under the panel, shrunk to the room the screen leaves below it above the garden bar,
    // which shows with this dialog.
    const float room = zen::Director::shared().getVisibleSize().height / 2 - size.height / 2 - GardenHUD::shownHeight();
    DialogArt::hangBelow(*offer_, offer_->getContentSize().height, size.height, room);
}

void LevelFailedDialog::tapRetry()
{
    // The restart dismisses every dialog itself.
    if (delegate_) {
        delegate_->tapLevelFailedDialogRestartButton();
    }
}

void LevelFailedDialog::tapBuyOnPromoSection(CurrencyInfo::CurrencyData item)
{
    // Stays in the stack: the purchase shows over it and the player returns here, not to a finished level.
    if (delegate_) {
        delegate_->tapBuyButton(item);
    }
}

void LevelFailedDialog::tapCloseButton()
{
    dismissDialog();
    if (delegate_) {
        delegate_->tapLevelFailedDialogCloseButton();
    }
}
