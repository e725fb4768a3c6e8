// Before a level: its number, stars, goal and best score, the boost picker and "LET'S PARTY!". On the first
// play of a level that hands out a boost the player owns, the play button waits until that boost is on.
// TwoLineChooseBoostsDialog offers the shot boosts too. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/SystemLabel.h"
#include "game/model/BubbleGrid.h"
#include "game/ui/BoostSection.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/HighScoresPanelHolder.h"
#include "game/ui/IFacebookLogin.h"
#include "game/ui/StarsSection.h"

class IChooseBoostsDialog {
public:
    virtual ~IChooseBoostsDialog() = default;
    virtual void showBoostInfoDialog() = 0;
    // A friend's send-a-life button in the score panel.
    virtual void showContactDialog(const std::string& userId) = 0;
    virtual void showLevelSelectNode() = 0;
    // Whether the boost may be switched on (false: none owned, the scene offers a purchase).
    virtual bool tapBoostToggle(BubbleGrid::BubbleType type) = 0;
    virtual bool userIsLoggedIntoFacebook() = 0;
    virtual void userSelectedBoosts(std::vector<BubbleGrid::BubbleType> types) = 0;
};

class ChooseBoostsDialog : public BubbleDialog, public IBoostSection, public HighScoresPanelHolder {
public:
    static constexpr int kTutorialTag = 123321;
    static constexpr int kArrowsTag = 456654;
    static constexpr const char* kPlayEvent = "tap lets pop on boost select";

    static zen::Ref<ChooseBoostsDialog> create(IChooseBoostsDialog* delegate, IFacebookLogin* login = nullptr);
    ChooseBoostsDialog(IChooseBoostsDialog* delegate, IFacebookLogin* login) :
        ChooseBoostsDialog(delegate, login, BoostSection::create(), "ChooseBoostsDialog")
    {}

    void layoutDialog(int level) override;
    // Lays the score panel out again, then pops in.
    void show() override;
    void tapPlay();
    void tapCloseButton() override;
    bool tapBoostToggle(BubbleGrid::BubbleType type) override;
    void tapBoostInfoButton() override;
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

    BoostSection* getBoostSection() const { return section_.get(); }
    zen::MenuItem* getPlayButton() const { return play_.get(); }
    BubbleGrid::BubbleType getTutorialBoost() const { return tutorialBoost_; }
    const std::string& getTitleText() const { return title_->getString(); }
    bool bestShown() const { return best_->isVisible(); }
    // "Goal: free the candies of 2 big pinatas".
    static std::string levelGoalText(int goalPinatas);
    // The big pinatas in the level's layout.
    static int goalPinatasOf(int level);
    zen::SystemLabel* getLevelGoalLabel() const { return levelGoal_.get(); }
    zen::SystemLabel* getThreeStarsTitle() const { return goalTitle_.get(); }

protected:
    ChooseBoostsDialog(IChooseBoostsDialog* delegate, IFacebookLogin* login, zen::Ref<BoostSection> section,
                       std::string name);

private:
    void layOutPlayButton();

    IChooseBoostsDialog* delegate_;
    int levelNumber_ = 0;
    BubbleGrid::BubbleType tutorialBoost_ = BubbleGrid::AnyOccupied;
    zen::Ref<BoostSection> section_;
    zen::Ref<zen::SystemLabel> title_;
    zen::Ref<StarsSection> stars_;
    zen::Ref<zen::SystemLabel> goalTitle_;
    // What wins the level, under the scores: the 3-star score is not the goal.
    zen::Ref<zen::SystemLabel> levelGoal_;
    zen::Ref<zen::SystemLabel> goal_;
    zen::Ref<zen::SystemLabel> bestTitle_;
    zen::Ref<zen::SystemLabel> best_;
    zen::Ref<zen::MenuItem> play_;
    zen::Ref<zen::BitmapLabel> playLabel_;
    zen::Ref<zen::Sprite> lifeIcon_;
    zen::Ref<zen::BitmapLabel> lifeCost_;
};

class TwoLineChooseBoostsDialog : public ChooseBoostsDialog {
public:
    static zen::Ref<TwoLineChooseBoostsDialog> create(IChooseBoostsDialog* delegate, IFacebookLogin* login = nullptr);
    TwoLineChooseBoostsDialog(IChooseBoostsDialog* delegate, IFacebookLogin* login) :
        ChooseBoostsDialog(delegate, login, TwoLineBoostSection::create(), "TwoLineChooseBoostsDialog")
    {}
};
