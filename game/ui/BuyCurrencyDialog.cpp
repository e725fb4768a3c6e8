/*
 * Builds a store for one currency, fits its contents to the panel and passes purchases on to a
 * delegate. The constructor creates a row per pack and runs the first layout; later layouts show
 * or hide the offer, refresh prices and recompute scale and positions. A tap goes through the base
 * class's guarded button to the row or offer, which calls back here with the pack, and from here
 * to the delegate.
 */
#include "game/ui/BuyCurrencyDialog.h"

#include <algorithm>

#include "game/meta/Economy.h"
#include "game/ui/DialogStyle.h"

BuyCurrencyDialog::BuyCurrencyDialog(CurrencyInfo::CurrencyType type) :
    BubbleDialog(Large, "BuyCurrencyDialog"), type_(type)
{
    using namespace DialogStyle;
    const zen::Size size = getContentSize();
    title_ = bitmapLabel(type == CurrencyInfo::HardCurrency ? "GET GEMS" : "GET COINS", kTealFont);
    fitWidth(title_.get(), 0.6f * size.width);
    addChild(title_, 1);

    promo_ = PromoSection::create();
    promo_->setDelegate(this);
    addChild(promo_, 1);
    registerButton("starter-pack", promo_->getBuyItem(), [this] { promo_->tapBuy(); });

    std::vector<CurrencyInfo::CurrencyData> packs =
        type == CurrencyInfo::HardCurrency ? CurrencyInfo::allPearlsInfo() : CurrencyInfo::allCoinsInfo();
    // Ascending by amount, so pack-0 names the smallest; packs with equal counts keep the order
    // they came in.
    std::stable_sort(
        packs.begin(), packs.end(),
        [](const CurrencyInfo::CurrencyData& a, const CurrencyInfo::CurrencyData& b) { return a.count < b.count; });
    for (std::size_t i = 0; i < packs.size(); ++i) {
        zen::Ref<BuyCurrencySection> section = BuyCurrencySection::create(packs[i]);
        section->setDelegate(this);
        addChild(section, 1);
        BuyCurrencySection* row = section.get();
        registerButton("pack-" + std::to_string(i), section->getBuyButton(), [row] { row->tapBuy(); });
        sections_.push_back(section);
    }

    adsText_ = systemLabel(kAdsText, kAdsTextSize * size.width);
    addChild(adsText_, 1);

    // Placed only after creation, because its offset is measured in button widths and heights;
    // addButton gives null when the frames are missing.
    info_ = addButton("info", "buttonInfo_up.png", "buttonInfo_down.png", {}, [this] { tapInfoButton(); });
    if (info_) {
        const zen::Size button = info_->getContentSize();
        info_->setPosition(-size.width / 2 + 1.3f * button.width, size.height / 2 - 0.9f * button.height);
    }
    layoutDialog(1);
}

bool BuyCurrencyDialog::offersStarterPack() const
{
    return promo_->isVisible();
}

void BuyCurrencyDialog::layoutDialog(int)
{
    const float h = getContentSize().height;
    const float titleHeight = title_->getContentSize().height * title_->getScaleY();
    const float titleY = h / 2 - titleHeight;
    title_->setPosition(0, titleY);

    // Asked at every layout: a starter pack bought since the store was made is not offered again.
    const bool offer = !Economy::alreadyPurchasedStarterPack();
    promo_->setVisible(offer);
    promo_->updatePrice();
    const float rowHeight = sections_.empty() ? 0 : sections_.front()->getContentSize().height;
    const float offerHeight = offer ? promo_->getContentSize().height : 0;
    const float adsHeight = adsText_->getContentSize().height;
    const auto rows = static_cast<float>(sections_.size());

    // From the title down: the offer and the rows (which shrink together when the panel is short), then the
    // ads line and a margin above the panel's edge.
    const float scaled = (kOfferGap + kFirstRowGap) * offerHeight + kRowStep * rowHeight * rows + rowHeight / 2;
    // The ads line's centre lies 1.4 of its heights below the last row's edge, and half a height
    // more reaches its bottom: 1.9 in all.
    const float fixed = (kAdsGap - 0.5f) * adsHeight + kBottomMargin * h;
    const float room = titleY + h / 2;
    // With 660 of room, 629 of scalable height and 66 fixed, the sum of 695 is too tall, so the
    // scale is (660 - 66) / 629, about 0.94. The 0.1 floor keeps it positive when the fixed part
    // alone exceeds the room.
    const float fit = scaled > 0 && scaled + fixed > room ? std::max(0.1f, (room - fixed) / scaled) : 1;

    float y = titleY;
    if (offer) {
        promo_->setScale(fit);
        y -= kOfferGap * offerHeight * fit;
        promo_->setPosition(0, y);
        y -= kFirstRowGap * offerHeight * fit;
    }
    for (const zen::Ref<BuyCurrencySection>& section : sections_) {
        section->setScale(fit);
        section->updatePrice();
        y -= kRowStep * rowHeight * fit;
        section->setPosition(0, y);
    }
    adsText_->setPosition(0, y - rowHeight * fit / 2 - (kAdsGap - 1) * adsHeight);
}

void BuyCurrencyDialog::tapBuy(CurrencyInfo::CurrencyData item)
{
    // Dismissal or the delegate may drop the last other reference, and delegate_ is still read
    // after the dialog is dismissed.
    zen::Ref<BuyCurrencyDialog> keepAlive(this);
    if (dismissOnPurchase) {
        dismissDialog();
    }
    if (delegate_) {
        delegate_->tapBuyButton(item);
    }
}

// Unlike a pack row, the offer closes the store whatever dismissOnPurchase says.
void BuyCurrencyDialog::tapBuyOnPromoSection(CurrencyInfo::CurrencyData item)
{
    zen::Ref<BuyCurrencyDialog> keepAlive(this);
    dismissDialog();
    if (delegate_) {
        delegate_->tapBuyButton(item);
    }
}

void BuyCurrencyDialog::tapInfoButton()
{
    if (delegate_) {
        delegate_->tapInfoButton();
    }
}
