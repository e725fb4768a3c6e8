// The starter-pack offer: a red panel with the pack's gems and coins, how much extra it gives, its price and its
// limit; the whole panel is one button. Shown inside the currency stores (and the level-failed dialog). The
// node's origin is the panel's centre.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "game/meta/CurrencyInfo.h"

class IPromoSection {
public:
    virtual void tapBuyOnPromoSection(CurrencyInfo::CurrencyData item) = 0;

protected:
    ~IPromoSection() = default;
};

class PromoSection : public zen::Node {
public:
    static constexpr const char* kPanelFile = "panelRed.pvr.ccz";
    static constexpr const char* kTitle = "Starter Pack SALE";
    static constexpr const char* kLimit = "Limit: 1 Per Customer";

    static zen::Ref<PromoSection> create();
    PromoSection();

    // The pack the offer sells: its gems (the coins come with them), its percentage and its price.
    static CurrencyInfo::CurrencyData starterPack();

    void setDelegate(IPromoSection* delegate) { delegate_ = delegate; }
    // The panel as a menu item, for the dialog that guards its taps.
    zen::MenuItem* getBuyItem() const { return item_.get(); }
    void tapBuy();
    // Refreshes the price (the store may have reported its own text since).
    void updatePrice();
    std::string priceText() const;

private:
    IPromoSection* delegate_ = nullptr;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItem> item_;
    zen::Ref<zen::Node> price_;
};
