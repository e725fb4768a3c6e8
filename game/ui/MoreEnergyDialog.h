// The lives sheet: refill every life for gems, ask Facebook friends for lives, and the time until the next life.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/meta/Economy.h"
#include "game/ui/BubbleDialog.h"

class IMoreEnergyDialog {
public:
    virtual void attemptRechargeWithInsufficientFunds() = 0;
    virtual void askFriendsButtonTapped() = 0;
    virtual bool userIsLoggedIntoFacebook() = 0;

protected:
    ~IMoreEnergyDialog() = default;
};

class MoreEnergyDialog : public BubbleDialog {
public:
    static constexpr const char* kDefaultTitle = "GET MORE LIVES";
    static constexpr const char* kMessage = "Refill your lives to continue playing";
    static constexpr const char* kWaitingText = "...";

    MoreEnergyDialog();

    void setDelegate(IMoreEnergyDialog* delegate) { delegate_ = delegate; }
    void setTitle(const std::string& title);
    void setModifiedBoostCostsVariation(ModifiedBoostCosts variation) { variation_ = variation; }
    void layoutDialog(int levelNumber) override;
    // The lives timer's tick: the time until the next life, "..." at 0.
    void timerTicked(long seconds);
    // Too few gems: the scene opens the gems store over this sheet. Otherwise the gems are taken, the lives
    // refilled and the sheet closed.
    void tapRecharge();
    // Once per presentation: the host's friend picker comes up over the game.
    void tapAskFriends();
    void show() override;

    std::string titleText() const;
    std::string priceText() const;
    std::string timerText() const;
    zen::MenuItem* getAskFriendsButton() const { return askFriends_; }

private:
    IMoreEnergyDialog* delegate_ = nullptr;
    ModifiedBoostCosts variation_ = StandardBoostCosts;
    bool askedFriends_ = false;
    zen::Ref<zen::Node> title_;
    zen::Ref<zen::Node> lives_;
    zen::Ref<zen::Node> price_;
    zen::Ref<zen::Node> timer_;
    zen::MenuItem* recharge_ = nullptr;
    zen::MenuItem* askFriends_ = nullptr;
};
