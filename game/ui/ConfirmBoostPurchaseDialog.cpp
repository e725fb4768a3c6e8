/*
 * Sells a single boost: it shows the picture, name, description, quantity and price, then charges
 * the player and reports the purchase. The setters only store their values, so they must be called
 * before layoutDialog, which turns them into texts, icons and price_. tapBuy charges that same
 * price_, so the player pays what the sheet last showed. The delegate hears either of a purchase
 * or of too little currency.
 */
#include "game/ui/ConfirmBoostPurchaseDialog.h"

#include "game/base/Helpers.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/ProgressTransaction.h"
#include "game/ui/BoostInfoSection.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kDescriptionSize = 0.055f; // of the panel's width
constexpr float kPictureScale = 0.8f;
} // namespace

ConfirmBoostPurchaseDialog::BoostTexts ConfirmBoostPurchaseDialog::textsFor(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return {"Extended Aim Line", "Increases accuracy"};
    case BubbleGrid::TripleSwap:
        // The literal is split after the escape because a hex escape takes in as many hex digits
        // as follow, and the "a" of "ata" is one.
        return {"Triple Swap", "Add an extra reserve Pi\xC3\xB1"
                               "ata"};
    case BubbleGrid::UndoLastMove: return {"Undo Last Move", "Undo Last Move"};
    case BubbleGrid::ExtraAmmo:
        return {"Extra Ammo", "Adds more Pi\xC3\xB1"
                              "ata ammo"};
    case BubbleGrid::Rainbow:
        return {"Rainbow", "Rainbow Pi\xC3\xB1"
                           "ata matches any color"};
    case BubbleGrid::Conie: return {"Conie", "Conie slashes through"};
    case BubbleGrid::KarlBoom:
        return {"Karl Boom", "Karl Boom pops Pi\xC3\xB1"
                             "atas all around"};
    default: return {"", ""};
    }
}

std::string ConfirmBoostPurchaseDialog::pictureFor(BubbleGrid::BubbleType type)
{
    // Undo uses its button's picture; the other types go through the info section's large icons.
    if (type == BubbleGrid::UndoLastMove) {
        return "buttonUndo_up.png";
    }
    return BoostInfoSection::largeIconFrameFor(type);
}

ConfirmBoostPurchaseDialog::ConfirmBoostPurchaseDialog() : BubbleDialog(Small, "ConfirmBoostPurchaseDialog")
{
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    zen::Ref<zen::Node> title = bitmapLabel(kTitle, kTealFont);
    fitWidth(title.get(), 0.6f * w);
    // Fitting comes first because the drop uses the scaled height: a title 50 high at scale 0.8 is
    // centred 44 under the top.
    title->setPosition(0, h / 2 - 1.1f * title->getContentSize().height * title->getScaleY());
    addChild(title, 1);

    picture_ = zen::Sprite::create();
    picture_->setPosition(-0.28f * w, 0.04f * h);
    addChild(picture_, 1);
    quantity_ = bitmapLabel("+1", kTealFont, 0.6f);
    quantity_->setPosition(-0.18f * w, -0.07f * h);
    addChild(quantity_, 2);
    name_ = bitmapLabel("", kTealFont, 0.6f);
    // Anchored at its left edge, so the text grows rightwards from -0.12 of the width. Fitted to
    // 0.54 of the width in layoutDialog, it ends by 0.42, inside the panel's edge at 0.5.
    name_->setAnchorPoint({0, 0.5f});
    name_->setPosition(-0.12f * w, 0.1f * h);
    addChild(name_, 1);
    description_ = systemLabel("", kDescriptionSize * w);
    description_->setAnchorPoint({0, 0.5f});
    description_->setPosition(-0.12f * w, -0.02f * h);
    addChild(description_, 1);

    buy_ = addButton("buy", kSmallOrangeButtonUp, kSmallButtonDown, {}, [this] { tapBuy(); });
    // Without the button, the icons and the price label stay null, which is why layoutDialog tests
    // them.
    if (buy_) {
        const zen::Size button = buy_->getContentSize();
        buy_->setPosition(0, -h / 2 + 0.75f * button.height);
        coin_ = picture("iconCoin.png");
        gem_ = picture("iconGem.png");
        for (zen::Sprite* icon : {coin_.get(), gem_.get()}) {
            if (icon) {
                icon->setScale(0.7f);
                icon->setPosition(0.28f * button.width, 0.5f * button.height);
                buy_->addChild(icon, 2);
            }
        }
        priceLabel_ = bitmapLabel("0", kOrangeFont, 0.6f);
        priceLabel_->setPosition(0.6f * button.width, 0.5f * button.height);
        buy_->addChild(priceLabel_, 2);
    }
    // Gives the sheet valid contents from the default type and level at once. Called from a
    // constructor, this runs this class's own layoutDialog, not an override's.
    layoutDialog(1);
}

void ConfirmBoostPurchaseDialog::layoutDialog(int levelNumber)
{
    using namespace DialogStyle;
    level_ = levelNumber;
    showsEconomyAndGardenHUDs = inLevel_;
    const float w = getContentSize().width;

    const std::string frame = pictureFor(type_);
    if (!frame.empty() && picture_->setSpriteFrame(frame)) {
        picture_->setVisible(true);
        const float side = std::max(picture_->getContentSize().width, picture_->getContentSize().height);
        // The longer side is held to 0.3 of the panel's width and the scale to 0.8. On a panel 300
        // wide, a side of 150 gives 0.6, while a side of 100 would give 0.9 and is capped.
        picture_->setScale(side > 0 ? std::min(kPictureScale, 0.3f * w / side) : 1);
    } else {
        picture_->setVisible(false);
    }
    const BoostTexts texts = textsFor(type_);
    setText(name_.get(), texts.name);
    name_->setScale(0.6f);
    fitWidth(name_.get(), 0.54f * w);
    description_->setString(texts.description);
    description_->setScale(1);
    fitWidth(description_.get(), 0.54f * w);
    setText(quantity_.get(), "+" + Helpers::itos(BoostInventory::displayCount(type_)));

    // The two places have separate price lookups, and each reads its own test flag:
    // rainbowForCoins_ counts only in a level, boostFishOnChooseBoosts_ only on the choice screen.
    price_ = inLevel_ ? Economy::boostPriceInLevel(type_, level_, rainbowForCoins_, variation_)
                      : Economy::boostPriceChooseBoosts(type_, level_, boostFishOnChooseBoosts_, variation_);
    if (priceLabel_) {
        setText(priceLabel_.get(), Helpers::stringWithCommasFor(price_.amount));
        priceLabel_->setScale(0.6f);
        if (buy_) {
            fitWidth(priceLabel_.get(), 0.5f * buy_->getContentSize().width);
        }
    }
    if (coin_) {
        coin_->setVisible(price_.currency == CurrencyInfo::SoftCurrency);
    }
    if (gem_) {
        gem_->setVisible(price_.currency == CurrencyInfo::HardCurrency);
    }
}

void ConfirmBoostPurchaseDialog::tapBuy()
{
    // Holds a reference until the end, since the delegate's calls or the dismissal could drop the
    // last one while members are still in use.
    zen::Ref<ConfirmBoostPurchaseDialog> keepAlive(this);
    int balance = -1; // an unknown currency is never enough
    if (price_.currency == CurrencyInfo::HardCurrency) {
        balance = Economy::getHardCurrencyCount();
    } else if (price_.currency == CurrencyInfo::SoftCurrency) {
        balance = Economy::getSoftCurrencyCount();
    }
    // A balance equal to the price is enough. The last test refuses an unknown currency whatever
    // the amount, even one of -1 or less.
    if (balance < price_.amount || price_.amount == Economy::notForSale || balance < 0) {
        if (delegate_) {
            delegate_->attemptedPurchaseWithInsufficientFunds(price_);
        }
        return;
    }
    {
        // The price and the boost are stored together: a kill between them must not take one without the other.
        ProgressTransaction transaction;
        // Only gems or coins get this far, because another currency left the balance at -1 and
        // returned above. So the else branch is coins.
        if (price_.currency == CurrencyInfo::HardCurrency) {
            Economy::decrementHardCurrencyCount(price_.amount);
        } else {
            Economy::decrementSoftCurrencyCount(price_.amount);
        }
        // Nothing here adds the boost to the inventory; that is left to the delegate. Its call
        // must therefore stay before the commit.
        if (delegate_) {
            if (inLevel_) {
                delegate_->userPurchasedBoostInLevel(type_);
            } else {
                delegate_->userPurchasedBoostChooseBoosts(type_);
            }
        }
        transaction.commit();
    }
    dismissDialog();
}

std::string ConfirmBoostPurchaseDialog::nameText() const
{
    return DialogStyle::textOf(name_.get());
}

std::string ConfirmBoostPurchaseDialog::priceText() const
{
    return DialogStyle::textOf(priceLabel_.get());
}

std::string ConfirmBoostPurchaseDialog::quantityText() const
{
    return DialogStyle::textOf(quantity_.get());
}
