/*
 * Builds the sheet shown before a level and lays it out again for each level number it is given.
 * The constructor creates the widgets once, and layoutDialog fills in texts, scores and positions
 * from the top down, each row measured from the one above, with the boost picker taking what room
 * is left. Taps in the picker come back through tapBoostToggle, which passes the delegate's answer
 * on. tutorialBoost_ links the two: layoutDialog sets it and may hide the play button, and
 * tapBoostToggle shows the button again. Calls to the delegate are skipped when it is null.
 */
#include "game/ui/ChooseBoostsDialog.h"

#include <algorithm>

#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/model/BubbleEntry.h"
#include "game/model/Level.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BoostTutorial.h"
#include "game/play/EffectSounds.h"
#include "game/play/TutorialArrows.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr EffectSound kLetsPartySound{18, "SoundEffects/Vox-LetsParty.mp3"};
constexpr float kTitleSizePerWidth = 0.065f;
constexpr float kScoreSizePerWidth = 0.05f;
constexpr float kStarsScale = 0.5f;
// Drops are counted in heights of the thing being placed: the title's centre lies 0.9 title
// heights under the panel's top, the stars' centre 1.35 star heights under the title's centre, and
// the score row 0.75 row heights under the stars' bottom.
constexpr float kTitleDrop = 0.9f;
constexpr float kStarsDrop = 1.35f;
constexpr float kScoresDrop = 0.75f;
constexpr float kPairGapPerWidth = 0.22f;
constexpr float kSectionGap = 0.7f; // score-row heights between the goal line and the picker
constexpr float kGoalDrop = 1.15f;  // score-row heights from the scores down to the goal line
constexpr float kGoalWidthShare = 0.85f;
constexpr float kButtonRise = 0.68f;
constexpr float kPlayLabelScale = 0.62f;
constexpr float kLifeIconScale = 0.33f;
constexpr float kPlayRowWidth = 1.03f;
constexpr float kPlayRowHeight = 0.475f;
constexpr float kLifeIconOffset = 0.54f;
constexpr float kTutorialY = 0.42f; // of the dialog's height
constexpr int kPlayBreathTag = 520301;
} // namespace

zen::Ref<ChooseBoostsDialog> ChooseBoostsDialog::create(IChooseBoostsDialog* delegate, IFacebookLogin* login)
{
    return zen::makeRef<ChooseBoostsDialog>(delegate, login);
}

zen::Ref<TwoLineChooseBoostsDialog> TwoLineChooseBoostsDialog::create(IChooseBoostsDialog* delegate,
                                                                      IFacebookLogin* login)
{
    return zen::makeRef<TwoLineChooseBoostsDialog>(delegate, login);
}

// Shared by both dialogs, which differ only in the section and the name they pass in. Font sizes
// follow the panel's width, which the BubbleDialog base has already set up by the time the body
// runs. Apart from the play button, positions are left to layoutDialog.
ChooseBoostsDialog::ChooseBoostsDialog(IChooseBoostsDialog* delegate, IFacebookLogin* login,
                                       zen::Ref<BoostSection> section, std::string name) :
    BubbleDialog(Medium, std::move(name)),
    HighScoresPanelHolder(*this, login,
                          [delegate](const std::string& id) {
                              // This captures the constructor's parameter, not the member: the
                              // bases are built before delegate_ is set.
                              if (delegate) {
                                  delegate->showContactDialog(id);
                              }
                          }),
    delegate_(delegate), section_(std::move(section))
{
    showsEconomyHUD = true;
    const float w = getContentSize().width;
    title_ = DialogArt::textLabel("LEVEL", kTitleSizePerWidth * w);
    addChild(title_, 1);
    stars_ = StarsSection::create();
    stars_->setScale(kStarsScale);
    addChild(stars_, 1);
    goalTitle_ = DialogArt::textLabel("3 stars:", kScoreSizePerWidth * w);
    levelGoal_ = DialogArt::textLabel("", kScoreSizePerWidth * w);
    addChild(levelGoal_, 1);
    goal_ = DialogArt::textLabel("", kScoreSizePerWidth * w);
    bestTitle_ = DialogArt::textLabel("best:", kScoreSizePerWidth * w);
    best_ = DialogArt::textLabel("", kScoreSizePerWidth * w);
    for (zen::SystemLabel* label : {goalTitle_.get(), goal_.get(), bestTitle_.get(), best_.get()}) {
        addChild(zen::Ref<zen::Node>(label), 1);
    }
    section_->setDelegate(this);
    addChild(section_, 1);
    // One button is registered for each boost the section offers, so a section with more boosts
    // needs no change here. The lambda holds a plain pointer and relies on the section keeping its
    // toggles.
    for (BubbleGrid::BubbleType type : section_->offeredBoosts()) {
        zen::MenuItemToggle* toggle = section_->toggleFor(type);
        registerButton(
            BoostSection::idOf(type), toggle, [this, toggle] { section_->tapBoost(toggle); }, ButtonUse::Repeat);
    }
    registerButton("boostInfo", section_->getInfoButton(), [this] { section_->tapInfoButton(); });

    play_ = addButton("play", "buttonBigOrange_up.png", "buttonBig_down.png", {}, [this] { tapPlay(); });
    playLabel_ = DialogArt::fontLabel("LET'S PARTY!", DialogArt::kOrangeFont, kPlayLabelScale);
    lifeIcon_ = DialogArt::frameSprite("iconLife.png");
    lifeIcon_->setScale(kLifeIconScale);
    lifeCost_ = DialogArt::fontLabel("1", DialogArt::kOrangeFont, kPlayLabelScale);
    // The button can be null, so each later use of play_ is guarded too. The labels exist either
    // way but are only shown as its children.
    if (play_) {
        play_->addChild(playLabel_, 1);
        play_->addChild(lifeIcon_, 1);
        play_->addChild(lifeCost_, 1);
        // With a button 100 high, its centre is 68 above the panel's bottom edge, which leaves 18
        // clear beneath it.
        play_->setPosition(0, -getContentSize().height / 2 + kButtonRise * play_->getContentSize().height);
        zen::Ref<zen::Action> breath = AnimationHelper::animation(AnimationHelper::Breathe, BubbleGrid::AnyOccupied);
        breath->setTag(kPlayBreathTag);
        play_->runAction(breath);
    }
}

// Gives the general sentence for a count of 0 or less, "1 big pinata" for 1 and the plural from 2
// up.
std::string ChooseBoostsDialog::levelGoalText(int goalPinatas)
{
    if (goalPinatas <= 0) {
        return "Goal: free the candies";
    }
    return "Goal: free the candies of " + Helpers::itos(goalPinatas) +
           (goalPinatas == 1 ? " big pinata" : " big pinatas");
}

// Loads the level's data afresh on each call and counts the entries marked large. An entry that
// cannot be read counts as none, and its problem text is dropped.
int ChooseBoostsDialog::goalPinatasOf(int level)
{
    Level::LevelData data;
    data.levelNumber = level;
    data.loadLevel(level);
    int count = 0;
    for (const zen::Value& entry : data.bubbles) {
        std::string problem;
        const std::optional<BubbleEntry> read = BubbleEntry::read(entry, problem);
        count += read && read->isLarge ? 1 : 0;
    }
    return count;
}

// Safe to repeat for another level: old tutorial nodes are removed, and texts, visibility and
// scales are set again. The order matters, because each position uses label sizes that depend on
// the text set before it.
void ChooseBoostsDialog::layoutDialog(int level)
{
    levelNumber_ = level;
    removeChildByTag(kTutorialTag);
    removeChildByTag(kArrowsTag);

    const auto forced = static_cast<BubbleGrid::BubbleType>(Economy::forcedType(level));
    // The tutorial needs a forced boost, a first play and at least one of that boost in stock;
    // otherwise AnyOccupied stands for no tutorial. Without the stock test the play button would
    // be hidden from a player who has no such boost to switch on.
    tutorialBoost_ =
        forced != BubbleGrid::AnyOccupied && Level::firstTimePlayingLevel(level) && BoostInventory::getCount(forced) > 0
            ? forced
            : BubbleGrid::AnyOccupied;
    if (play_) {
        play_->setVisible(tutorialBoost_ == BubbleGrid::AnyOccupied);
    }

    title_->setString("LEVEL " + std::to_string(level));
    // A best score of 0 counts as no score yet, which hides the pair and gives it no width in the
    // row below.
    const int best = Level::highScoreForLevel(level);
    goal_->setString(Helpers::stringWithCommasFor(HighScores::pointsForThreeStars(level)));
    best_->setString(Helpers::stringWithCommasFor(best));
    bestTitle_->setVisible(best > 0);
    best_->setVisible(best > 0);
    layoutHighScoresPanel(delegate_ && delegate_->userIsLoggedIntoFacebook(), level);
    section_->refreshDisplay(level, true);

    const zen::Size size = getContentSize();
    const float titleY = size.height / 2 - kTitleDrop * title_->getContentSize().height;
    title_->setPosition(0, titleY);
    const zen::Size stars = stars_->getBoundingBox().size;
    // The stars are placed by their bottom left corner, hence the extra half height and the shift
    // by half the width. With a title at 164 and stars 40 high, the bottom is 164 - 54 - 20 = 90.
    const float starsBottom = titleY - kStarsDrop * stars.height - stars.height / 2;
    stars_->setPosition(-stars.width / 2, starsBottom);
    stars_->updateDisplayStatic(HighScores::getStarCount(level, best));

    // goal: 1,234   best: 567, the pairs 0.22 w apart, centred as one row.
    const float rowHeight = std::max({goalTitle_->getContentSize().height, goal_->getContentSize().height,
                                      bestTitle_->getContentSize().height, best_->getContentSize().height});
    const float rowY = starsBottom - kScoresDrop * rowHeight;
    const float gap = best > 0 ? kPairGapPerWidth * size.width : 0;
    const float space = 0.25f * rowHeight;
    const float goalWidth = goalTitle_->getContentSize().width + space + goal_->getContentSize().width;
    const float bestWidth = best > 0 ? bestTitle_->getContentSize().width + space + best_->getContentSize().width : 0;
    // This is the row's left edge. With a goal pair of 100, a gap of 66 and a best pair of 84 the
    // row is 250 wide and starts at -125.
    float x = -(goalWidth + gap + bestWidth) / 2;
    for (zen::SystemLabel* label : {goalTitle_.get(), goal_.get(), bestTitle_.get(), best_.get()}) {
        const float width = label->getContentSize().width;
        label->setPosition(x + width / 2, rowY);
        // The wide gap follows the goal's number, and the small space parts a title from its
        // number. Without a best score the two hidden labels are still placed, but the centring
        // ignores them.
        x += width + (label == goal_.get() ? gap : space);
    }

    levelGoal_->setString(levelGoalText(goalPinatasOf(level)));
    // Back to full size before fitting, so that the shrink for an earlier level's text does not
    // carry over.
    levelGoal_->setScale(1);
    DialogArt::fitWidth(*levelGoal_, kGoalWidthShare * size.width);
    const float goalY = rowY - kGoalDrop * rowHeight;
    levelGoal_->setPosition(0, goalY);

    // The picker fills the room between the goal and the play button, shrunk when its panel is taller.
    const zen::Size section = section_->getContentSize();
    const float roomTop = goalY - kSectionGap * rowHeight;
    const float roomBottom = play_ ? play_->getPositionY() + play_->getContentSize().height / 2 : -size.height / 2;
    // With room from -130 to 20 and a section 200 high, the scale is 150 / 200 = 0.75. The section
    // is placed by its bottom left corner, so it then starts at -55 - 75 = -130.
    const float scale = std::min(1.0f, (roomTop - roomBottom) / section.height);
    section_->setScale(scale);
    section_->setPosition(-scale * section.width / 2, (roomTop + roomBottom) / 2 - scale * section.height / 2);
    layOutPlayButton();

    if (tutorialBoost_ != BubbleGrid::AnyOccupied) {
        zen::Ref<BoostTutorial> tutorial = BoostTutorial::create();
        tutorial->setLabel(level);
        tutorial->setPosition(0, kTutorialY * size.height);
        addChild(tutorial, kButtonMenuZ + 1, kTutorialTag);
        tutorial->show();
        zen::Ref<TutorialArrows> arrows = TutorialArrows::create();
        // On the toggle itself, wherever the picker's scale put it.
        arrows->setPosition(section_->getPosition() + section_->getPositionFor(tutorialBoost_) * scale);
        arrows->setScale(scale);
        addChild(arrows, kButtonMenuZ + 1, kArrowsTag);
    }
}

// Centres the label, the life icon and the cost as one row in the button's own space, where x runs
// from 0 to its width. Widths come from bounding boxes, so they include each part's scale.
void ChooseBoostsDialog::layOutPlayButton()
{
    if (!play_) {
        return;
    }
    const zen::Size button = play_->getContentSize();
    const float labelWidth = playLabel_->getBoundingBox().size.width;
    const float iconWidth = lifeIcon_->getBoundingBox().size.width;
    const float costWidth = lifeCost_->getBoundingBox().size.width;
    const float rowWidth = kPlayRowWidth * labelWidth + iconWidth + costWidth;
    const float y = kPlayRowHeight * button.height;
    const float labelX = button.width / 2 - rowWidth / 2 + labelWidth / 2;
    // Centres 0.5 of the summed widths apart would make label and icon touch; 0.54 leaves 4%
    // between them. For a label of 150 and an icon of 30 that is 7.2.
    const float iconX = labelX + kLifeIconOffset * (labelWidth + iconWidth);
    playLabel_->setPosition(labelX, y);
    lifeIcon_->setPosition(iconX, y);
    lifeCost_->setPosition(iconX + iconWidth / 2 + costWidth / 2, y);
}

// The delegate decides whether the boost may be switched on, and with no delegate the answer is
// no. For the tutorial's boost the play button and the arrows then follow the toggle's state, so
// switching it off again hides the button and brings the arrows back.
bool ChooseBoostsDialog::tapBoostToggle(BubbleGrid::BubbleType type)
{
    const bool allowed = delegate_ ? delegate_->tapBoostToggle(type) : false;
    if (type == tutorialBoost_ && tutorialBoost_ != BubbleGrid::AnyOccupied) {
        zen::MenuItemToggle* toggle = section_->toggleFor(type);
        const bool on = allowed && toggle && BoostSection::isOn(toggle);
        if (play_) {
            play_->setVisible(on);
        }
        if (zen::Node* arrows = getChildByTag(kArrowsTag)) {
            arrows->setVisible(!on);
        }
    }
    return allowed;
}

// The chosen boosts are handed over before the dialog is dismissed.
void ChooseBoostsDialog::tapPlay()
{
    EffectSounds::play(kLetsPartySound);
    AndroidFlurryEventJNI(kPlayEvent, ("level number," + std::to_string(levelNumber_)).c_str());
    if (delegate_) {
        delegate_->userSelectedBoosts(section_->getSelectedBoosts());
    }
    dismissDialog();
}

void ChooseBoostsDialog::tapCloseButton()
{
    dismissDialog();
    if (delegate_) {
        delegate_->showLevelSelectNode();
    }
}

void ChooseBoostsDialog::tapBoostInfoButton()
{
    if (delegate_) {
        delegate_->showBoostInfoDialog();
    }
}

void ChooseBoostsDialog::show()
{
    // The login state may have changed since layoutDialog, so it is asked again. This uses the
    // stored level number, so layoutDialog has to come first.
    layoutHighScoresPanel(delegate_ && delegate_->userIsLoggedIntoFacebook(), levelNumber_);
    BubbleDialog::show();
}

void ChooseBoostsDialog::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    BubbleDialog::appendScriptTargets(targets);
    appendPanelTargets(targets);
}
