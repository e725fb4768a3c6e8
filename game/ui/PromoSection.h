// The starter-pack offer: a red panel with the pack's gems and coins, how much extra it gives and its price,
// the whole panel one button. Shown inside the gems store and the level-failed dialog. The node's origin is
// the panel's centre.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "game/meta/CurrencyInfo.h"

class IPromoSection {
public:
    virtual ~IPromoSection() = default;
    virtual void tapBuyOnPromoSection(CurrencyInfo::CurrencyData item) = 0;
};

class PromoSection : public zen::Node {
public:
    static constexpr const char* kPanelFile = "panelRed.pvr.ccz";

    static zen::Ref<PromoSection> create();
    PromoSection();

    void setDelegate(IPromoSection* delegate) { delegate_ = delegate; }
    // The pack the offer sells.
    static CurrencyInfo::CurrencyData starterPack();
    // The panel as a menu item: the owning dialog guards its taps.
    zen::MenuItem* getBuyItem() const { return item_.get(); }
    void tapBuy();
    // The price again: the store reports its own price texts after the offer was made.
    void updatePrice();
    std::string priceText() const;

private:
    IPromoSection* delegate_ = nullptr;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItemSprite> item_;
    zen::Ref<zen::BitmapLabel> price_;
};
