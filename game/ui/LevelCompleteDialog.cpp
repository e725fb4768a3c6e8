/*
 * Builds the parts of the won-level dialog once in the constructor, then fills and places them in
 * layoutDialog for a given level and the current points. Rewards have to be set before
 * layoutDialog, which hands them to their section and measures it. The constructor leaves the
 * restart button's top edge in buttonsTop_; the layout works down from the header and up from that
 * edge, and the inner panel gets the room between. A tagged delayed action tells the delegate that
 * the stars are done; the restart, next and close taps stop it, dismiss the dialog and then call
 * the delegate.
 */
#include "game/ui/LevelCompleteDialog.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "game/base/Helpers.h"
#include "game/meta/HighScores.h"
#include "game/model/Level.h"
#include "game/model/PointsTracker.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr float kHeaderScale = 0.7f;
constexpr float kStarsScale = 0.5f;
constexpr float kLevelSizePerWidth = 0.045f;
constexpr float kScoreSizePerWidth = 0.09f;
constexpr float kSpacingPerHeight = 0.025f;
// This and the next are in heights of the header and of the stars, not of the panel.
constexpr float kHeaderDrop = 0.55f;
constexpr float kStarsDrop = 1.1f;
constexpr float kInnerLabelOffset = 0.32f; // of the inner panel's height
constexpr float kBadgeXPerWidth = 0.27f;
// In button heights, from the panel's bottom to the button's centre.
constexpr float kButtonRise = 0.68f;
constexpr float kButtonSpread = 0.2f; // of the dialog's width, each side of the centre
// White on the teal disc: the dark blue could not be read on it.
constexpr zen::Color3B kBadgeTextColor{255, 255, 255};
constexpr float kBadgeTextSize = 0.3f; // of the badge's height
constexpr float kBadgeTextRoom = 0.5f; // of the badge's size
constexpr float kBadgeDiscY = 0.56f;   // of the badge's height
} // namespace

zen::Ref<LevelCompleteDialog> LevelCompleteDialog::create(ILevelCompleteDialog* delegate, IFacebookLogin* login)
{
    return zen::makeRef<LevelCompleteDialog>(delegate, login);
}

// The bases are built before delegate_, so the friend callback captures the parameter instead. The
// delegate is a plain pointer that may be null and otherwise must outlive the dialog.
LevelCompleteDialog::LevelCompleteDialog(ILevelCompleteDialog* delegate, IFacebookLogin* login) :
    BubbleDialog(Medium, "LevelCompleteDialog"), HighScoresPanelHolder(*this, login,
                                                                       [delegate](const std::string& id) {
                                                                           if (delegate) {
                                                                               delegate->showContactDialog(id);
                                                                           }
                                                                       }),
    delegate_(delegate)
{
    showsEconomyHUD = true;
    const zen::Size size = getContentSize();
    header_ = DialogArt::fontLabel("EXCELLENT!", DialogArt::kTealFont, kHeaderScale);
    addChild(header_, 1);
    stars_ = StarsSection::create();
    stars_->setScale(kStarsScale);
    addChild(stars_, 1);
    inner_ = DialogArt::fileSprite("panelInnerTall.pvr.ccz");
    addChild(inner_, 1);
    level_ = DialogArt::textLabel("Level", kLevelSizePerWidth * size.width);
    addChild(level_, 2);
    score_ = DialogArt::textLabel("0", kScoreSizePerWidth * size.width);
    addChild(score_, 2);
    goal_ = DialogArt::textLabel("3 stars: ", kLevelSizePerWidth * size.width);
    addChild(goal_, 2);
    badge_ = DialogArt::frameSprite("iconScoreBadge.png");
    zen::Ref<zen::SystemLabel> badgeText = zen::SystemLabel::create("New\nHigh\nScore", DialogArt::kFontName,
                                                                    kBadgeTextSize * badge_->getContentSize().height);
    badgeText->setColor(kBadgeTextColor);
    // Three lines at that size are taller than the badge: they are set smaller to stay on its disc.
    const zen::Size text = badgeText->getContentSize();
    const zen::Size disc = badge_->getContentSize() * kBadgeTextRoom;
    // An empty measure would divide by zero. On a badge of 100 by 100 the room is 50 by 50, so
    // text of 80 by 100 gets min(1, 0.625, 0.5) = 0.5; the 1 keeps small text from being enlarged.
    if (text.width > 0 && text.height > 0) {
        badgeText->setScale(std::min({1.0f, disc.width / text.width, disc.height / text.height}));
    }
    // The ribbons hang below the disc: its centre sits above the picture's.
    badgeText->setPosition(badge_->getContentSize().width / 2, kBadgeDiscY * badge_->getContentSize().height);
    badge_->addChild(badgeText);
    badge_->setVisible(false);
    addChild(badge_, 3);
    rewardsSection_ = RewardsSection::create();
    addChild(rewardsSection_, 1);

    if (zen::MenuItem* restart =
            addButton("restart", "buttonSquare_up.png", "buttonSquare_down.png", {}, [this] { tapRestart(); })) {
        const zen::Size button = restart->getContentSize();
        // The button's top edge, 1.18 button heights above the panel's bottom: for a panel of 800
        // and a button of 100, -400 + 118 = -282. It stays 0 if addButton returns null.
        buttonsTop_ = -size.height / 2 + (kButtonRise + 0.5f) * button.height;
        restart->setPosition(-kButtonSpread * size.width - button.width / 2,
                             -size.height / 2 + kButtonRise * button.height);
        zen::Ref<zen::Sprite> icon = DialogArt::frameSprite("iconRestartBlue.png");
        icon->setPosition(button.width / 2, button.height / 2);
        restart->addChild(icon, 1);
    }
    if (zen::MenuItem* next =
            addButton("next", "buttonBigOrange_up.png", "buttonBig_down.png", {}, [this] { tapNext(); })) {
        const zen::Size button = next->getContentSize();
        next->setPosition(kButtonSpread * size.width - button.width * 0.2f,
                          -size.height / 2 + kButtonRise * button.height);
        zen::Ref<zen::BitmapLabel> label = DialogArt::fontLabel("NEXT", DialogArt::kOrangeFont);
        zen::Ref<zen::Sprite> icon = DialogArt::frameSprite("iconNext.png");
        const float labelWidth = label->getBoundingBox().size.width;
        const float iconWidth = icon->getBoundingBox().size.width;
        // Centres label and icon as one group: in a button of 240, a label of 100 and an icon of
        // 40 start at 50, with their centres at 100 and 170.
        const float left = (button.width - labelWidth - iconWidth) / 2;
        label->setPosition(left + labelWidth / 2, button.height / 2);
        icon->setPosition(left + labelWidth + iconWidth / 2, button.height / 2);
        next->addChild(label, 1);
        next->addChild(icon, 1);
    }
}

void LevelCompleteDialog::layoutDialog(int level)
{
    levelNumber_ = level;
    const int points = PointsTracker::currentCount();
    level_->setString("Level " + std::to_string(level));
    score_->setString(Helpers::stringWithCommasFor(points));
    goal_->setString("3 stars: " + Helpers::stringWithCommasFor(HighScores::pointsForThreeStars(level)));
    stars_->updateDisplayAnimated(HighScores::getStarCount(level, points));

    // Laying out again during the wait restarts it, rather than leaving two reports pending.
    stopActionByTag(kStarsDoneTag);
    zen::Ref<zen::Action> done = zen::Sequence::create({
        zen::DelayTime::create(kStarsDoneSeconds),
        zen::CallFunc::create([this] {
            if (delegate_) {
                delegate_->starBurstAnimationCompleted();
            }
        }),
    });
    done->setTag(kStarsDoneTag);
    runAction(done);

    rewardsSection_->setRewards(rewards_);
    rewardsSection_->updateDisplay();
    layoutHighScoresPanel(delegate_ && delegate_->userIsLoggedIntoFacebook(), level);

    const zen::Size size = getContentSize();
    const float p = kSpacingPerHeight * size.height;
    const float headerHeight = header_->getBoundingBox().size.height;
    const float headerY =
        std::min(size.height / 2 - kHeaderDrop * headerHeight - p, kHeaderTopRoom * size.height - headerHeight / 2);
    header_->setPosition(0, headerY);
    const zen::Size stars = stars_->getBoundingBox().size;
    const float starsCentre = headerY - kStarsDrop * stars.height + p;
    // Placed by its lower left corner, hence the half width and half height taken off.
    stars_->setPosition(-stars.width / 2, starsCentre - stars.height / 2);
    // The rewards sit on the buttons; the inner panel fills what is left under the stars.
    const float rewardsHeight = rewardsSection_->getContentSize().height;
    const float rewardsY = buttonsTop_ + p + rewardsHeight / 2;
    rewardsSection_->setPosition(0, rewardsY);
    const float innerTop = starsCentre - stars.height / 2 - p;
    const float innerBottom = rewardsY + rewardsHeight / 2 + p;
    // Shrinks the panel picture to the room but never enlarges it: a room of 336 scales a picture
    // of 420 to 0.8, while one of 300 keeps its size and is centred in the room.
    const float innerScale = std::min(1.0f, (innerTop - innerBottom) / inner_->getContentSize().height);
    inner_->setScale(innerScale);
    const float innerHeight = innerScale * inner_->getContentSize().height;
    const float innerY = (innerTop + innerBottom) / 2;
    inner_->setPosition(0, innerY);
    level_->setPosition(0, innerY + kInnerLabelOffset * innerHeight);
    score_->setPosition(0, innerY);
    goal_->setPosition(0, innerY - kInnerLabelOffset * innerHeight);
    // The badge marks a score that is the level's best.
    badge_->setPosition(kBadgeXPerWidth * size.width, innerY);
    // Equalling the stored best counts, so the badge also shows if this score has already been
    // stored; a score of 0 never earns it.
    badge_->setVisible(points > 0 && points >= Level::highScoreForLevel(level));
}

void LevelCompleteDialog::show()
{
    // The login state may have changed since layoutDialog, so the panel is laid out afresh for the
    // level stored there.
    layoutHighScoresPanel(delegate_ && delegate_->userIsLoggedIntoFacebook(), levelNumber_);
    BubbleDialog::show();
}

void LevelCompleteDialog::appendScriptTargets(std::vector<ScriptTarget>& targets) const
{
    BubbleDialog::appendScriptTargets(targets);
    appendPanelTargets(targets);
}

void LevelCompleteDialog::tapRestart()
{
    // Once the player leaves, the report about the stars must not follow; the next and close taps
    // do the same.
    stopActionByTag(kStarsDoneTag);
    dismissDialog();
    if (delegate_) {
        delegate_->tapLevelCompleteDialogRestartButton();
    }
}

void LevelCompleteDialog::tapNext()
{
    stopActionByTag(kStarsDoneTag);
    dismissDialog();
    if (delegate_) {
        delegate_->tapLevelCompleteDialogNextButton();
    }
}

void LevelCompleteDialog::tapCloseButton()
{
    stopActionByTag(kStarsDoneTag);
    dismissDialog();
    if (delegate_) {
        delegate_->tapLevelCompleteDialogCloseButton();
    }
}
