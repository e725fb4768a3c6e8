#include "game/ui/PromoSection.h"

#include "game/scene/Helpers.h"
#include "game/ui/DialogStyle.h"

namespace {
constexpr float kAmountScale = 0.55f;
constexpr float kExtraScale = 0.42f;
constexpr float kPriceScale = 0.55f;
constexpr float kIconScale = 0.8f;
constexpr float kLimitSize = 0.045f; // of the panel's width
} // namespace

zen::Ref<PromoSection> PromoSection::create()
{
    return zen::makeRef<PromoSection>();
}

CurrencyInfo::CurrencyData PromoSection::starterPack()
{
    return {CurrencyInfo::HardCurrency, CurrencyInfo::promoPearlCount(), CurrencyInfo::promoPercentExtra(),
            CurrencyInfo::promoCost(), true};
}

PromoSection::PromoSection()
{
    using namespace DialogStyle;
    setAnchorPoint({0.5f, 0.5f});
    zen::Ref<zen::Sprite> panel = picture(kPanelFile);
    if (!panel) {
        panel = zen::Sprite::create();
    }
    item_ = zen::MenuItemSprite::create(panel, nullptr);
    const zen::Size size = item_->getContentSize();
    setContentSize(size);
    menu_ = zen::Menu::create({item_});
    menu_->setPosition(size.width / 2, size.height / 2);
    item_->setPosition(0, 0);
    item_->setCallback([this](zen::MenuItem*) { tapBuy(); });
    addChild(menu_);

    zen::Node* face = item_.get();
    const auto put = [face, size](zen::Ref<zen::Node> node, float fx, float fy) {
        if (node) {
            node->setPosition(fx * size.width, fy * size.height);
            face->addChild(node, 1);
        }
    };
    zen::Ref<zen::Node> title = bitmapLabel(kTitle, kOrangeFont, 0.6f);
    fitWidth(title.get(), 0.8f * size.width);
    put(title, 0.5f, 0.8f);
    const auto icon = [](const char* frame) {
        zen::Ref<zen::Sprite> sprite = picture(frame);
        if (sprite) {
            sprite->setScale(kIconScale);
        }
        return sprite;
    };
    put(icon("iconGem.png"), 0.1f, 0.48f);
    zen::Ref<zen::Node> gems =
        bitmapLabel(Helpers::stringWithCommasFor(CurrencyInfo::promoPearlCount()), kTealFont, kAmountScale);
    fitWidth(gems.get(), 0.16f * size.width);
    put(gems, 0.24f, 0.48f);
    put(icon("iconCoin.png"), 0.4f, 0.48f);
    zen::Ref<zen::Node> coins =
        bitmapLabel(Helpers::stringWithCommasFor(CurrencyInfo::promoCoinCount()), kTealFont, kAmountScale);
    fitWidth(coins.get(), 0.2f * size.width);
    put(coins, 0.56f, 0.48f);
    zen::Ref<zen::Node> extra =
        bitmapLabel(Helpers::itos(CurrencyInfo::promoPercentExtra()) + "% EXTRA", kOrangeFont, kExtraScale);
    fitWidth(extra.get(), 0.22f * size.width);
    put(extra, 0.84f, 0.6f);
    price_ = bitmapLabel("", kOrangeFont, kPriceScale);
    put(price_, 0.84f, 0.4f);
    zen::Ref<zen::SystemLabel> limit = systemLabel(kLimit, kLimitSize * size.width);
    put(limit, 0.5f, 0.22f);
    updatePrice();
}

void PromoSection::updatePrice()
{
    DialogStyle::setText(price_.get(), Helpers::moneyString(starterPack()));
    price_->setScale(kPriceScale);
    DialogStyle::fitWidth(price_.get(), 0.22f * getContentSize().width);
}

std::string PromoSection::priceText() const
{
    return DialogStyle::textOf(price_.get());
}

void PromoSection::tapBuy()
{
    if (delegate_) {
        delegate_->tapBuyOnPromoSection(starterPack());
    }
}
