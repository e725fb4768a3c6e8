// The game scene in the real start-up, frames stepped by hand: the first run, lives at the first shot, the
// dialogs a win and a loss queue, what leaving a level cancels, the back key in every state, and going to the
// background and back, also while the splash is loading.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/base/BoxedValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/RemoteData.h"
#include "game/model/Level.h"
#include "game/model/PointsTracker.h"
#include "game/play/StarMeter.h"
#include "game/scene/GameScene.h"
#include "game/scene/HUDOverPinatas.h"
#include "game/scene/LevelSelectNode.h"
#include "game/scene/LoadingScene.h"
#include "game/social/CouponRedeemer.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/SocialEvents.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/BuyCurrencyDialog.h"
#include "game/ui/BuyCurrencySection.h"
#include "game/ui/DialogStyle.h"
#include "game/ui/HighScoresPanel.h"
#include "game/ui/InboxDialog.h"
#include "game/ui/PowerUpUnlockedDialog.h"
#include "tests/app/zambora/GameRun.h"
#include "tests/game/meta/RemoteFileServer.h"

using namespace zen;

namespace {

using Names = std::vector<std::string>;

// The fixture adds short moves to GameRun's start-up and frame stepping: bring a level to a known
// state, press back, read the dialogs. A helper that changes the scene usually steps frames after
// the change, since fades, delays and dialogs advance with frames alone; win() does not, so a test
// can look at the queue before it moves.
class GameSceneFlowTest : public zen::testing::GameRun {
protected:
    // Dereferences the instance without a check, so it may be called after launch() and until the
    // scene is replaced. A test about the scene being gone has to ask GameScene::instance()
    // itself.
    static GameScene& scene() { return *GameScene::instance(); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }
    // Game time, not real time: 1.1 becomes 66 frames at 60 Hz. Rounding rather than truncating
    // keeps a product such as 65.999 from losing a frame, which matters where a test brackets a
    // delay closely.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    // Press and release are queued together and one frame handles both. What the key starts, such
    // as a dialog closing, may take longer, so callers step on before they check the end state.
    void back()
    {
        Director::shared().getInputQueue().pushKey(KeyCode::Back, true);
        Director::shared().getInputQueue().pushKey(KeyCode::Back, false);
        stepFrame();
    }
    static Names presented() { return BubbleDialog::presentedDialogNames(); }
    // True wherever the name stands among the presented dialogs. Tests that need a dialog to be
    // the sole one compare presented() with a whole list instead.
    static bool isPresented(const std::string& name)
    {
        const Names names = presented();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static void setLives(int lives)
    {
        // Takes away the whole count before adding the new one, so the result does not depend on
        // what earlier steps left: from 5 lives, setLives(3) goes 5, 0, 3.
        Economy::decrementEnergyCount(Economy::getEnergyCount());
        Economy::incrementEnergyCount(lives);
    }
    // As the player starts a level: from the map when it is up, else from the level shown.
    void startLevel(int level)
    {
        // The highest open level is part of the maximum, so the request is never for less than is
        // already open: startLevel(3) with level 8 open asks for 8. The 2 makes even startLevel(1)
        // open a level beyond the first.
        Level::unlockUpToLevel(std::max({level, 2, Level::highestUnlockedLevel()}));
        if (scene().getLevelSelectNode()->isUp()) {
            scene().getLevelSelectNode()->levelSelected(level);
        } else {
            scene().playLevel(level);
        }
        seconds(0.5);
    }
    // A level past the first run, its boosts chosen: playing.
    void playing(int level)
    {
        // Gives the scene an empty boost choice directly instead of tapping PLAY, then dismisses
        // whatever is presented. This also clears dialogs left over from an earlier round, so a
        // test can call it again in a loop.
        startLevel(level);
        scene().userSelectedBoosts({});
        BubbleDialog::dismissAllDialogs();
        seconds(0.5);
    }
    // As a player starts a level past the first run: PLAY on the boost choice, the dialog goes with its bar.
    void playingAfterTheBoostChoice(int level)
    {
        // Unlike playing(), this closes the choice through its own button, so the bars and the
        // backdrop leave as they do for a player. Tests that look at the HUD, touches or the dim
        // use this one.
        startLevel(level);
        scene().getChooseBoostsDialog()->tapPlay();
        seconds(1);
    }
    // What the level controller does on a win: the best score first, then the report.
    void win()
    {
        Level::updateHighScoreForLevel(scene().getCurrentLevel(), 5000, false);
        scene().gameNowInWinningState();
    }
    // The types in queue order, without the money plants: whether a plant was earned depends on
    // the levels played, and would otherwise upset the exact comparisons.
    static std::vector<GameScene::BubbleDialogType> queued()
    {
        std::vector<GameScene::BubbleDialogType> types;
        for (const GameScene::WaitingDialog& waiting : scene().getWaitingDialogs()) {
            if (waiting.type != GameScene::MoneyPlant) {
                types.push_back(waiting.type);
            }
        }
        return types;
    }
    // The first level whose first win unlocks a boost.
    static int boostLevel()
    {
        // AnyOccupied is the answer for a level that unlocks no boost. The last level is not
        // looked at, and 0 means nothing was found, which callers rule out with ASSERT_GT before
        // they play the level.
        for (int level = 1; level < Level::kLastLevel; ++level) {
            if (Economy::boostTypeUnlockedFromCompletingLevel(level) != BubbleGrid::AnyOccupied) {
                return level;
            }
        }
        return 0;
    }
};

TEST_F(GameSceneFlowTest, TheFirstRunGoesStraightIntoLevelOneWithTheBarsOutOfView)
{
    // Level 0 leaves the choice to the game. The scratch data folder is new for the test, so this
    // counts as a first run and leads to level 1 rather than to the map.
    launch(0);
    seconds(0.5);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Level);
    EXPECT_EQ(scene().getCurrentLevel(), 1);
    EXPECT_TRUE(scene().isLevelStarted()) << "no boost choice on the first run";
    EXPECT_TRUE(presented().empty());
    EXPECT_TRUE(scene().getPauseButton()->isVisible());
    // At minus its own height or lower, the garden bar lies wholly under the bottom edge; the
    // economy bar in turn starts at or above the top of the visible height.
    EXPECT_LE(scene().getGardenHUD()->getPositionY(), -scene().getGardenHUD()->getContentSize().height);
    EXPECT_GE(scene().getEconomyHUD()->getPositionY(), Director::shared().getVisibleSize().height);
}

TEST_F(GameSceneFlowTest, ASecondRunShowsTheMapAndALevelStartsWithTheBoostChoice)
{
    launch(0);
    Level::unlockUpToLevel(3);
    // A second run within one test: application, director and loading scene are reset in the order
    // TearDown uses, while the progress made above is left alone. That progress is what makes the
    // next launch(0) choose the map.
    application.reset();
    Director::shared().reset();
    LoadingScene::reset();
    launch(0);
    seconds(0.5);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Map);
    startLevel(3);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Level);
    EXPECT_EQ(presented(), Names{"ChooseBoostsDialog"});
    // The level is on screen but not begun: it waits for the boost choice, which the first run
    // skips.
    EXPECT_FALSE(scene().isLevelStarted());
    EXPECT_FALSE(scene().getPauseButton()->isVisible()) << "hidden while a dialog is up";
}

TEST_F(GameSceneFlowTest, ALifeIsTakenAtTheFirstShotButNeverTheLastOnTheFirstTenLevels)
{
    launch(0);
    struct Case {
        int level;
        int lives;
        int livesAfter;
    };
    // Levels 10 and 11 are the two sides of the rule. With one life, level 10 leaves it and level
    // 11 takes it; with two lives level 10 takes one, so the exemption is for the last life and
    // not for the level as a whole.
    for (const Case& c : {Case{10, 1, 1}, Case{11, 1, 0}, Case{10, 2, 1}, Case{1, 5, 4}}) {
        SCOPED_TRACE(c.level);
        setLives(c.lives);
        playing(c.level);
        // Reports the first shot directly, with no shot flown, so the count can change through
        // this report and not through the outcome of a shot.
        scene().firstShotCompleted();
        EXPECT_EQ(Economy::getEnergyCount(), c.livesAfter);
        // The flag must agree with the count: a spared last life, 1 before and 1 after, is not
        // marked as taken.
        EXPECT_EQ(scene().isEnergyTaken(), c.lives != c.livesAfter);
    }
}

TEST_F(GameSceneFlowTest, AFirstShotThatWinsTakesItsLifeBeforeTheWinGivesOneBack)
{
    launch(0);
    // The order shows at a full count: a life given first would be lost to the cap, and the shot's
    // charge would then leave one fewer. With room below the cap, 3 lives come out as 3 in either
    // order.
    for (const int lives : {5, 3}) {
        SCOPED_TRACE(lives);
        setLives(lives);
        playing(12);
        // As the level controller reports a winning first shot: the win, then the first shot.
        win();
        scene().firstShotCompleted();
        EXPECT_EQ(Economy::getEnergyCount(), lives) << "the dialog's \"+1\" is the life the attempt took";
        EXPECT_TRUE(scene().isEnergyTaken());
    }
}

TEST_F(GameSceneFlowTest, TheFirstRunsLevelOneEndsWithEveryLife)
{
    launch(0);
    // The script goes through the real driver, which plays the level and then prints its state.
    // The ASSERT on "won" comes first because a full count of lives after a lost or unfinished
    // level would prove something else.
    const std::string out = run("autoplay level\nstate\n");
    ASSERT_NE(out.find("\"levelState\":\"won\""), std::string::npos) << out;
    EXPECT_EQ(Economy::getEnergyCount(), Economy::maxEnergyCount());
}

TEST_F(GameSceneFlowTest, PauseHoldsAShotInFlightUntilThePauseDialogCloses)
{
    launch(0);
    playingAfterTheBoostChoice(12);
    // Pressed above the cannon, dragged up to aim, held, released: the shot leaves in the frame of the release.
    const Size screen = Director::shared().getVisibleSize();
    // The visible origin is added to each point, so the touches land in the visible area even
    // where it does not start at zero.
    const Vec2 origin = Director::shared().getVisibleOrigin();
    const Vec2 press = origin + Vec2(screen.width / 2, screen.height * 0.3f);
    const Vec2 aim = origin + Vec2(screen.width * 0.45f, screen.height * 0.6f);
    InputQueue& input = Director::shared().getInputQueue();
    input.pushTouch(TouchPhase::Began, 1, press);
    stepFrame();
    input.pushTouch(TouchPhase::Moved, 1, aim);
    // A third of a second with the finger down, so the aim is held for a while before the release
    // and the shot does not come from a quick tap.
    frames(20);
    input.pushTouch(TouchPhase::Ended, 1, aim);
    stepFrame();
    ContainerLayer* level = scene().getContainerLayer();
    // Checked one frame after the release. Without a shot in the air here, the later check that it
    // is still flying would say nothing about the pause.
    ASSERT_TRUE(level->isShotInFlight());
    scene().tapPauseButton();
    ASSERT_EQ(presented(), Names{"PauseDialog"});
    EXPECT_TRUE(scene().isLevelHeld());
    // Three seconds under the dialog, the same span that is enough for the shot to land once the
    // pause is over. The equal times make the two checks comparable.
    seconds(3);
    EXPECT_TRUE(level->isShotInFlight()) << "the shot flew on under the pause dialog";
    EXPECT_EQ(PointsTracker::currentCount(), 0);
    back();
    // The hold ends in the frame that handles the back key; the dialog's own closing does not have
    // to finish first.
    EXPECT_FALSE(scene().isLevelHeld());
    seconds(3);
    EXPECT_FALSE(level->isShotInFlight()) << "the shot goes on where it stopped";
}

TEST_F(GameSceneFlowTest, TheLevelTakesNoShotWhileADialogIsUpEvenATouchThatReachesIt)
{
    launch(0);
    playingAfterTheBoostChoice(12);
    ContainerLayer* level = scene().getContainerLayer();
    // Handed straight to the level, as its listener would hand it on past a dialog that did not swallow it.
    const Size screen = Director::shared().getVisibleSize();
    Touch press;
    press.location = Director::shared().getVisibleOrigin() + Vec2(screen.width * 0.45f, screen.height * 0.6f);
    scene().tapPauseButton();
    ASSERT_EQ(presented(), Names{"PauseDialog"});
    // Calls the layer itself, past the listeners, so a refusal here is the level's own rule and
    // not the work of a dialog that swallowed the touch.
    EXPECT_FALSE(level->touchBegan(press));
    EXPECT_FALSE(level->isAiming());
    back();
    seconds(1);
    ASSERT_TRUE(presented().empty());
    // The control: the same point is accepted without the dialog, so the refusal above was not
    // about where the press lay.
    EXPECT_TRUE(level->touchBegan(press)) << "the same press aims once the dialog is gone";
    // Ends the aim without a release, so the test leaves no open touch and fires no shot.
    level->touchCancelled(press);
}

TEST_F(GameSceneFlowTest, PauseHoldsTheLevelsDelayedStepsAndIsRefusedOnceTheLevelIsOver)
{
    launch(0);
    playing(4);
    scene().levelPotentiallyFailed();
    // Ten frames are a sixth of a second, well inside the delay of about a second before the
    // continue offer. The pause therefore catches the step while it is still pending.
    frames(10);
    scene().tapPauseButton();
    seconds(2);
    EXPECT_EQ(presented(), Names{"PauseDialog"}) << "the continue offer waits under the pause";
    back();
    // By now a sixth of a second of the delay has run, and 1.1 seconds cover the rest, or even the
    // whole delay should it start over. The test asks that the offer comes, not which of the two
    // happens.
    seconds(1.1);
    EXPECT_EQ(presented(), Names{"ContinueDialog"});
    BubbleDialog::dismissAllDialogs();

    playing(4);
    win();
    EXPECT_FALSE(scene().getPauseButton()->isVisible());
    // Called although the button is hidden, because the refusal must lie in the scene and not just
    // in the button being out of reach. The back key below tries the other way to the pause
    // dialog.
    scene().tapPauseButton();
    back();
    seconds(2);
    EXPECT_FALSE(isPresented("PauseDialog"));
    EXPECT_FALSE(scene().isLevelHeld()) << "a won level is not held under its dialogs";
}

TEST_F(GameSceneFlowTest, ADimLiesJustUnderTheTopDialogAndTheGardenStaysAwayFromALevelInPlay)
{
    launch(0);
    playingAfterTheBoostChoice(12);
    ColorLayer* dim = scene().getDialogBackdrop();
    EXPECT_FALSE(dim->isVisible());
    scene().tapPauseButton();
    seconds(1);
    ASSERT_EQ(presented(), Names{"PauseDialog"});
    EXPECT_TRUE(dim->isVisible());
    // After a second the fade is over; 128 of 255 is about half, and the tolerance of 2 allows for
    // rounding on the way.
    EXPECT_NEAR(dim->getOpacity(), 128, 2);
    const auto& children = scene().getChildren();
    // Gives a node's place among the scene's children, which is the order they are drawn in. A
    // node that is not there yields the number of children.
    const auto at = [&children](const Node* node) {
        return std::find_if(children.begin(), children.end(), [node](const Ref<Node>& c) { return c.get() == node; }) -
               children.begin();
    };
    EXPECT_EQ(at(dim) + 1, at(scene().getPauseDialog())) << "drawn just before the dialog, over everything else";
    // The one per cent of slack accepts a bar that has all but finished sliding out. Level 12 is
    // started through PLAY so that this slide takes the player's path.
    EXPECT_LE(scene().getGardenHUD()->getPositionY(), -scene().getGardenHUD()->getContentSize().height * 0.99f)
        << "the pots would stand over the cannon";
    back();
    seconds(0.5);
    EXPECT_FALSE(dim->isVisible());
}

TEST_F(GameSceneFlowTest, ACancelledTouchOnThePauseButtonOpensNothing)
{
    launch(0);
    playingAfterTheBoostChoice(12);
    PauseButton* button = scene().getPauseButton();
    ASSERT_TRUE(button->isVisible());
    // The button's position is in its parent's space while touches are in world space, so it goes
    // through the parent's transform before it is pushed.
    const Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    InputQueue& input = Director::shared().getInputQueue();
    input.pushTouch(TouchPhase::Began, 1, at);
    stepFrame();
    input.pushTouch(TouchPhase::Cancelled, 1, at);
    seconds(0.5);
    EXPECT_TRUE(presented().empty());
    // The same place and touch id again, this time ended and not cancelled. It shows that the
    // first touch did hit the button and that the cancel left no stuck state behind.
    input.pushTouch(TouchPhase::Began, 1, at);
    stepFrame();
    input.pushTouch(TouchPhase::Ended, 1, at);
    seconds(0.5);
    EXPECT_EQ(presented(), Names{"PauseDialog"}) << "a real tap still pauses";
}

TEST_F(GameSceneFlowTest, DialogsMadeForOneShowingLeaveTheSceneWithTheLevel)
{
    launch(0);
    const int level = boostLevel();
    ASSERT_GT(level, 0);
    // Counts the dialogs of this class that are still children of the scene, presented or not. A
    // dismissed dialog left in the tree would be missed by presented() but not here.
    const auto count = [] {
        int found = 0;
        for (const Ref<Node>& child : scene().getChildren()) {
            found += dynamic_cast<const PowerUpUnlockedDialog*>(child.get()) != nullptr;
        }
        return found;
    };
    playing(level);
    win();
    seconds(1.6);
    ASSERT_EQ(presented(), Names{"PowerUpUnlockedDialog"});
    ASSERT_EQ(count(), 1);
    // Leaves with the dialog still up, so its removal must come from leaving the level and not
    // from a player closing it.
    scene().showLevelSelectNode();
    seconds(1);
    EXPECT_EQ(count(), 0);
}

TEST_F(GameSceneFlowTest, AutoplayStopsAtOnceWhenADialogCoversTheLevel)
{
    launch(0);
    startLevel(3);
    ASSERT_EQ(presented(), Names{"ChooseBoostsDialog"});
    // Taken before the script, as run() steps a frame ahead of the driver's first turn. The limit
    // of fewer than 5 frames leaves room for that and for the state command, but not for a bot
    // waiting on the dialog.
    const long long before = Director::shared().getTotalFrames();
    const std::string out = run("autoplay level\nstate\n");
    EXPECT_NE(out.find("{\"op\":\"error\",\"line\":1,\"reason\":\"autoplay: the ChooseBoostsDialog is up; the bot "
                       "stops\"}"),
              std::string::npos)
        << out;
    EXPECT_LT(Director::shared().getTotalFrames() - before, 5);
}

TEST_F(GameSceneFlowTest, AWinQueuesTheNewBoostOnlyTheFirstTimeAndTheLevelCompleteLast)
{
    launch(0);
    const int level = boostLevel();
    ASSERT_GT(level, 0);
    // Opened past the level, as a coupon or the cloud does: the first win still counts as the first.
    Level::unlockUpToLevel(level + 5);
    // The higher unlock survives this call, because startLevel() never asks for less than the
    // highest open level. The win must therefore be recognised as the first by something other
    // than the unlocked level.
    playing(level);
    win();
    // Read straight after the win, before a frame can move the first dialog out of the queue.
    EXPECT_EQ(queued(), (std::vector{GameScene::PowerUpUnlocked, GameScene::LevelComplete}));
    seconds(1.6);
    EXPECT_EQ(presented(), Names{"PowerUpUnlockedDialog"});

    // The second round differs in one thing: win() has already stored a best score for this level.
    // With that in place the boost must not be announced again.
    playing(level);
    win();
    EXPECT_EQ(queued(), std::vector{GameScene::LevelComplete}) << "a replay unlocks nothing";
    EXPECT_GE(Level::highestUnlockedLevel(), level + 1);
}

TEST_F(GameSceneFlowTest, TheFirstDialogOfAWinWaitsForTheLevelToSettleButNotLong)
{
    launch(0);
    // The first round removes the falling node in time, the second leaves it in place. Together
    // they bound the wait from both sides: the dialog must wait for the falls, but not for ever.
    for (const bool settles : {true, false}) {
        SCOPED_TRACE(settles);
        playing(12);
        // A pinata still falling, as the falls put it in the level's layer.
        Ref<Node> falling = Node::create();
        scene().getContainerLayer()->addChild(falling, ContainerLayer::FallZ);
        win();
        // Other tests here find the first dialog up after 1.6 seconds, so at 1.7 an empty list
        // means the falling node is holding it back.
        seconds(1.7);
        EXPECT_TRUE(presented().empty()) << "a dialog over pinatas still falling";
        EXPECT_TRUE(scene().isLevelSettling());
        if (settles) {
            falling->removeFromParent();
            seconds(0.2);
            EXPECT_FALSE(presented().empty()) << "the dialog comes once the level has settled";
        } else {
            // Counted from the win, 1.7 and 1.5 make 3.2 seconds and there is still no dialog; the
            // next 0.6 make 3.8 and it is up. The two seconds of extra wait run out between those
            // points.
            seconds(1.5);
            EXPECT_TRUE(presented().empty());
            seconds(0.6);
            EXPECT_FALSE(presented().empty()) << "at most two seconds more";
            falling->removeFromParent();
        }
        BubbleDialog::dismissAllDialogs();
    }
}

TEST_F(GameSceneFlowTest, ALossComesAfterTheContinueOfferAndFailuresAreCounted)
{
    launch(0);
    playing(4);
    scene().levelPotentiallyFailed();
    // Brackets the delay of the continue offer: nothing at 0.9 seconds, the dialog at 1.1. A
    // change to that delay has to stay within these limits or move them, here and in the pause
    // test.
    seconds(0.9);
    EXPECT_TRUE(presented().empty());
    seconds(0.2);
    EXPECT_EQ(presented(), Names{"ContinueDialog"});
    scene().getContinueDialog()->didNotContinue();
    seconds(0.5);
    // A plant earned on the early levels shows first; its dismissal brings the next in the queue.
    if (presented() == Names{"MoneyPlantDialog"}) {
        back();
        seconds(0.5);
    }
    EXPECT_EQ(presented(), Names{"LevelFailedDialog"});
    EXPECT_EQ(GameScene::failCountFor(4), 1);
    // The count is kept per level and must outlast the restart, so that the win is what sets it
    // back to 0.
    playing(4);
    win();
    EXPECT_EQ(GameScene::failCountFor(4), 0);
}

TEST_F(GameSceneFlowTest, NothingOfALevelRunsAfterItIsLeft)
{
    launch(0);
    // Three ways to leave and two things pending make six rounds. Each begins with playing(2),
    // which starts from the map after a quit and from the level shown otherwise.
    const std::pair<const char*, std::function<void()>> leaving[] = {
        {"quit", [] { scene().showLevelSelectNode(); }},
        {"restart", [] { scene().restart(); }},
        {"another level", [] { scene().playLevel(3); }},
    };
    const std::pair<const char*, std::function<void()>> pending[] = {
        {"won", [this] { win(); }},
        {"out of shots", [] { scene().levelPotentiallyFailed(); }},
    };
    for (const auto& [how, leave] : leaving) {
        for (const auto& [what, trigger] : pending) {
            SCOPED_TRACE(std::string(what) + ", then " + how);
            playing(2);
            trigger();
            // Leaves after a sixth of a second, while the delayed dialogs of the win and the loss
            // are still to come. The three seconds afterwards are longer than either delay.
            frames(10);
            leave();
            seconds(3);
            // Looks for these names instead of an empty list, since a restart or another level may
            // rightly bring up its own boost choice.
            for (const char* name : {"ContinueDialog", "LevelCompleteDialog", "PowerUpUnlockedDialog"}) {
                EXPECT_FALSE(isPresented(name)) << name;
            }
            EXPECT_TRUE(scene().getWaitingDialogs().empty());
            BubbleDialog::dismissAllDialogs();
        }
    }
}

TEST_F(GameSceneFlowTest, TheBackKeyInEveryState)
{
    launch(0);
    struct Case {
        const char* state;
        std::function<void()> setUp;
        std::function<void()> check;
    };
    // Each case brings about its state, receives one back key, and is checked. back() steps a
    // single frame, so checks on something that closes or fades step further themselves. An ASSERT
    // in a setUp lambda returns from the lambda alone; the key and the check still follow.
    const Case cases[] = {
        {"on the map",
         [this] {
             scene().showLevelSelectNode();
             seconds(1);
         },
         [] {
             EXPECT_EQ(scene().getScreen(), GameScene::Screen::Map);
             EXPECT_TRUE(presented().empty());
         }},
        {"choosing boosts",
         [this] {
             startLevel(3);
             ASSERT_EQ(presented(), Names{"ChooseBoostsDialog"});
         },
         [this] {
             seconds(1);
             EXPECT_EQ(scene().getScreen(), GameScene::Screen::Map);
         }},
        {"playing", [this] { playing(3); }, [] { EXPECT_EQ(presented(), Names{"PauseDialog"}); }},
        {"paused",
         [this] {
             playing(3);
             scene().tapPauseButton();
             seconds(0.5);
         },
         [this] {
             seconds(0.5);
             EXPECT_TRUE(presented().empty());
             EXPECT_TRUE(scene().getPauseButton()->isVisible());
         }},
        {"fading into a level",
         [this] {
             playing(3);
             scene().playLevel(3);
             // Clears any dialog the new level brought up, so the key meets the fade and nothing
             // else. The ASSERT after one frame makes sure that the fade is still running.
             BubbleDialog::dismissAllDialogs();
             stepFrame();
             ASSERT_TRUE(scene().isFading());
         },
         [] { EXPECT_TRUE(presented().empty()); }},
        {"won, before the dialogs",
         [this] {
             playing(3);
             win();
             stepFrame();
         },
         [] { EXPECT_FALSE(isPresented("PauseDialog")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        BubbleDialog::dismissAllDialogs();
        c.setUp();
        back();
        c.check();
    }
}

TEST_F(GameSceneFlowTest, RestartingOnTheFirstRunBringsThePauseButtonBack)
{
    launch(0);
    // Stays on the level the first run opened. The startLevel() helper is avoided because it would
    // open level 2, and the restart would no longer be that of a first run.
    seconds(0.5);
    scene().tapPauseButton();
    seconds(0.5);
    EXPECT_FALSE(scene().getPauseButton()->isVisible());
    // On the first run no boost choice follows the restart, so no closing dialog brings the button
    // back; the restart itself has to.
    scene().tapRestartOnPause();
    seconds(1);
    EXPECT_TRUE(presented().empty());
    EXPECT_TRUE(scene().getPauseButton()->isVisible());
}

TEST_F(GameSceneFlowTest, RestartAndNextFromTheLevelCompleteDialogNeedALife)
{
    launch(0);
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"restart", [] { scene().tapLevelCompleteDialogRestartButton(); }},
        {"next", [] { scene().tapLevelCompleteDialogNextButton(); }},
    };
    for (const auto& [name, tap] : buttons) {
        SCOPED_TRACE(name);
        // Level 12 lies past the ten levels that spare the last life, so the count goes from 1 to
        // 0 at the shot and back to 1 at the win. Setting it to 0 then leaves the button nothing
        // to start a level with.
        setLives(1);
        playing(12);
        scene().firstShotCompleted();
        win();
        seconds(2);
        ASSERT_EQ(Economy::getEnergyCount(), 1) << "a win gives a life back";
        setLives(0);
        tap();
        seconds(1);
        EXPECT_TRUE(isPresented("MoreEnergyDialog"));
        // The refused tap must leave the finished level in place, not move on to 13 behind the
        // offer of more lives.
        EXPECT_EQ(scene().getCurrentLevel(), 12);
        BubbleDialog::dismissAllDialogs();
    }
}

TEST_F(GameSceneFlowTest, NextAfterTheLastLevelGoesBackToTheMapWithTheNews)
{
    launch(0);
    playing(Level::kLastLevel);
    win();
    seconds(2);
    scene().tapLevelCompleteDialogNextButton();
    seconds(1);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Map);
    EXPECT_TRUE(presented().empty());
    EXPECT_EQ(scene().getNotice()->currentText(), GameScene::kMoreLevelsSoonText);
    // The notice was up a second after the tap, and three more seconds are enough for it to go
    // without a touch.
    seconds(3);
    EXPECT_EQ(scene().getNotice()->currentText(), "") << "a notice goes by itself";
}

TEST_F(GameSceneFlowTest, ALogInOfflineSaysSoAndLooksForTheNetworkAgain)
{
    launch(0);
    Level::unlockUpToLevel(2);
    scene().showLevelSelectNode();
    seconds(2);
    RemoteData* remote = RemoteData::getInstance();
    ASSERT_NE(remote, nullptr);
    ASSERT_FALSE(remote->lastFetchSucceeded()) << "the test's remote data is offline";
    // The second attempt shows that a failed retry does not block the next one. The three seconds
    // before each tap let the last notice disappear, so the text that is read belongs to this tap.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        seconds(3);
        scene().tapFacebookLogin();
        EXPECT_EQ(scene().getNotice()->currentText(), GameScene::kOfflineLoginText);
        EXPECT_TRUE(remote->isFetching()) << "the retry asks the network again";
        EXPECT_TRUE(presented().empty()) << "nothing waits for a host that was never asked";
    }
}

TEST_F(GameSceneFlowTest, ARetriedLogInGoesOnOnceTheNetworkAnswers)
{
    testing_remote::RemoteFileServer server;
    ASSERT_TRUE(server.started());
    launch(0);
    Level::unlockUpToLevel(2);
    scene().showLevelSelectNode();
    seconds(2);
    // The game was launched with the refusing address even though the server is already listening.
    // This makes sure that the first fetch failed before the address is changed.
    ASSERT_FALSE(RemoteData::getInstance()->lastFetchSucceeded());
    // The network comes back: the remote data now answers.
    server.reply(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict/></plist>");
    const std::string online = "remoteDataBaseUrl=" + server.url("/");
    const char* arguments[] = {"test", "--set", online.c_str()};
    // Changes the address while the game runs, with the same argument form as SetUp: a program
    // name, then the option and its value. The next fetch has to pick it up without a restart.
    Settings::applyArguments(3, arguments);
    scene().tapFacebookLogin();
    // The server answers by now, but the last known fetch failed, so the tap still says offline.
    // The log-in must be remembered and go on when the answer arrives, with no second tap.
    EXPECT_EQ(scene().getNotice()->currentText(), GameScene::kOfflineLoginText);
    // The answer comes from the HTTP worker: frames run until it is in, within a generous bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!isPresented("ConnectingToFacebookDialog") && std::chrono::steady_clock::now() < until) {
        stepFrame();
    }
    EXPECT_TRUE(RemoteData::getInstance()->lastFetchSucceeded());
    EXPECT_TRUE(isPresented("ConnectingToFacebookDialog")) << "the log-in asked for offline goes on";
}

TEST_F(GameSceneFlowTest, ACreditedCouponSaysWhatItGave)
{
    launch(0);
    struct Case {
        int coins, gems, lives, level;
        const char* text;
    };
    // The rows cover the rules of the text: thousands get a comma, a 1 takes the singular, amounts
    // of zero are left out, a level is added as "levels to", and with nothing to name the bare
    // sentence remains.
    const Case cases[] = {
        {1500, 0, 0, 0, "Coupon redeemed: +1,500 coins"},
        {0, 10, 1, 0, "Coupon redeemed: +10 gems, +1 life"},
        {1, 1, 3, 40, "Coupon redeemed: +1 coin, +1 gem, +3 lives, levels to 40"},
        {0, 0, 0, 0, "Coupon redeemed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameScene::couponNoticeText(c.coins, c.gems, c.lives, c.level), c.text);
    }
    CouponReply reply;
    reply.kind = CouponReply::Kind::Credit;
    reply.coins = 250;
    CouponRedeemer::credit(CouponRedeemer::deliveryId("2500001"), reply);
    EXPECT_EQ(scene().getNotice()->currentText(), "Coupon redeemed: +250 coins");
    reply.kind = CouponReply::Kind::Refused;
    // A sum that would show in the notice if the refused reply were credited after all.
    reply.coins = 999;
    // Lets the notice of the first coupon run out. Otherwise its text would still be there and the
    // check for an empty one would fail for the wrong reason.
    seconds(4);
    CouponRedeemer::credit(CouponRedeemer::deliveryId("2500001"), reply);
    EXPECT_EQ(scene().getNotice()->currentText(), "") << "a refused reply credits nothing and says nothing";
}

TEST_F(GameSceneFlowTest, TheInboxJoinsTheQueueBehindTheLevelComplete)
{
    launch(0);
    playing(2);
    win();
    FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
    InboxDialog::setEnergyGiftsData({"request-1"}, {"friend-1"});
    scene().doInboxDialogFlow();
    const std::vector<GameScene::BubbleDialogType> types = queued();
    // Guards the two indexes below. Further entries are allowed, as the point is the order of the
    // first two.
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[0], GameScene::LevelComplete);
    EXPECT_EQ(types[1], GameScene::Inbox);
}

TEST_F(GameSceneFlowTest, TheScenesPointerAndItsListenersGoWithIt)
{
    launch(0);
    ASSERT_NE(GameScene::instance(), nullptr);
    EXPECT_EQ(SocialEvents::installed(), GameScene::instance());
    Director::shared().replaceScene(Scene::create());
    // The swap of scenes takes effect as frames are stepped, so the pointers are read after them
    // and not right after replaceScene().
    frames(2);
    EXPECT_EQ(GameScene::instance(), nullptr);
    EXPECT_EQ(SocialEvents::installed(), nullptr);
    SocialEvents::purchaseCredited(CurrencyInfo::HardCurrency, 10); // reaches no one, and nothing breaks
    frames(2);
}

TEST_F(GameSceneFlowTest, GoingAwayWhileTheSplashLoadsOnlyPausesTheLoop)
{
    // Goes away before the first frame, and twice in the middle of the loading. In each round the
    // frames add up to 20, the limit that launch() gives the splash: 6 before and 14 after, for
    // example.
    for (const int frame : {0, 6, 13}) {
        SCOPED_TRACE(frame);
        start(0);
        frames(frame);
        ASSERT_FALSE(application->isLoaded());
        application->applicationDidEnterBackground();
        EXPECT_TRUE(Director::shared().isPaused());
        application->applicationWillEnterForeground();
        EXPECT_FALSE(Director::shared().isPaused());
        frames(20 - frame);
        ASSERT_TRUE(application->isLoaded());
        // A save at this point would write state that has not been loaded yet over the player's
        // data. So both the close time and the file in the data folder are checked.
        EXPECT_EQ(PersistHelper::getData(PersistKeys::kAppCloseTime), "") << "nothing was saved while loading";
        EXPECT_FALSE(std::filesystem::exists(scratch.path("data/893jhf5349090.plist")));
        EXPECT_EQ(Economy::getEnergyCount(), Economy::maxEnergyCount());
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        // Removes the folder and then drops the shared store, so neither disk nor memory carries
        // anything over and the next round is a first run again.
        std::filesystem::remove_all(scratch.path("data"));
        KeyValueStore::resetShared();
    }
}

TEST_F(GameSceneFlowTest, TheBackgroundKeepsLivesGardenAndCloseTime)
{
    launch(0);
    setLives(3);
    const MoneyPlants::MoneyPlant plant = MoneyPlants::addPlant(150, MoneyPlants::GoldenSponge);
    // Reads the time left from the stored plant rather than trusting the 150 given to addPlant(),
    // so the comparison at the end starts from what the garden holds.
    const int remaining = MoneyPlants::getMoneyPlantByID(plant.id).remaining;
    application->applicationDidEnterBackground();
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kAppCloseTime), std::to_string(clock->wallSeconds()));
    // Moves the wall clock alone, with no frames stepped, as when the game is suspended. The plant
    // can lose its 60 seconds only through the catching up on the return.
    clock->moveWallClock(60);
    application->applicationWillEnterForeground();
    frames(1);
    EXPECT_EQ(Economy::getEnergyCount(), 3);
    ASSERT_EQ(MoneyPlants::getMoneyPlantByID(plant.id).id, plant.id);
    // The tolerance of 2 covers the frame stepped after the return and the rounding to whole
    // seconds.
    EXPECT_NEAR(MoneyPlants::getMoneyPlantByID(plant.id).remaining, remaining - 60, 2);
}

TEST_F(GameSceneFlowTest, TheGardenBarShowsTheStoredPlantsAsSoonAsTheMapIsUp)
{
    launch(0);
    Level::unlockUpToLevel(2);
    const MoneyPlants::MoneyPlant plant = MoneyPlants::addPlant(160, MoneyPlants::GoldenCoral);
    application->applicationDidEnterBackground();
    application.reset();
    Director::shared().reset();
    LoadingScene::reset();
    // The plants live in static state, which would outlast the application. Emptying it after the
    // shutdown means that the second start has to restore the plant from what was saved on going
    // to the background.
    MoneyPlants::clear();
    launch(0);
    // No frame is stepped between launch() and these checks: a bar filled by a later tick would be
    // too late.
    ASSERT_EQ(scene().getScreen(), GameScene::Screen::Map);
    const auto& pots = scene().getGardenHUD()->getPots();
    ASSERT_FALSE(pots.empty());
    EXPECT_FALSE(pots[0]->isEmpty()) << "the restored plant waits for the first tick";
    EXPECT_EQ(pots[0]->getPlantId(), plant.id);
}

// The world box of a node, from its own content rectangle.
Rect worldBox(const Node& node)
{
    const Size size = node.getContentSize();
    const Vec2 a = node.convertToWorldSpace({0, 0});
    const Vec2 b = node.convertToWorldSpace({size.width, size.height});
    // Sorting the two corners keeps the size positive when a scale flips the node. Two opposite
    // corners describe the box exactly as long as the node is not turned to an oblique angle.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

TEST_F(GameSceneFlowTest, TheFriendsScorePanelStaysOnScreenUnderItsDialogAtEverySize)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(5, profile);
        const Rect screen(Director::shared().getVisibleOrigin(), Director::shared().getVisibleSize());
        // Each entry opens its dialog as play does and returns the panel in it, so the
        // measurements below are shared. The panel is fetched anew for every profile because the
        // scene is rebuilt.
        const std::pair<const char*, std::function<HighScoresPanel*()>> dialogs[] = {
            {"ChooseBoostsDialog",
             [this] {
                 startLevel(40);
                 return scene().getChooseBoostsDialog()->getHighScoresPanel();
             }},
            {"LevelCompleteDialog",
             [this] {
                 playing(40);
                 win();
                 seconds(1.6);
                 // A win may show other dialogs before the level complete one. The back key closes
                 // them one by one until it is on top; the loop also ends when no dialog is left.
                 while (!presented().empty() && presented().back() != "LevelCompleteDialog") {
                     back();
                     seconds(0.5);
                 }
                 return scene().getLevelCompleteDialog()->getHighScoresPanel();
             }},
        };
        for (const auto& [name, open] : dialogs) {
            SCOPED_TRACE(name);
            HighScoresPanel* panel = open();
            // Waits for the dialog to come to rest, since a box measured on the way in would give
            // a passing position.
            seconds(1);
            ASSERT_EQ(presented().back(), name);
            const Rect box = worldBox(*panel);
            EXPECT_GE(box.minY(), screen.minY()) << "the panel runs off the bottom";
            BubbleDialog::dismissAllDialogs();
        }
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
    }
}

TEST_F(GameSceneFlowTest, TheBoostChoiceShowsTheThreeStarScoreApartFromTheLevelsGoal)
{
    // These texts need no running game, so they are checked before the launch: singular for 1,
    // plural for 3, and no number at all when it is 0.
    EXPECT_EQ(ChooseBoostsDialog::levelGoalText(1), "Goal: free the candies of 1 big pinata");
    EXPECT_EQ(ChooseBoostsDialog::levelGoalText(3), "Goal: free the candies of 3 big pinatas");
    EXPECT_EQ(ChooseBoostsDialog::levelGoalText(0), "Goal: free the candies");
    launch(0);
    startLevel(40);
    ChooseBoostsDialog* dialog = scene().getChooseBoostsDialog();
    EXPECT_EQ(dialog->getThreeStarsTitle()->getString(), "3 stars:");
    EXPECT_EQ(dialog->getLevelGoalLabel()->getString(),
              ChooseBoostsDialog::levelGoalText(ChooseBoostsDialog::goalPinatasOf(40)));
    // Rules out a match by default: with a goal of 0, the label check above would pass on the text
    // without a number.
    EXPECT_GT(ChooseBoostsDialog::goalPinatasOf(40), 0);
    const Rect goal = dialog->getLevelGoalLabel()->getBoundingBox();
    EXPECT_LE(goal.size.width, dialog->getContentSize().width * 0.86f) << "inside the panel";
}

TEST_F(GameSceneFlowTest, TheFacebookRetryBadgeStandsClearOfTheGardenPots)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(0, profile);
        Level::unlockUpToLevel(2);
        scene().showLevelSelectNode();
        seconds(2);
        // Puts the login button into its retry state by hand, so the layout is tested without
        // having to wait for a log-in to fail.
        scene().setStatusButtonRetry();
        scene().showLoginStatusButton();
        const MenuItem* retry = scene().getLoginStatusButton()->getRetryButton();
        ASSERT_TRUE(retry && retry->isVisibleWithAncestors());
        const Rect badge = worldBox(*retry);
        for (const auto& pot : scene().getGardenHUD()->getPots()) {
            EXPECT_FALSE(badge.intersectsRect(worldBox(*pot))) << "the badge takes a pot's taps";
        }
        // Clear of the pots is not enough; the badge must also start at or above the top of the
        // whole garden bar, with one unit of slack.
        EXPECT_GE(badge.minY(), worldBox(*scene().getGardenHUD()).maxY() - 1);
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
    }
}

TEST_F(GameSceneFlowTest, TheLevelCompleteHeaderStandsClearOfThePanelsFrameAtEverySize)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(5, profile);
        LevelCompleteDialog* dialog = scene().getLevelCompleteDialog();
        // Lays the dialog out without showing it. Header and panel are compared in the dialog's
        // own units, so no animation or dialog scale enters into it.
        dialog->layoutDialog(3);
        const Rect header = dialog->getHeader()->getBoundingBox();
        const float h = dialog->getContentSize().height;
        // The limit is a share of the panel's height, so it moves with the panel from one profile
        // to the next; the 0.01 is there for floating-point error.
        EXPECT_LE(header.maxY(), LevelCompleteDialog::kHeaderTopRoom * h + 0.01f) << "\"EXCELLENT!\" on the frame";
        EXPECT_LE(header.size.width, dialog->getContentSize().width * 0.9f);
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
    }
}

TEST_F(GameSceneFlowTest, EveryBoostUnlockedTextFitsInsideThePanelAtOneSize)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(5, profile);
        Ref<PowerUpUnlockedDialog> dialog = PowerUpUnlockedDialog::create();
        const float room = 0.85f * dialog->getContentSize().width;
        std::vector<float> scales;
        // Walks the enum by number, both ends included, so it relies on the boosts lying without
        // gaps between these two. A boost added outside the range would not be measured.
        for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
            SCOPED_TRACE(type);
            dialog->setType(static_cast<BubbleGrid::BubbleType>(type));
            dialog->layoutDialog(5);
            for (const SystemLabel* label : {dialog->getNameLabel(), dialog->getDescriptionLabel()}) {
                const Rect box = label->getBoundingBox();
                EXPECT_LE(box.size.width, room) << label->getString() << " runs onto the frame";
                // Positions count from the middle of the panel, so the usable 85 per cent reaches
                // from minus half to plus half of it. The width alone would not notice a label
                // shifted to the left.
                EXPECT_GE(box.minX(), -room / 2);
            }
            scales.push_back(dialog->getDescriptionLabel()->getScale());
        }
        // Fitting each text by itself would pass the width check but give every boost its own
        // letter size. Comparing with the first scale demands one size that suits the longest text
        // too.
        for (const float scale : scales) {
            EXPECT_FLOAT_EQ(scale, scales[0]) << "the descriptions come in one size";
        }
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
    }
}

TEST_F(GameSceneFlowTest, TheHUDShowsTheScoreAndTheGoalsLeftBesideThePauseButton)
{
    EXPECT_EQ(LevelCounters::textFor(12300, 2), "Score 12,300   Goals 2");
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(0, profile);
        playingAfterTheBoostChoice(12);
        const LevelCounters* counters = scene().getLevelCounters();
        ASSERT_TRUE(counters->isVisible());
        EXPECT_EQ(counters->currentText(), LevelCounters::textFor(0, BubbleGrid::largeBubbleCount()));
        EXPECT_GT(BubbleGrid::largeBubbleCount(), 0);
        // Changes the model directly, with no shot. One frame later the text must be new, so the
        // counters may not depend on the course of a shot to refresh.
        PointsTracker::increment(1200);
        stepFrame();
        EXPECT_EQ(counters->currentText(), LevelCounters::textFor(1200, BubbleGrid::largeBubbleCount()));
        const Rect box = worldBox(*counters);
        for (const Node* button :
             {static_cast<const Node*>(scene().getPauseButton()), static_cast<const Node*>(scene().getPanButton())}) {
            const Rect local = button->getBoundingBox();
            // A bounding box is relative to the parent. Moving it by the parent's world origin
            // places it correctly for a parent that is neither scaled nor turned.
            const Rect placed(local.origin + button->getParent()->convertToWorldSpace(Vec2()), local.size);
            EXPECT_FALSE(box.intersectsRect(placed)) << "a button under the counters";
        }
        EXPECT_LE(box.maxY(), Director::shared().getVisibleOrigin().y + Director::shared().getVisibleSize().height);
        scene().tapPauseButton();
        seconds(0.5);
        EXPECT_FALSE(counters->isVisible()) << "hidden under a dialog, as the pause button is";
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        LevelSelectNode::reset();
    }
}

TEST_F(GameSceneFlowTest, TheHUDTurnsSeeThroughWherePinatasLieUnderIt)
{
    for (const char* profile : {"phone", "tall-phone"}) {
        SCOPED_TRACE(profile);
        launch(0, profile);
        const StarMeter* meter = nullptr;
        // The scene is searched by type for the meter, and the ASSERT after the loop stops the
        // test if there is none, before the pointer is used.
        for (const Ref<Node>& child : scene().getChildren()) {
            if (const auto* found = dynamic_cast<const StarMeter*>(child.get())) {
                meter = found;
            }
        }
        ASSERT_NE(meter, nullptr);
        // A full grid reaches up the left edge, under the meter.
        playingAfterTheBoostChoice(30);
        seconds(0.2);
        BubblesNode& grid = *scene().getContainerLayer()->getBubblesNode();
        // A precondition, not the thing tested: if no pinata lay under the meter, full opacity
        // would be right and the next check would mean nothing.
        ASSERT_TRUE(coversPinata(*meter, grid));
        EXPECT_LT(meter->getOpacity(), 255) << "the meter hides the left column";
        // Whether the button covers a pinata depends on the profile, so both sides are worked out:
        // it must be see-through exactly when it covers one.
        EXPECT_EQ(scene().getPauseButton()->getOpacity() < 255, coversPinata(*scene().getPauseButton(), grid));
        // Nothing under it on the map: the HUD is whole again when a level shows it.
        BubbleGrid::reset();
        seconds(0.2);
        EXPECT_EQ(meter->getOpacity(), 255);
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        LevelSelectNode::reset();
    }
}

// Each text of the level's dialogs against its panel: a label's box in the dialog's space stays inside the panel.
TEST_F(GameSceneFlowTest, EveryTextOfTheLevelDialogsFitsItsPanelAtEverySize)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(0, profile);
        Level::unlockUpToLevel(60);
        const std::vector<BubbleDialog*> dialogs = {scene().getPauseDialog(),         scene().getChooseBoostsDialog(),
                                                    scene().getLevelCompleteDialog(), scene().getLevelFailedDialog(),
                                                    scene().getContinueDialog(),      scene().getMoreEnergyDialog()};
        for (BubbleDialog* dialog : dialogs) {
            SCOPED_TRACE(dialog->getDialogName());
            // Laid out for level 40 without being shown. Unlocking 60 levels above keeps 40 within
            // what the player has open.
            dialog->layoutDialog(40);
            const Size panel = dialog->getContentSize();
            // The dialog's origin is its centre, so a panel 600 wide reaches from -300 to 300.
            const Rect inside(-panel.width / 2, -panel.height / 2, panel.width, panel.height);
            dialog->forEachInDrawOrder([&](Node& node) {
                const bool text = dynamic_cast<SystemLabel*>(&node) || dynamic_cast<BitmapLabel*>(&node);
                // Hidden labels and those with no width are skipped, as their boxes say nothing
                // about what the player sees.
                if (!text || !node.isVisibleWithAncestors() || node.getContentSize().width <= 0) {
                    return;
                }
                // The label's corners in the dialog's space, at the dialog's rest scale.
                const Size size = node.getContentSize();
                // Going through world space and back takes out the dialog's own scale, so labels
                // nested at any depth can be compared with the panel's content size.
                const Vec2 a = dialog->convertToNodeSpace(node.convertToWorldSpace({0, 0}));
                const Vec2 b = dialog->convertToNodeSpace(node.convertToWorldSpace({size.width, size.height}));
                const Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
                // The panel's bottom is at minus half its height, so this drops labels that reach
                // a further half height below it: for a height of 400 the edge is at -200 and the
                // cut at -400.
                if (box.minY() < -panel.height) {
                    return; // the friends' panel hangs under the dialog
                }
                EXPECT_GE(box.minX(), inside.minX() - 0.5f) << DialogStyle::textOf(&node);
                EXPECT_LE(box.maxX(), inside.maxX() + 0.5f) << DialogStyle::textOf(&node);
                EXPECT_LE(box.maxY(), inside.maxY() + 0.5f) << DialogStyle::textOf(&node);
            });
        }
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        LevelSelectNode::reset();
    }
}

TEST_F(GameSceneFlowTest, TheStarMeterHangsBelowThePauseButton)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        launch(5, profile);
        seconds(0.5);
        const StarMeter* meter = nullptr;
        for (const Ref<Node>& child : scene().getChildren()) {
            if (const auto* found = dynamic_cast<const StarMeter*>(child.get())) {
                meter = found;
            }
        }
        ASSERT_NE(meter, nullptr);
        const Rect pause = scene().getPauseButton()->getBoundingBox();
        // The meter's pictures are centred on its position.
        const float half = meter->getBoundingBox().size.height / 2;
        // The position is the middle of the meter, so adding half the height gives its top and, in
        // the next check, taking it away gives its bottom, which must not fall below 0.
        EXPECT_LE(meter->getPositionY() + half, pause.minY()) << "the meter's top runs into the pause button";
        EXPECT_GE(meter->getPositionY() - half, 0);
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
    }
}

} // namespace

TEST_F(GameSceneFlowTest, AFailedPurchaseIsReportedOnceAndTheStoreReopenedByTheRetryKeepsWhatItWasOpenedFor)
{
    launch(0);
    playing(12);
    // The continue offer's store: it stays up under a purchase.
    scene().showCurrencyPurchaseDialog({CurrencyInfo::HardCurrency, 0}, false);
    seconds(0.5);
    // The cast gives null when another dialog is on top, so this checks that the store opened and
    // also provides the pointer. The same pointer is used at the end to show that this very store
    // is still up.
    auto* store = dynamic_cast<BuyCurrencyDialog*>(BubbleDialog::topDialog());
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->getSections().empty());
    store->getSections()[0]->tapBuy();
    // The offline host fails the purchase; the retry is offered.
    seconds(5);
    EXPECT_TRUE(isPresented("RetryPurchaseDialog"));
    const std::string journal =
        FileUtils::shared().readText(FileUtils::shared().writablePath() + "/analytics.jsonl").value_or("");
    // Searches for the name with its quotes, so a longer event that contains it does not count.
    // Each search starts one character past the last hit, which finds repeated events and ends at
    // npos.
    const auto count = [&journal](const std::string& event) {
        std::size_t found = 0;
        for (std::size_t at = journal.find("\"" + event + "\""); at != std::string::npos;
             at = journal.find("\"" + event + "\"", at + 1)) {
            ++found;
        }
        return found;
    };
    // The purchase failed and a retry is on offer, yet one tap must leave one tap event and one
    // failure event. A second count would mean that the failure was reported twice.
    EXPECT_EQ(count("tap buy button (any)"), 1u) << journal;
    EXPECT_EQ(count("in app purchase failed"), 1u) << journal;
    // The retry's cancel reopens the product's store, which is still up.
    NotificationCenter::shared().post("reShowPurchaseCurrencyDialogNotification",
                                      new BoxedValue(Value(std::string("dadaza50gems"))));
    seconds(0.5);
    EXPECT_TRUE(store->isPresented());
    // Reopening for the product must not replace the setting the store was opened with: the
    // continue offer still needs it to stay up after a purchase.
    EXPECT_FALSE(store->dismissOnPurchase);
}
