#include "game/ui/GardenHUD.h"

#include <gtest/gtest.h>

#include "engine/base/BoxedValue.h"
#include "game/base/Helpers.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/ui/DialogStyle.h"
#include "game/ui/MoneyPlantDialog.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace ui_testing;

// Both the countdown and the ready notification are posted with this payload, so the caller passes
// the name. Tests read labels straight after the call, which relies on post delivering before it
// returns.
void postTick(const char* name, int id, int seconds)
{
    zen::NotificationCenter::shared().post(
        name, new zen::BoxedValue(zen::ValueMap{{"idKey", zen::Value(id)}, {"timeKey", zen::Value(seconds)}}));
}

class GardenHUDTest : public UiTest {
protected:
    zen::Ref<GardenHUD> makeBar()
    {
        auto bar = GardenHUD::create();
        bar->setDelegate(&sceneStandIn);
        layer->addChild(bar, 9);
        return bar;
    }

    static std::vector<int> potPlants(const GardenHUD& bar)
    {
        std::vector<int> ids;
        for (const auto& pot : bar.getPots()) {
            ids.push_back(pot->isEmpty() ? 0 : pot->getPlantId());
        }
        return ids;
    }

    static void addPlant(int id, int remaining, int coins = 100)
    {
        MoneyPlants::addPlant(coins, remaining, id, remaining == 0 ? MoneyPlants::Ready : MoneyPlants::Growing,
                              MoneyPlants::GoldenSeaweed);
    }
};

TEST_F(GardenHUDTest, EmptyGardenFillsTheWidthWithEmptyPotsAndNoBadge)
{
    // A 64-point pot on a 320-point screen: five places, each scaled to 64 and overlapping by 6 %.
    auto bar = makeBar();
    EXPECT_EQ(bar->getContentSize(), zen::Size(320, 64));
    ASSERT_EQ(potPlants(*bar), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(bar->getPots()[0]->getScale(), 1);
    // Four overlaps of 3.84 points leave 304.64 points, so the centred row starts at 160 - 152.32
    // = 7.68 and each next pot stands 60.16 further right.
    const float rowWidth = 5 * 64 - 4 * 0.06f * 64;
    EXPECT_FLOAT_EQ(bar->getPots()[0]->getPositionX(), 160 - rowWidth / 2);
    EXPECT_FLOAT_EQ(bar->getPots()[1]->getPositionX() - bar->getPots()[0]->getPositionX(), 0.94f * 64);
    EXPECT_FALSE(bar->getBadge()->isVisible());
    EXPECT_TRUE(targetIds(*bar).empty());
}

TEST_F(GardenHUDTest, AWidthThatIsNotAWholeNumberOfPotsScalesThePotsToFillIt)
{
    useScreen(kTablet); // 768 points, 128-point pots: six places exactly
    auto bar = makeBar();
    EXPECT_EQ(bar->getPots().size(), 6u);
    EXPECT_FLOAT_EQ(bar->getPots()[0]->getScale(), 1);
    useScreen(ScreenSize{"odd", 700, 1050, 350, 0.5f}); // 350 points, 64-point pots: five places, scaled 70/64
    auto wider = makeBar();
    EXPECT_EQ(wider->getPots().size(), 5u);
    EXPECT_FLOAT_EQ(wider->getPots()[0]->getScale(), 70.0f / 64);
}

TEST_F(GardenHUDTest, PlantsComeRipeFirstThenNearestToRipe)
{
    addPlant(31, 5000);
    addPlant(32, 0);
    addPlant(33, 60);
    auto bar = makeBar();
    EXPECT_EQ(potPlants(*bar), (std::vector<int>{32, 33, 31, 0, 0}));
    EXPECT_TRUE(bar->getPots()[0]->showsCollectButton());
    EXPECT_EQ(bar->getPots()[0]->labelText(), "COLLECT!");
    EXPECT_FALSE(bar->getPots()[1]->showsCollectButton());
    // A growing pot shows dots until its first tick arrives, although the store already holds its
    // 60 seconds.
    EXPECT_EQ(bar->getPots()[1]->labelText(), "...");
    EXPECT_TRUE(bar->getBadge()->isVisible());
    EXPECT_EQ(bar->badgeText(), "1");
    EXPECT_EQ(bar->getBadge()->getPosition(), zen::Vec2(0.95f * 320, 64));
    EXPECT_EQ(targetIds(*bar), (std::vector<std::string>{"GardenHUD/pot-0", "GardenHUD/pot-1", "GardenHUD/pot-2"}));
}

TEST_F(GardenHUDTest, TicksCountDownTheirOwnPotAndARipePlantMovesToTheFrontWithTheBadge)
{
    addPlant(41, 7200);
    addPlant(42, 2);
    auto bar = makeBar();
    postTick("moneyPlantTimerTickedNotification", 41, 3725);
    EXPECT_EQ(bar->getPots()[1]->labelText(), Helpers::timeStringForSeconds(3725));
    EXPECT_EQ(bar->getPots()[0]->labelText(), "...");

    MoneyPlants::update();
    MoneyPlants::update(); // plant 42 ripens and announces it
    EXPECT_TRUE(MoneyPlants::plantIsReady(42));
    EXPECT_EQ(potPlants(*bar)[0], 42);
    EXPECT_EQ(bar->getPots()[0]->labelText(), "COLLECT!");
    EXPECT_EQ(bar->badgeText(), "1");
}

TEST_F(GardenHUDTest, APotsTimeKeepsItsSizeAsTheHoursAndMinutesDropAway)
{
    addPlant(41, 7200);
    auto bar = makeBar();
    // One reference serves the whole loop, so these ticks have to change the label in place and
    // not replace the pot.
    const GardenHUDItem& pot = *bar->getPots()[0];
    std::vector<float> scales;
    // The texts shrink from hours, minutes and seconds (7199 is 1 h 59 min 59 s) to a bare 5 s.
    // Fitting each text by itself would make the short ones jump in size.
    for (const int seconds : {7199, 7200, 3725, 125, 5}) {
        postTick("moneyPlantTimerTickedNotification", 41, seconds);
        ASSERT_EQ(pot.labelText(), Helpers::timeStringForSeconds(seconds));
        scales.push_back(pot.getLabel()->getScale());
        EXPECT_LE(pot.getLabel()->getBoundingBox().size.width, pot.getContentSize().width) << seconds;
    }
    for (const float scale : scales) {
        EXPECT_FLOAT_EQ(scale, scales[0]);
    }
}

// Saving and then clearing leaves a stored garden but an empty live one, so the bar starts without
// plant 61. Loading does not rebuild the row; persistedPlantsAdded marks the work as pending, and
// the next tick does it and takes the mark away.
TEST_F(GardenHUDTest, TheFirstTickAfterARestoreRebuildsTheRow)
{
    addPlant(61, 900);
    MoneyPlants::persistPlants();
    MoneyPlants::clear();
    auto bar = makeBar();
    MoneyPlants::loadPersistedPlants(); // restored quietly, as at every activation
    GardenHUD::persistedPlantsAdded();
    EXPECT_EQ(potPlants(*bar)[0], 0);

    // The same tick has to rebuild the row and then reach the new pot, or the label would not show
    // 899 seconds yet.
    postTick("moneyPlantTimerTickedNotification", 61, 899);
    EXPECT_EQ(potPlants(*bar)[0], 61);
    EXPECT_EQ(bar->getPots()[0]->labelText(), Helpers::timeStringForSeconds(899));
    EXPECT_FALSE(GardenHUD::hasPersistedPlantsPending());
}

TEST_F(GardenHUDTest, PotTapsCollectARipePlantAskForAGrowingOnesDialogAndIgnoreEmptyPots)
{
    addPlant(51, 0, 300);
    addPlant(52, 4000);
    auto bar = makeBar();
    zen::Vec2 ripe, growing;
    // The growing plant is tapped first, as collecting plant 51 moves plant 52 from the second pot
    // to the first and would make this point stale.
    ASSERT_TRUE(targetCentre(*bar, "GardenHUD/pot-1", growing));
    tap(growing);
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"showPlantProgressDialog 52"});

    sceneStandIn.calls.clear();
    // A pot's position is its left edge, so 30 points in and up lands inside the last pot, which
    // spans about 248 to 312.
    tap({bar->getPots()[4]->getPositionX() + 30, 30}); // an empty pot
    EXPECT_TRUE(sceneStandIn.calls.empty());

    ASSERT_TRUE(targetCentre(*bar, "GardenHUD/pot-0", ripe));
    tap(ripe);
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"collectPlant 51"});
    EXPECT_EQ(potPlants(*bar), (std::vector<int>{52, 0, 0, 0, 0}));
    EXPECT_FALSE(bar->getBadge()->isVisible());

    // The coins rise four of their heights and leave within 1.2 s, from where the scene puts them.
    zen::Ref<zen::Node> coins = sceneStandIn.collectedNode;
    // The test adds the node to the layer in the scene's place. Its reference keeps the node alive
    // after removal, so the parent can still be read.
    ASSERT_TRUE(coins);
    coins->setPosition(ripe);
    layer->addChild(coins);
    const float height = coins->getContentSize().height;
    // Half of the 1.2 s gives two of the four heights; another 0.65 s makes 1.25 s, just past the
    // end.
    seconds(0.6f);
    EXPECT_NEAR(coins->getPositionY(), ripe.y + 2 * height, 0.1f * height);
    seconds(0.65f);
    EXPECT_EQ(coins->getParent(), nullptr);
}

TEST_F(GardenHUDTest, ACollectedPlantIsSavedAtOnceSoARestartCannotPayItAgain)
{
    addPlant(71, 0, 500);
    addPlant(72, 3000);
    MoneyPlants::persistPlants(); // the last trip to the background saved both
    auto bar = makeBar();
    zen::Vec2 at;
    ASSERT_TRUE(targetCentre(*bar, "GardenHUD/pot-0", at));
    tap(at);
    ASSERT_EQ(sceneStandIn.calls, std::vector<std::string>{"collectPlant 71"});

    // The app dies here, before it goes to the background; the next start restores the garden.
    MoneyPlants::clear();
    // The earlier save held both plants, so plant 71 would come back here if the tap had not
    // written the garden again.
    MoneyPlants::loadPersistedPlants();
    EXPECT_EQ(MoneyPlants::plantCount(), 1);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(71).id, -1);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(72).id, 72);
}

TEST_F(GardenHUDTest, TheBarSlidesInAndOutFromBelow)
{
    auto bar = makeBar();
    bar->hide();
    // Interrupts the slide out partway. If it kept running beside the slide in, the bar might not
    // come to rest at 0.
    seconds(0.1f);
    bar->show(); // stops the slide out
    seconds(0.3f);
    EXPECT_EQ(bar->getPosition(), zen::Vec2(0, 0));
    bar->hide();
    seconds(0.3f);
    EXPECT_EQ(bar->getPosition(), zen::Vec2(0, -1.5f * 64));
}

TEST_F(GardenHUDTest, PotsAreScriptTargetsOnlyWhileTheBarIsOnScreen)
{
    addPlant(91, 0);
    auto bar = makeBar();
    EXPECT_EQ(targetIds(*bar), std::vector<std::string>{"GardenHUD/pot-0"});
    bar->hide();
    seconds(0.3f);
    EXPECT_TRUE(targetIds(*bar).empty());
    bar->show();
    seconds(0.3f);
    EXPECT_EQ(targetIds(*bar), std::vector<std::string>{"GardenHUD/pot-0"});
}

class MoneyPlantDialogTest : public UiTest {
protected:
    // Stores plant 81, worth 250 coins, and parks a dialog for it. The plant and the place it was
    // opened from are set before layoutDialog, as texts and buttons depend on them.
    zen::Ref<MoneyPlantDialog> makeDialog(bool fromGarden, int remaining)
    {
        auto dialog = park(zen::makeRef<MoneyPlantDialog>());
        dialog->setMoneyPlant(MoneyPlants::addPlant(
            250, remaining, 81, remaining == 0 ? MoneyPlants::Ready : MoneyPlants::Growing, MoneyPlants::GoldenSponge));
        dialog->setDisplayedFromGardenHUD(fromGarden);
        dialog->layoutDialog(5);
        return dialog;
    }
};

TEST_F(MoneyPlantDialogTest, ShowsCoinsTimeAndTheButtonForWhereItWasOpened)
{
    struct Case {
        bool fromGarden;
        int remaining;
        const char* time;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {false, 7200, " 2h", {"MoneyPlantDialog/close", "MoneyPlantDialog/okay"}},
        {true, 125, " 2m 5s", {"MoneyPlantDialog/close", "MoneyPlantDialog/wait"}},
        {true, 0, "...", {"MoneyPlantDialog/close", "MoneyPlantDialog/wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // makeDialog stores the same id each time, so the earlier plant has to go first.
        MoneyPlants::clear();
        auto dialog = makeDialog(c.fromGarden, c.remaining);
        EXPECT_EQ(dialog->coinsText(), "+250");
        EXPECT_EQ(dialog->timeText(), c.time);
        EXPECT_EQ(dialog->titleText(), c.fromGarden ? "Money Plant" : MoneyPlantDialog::kTitle)
            << "a plant from its pot is named, not announced as earned";
        dialog->presentDialog();
        seconds(kAppeared);
        EXPECT_EQ(targetIds(*dialog), c.buttons);
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

TEST_F(MoneyPlantDialogTest, FollowsItsOwnPlantsTimerOnly)
{
    auto dialog = makeDialog(true, 100);
    postTick("moneyPlantTimerTickedNotification", 999, 5);
    EXPECT_EQ(dialog->timeText(), Helpers::timeStringForSeconds(100));
    postTick("moneyPlantTimerTickedNotification", 81, 61);
    EXPECT_EQ(dialog->timeText(), " 1m 1s");
    postTick("moneyPlantReadyNotification", 999, 0);
    EXPECT_EQ(dialog->timeText(), " 1m 1s");
    // Ready wins over the time it carries: 1 second is sent, yet dots appear.
    postTick("moneyPlantReadyNotification", 81, 1);
    EXPECT_EQ(dialog->timeText(), "...");
    zen::NotificationCenter::shared().post("moneyPlantTimerTickedNotification"); // no payload
    EXPECT_EQ(dialog->timeText(), "...");
}

TEST_F(MoneyPlantDialogTest, TheLongestCountdownStaysInsideThePanel)
{
    for (const ScreenSize& screen : {kPhone, kTablet}) {
        SCOPED_TRACE(screen.name);
        useScreen(screen);
        MoneyPlants::clear();
        // 64798 seconds is 17 h 59 min 58 s, with two digits in each part.
        auto dialog = makeDialog(false, 64798);
        const zen::Node* time = nullptr;
        for (const zen::Ref<zen::Node>& child : dialog->getChildren()) {
            // The label is found by its text; if no child matches, the assertion below stops the
            // test before the pointer is used.
            if (DialogStyle::textOf(child.get()) == dialog->timeText()) {
                time = child.get();
            }
        }
        ASSERT_NE(time, nullptr);
        // The position is taken as the label's centre, so half its scaled width gives the right
        // edge; 0.01 allows for rounding.
        const float right = time->getPositionX() + time->getContentSize().width * time->getScaleX() / 2;
        EXPECT_LE(right, 0.39f * dialog->getContentSize().width + 0.01f);
        dialog->removeFromParent();
    }
}

} // namespace
