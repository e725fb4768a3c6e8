// The offer when the shots run out: more shots for gems, against a ten-second countdown that ends the level.
// The countdown runs only while this dialog is the one shown: a store opened over it holds it, and it starts
// again at ten when the dialog comes back. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/meta/Economy.h"
#include "game/ui/BubbleDialog.h"

class IContinueDialog {
public:
    virtual ~IContinueDialog() = default;
    virtual void attemptedPurchaseWithInsufficientFundsFromContinueDialog(Economy::BoostPrice price) = 0;
    virtual void didNotContinueFromContinueDialog() = 0;
    virtual void userContinuedFromContinueDialog() = 0;
};

class ContinueDialog : public BubbleDialog {
public:
    static constexpr int kCountdownSeconds = 10;
    static constexpr float kTickSeconds = 1;
    static constexpr const char* kTickKey = "continueCountdown";

    static zen::Ref<ContinueDialog> create(IContinueDialog* delegate);
    explicit ContinueDialog(IContinueDialog* delegate);

    void setModifiedBoostCostsVariation(ModifiedBoostCosts variation) { variation_ = variation; }
    void layoutDialog(int level) override;
    void show() override;
    void tapBuy();
    void didNotContinue();
    void tapCloseButton() override { didNotContinue(); }
    void timerTick(float dt);

    int getSecondsLeft() const { return secondsLeft_; }
    const std::string& getCountdownText() const { return countdown_->getString(); }
    const std::string& getPriceText() const { return price_->getString(); }
    const std::string& getBuyText() const { return buyLabel_->getString(); }
    // "10s": seconds, so that the number beside the candy does not read as candies.
    static std::string countdownText(int seconds) { return std::to_string(seconds) + "s"; }
    const std::string& getShotsText() const { return shots_->getString(); }

private:
    void startCountdown();
    void stopCountdown();

    IContinueDialog* delegate_;
    int levelNumber_ = 0;
    int secondsLeft_ = kCountdownSeconds;
    ModifiedBoostCosts variation_ = StandardBoostCosts;
    zen::Ref<zen::BitmapLabel> title_;
    zen::Ref<zen::Sprite> candy_;
    zen::Ref<zen::BitmapLabel> countdown_;
    zen::Ref<zen::Sprite> inner_;
    zen::Ref<zen::Sprite> ammo_;
    zen::Ref<zen::BitmapLabel> shots_;
    zen::Ref<zen::MenuItem> buy_;
    zen::Ref<zen::Sprite> gem_;
    zen::Ref<zen::BitmapLabel> price_;
    // The button's verb before its price: "Continue" 20 gems.
    zen::Ref<zen::BitmapLabel> buyLabel_;
};
