/*
 * Builds the offer as one large button with its texts and icons as children of the menu item. The
 * pack is worked out afresh by starterPack() for the first price, for each price update and for
 * each tap, so nothing here holds a copy that could go stale. A tap goes from the menu item
 * through tapBuy() to the delegate.
 */
#include "game/ui/PromoSection.h"

#include "game/base/Helpers.h"
#include "game/meta/PriceTexts.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr float kTitleScale = 0.6f;
constexpr float kSmallScale = 0.4f;
constexpr float kIconScale = 0.8f;
constexpr float kTextSizePerWidth = 0.06f;
} // namespace

zen::Ref<PromoSection> PromoSection::create()
{
    return zen::makeRef<PromoSection>();
}

// Carries the gem count, extra and cost only. The coins shown on the panel come separately from
// promoCoinCount().
CurrencyInfo::CurrencyData PromoSection::starterPack()
{
    return {CurrencyInfo::HardCurrency, CurrencyInfo::promoPearlCount(), CurrencyInfo::promoPercentExtra(),
            CurrencyInfo::promoCost(), true};
}

PromoSection::PromoSection()
{
    item_ = zen::MenuItemSprite::create(DialogArt::fileSprite(kPanelFile), DialogArt::fileSprite(kPanelFile));
    const zen::Size size = item_->getContentSize();
    setContentSize(size);
    item_->setPosition(0, 0);
    // The callback holds a plain pointer: this node owns the item, so a counted reference back
    // would keep both alive for ever.
    item_->setCallback([this](zen::MenuItem*) { tapBuy(); });
    menu_ = zen::Menu::create({item_});
    menu_->setPosition(0, 0);
    addChild(menu_);

    const CurrencyInfo::CurrencyData pack = starterPack();
    // Made apart from the other pieces because updatePrice() rewrites it later.
    price_ = DialogArt::fontLabel(Helpers::moneyString(pack), DialogArt::kOrangeFont, kSmallScale * 1.2f);
    struct Piece {
        zen::Ref<zen::Node> node;
        zen::Vec2 at; // of the panel's size, from its bottom-left corner
    };
    const Piece pieces[] = {
        {DialogArt::fontLabel("Starter Pack SALE", DialogArt::kOrangeFont, kTitleScale), {0.5f, 0.8f}},
        {DialogArt::frameSprite("iconGem.png"), {0.1f, 0.48f}},
        {DialogArt::fontLabel(Helpers::stringWithCommasFor(CurrencyInfo::promoPearlCount()), DialogArt::kTealFont,
                              kSmallScale * 1.5f),
         {0.24f, 0.48f}},
        {DialogArt::frameSprite("iconCoin.png"), {0.4f, 0.48f}},
        {DialogArt::fontLabel(Helpers::stringWithCommasFor(CurrencyInfo::promoCoinCount()), DialogArt::kTealFont,
                              kSmallScale * 1.5f),
         {0.56f, 0.48f}},
        {DialogArt::fontLabel(std::to_string(pack.percentExtra) + "% EXTRA", DialogArt::kOrangeFont, kSmallScale),
         {0.84f, 0.6f}},
        {price_, {0.84f, 0.4f}},
        {DialogArt::textLabel("Limit: 1 Per Customer", kTextSizePerWidth * size.width * 0.6f), {0.5f, 0.22f}},
    };
    for (const Piece& piece : pieces) {
        // Only the icons are scaled here; the labels got their scale when they were made.
        if (auto* sprite = dynamic_cast<zen::Sprite*>(piece.node.get())) {
            sprite->setScale(kIconScale);
        }
        // On a panel of 400 by 200, the price's {0.84, 0.4} becomes (336, 80), counted from the
        // item's corner.
        piece.node->setPosition(piece.at.x * size.width, piece.at.y * size.height);
        item_->addChild(piece.node, 1);
    }
}

// Does nothing while no delegate is set.
void PromoSection::tapBuy()
{
    if (delegate_) {
        delegate_->tapBuyOnPromoSection(starterPack());
    }
}

void PromoSection::updatePrice()
{
    price_->setString(Helpers::moneyString(starterPack()));
}

std::string PromoSection::priceText() const
{
    return price_->getString();
}
