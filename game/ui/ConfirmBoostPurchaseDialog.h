// "Get Boosts": buying one boost, in a level or on the boost-choice screen, for gems or coins. The price comes
// from the economy's tables for the level; with too little of the currency the scene opens its store over
// this sheet.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/meta/Economy.h"
#include "game/model/BubbleGrid.h"
#include "game/ui/BubbleDialog.h"

class IConfirmBoostPurchaseDialog {
public:
    virtual void userPurchasedBoostInLevel(BubbleGrid::BubbleType type) = 0;
    virtual void userPurchasedBoostChooseBoosts(BubbleGrid::BubbleType type) = 0;
    virtual void attemptedPurchaseWithInsufficientFunds(Economy::BoostPrice price) = 0;

protected:
    ~IConfirmBoostPurchaseDialog() = default;
};

class ConfirmBoostPurchaseDialog : public BubbleDialog {
public:
    static constexpr const char* kTitle = "Get Boosts";

    struct BoostTexts {
        const char* name;
        const char* description;
    };
    // What the sheet says of each boost; empty texts for a type that is no boost.
    static BoostTexts textsFor(BubbleGrid::BubbleType type);
    // The boost's picture frame.
    static std::string pictureFor(BubbleGrid::BubbleType type);

    ConfirmBoostPurchaseDialog();

    void setDelegate(IConfirmBoostPurchaseDialog* delegate) { delegate_ = delegate; }
    void setType(BubbleGrid::BubbleType type) { type_ = type; }
    // In a level the sheet brings in the garden and economy bars.
    void setInLevel(bool inLevel) { inLevel_ = inLevel; }
    void setDoingBoostFishOnChooseBoostsTest(bool on) { boostFishOnChooseBoosts_ = on; }
    void setDoingSoftCurrencyRainbowFishTest(bool on) { rainbowForCoins_ = on; }
    void setModifiedBoostCostsVariation(ModifiedBoostCosts variation) { variation_ = variation; }
    void layoutDialog(int levelNumber) override;
    // Takes the price and reports the boost bought, then closes; with too little of the currency reports
    // that instead and stays up.
    void tapBuy();

    const Economy::BoostPrice& getPrice() const { return price_; }
    BubbleGrid::BubbleType getType() const { return type_; }
    std::string nameText() const;
    std::string priceText() const;
    std::string quantityText() const;

private:
    IConfirmBoostPurchaseDialog* delegate_ = nullptr;
    BubbleGrid::BubbleType type_ = BubbleGrid::AimLine;
    bool inLevel_ = false;
    bool boostFishOnChooseBoosts_ = false;
    bool rainbowForCoins_ = false;
    ModifiedBoostCosts variation_ = StandardBoostCosts;
    int level_ = 1;
    Economy::BoostPrice price_;
    zen::Ref<zen::Sprite> picture_;
    zen::Ref<zen::Node> name_;
    zen::Ref<zen::SystemLabel> description_;
    zen::Ref<zen::Node> quantity_;
    zen::Ref<zen::Node> priceLabel_;
    zen::Ref<zen::Sprite> coin_;
    zen::Ref<zen::Sprite> gem_;
    zen::MenuItem* buy_ = nullptr;
};
