// The end of a lost level: its number, the rewards a failed level still pays, "TRY AGAIN", and for a player
// who has never bought anything, from level 25, the starter-pack offer under the panel. Buying from the offer
// keeps this dialog in the stack under the purchase, so the player comes back to it. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/meta/Economy.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/PromoSection.h"
#include "game/ui/RewardsSection.h"

class ILevelFailedDialog {
public:
    virtual ~ILevelFailedDialog() = default;
    virtual void tapBuyButton(CurrencyInfo::CurrencyData item) = 0;
    virtual void tapLevelFailedDialogCloseButton() = 0;
    virtual void tapLevelFailedDialogRestartButton() = 0;
};

class LevelFailedDialog : public BubbleDialog, public IPromoSection {
public:
    static constexpr int kFirstLevelWithOffer = 25;

    static zen::Ref<LevelFailedDialog> create(ILevelFailedDialog* delegate);
    explicit LevelFailedDialog(ILevelFailedDialog* delegate);

    void setRewards(const Economy::Rewards& rewards) { rewards_ = rewards; }
    void layoutDialog(int level) override;
    // Each showing, the first and every return to the top, checks the offer again: a pack bought meanwhile
    // takes it away.
    void show() override;
    void tapRetry();
    void tapBuyOnPromoSection(CurrencyInfo::CurrencyData item) override;
    void tapCloseButton() override;

    bool offerShown() const { return offer_->isVisible(); }
    const std::string& getTitleText() const { return title_->getString(); }
    RewardsSection* getRewardsSection() const { return rewardsSection_.get(); }

private:
    void updateOffer();

    ILevelFailedDialog* delegate_;
    Economy::Rewards rewards_;
    int level_ = 0;
    float buttonTop_ = 0;
    zen::Ref<zen::SystemLabel> title_;
    zen::Ref<zen::BitmapLabel> subtitle_;
    zen::Ref<RewardsSection> rewardsSection_;
    zen::Ref<zen::Sprite> offer_;
    zen::Ref<PromoSection> promo_;
};
