// A currency store, coins or gems: the starter-pack offer while the player has not bought it, one row per pack,
// smallest first, "Any purchase removes ads!" and an information button. The scene does the purchase.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "game/meta/CurrencyInfo.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/BuyCurrencySection.h"
#include "game/ui/PromoSection.h"

class IBuyCurrencyDialog {
public:
    virtual void tapBuyButton(CurrencyInfo::CurrencyData item) = 0;
    virtual void tapInfoButton() = 0;

protected:
    ~IBuyCurrencyDialog() = default;
};

class BuyCurrencyDialog : public BubbleDialog, public IBuyCurrencySection, public IPromoSection {
public:
    static constexpr const char* kAdsText = "Any purchase removes ads!";
    static constexpr float kOfferGap = 0.75f;     // of the offer's height, below the title
    static constexpr float kRowStep = 1.225f;     // of a row's height
    static constexpr float kFirstRowGap = 0.24f;  // of the offer's height
    static constexpr float kAdsGap = 2.4f;        // of the ads text's height, below the last row
    static constexpr float kAdsTextSize = 0.045f; // of the panel's width
    static constexpr float kBottomMargin = 0.04f; // of the panel's height

    explicit BuyCurrencyDialog(CurrencyInfo::CurrencyType type);

    void setDelegate(IBuyCurrencyDialog* delegate) { delegate_ = delegate; }
    // Set by the scene before presenting: a purchase closes the store first (opened from the bar or a boost).
    bool dismissOnPurchase = false;

    // Offers the starter pack only while it has not been bought, and stacks the rows under it.
    void layoutDialog(int levelNumber) override;
    void tapBuy(CurrencyInfo::CurrencyData item) override;
    void tapBuyOnPromoSection(CurrencyInfo::CurrencyData item) override;
    void tapInfoButton();

    CurrencyInfo::CurrencyType getCurrencyType() const { return type_; }
    PromoSection* getPromoSection() const { return promo_.get(); }
    bool offersStarterPack() const;
    const std::vector<zen::Ref<BuyCurrencySection>>& getSections() const { return sections_; }

private:
    CurrencyInfo::CurrencyType type_;
    IBuyCurrencyDialog* delegate_ = nullptr;
    zen::Ref<zen::Node> title_;
    zen::Ref<PromoSection> promo_;
    std::vector<zen::Ref<BuyCurrencySection>> sections_;
    zen::Ref<zen::Node> adsText_;
    zen::MenuItem* info_ = nullptr;
};
