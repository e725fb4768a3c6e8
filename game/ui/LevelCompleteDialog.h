// The end of a won level: "EXCELLENT!", the stars popping in, the score against the three-star goal, the
// rewards, and restart and next. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/meta/Economy.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/HighScoresPanelHolder.h"
#include "game/ui/IFacebookLogin.h"
#include "game/ui/RewardsSection.h"
#include "game/ui/StarsSection.h"

// What the dialog asks of its owner and tells it; the three tap calls come after the dialog has
// dismissed itself.
class ILevelCompleteDialog {
public:
    virtual ~ILevelCompleteDialog() = default;
    // A friend's send-a-life button in the score panel.
    virtual void showContactDialog(const std::string& userId) = 0;
    // Comes a fixed kStarsDoneSeconds after layoutDialog, not from the animation itself; a tap on
    // restart, next or close before then cancels it.
    virtual void starBurstAnimationCompleted() = 0;
    virtual void tapLevelCompleteDialogCloseButton() = 0;
    virtual void tapLevelCompleteDialogRestartButton() = 0;
    virtual void tapLevelCompleteDialogNextButton() = 0;
    // Asked at each layoutDialog and each show to lay out the score panel.
    virtual bool userIsLoggedIntoFacebook() = 0;
};

class LevelCompleteDialog : public BubbleDialog, public HighScoresPanelHolder {
public:
    // The highest the header's top may stand, as a share of the panel's height above its centre: below the frame.
    static constexpr float kHeaderTopRoom = 0.455f;
    static constexpr float kStarsDoneSeconds = 3;
    // Marks the timer so that a new layout or a tap can stop it.
    static constexpr int kStarsDoneTag = 520401;

    static zen::Ref<LevelCompleteDialog> create(ILevelCompleteDialog* delegate, IFacebookLogin* login = nullptr);
    LevelCompleteDialog(ILevelCompleteDialog* delegate, IFacebookLogin* login);

    // Only stored here: call it before layoutDialog, which passes the rewards to their section.
    void setRewards(const Economy::Rewards& rewards) { rewards_ = rewards; }
    void layoutDialog(int level) override;
    // Lays the score panel out again, then pops in.
    void show() override;
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;
    void tapRestart();
    void tapNext();
    void tapCloseButton() override;

    const std::string& getScoreText() const { return score_->getString(); }
    StarsSection* getStarsSection() const { return stars_.get(); }
    RewardsSection* getRewardsSection() const { return rewardsSection_.get(); }
    bool highScoreBadgeShown() const { return badge_->isVisible(); }
    zen::BitmapLabel* getHeader() const { return header_.get(); }

private:
    // Not owned and may be null; otherwise it must stay valid while the dialog can still call it.
    ILevelCompleteDialog* delegate_;
    Economy::Rewards rewards_;
    // Kept by layoutDialog for show.
    int levelNumber_ = 0;
    // Upper edge of the restart button, measured from the dialog's centre; set in the constructor.
    float buttonsTop_ = 0;
    zen::Ref<zen::BitmapLabel> header_;
    zen::Ref<StarsSection> stars_;
    zen::Ref<zen::Sprite> inner_;
    zen::Ref<zen::SystemLabel> level_;
    zen::Ref<zen::Sprite> badge_;
    zen::Ref<zen::SystemLabel> score_;
    zen::Ref<zen::SystemLabel> goal_;
    zen::Ref<RewardsSection> rewardsSection_;
};
