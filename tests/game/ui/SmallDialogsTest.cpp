// The pause sheet and its confirmations, the locked-level notice, the boost sheet, the Facebook dialogs, the
// status badge and the pause and pan buttons.
#include <gtest/gtest.h>

#include "game/meta/BoostInfo.h"
#include "game/ui/BoostInfoDialog.h"
#include "game/ui/DialogStyle.h"
#include "game/ui/FacebookDialogs.h"
#include "game/ui/LevelLockedDialog.h"
#include "game/ui/LoginStatusButton.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace ui_testing;

// The scene's close operation for a confirmation: lay the pause sheet out again and present it (nothing when
// it is still in the stack).
class PauseFlowScene : public SceneStandIn {
public:
    // Borrowed from the test, which must set it before the confirmation can close.
    PauseDialog* pause = nullptr;
    // The base call comes first and records the tap, which the test reads from calls. The pause
    // sheet is still in the stack at this point, so presenting it must not add a second entry or a
    // second opening sound.
    void tapCloseOnQuitLevelDialog() override
    {
        SceneStandIn::tapCloseOnQuitLevelDialog();
        pause->layoutDialog(7);
        pause->presentDialog();
    }
};

class SmallDialogsTest : public UiTest {};

TEST_F(SmallDialogsTest, PauseShowsTheLevelAndLinesItsButtonsUpCentred)
{
    auto pause = park(zen::makeRef<PauseDialog>());
    // Set before the layout, to show that laying the sheet out keeps the count.
    pause->setFishLeft(9);
    pause->layoutDialog(42);
    EXPECT_EQ(pause->getFishLeft(), 9);
    EXPECT_EQ(pause->getLevelLabel()->getString(), "Level 42");
    const float h = pause->getContentSize().height;
    const float labelHeight = pause->getLevelLabel()->getContentSize().height;
    // Positions are measured from the panel's centre, so h / 2 is its upper edge, and the label's
    // own height sets the distance from it.
    EXPECT_FLOAT_EQ(pause->getLevelLabel()->getPositionY(), h / 2 - 1.8f * labelHeight);
    EXPECT_LT(pause->getPausedLabel()->getPositionY(), pause->getLevelLabel()->getPositionY());

    // exit (100 wide), restart and play (44 each), 4 points apart on a 320-point screen, centred at -0.14 h, their
    // names under them at one size, inside the panel.
    std::vector<float> xs;
    // Each centre is looked up by target id once the sheet has appeared, then taken relative to
    // the screen's centre, so that it can be compared with label positions inside the panel.
    // Presenting again in the second and third round changes nothing, as the sheet is already up.
    for (const char* id : {"PauseDialog/exit", "PauseDialog/restart", "PauseDialog/play"}) {
        pause->presentDialog();
        seconds(kAppeared);
        zen::Vec2 at;
        ASSERT_TRUE(targetCentre(*pause, id, at)) << id;
        xs.push_back(at.x - centre().x);
        EXPECT_FLOAT_EQ(at.y - centre().y, PauseDialog::kRowHeight * h);
    }
    const auto& names = pause->getButtonLabels();
    ASSERT_EQ(names.size(), 3u);
    const char* texts[] = {"Quit", "Restart", "Resume"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i]->getString(), texts[i]);
        EXPECT_EQ(names[i]->getScale(), names[0]->getScale());
        // A name has to stay above the panel's lower edge, sit centred under its button within a
        // hundredth of a point, and end before the next one begins.
        const zen::Rect box = names[i]->getBoundingBox();
        EXPECT_GT(box.minY(), -h / 2) << texts[i];
        EXPECT_NEAR(box.midX(), xs[i], 0.01f) << texts[i];
        if (i > 0) {
            EXPECT_LT(names[i - 1]->getBoundingBox().maxX(), box.minX()) << texts[i] << " touches its neighbour";
        }
    }
    // The row is 196 wide and runs from -98 to 98. The centres follow as -98 + 50 = -48, -98 + 104
    // + 22 = 28 and 98 - 22 = 76.
    const float row = 100 + 4 + 44 + 4 + 44;
    EXPECT_FLOAT_EQ(xs[0], -row / 2 + 50);
    EXPECT_FLOAT_EQ(xs[1], -row / 2 + 100 + 4 + 22);
    EXPECT_FLOAT_EQ(xs[2], row / 2 - 22);
}

TEST_F(SmallDialogsTest, ClosingTheQuitConfirmationBringsThePauseSheetBack)
{
    PauseFlowScene flow;
    auto pause = park(zen::makeRef<PauseDialog>());
    auto quit = park(zen::makeRef<QuitLevelDialog>());
    flow.pause = pause.get();
    // Both dialogs report to the same scene, because closing the confirmation has to lead back to
    // the pause sheet.
    pause->setDelegate(&flow);
    quit->setDelegate(&flow);
    pause->layoutDialog(7);
    pause->presentDialog();
    seconds(kAppeared);
    quit->presentDialog(); // the scene's answer to tapQuitOnPause after the first shot
    seconds(kAppeared);
    // A covered dialog is hidden but keeps its place in the stack, whose names are listed from the
    // bottom up.
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), (std::vector<std::string>{"PauseDialog", "QuitLevelDialog"}));

    // Cleared so that only the way back is heard: one closing sound for the confirmation, then one
    // opening sound for the sheet under it, although the scene asks for that sheet as well.
    sounds.clear();
    ASSERT_TRUE(quit->tapBack());
    seconds(kAppeared);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"tapCloseOnQuitLevelDialog"});
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{"PauseDialog"});
    EXPECT_TRUE(pause->isVisible());
    EXPECT_FLOAT_EQ(pause->getScale(), 1);
    EXPECT_EQ(sounds, (std::vector<int>{kCloseSound, kOpenSound}));

    // Quitting for real: the confirmation goes first, then the scene is told.
    quit->presentDialog();
    seconds(kAppeared);
    flow.calls.clear();
    zen::Vec2 at;
    ASSERT_TRUE(targetCentre(*quit, "QuitLevelDialog/quit", at));
    tap(at);
    EXPECT_EQ(flow.calls, std::vector<std::string>{"tapQuitOnQuitLevelDialog"});
    EXPECT_FALSE(quit->isPresented());
}

TEST_F(SmallDialogsTest, TheBackKeyReachesOnlyTheTopDialogAndOnlyOnce)
{
    auto pause = park(zen::makeRef<PauseDialog>());
    auto restart = park(zen::makeRef<RestartLevelDialog>());
    restart->setDelegate(&sceneStandIn);
    // A dialog takes the back key only while it is on top of the stack. Parked or covered, it
    // returns false and the stack stays as it was.
    EXPECT_FALSE(pause->tapBack()); // parked
    pause->presentDialog();
    restart->presentDialog();
    seconds(kAppeared);
    EXPECT_FALSE(pause->tapBack()); // covered
    EXPECT_EQ(BubbleDialog::presentedDialogNames().size(), 2u);

    // The first press takes the dialog off the stack at once, so a second press during its way out
    // is refused and the scene hears of the close a single time.
    EXPECT_TRUE(BubbleDialog::topDialog()->tapBack());
    EXPECT_FALSE(restart->tapBack()); // already going
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"tapCloseOnRestartLevelDialog"});
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{"PauseDialog"});
    seconds(kAppeared);
    EXPECT_TRUE(BubbleDialog::topDialog()->tapBack()); // the pause sheet's back is its play button
    EXPECT_FALSE(BubbleDialog::dialogIsUp());
}

TEST_F(SmallDialogsTest, TheLockedNoticeNamesWhyTheLevelIsLocked)
{
    auto locked = park(zen::makeRef<LevelLockedDialog>());
    // A new notice already carries the text for a level that is locked by progress, so passing
    // false later restores the initial wording. Passing true selects the text for levels still to
    // come.
    EXPECT_EQ(locked->getMessageLabel()->getString(), "Complete the levels before\nthis one to unlock it.");
    locked->setLabelString(true);
    EXPECT_EQ(locked->getMessageLabel()->getString(), "More levels are\ncoming soon!");
    locked->setLabelString(false);
    EXPECT_EQ(locked->getMessageLabel()->getString(), "Complete the levels before\nthis one to unlock it.");
}

TEST_F(SmallDialogsTest, TheBoostSheetStacksSixBoostsInOrderWithTheirTexts)
{
    auto sheet = park(zen::makeRef<BoostInfoDialog>());
    // The order from top to bottom is fixed here, while the texts are read from BoostInfo, so the
    // test accepts new wording but not a new order.
    const std::vector<BubbleGrid::BubbleType> order = {BubbleGrid::ExtraAmmo, BubbleGrid::Rainbow,
                                                       BubbleGrid::Conie,     BubbleGrid::KarlBoom,
                                                       BubbleGrid::AimLine,   BubbleGrid::TripleSwap};
    ASSERT_EQ(sheet->getSections().size(), order.size());
    // Far above any section, so the first comparison passes; from then on each section must lie
    // below the one before it.
    float previousY = 1e9f;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const BoostInfoSection* section = sheet->getSections()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(section->getBoostType(), order[i]);
        EXPECT_EQ(DialogStyle::textOf(section->getNameLabel()), BoostInfo::infoForBoost(order[i]).name);
        EXPECT_EQ(DialogStyle::textOf(section->getDescriptionLabel()), BoostInfo::infoForBoost(order[i]).description);
        EXPECT_FLOAT_EQ(section->getPositionX(), 0);
        EXPECT_LT(section->getPositionY(), previousY);
        previousY = section->getPositionY();
    }
    // Only the first section is tied to the sheet's height; the others are checked by their order
    // alone.
    EXPECT_FLOAT_EQ(sheet->getSections()[0]->getPositionY(), 0.32f * sheet->getContentSize().height);
}

TEST_F(SmallDialogsTest, TheStartSheetShowsOneOfConnectSpinnerAndRetry)
{
    auto start = park(zen::makeRef<FacebookStartDialog>());
    struct Case {
        FacebookStartDialog::State state;
        bool connect, spinner, retry;
    };
    const Case cases[] = {
        {FacebookStartDialog::ShowConnect, true, false, false},
        {FacebookStartDialog::ShowProgress, false, true, false},
        {FacebookStartDialog::ShowRetry, false, false, true},
    };
    EXPECT_EQ(start->getState(), FacebookStartDialog::ShowConnect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        start->setState(c.state);
        // The controls are read after both setting the state and laying out the sheet, the
        // sequence this test relies on.
        start->layoutDialog(1);
        EXPECT_EQ(start->getConnectButton()->isVisible(), c.connect);
        EXPECT_EQ(start->getProgressIndicator()->isVisible(), c.spinner);
        EXPECT_EQ(start->getRetryButton()->isVisible(), c.retry);
        // The two buttons can share one place because no state shows both.
        EXPECT_EQ(start->getRetryButton()->getPosition(), start->getConnectButton()->getPosition());
    }
}

TEST_F(SmallDialogsTest, TheConnectedBadgeShrinksAwayAfterThreeSecondsUnlessTheStatusChanges)
{
    auto badge = LoginStatusButton::create();
    badge->setDelegate(&sceneStandIn);
    layer->addChild(badge);
    // Until a status is set, neither part shows.
    EXPECT_FALSE(badge->getBadge()->isVisible());
    EXPECT_FALSE(badge->getRetryButton()->isVisible());

    badge->setStatus(LoginStatusButton::Connected);
    EXPECT_TRUE(badge->getBadge()->isVisible());
    // The badge stands for three seconds and then shrinks quickly: at 3.1 it is still visible but
    // below full scale, and at 3.2 it is gone.
    seconds(3.1f);
    EXPECT_TRUE(badge->getBadge()->isVisible());
    EXPECT_LT(badge->getBadge()->getScale(), 1);
    seconds(0.1f);
    EXPECT_FALSE(badge->getBadge()->isVisible());

    badge->setStatus(LoginStatusButton::Connected);
    seconds(1);
    // The change comes one second into the countdown and hides the badge at once. The three
    // seconds that follow go past the moment when the old countdown would have ended, which shows
    // that it leaves the retry button alone.
    badge->setStatus(LoginStatusButton::Retry);
    EXPECT_FALSE(badge->getBadge()->isVisible());
    EXPECT_TRUE(badge->getRetryButton()->isVisible());
    seconds(3);
    EXPECT_FALSE(badge->getBadge()->isVisible());
    EXPECT_TRUE(badge->getRetryButton()->isVisible());

    zen::Vec2 at;
    ASSERT_TRUE(targetCentre(*badge, "LoginStatusButton/retry", at));
    tap(at);
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"tapFacebookLogin"});

    badge->setStatus(LoginStatusButton::Nothing);
    // Without a status the retry button is no longer a touch target, so the lookup fails.
    EXPECT_FALSE(targetCentre(*badge, "LoginStatusButton/retry", at));
    badge->setStatus(LoginStatusButton::Connected);
    // A value outside the enum, here 7, hides the badge even straight after Connected.
    badge->setStatus(static_cast<LoginStatusButton::LoginStatusButtonStatus>(7));
    EXPECT_FALSE(badge->getBadge()->isVisible());
}

TEST_F(SmallDialogsTest, PauseActsWhenItsTouchEndsAndPanIsHeldForTheWholeTouch)
{
    auto pause = PauseButton::create();
    pause->setDelegate(&sceneStandIn);
    pause->setPosition(290, 450);
    layer->addChild(pause);
    auto pan = PanButton::create();
    pan->setDelegate(&sceneStandIn);
    pan->setPosition(290, 240);
    layer->addChild(pan);
    EXPECT_EQ(targetIds(*pause), std::vector<std::string>{"PauseButton/pause"});
    EXPECT_EQ(targetIds(*pan), std::vector<std::string>{"PanButton/pan"});

    // The press alone reports nothing, so the scene is told once, on release.
    touch(zen::TouchPhase::Began, {290, 450});
    EXPECT_TRUE(sceneStandIn.calls.empty());
    touch(zen::TouchPhase::Ended, {100, 100}); // ended anywhere
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"tapPauseButton"});

    sceneStandIn.calls.clear();
    // Panning starts with the press and lasts until the release, even though the finger has moved
    // 90 points to the side by then. The move in between reports nothing.
    touch(zen::TouchPhase::Began, {290, 240});
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"startPanning"});
    EXPECT_TRUE(pan->isHeld());
    touch(zen::TouchPhase::Moved, {200, 300});
    touch(zen::TouchPhase::Ended, {200, 300});
    EXPECT_EQ(sceneStandIn.calls, (std::vector<std::string>{"startPanning", "donePanning"}));

    sceneStandIn.calls.clear();
    tap({100, 100}); // beside both
    // Hiding the button withdraws its touch target, so a tap on the very place where it stands
    // goes unanswered.
    pause->setVisible(false);
    tap({290, 450});
    EXPECT_TRUE(sceneStandIn.calls.empty());
    EXPECT_TRUE(targetIds(*pause).empty());
}

} // namespace
