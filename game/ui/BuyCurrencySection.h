// One row of a currency store: the currency's icon, the pack's amount with thousands separators, how much extra
// it gives, and its price on a small orange buy button, on a short inner panel. The node's origin is the
// panel's centre.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "game/meta/CurrencyInfo.h"

class IBuyCurrencySection {
public:
    virtual void tapBuy(CurrencyInfo::CurrencyData item) = 0;

protected:
    ~IBuyCurrencySection() = default;
};

class BuyCurrencySection : public zen::Node {
public:
    static constexpr const char* kPanelFile = "panelInnerShort.pvr.ccz";

    static zen::Ref<BuyCurrencySection> create(const CurrencyInfo::CurrencyData& item);
    explicit BuyCurrencySection(const CurrencyInfo::CurrencyData& item);

    void setDelegate(IBuyCurrencySection* delegate) { delegate_ = delegate; }
    const CurrencyInfo::CurrencyData& getItem() const { return item_; }
    // Logs the tap for analytics and tells the delegate.
    void tapBuy();
    // The price text again (the store may have reported its own since).
    void updatePrice();

    zen::MenuItem* getBuyButton() const { return button_.get(); }
    std::string amountText() const;
    std::string priceText() const;

private:
    CurrencyInfo::CurrencyData item_;
    IBuyCurrencySection* delegate_ = nullptr;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItem> button_;
    zen::Ref<zen::Node> amount_;
    zen::Ref<zen::Node> price_;
};
