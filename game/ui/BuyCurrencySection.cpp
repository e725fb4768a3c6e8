/*
 * Builds one row of the currency store: icon, amount, optional bonus line and a buy button
 * carrying the price. The constructor lays everything out once as shares of the panel's size, and
 * updatePrice() fills in the price text. A tap hands the row's own copy of the item to the
 * delegate.
 */
#include "game/ui/BuyCurrencySection.h"

#include "engine/scene/MenuItemImage.h"
#include "game/base/Helpers.h"
#include "game/meta/PriceTexts.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kAmountScale = 0.7f;
constexpr float kExtraScale = 0.4f;
constexpr float kPriceScale = 0.6f;
constexpr float kButtonScale = 0.8f;
} // namespace

zen::Ref<BuyCurrencySection> BuyCurrencySection::create(const CurrencyInfo::CurrencyData& item)
{
    return zen::makeRef<BuyCurrencySection>(item);
}

BuyCurrencySection::BuyCurrencySection(const CurrencyInfo::CurrencyData& item) : item_(item)
{
    using namespace DialogStyle;
    setAnchorPoint({0.5f, 0.5f});
    zen::Ref<zen::Sprite> panel = picture(kPanelFile);
    if (panel) {
        setContentSize(panel->getContentSize());
        panel->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(panel);
    }
    const zen::Size size = getContentSize();
    const bool gems = item.type == CurrencyInfo::HardCurrency;
    if (zen::Ref<zen::Sprite> icon = picture(gems ? "iconGem.png" : "iconCoin.png")) {
        icon->setPosition(0.1f * size.width, size.height / 2);
        addChild(icon, 1);
    }
    amount_ = bitmapLabel(Helpers::stringWithCommasFor(item.count), kTealFont, kAmountScale);
    amount_->setAnchorPoint({0, 0.5f});
    fitWidth(amount_.get(), 0.34f * size.width);
    // The amount moves up from the middle to 0.6 of the height only when a bonus line needs the
    // room below it.
    amount_->setPosition(0.19f * size.width, (item.percentExtra > 0 ? 0.6f : 0.5f) * size.height);
    addChild(amount_, 1);
    if (item.percentExtra > 0) {
        zen::Ref<zen::Node> extra = bitmapLabel(Helpers::itos(item.percentExtra) + "% EXTRA", kOrangeFont, kExtraScale);
        extra->setAnchorPoint({0, 0.5f});
        extra->setPosition(0.19f * size.width, 0.27f * size.height);
        addChild(extra, 1);
    }

    button_ = zen::MenuItemImage::create(kSmallOrangeButtonUp, kSmallButtonDown);
    // If the button's picture is missing, menu_ and price_ stay unset too, and updatePrice()
    // returns early.
    if (button_) {
        button_->setScale(kButtonScale);
        button_->setCallback([this](zen::MenuItem*) { tapBuy(); });
        const float buttonWidth = kButtonScale * button_->getContentSize().width;
        menu_ = zen::Menu::create({button_});
        // The button sits at the menu's origin, so the menu is placed at the button's centre. For
        // a row 600 wide and a button 150 wide, x = 600 - 36 - 60 = 504, leaving 6% of the row
        // free at the right.
        menu_->setPosition(size.width - 0.06f * size.width - buttonWidth / 2, size.height / 2);
        button_->setPosition(0, 0);
        addChild(menu_, 2);
        price_ = addLabel(button_.get(), "", kOrangeFont, kPriceScale);
    }
    updatePrice();
}

void BuyCurrencySection::updatePrice()
{
    if (!price_ || !button_) {
        return;
    }
    DialogStyle::setText(price_.get(), Helpers::moneyString(item_));
    // Reset before fitting, so the scale left by an earlier, longer price does not carry over.
    price_->setScale(kPriceScale);
    // The label is added to the button and scales with it, so the unscaled button width is the
    // right measure here.
    DialogStyle::fitWidth(price_.get(), DialogStyle::kLabelRoom * button_->getContentSize().width);
}

// The tap is reported where every buy button ends, the game scene's tapBuyButton.
void BuyCurrencySection::tapBuy()
{
    // With no delegate set, a tap does nothing.
    if (delegate_) {
        delegate_->tapBuy(item_);
    }
}

std::string BuyCurrencySection::amountText() const
{
    return DialogStyle::textOf(amount_.get());
}

std::string BuyCurrencySection::priceText() const
{
    return DialogStyle::textOf(price_.get());
}
