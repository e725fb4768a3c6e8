// The game scene in the real start-up, frames stepped by hand: the first run, lives at the first shot, the
// dialogs a win and a loss queue, what leaving a level cancels, the back key in every state, and going to the
// background and back, also while the splash is loading.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/base/BoxedValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/host/FacebookSharingHelper.h"
#include "game/host/SocialEvents.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/play/StarMeter.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelSelectNode.h"
#include "game/scene/LoadingScene.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/BuyCurrencyDialog.h"
#include "game/ui/BuyCurrencySection.h"
#include "game/ui/InboxDialog.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

using Names = std::vector<std::string>;

class GameSceneFlowTest : public zen::testing::GameRun {
protected:
    static GameScene& scene() { return *GameScene::instance(); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
    void back()
    {
        Director::shared().getInputQueue().pushKey(KeyCode::Back, true);
        Director::shared().getInputQueue().pushKey(KeyCode::Back, false);
        stepFrame();
    }
    static Names presented() { return BubbleDialog::presentedDialogNames(); }
    static bool isPresented(const std::string& name)
    {
        const Names names = presented();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static void setLives(int lives)
    {
        Economy::decrementEnergyCount(Economy::getEnergyCount());
        Economy::incrementEnergyCount(lives);
    }
    // As the player starts a level: from the map when it is up, else from the level shown.
    void startLevel(int level)
    {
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
        startLevel(level);
        scene().userSelectedBoosts({});
        BubbleDialog::dismissAllDialogs();
        seconds(0.5);
    }
    // What the level controller does on a win: the best score first, then the report.
    void win()
    {
        Level::updateHighScoreForLevel(scene().getCurrentLevel(), 5000, false);
        scene().gameNowInWinningState();
    }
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
    launch(0);
    seconds(0.5);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Level);
    EXPECT_EQ(scene().getCurrentLevel(), 1);
    EXPECT_TRUE(scene().isLevelStarted()) << "no boost choice on the first run";
    EXPECT_TRUE(presented().empty());
    EXPECT_TRUE(scene().getPauseButton()->isVisible());
    EXPECT_LE(scene().getGardenHUD()->getPositionY(), -scene().getGardenHUD()->getContentSize().height);
    EXPECT_GE(scene().getEconomyHUD()->getPositionY(), Director::shared().getVisibleSize().height);
}

TEST_F(GameSceneFlowTest, ASecondRunShowsTheMapAndALevelStartsWithTheBoostChoice)
{
    launch(0);
    Level::unlockUpToLevel(3);
    application.reset();
    Director::shared().reset();
    LoadingScene::reset();
    launch(0);
    seconds(0.5);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Map);
    startLevel(3);
    EXPECT_EQ(scene().getScreen(), GameScene::Screen::Level);
    EXPECT_EQ(presented(), Names{"ChooseBoostsDialog"});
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
    for (const Case& c : {Case{10, 1, 1}, Case{11, 1, 0}, Case{10, 2, 1}, Case{1, 5, 4}}) {
        SCOPED_TRACE(c.level);
        setLives(c.lives);
        playing(c.level);
        scene().firstShotCompleted();
        EXPECT_EQ(Economy::getEnergyCount(), c.livesAfter);
        EXPECT_EQ(scene().isEnergyTaken(), c.lives != c.livesAfter);
    }
}

TEST_F(GameSceneFlowTest, AWinQueuesTheNewBoostOnlyTheFirstTimeAndTheLevelCompleteLast)
{
    launch(0);
    const int level = boostLevel();
    ASSERT_GT(level, 0);
    // Opened past the level, as a coupon or the cloud does: the first win still counts as the first.
    Level::unlockUpToLevel(level + 5);
    playing(level);
    win();
    EXPECT_EQ(queued(), (std::vector{GameScene::PowerUpUnlocked, GameScene::LevelComplete}));
    seconds(1.6);
    EXPECT_EQ(presented(), Names{"PowerUpUnlockedDialog"});

    playing(level);
    win();
    EXPECT_EQ(queued(), std::vector{GameScene::LevelComplete}) << "a replay unlocks nothing";
    EXPECT_GE(Level::highestUnlockedLevel(), level + 1);
}

TEST_F(GameSceneFlowTest, ALossComesAfterTheContinueOfferAndFailuresAreCounted)
{
    launch(0);
    playing(4);
    scene().levelPotentiallyFailed();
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
    playing(4);
    win();
    EXPECT_EQ(GameScene::failCountFor(4), 0);
}

TEST_F(GameSceneFlowTest, NothingOfALevelRunsAfterItIsLeft)
{
    launch(0);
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
            frames(10);
            leave();
            seconds(3);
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
    seconds(0.5);
    scene().tapPauseButton();
    seconds(0.5);
    EXPECT_FALSE(scene().getPauseButton()->isVisible());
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
        EXPECT_EQ(scene().getCurrentLevel(), 12);
        BubbleDialog::dismissAllDialogs();
    }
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
    frames(2);
    EXPECT_EQ(GameScene::instance(), nullptr);
    EXPECT_EQ(SocialEvents::installed(), nullptr);
    SocialEvents::purchaseCredited(CurrencyInfo::HardCurrency, 10); // reaches no one, and nothing breaks
    frames(2);
}

TEST_F(GameSceneFlowTest, GoingAwayWhileTheSplashLoadsOnlyPausesTheLoop)
{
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
        EXPECT_EQ(PersistHelper::getData(PersistKeys::kAppCloseTime), "") << "nothing was saved while loading";
        EXPECT_FALSE(std::filesystem::exists(scratch.path("data/893jhf5349090.plist")));
        EXPECT_EQ(Economy::getEnergyCount(), Economy::maxEnergyCount());
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        std::filesystem::remove_all(scratch.path("data"));
        KeyValueStore::resetShared();
    }
}

TEST_F(GameSceneFlowTest, TheBackgroundKeepsLivesGardenAndCloseTime)
{
    launch(0);
    setLives(3);
    const MoneyPlants::MoneyPlant plant = MoneyPlants::addPlant(150, MoneyPlants::GoldenSponge);
    const int remaining = MoneyPlants::getMoneyPlantByID(plant.id).remaining;
    application->applicationDidEnterBackground();
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kAppCloseTime), std::to_string(clock->wallSeconds()));
    clock->moveWallClock(60);
    application->applicationWillEnterForeground();
    frames(1);
    EXPECT_EQ(Economy::getEnergyCount(), 3);
    ASSERT_EQ(MoneyPlants::getMoneyPlantByID(plant.id).id, plant.id);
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
    MoneyPlants::clear();
    launch(0);
    ASSERT_EQ(scene().getScreen(), GameScene::Screen::Map);
    const auto& pots = scene().getGardenHUD()->getPots();
    ASSERT_FALSE(pots.empty());
    EXPECT_FALSE(pots[0]->isEmpty()) << "the restored plant waits for the first tick";
    EXPECT_EQ(pots[0]->getPlantId(), plant.id);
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
    auto* store = dynamic_cast<BuyCurrencyDialog*>(BubbleDialog::topDialog());
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->getSections().empty());
    store->getSections()[0]->tapBuy();
    // The offline host fails the purchase; the retry is offered.
    seconds(5);
    EXPECT_TRUE(isPresented("RetryPurchaseDialog"));
    const std::string journal =
        FileUtils::shared().readText(FileUtils::shared().writablePath() + "/analytics.jsonl").value_or("");
    const auto count = [&journal](const std::string& event) {
        std::size_t found = 0;
        for (std::size_t at = journal.find("\"" + event + "\""); at != std::string::npos;
             at = journal.find("\"" + event + "\"", at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("tap buy button (any)"), 1u) << journal;
    EXPECT_EQ(count("in app purchase failed"), 1u) << journal;
    // The retry's cancel reopens the product's store, which is still up.
    NotificationCenter::shared().post("reShowPurchaseCurrencyDialogNotification",
                                      new BoxedValue(Value(std::string("dadaza50gems"))));
    seconds(0.5);
    EXPECT_TRUE(store->isPresented());
    EXPECT_FALSE(store->dismissOnPurchase);
}
