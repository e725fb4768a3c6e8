/*
 * Takes the level dialogs through presenting, waiting, tapping and being covered by another
 * dialog. The usual path is to park a dialog with standIn as its delegate, lay it out for a level,
 * present it, let time run, and then tap its script targets or call it directly. Outcomes are read
 * from the dialog's getters, from the calls standIn recorded, and from the static Economy. The
 * rewards row and the stars are tested alone, straight on the layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/BoxedValue.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "tests/game/ui/LevelDialogsFixture.h"

namespace level_dialogs {
namespace {

// A store the scene opens over another dialog.
class StoreStandIn : public BubbleDialog {
public:
    // The name is what presentedDialogNames lists, so tests see "BuyCurrencyDialog" on top. The
    // empty layout is enough because only its lying over another dialog matters.
    StoreStandIn() : BubbleDialog(Large, "BuyCurrencyDialog") {}
    void layoutDialog(int) override {}
};

// Presents the dialog at the end of the set-up without waiting, so the times in the tests count
// from the moment of presenting. A test that needs the dialog fully shown waits kAppeared itself.
class ContinueCountdown : public LevelDialogsTest {
protected:
    void SetUp() override
    {
        LevelDialogsTest::SetUp();
        dialog = park(ContinueDialog::create(&standIn));
        dialog->layoutDialog(30);
        dialog->presentDialog();
    }
    zen::Ref<ContinueDialog> dialog;
};

TEST_F(ContinueCountdown, TicksOncePerSecondAndEndsTheLevelAfterTenTicks)
{
    struct Step {
        float at; // seconds since presenting
        const char* shown;
        bool presented;
    };
    // Samples lie just past a tick so that frame rounding cannot decide them: 1.02 s is 61 frames,
    // one more than the first second. The sample at 12 s checks that nothing changes after the
    // end.
    const Step steps[] = {{0.5f, "10s", true}, {1.02f, "9s", true},   {5.02f, "5s", true},
                          {9.02f, "1s", true}, {10.02f, "0s", false}, {12, "0s", false}};
    float elapsed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        // Steps hold times since presenting while seconds takes a duration, so only the difference
        // is run: from 0.5 to 1.02 it is 0.52 s.
        seconds(step.at - elapsed);
        elapsed = step.at;
        EXPECT_EQ(dialog->getCountdownText(), step.shown);
        EXPECT_EQ(dialog->isPresented(), step.presented);
    }
    // One entry although time ran on to 12 s: the end of the countdown is reported a single time.
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"didNotContinueFromContinueDialog"});
}

TEST_F(ContinueCountdown, TheBuyButtonSaysWhatItBuys)
{
    EXPECT_EQ(dialog->getBuyText(), "Continue");
    EXPECT_FALSE(dialog->getPriceText().empty());
}

TEST_F(ContinueCountdown, HoldsWhileAStoreIsOverItAndStartsAgainAtTenWhenItComesBack)
{
    // Four ticks have passed, leaving 10 - 4 = 6.
    seconds(4.02f);
    EXPECT_EQ(dialog->getSecondsLeft(), 6);
    auto store = park(zen::makeRef<StoreStandIn>());
    store->presentDialog();
    // Three times the whole countdown. Had it gone on beneath the store, the dialog would have
    // closed and the delegate would have been told.
    seconds(30);
    EXPECT_TRUE(dialog->isPresented());
    EXPECT_EQ(dialog->getSecondsLeft(), 6);
    EXPECT_TRUE(standIn.calls.empty());

    store->dismissDialog();
    seconds(0.5f);
    // It starts over at ten and does not go on from six; half a second in, the first tick is still
    // to come.
    EXPECT_EQ(dialog->getCountdownText(), "10s");
    seconds(10);
    EXPECT_FALSE(dialog->isPresented());
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"didNotContinueFromContinueDialog"});
}

TEST_F(ContinueCountdown, BuyingTakesTheGemsOrAsksForMoreAndStopsTheClock)
{
    // Taken from Economy and not written as a number, so the test follows the prices when they are
    // tuned.
    const int cost = Economy::hardCurrencyCostForContinueOnLevel(30, StandardBoostCosts);
    EXPECT_EQ(dialog->getPriceText(), std::to_string(cost));
    EXPECT_EQ(dialog->getShotsText(), "+" + std::to_string(Economy::additionalFishForContinue(30)));
    seconds(kAppeared);

    // One gem short, as a fresh player starts with none. The refused purchase must leave these
    // gems untouched.
    Economy::incrementHardCurrencyCount(cost - 1);
    dialog->tapBuy();
    EXPECT_EQ(standIn.calls,
              std::vector<std::string>{"attemptedPurchaseWithInsufficientFunds " + std::to_string(cost)});
    // Twice the length of the countdown, enough to end the level if it were still running.
    seconds(20);
    EXPECT_TRUE(dialog->isPresented()); // the clock stopped with the tap
    EXPECT_EQ(Economy::getHardCurrencyCount(), cost - 1);

    standIn.calls.clear();
    // Now the gems equal the cost exactly, which is enough and leaves zero. The same dialog takes
    // the second tap, since the refusal did not close it.
    Economy::incrementHardCurrencyCount(1);
    dialog->tapBuy();
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"userContinuedFromContinueDialog"});
    EXPECT_EQ(Economy::getHardCurrencyCount(), 0);
    EXPECT_FALSE(dialog->isPresented());
}

TEST_F(LevelDialogsTest, TheStarterPackOfferShowsOnlyToAPlayerWhoNeverBoughtFromLevel25)
{
    auto failed = park(LevelFailedDialog::create(&standIn));
    struct Case {
        int level;
        bool bought;
        bool offered;
    };
    // Levels 24 and 25 sit on either side of the limit, and the two cases at 120 differ only in
    // the purchase. The bought case must stay last, because the purchase holds for the rest of the
    // test.
    const Case cases[] = {{24, false, false}, {25, false, true}, {120, false, true}, {120, true, false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.level);
        if (each.bought) {
            Economy::userCompletedFirstPurchase();
        }
        failed->layoutDialog(each.level);
        EXPECT_EQ(failed->offerShown(), each.offered);
        EXPECT_EQ(failed->getTitleText(), "LEVEL " + std::to_string(each.level) + " FAILED");
    }
}

TEST_F(LevelDialogsTest, BuyingFromTheFailedOfferKeepsTheFailedDialogUnderThePurchase)
{
    auto failed = park(LevelFailedDialog::create(&standIn));
    // A single pearl, so that the row has a "+1" to show when the dialog is uncovered at the end.
    failed->setRewards({{kRewardsKeyPearlCount, 1}});
    failed->layoutDialog(40);
    failed->presentDialog();
    seconds(kAppeared);
    const std::optional<zen::Vec2> offer = target("LevelFailedDialog/starterPack");
    ASSERT_TRUE(offer);
    tap(*offer);
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"tapBuyButton 200"});
    // The scene shows the purchase over it; when that goes, the failed dialog is back with its buttons.
    auto progress = park(zen::makeRef<StoreStandIn>());
    progress->presentDialog();
    seconds(kAppeared);
    // The names run from the bottom dialog to the top one: the failed dialog stays presented while
    // it is covered.
    EXPECT_EQ(BubbleDialog::presentedDialogNames(),
              (std::vector<std::string>{"LevelFailedDialog", "BuyCurrencyDialog"}));
    progress->dismissDialog();
    seconds(kAppeared);
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{"LevelFailedDialog"});
    EXPECT_TRUE(target("LevelFailedDialog/retry"));
    EXPECT_EQ(failed->getRewardsSection()->shownTexts(), std::vector<std::string>{"+1"});
}

TEST_F(LevelDialogsTest, AStarterPackBoughtFromTheFailedOfferTakesTheOfferAwayWhenTheDialogIsBackOnTop)
{
    auto failed = park(LevelFailedDialog::create(&standIn));
    failed->layoutDialog(40);
    failed->presentDialog();
    seconds(kAppeared);
    ASSERT_TRUE(target("LevelFailedDialog/starterPack"));
    auto progress = park(zen::makeRef<StoreStandIn>());
    progress->presentDialog();
    seconds(kAppeared);
    // Paid while the purchase shows over it; only the flag of the pack, as a host that credits it alone does.
    PersistHelper::persistData(PersistKeys::kStarterPackBought, PersistKeys::kStarterPackBoughtValue);
    progress->dismissDialog();
    seconds(kAppeared);
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{"LevelFailedDialog"});
    // No layoutDialog call came in between, so the dialog must have looked at the offer again on
    // returning to the top.
    EXPECT_FALSE(failed->offerShown());
    EXPECT_FALSE(target("LevelFailedDialog/starterPack"));
    EXPECT_TRUE(target("LevelFailedDialog/retry"));
}

TEST_F(LevelDialogsTest, TheRewardsRowLeavesOutWhatIsZero)
{
    struct Case {
        Economy::Rewards rewards;
        std::vector<std::string> shown;
    };
    // The plant's value is an id and not an amount, so 12 shows as "+1" and 0 means no plant,
    // while pearls and energy show their own counts. One row serves all cases in turn, so the
    // third also checks that the plant of the second is gone.
    const Case cases[] = {
        {{}, {}},
        {{{kRewardsKeyMoneyPlantID, 12}}, {"+1"}},
        {{{kRewardsKeyPearlCount, 0}, {kRewardsKeyEnergyCount, 3}}, {"+3"}},
        {{{kRewardsKeyMoneyPlantID, 0}, {kRewardsKeyPearlCount, 2}, {kRewardsKeyEnergyCount, 5}}, {"+1", "+2", "+5"}},
    };
    zen::Ref<RewardsSection> row = RewardsSection::create();
    layer->addChild(row);
    for (const Case& each : cases) {
        row->setRewards(each.rewards);
        row->updateDisplay();
        EXPECT_EQ(row->shownTexts(), each.shown);
    }
}

class ChooseBoosts : public LevelDialogsTest {
protected:
    // Returns once the dialog has had time to appear, so that its targets can be tapped straight
    // away.
    zen::Ref<ChooseBoostsDialog> open(int level)
    {
        auto dialog = park(ChooseBoostsDialog::create(&standIn));
        dialog->layoutDialog(level);
        dialog->presentDialog();
        seconds(kAppeared);
        return dialog;
    }
};

TEST_F(ChooseBoosts, ShowsTheLevelItsGoalAndItsBestOnlyWhenThereIsOne)
{
    auto dialog = open(12);
    EXPECT_EQ(dialog->getTitleText(), "LEVEL 12");
    EXPECT_FALSE(dialog->bestShown());
    Level::updateHighScoreForLevel(12, 5000);
    // The new best is looked up by laying the open dialog out again for the same level.
    dialog->layoutDialog(12);
    EXPECT_TRUE(dialog->bestShown());
}

TEST_F(ChooseBoosts, TheFirstPlayOfALevelWithAnOwnedForcedBoostWaitsForThatBoost)
{
    // The level at which the boost first becomes available is the one where owning it starts the
    // tutorial, so it is asked from Economy.
    const int level = Economy::minLevelForBoost(BubbleGrid::AimLine);
    BoostInventory::addBoosts(BubbleGrid::AimLine, 2);
    auto dialog = open(level);
    EXPECT_EQ(dialog->getTutorialBoost(), BubbleGrid::AimLine);
    // While the tutorial waits, the play button is not offered at all, which keeps the player from
    // starting without the boost.
    EXPECT_FALSE(target("ChooseBoostsDialog/play"));
    ASSERT_NE(dialog->getChildByTag(ChooseBoostsDialog::kArrowsTag), nullptr);

    tap(*target("ChooseBoostsDialog/aimLine"));
    EXPECT_TRUE(target("ChooseBoostsDialog/play"));
    EXPECT_FALSE(dialog->getChildByTag(ChooseBoostsDialog::kArrowsTag)->isVisible());
    // A second tap switches the boost off and takes the play button away again, so the third tap
    // below is needed before playing.
    tap(*target("ChooseBoostsDialog/aimLine"));
    EXPECT_FALSE(target("ChooseBoostsDialog/play"));

    tap(*target("ChooseBoostsDialog/aimLine"));
    tap(*target("ChooseBoostsDialog/play"));
    // 15 is the number of AimLine.
    EXPECT_EQ(standIn.calls.back(), "userSelectedBoosts 15");
}

TEST_F(ChooseBoosts, WithoutTheBoostOwnedThePlayButtonShowsAndNoTutorialRuns)
{
    auto dialog = open(Economy::minLevelForBoost(BubbleGrid::AimLine));
    // AnyOccupied is the value that stands for no tutorial boost.
    EXPECT_EQ(dialog->getTutorialBoost(), BubbleGrid::AnyOccupied);
    EXPECT_TRUE(target("ChooseBoostsDialog/play"));
    EXPECT_EQ(dialog->getChildByTag(ChooseBoostsDialog::kTutorialTag), nullptr);
}

TEST_F(ChooseBoosts, ABoostNotOwnedStaysOffUntilBoughtThenComesOnWithItsCheckMark)
{
    auto dialog = open(30);
    zen::MenuItemToggle* extra = dialog->getBoostSection()->toggleFor(BubbleGrid::ExtraAmmo);
    // The inventory is empty, so standIn answers false to tapBoostToggle and the toggle must stay
    // off, even though the tap reached the delegate.
    tap(*target("ChooseBoostsDialog/extraAmmo"));
    EXPECT_FALSE(BoostSection::isOn(extra));
    EXPECT_FALSE(extra->getChildByTag(BoostSection::kCheckTag)->isVisible());
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"tapBoostToggle 18"});

    // The purchase alone switches the boost on in the open dialog; no further tap on the toggle is
    // made before playing.
    BoostInventory::userPurchasedBoostChooseBoosts(BubbleGrid::ExtraAmmo);
    EXPECT_TRUE(BoostSection::isOn(extra));
    EXPECT_TRUE(extra->getChildByTag(BoostSection::kCheckTag)->isVisible());
    tap(*target("ChooseBoostsDialog/play"));
    EXPECT_EQ(standIn.calls.back(), "userSelectedBoosts 18");
}

TEST_F(ChooseBoosts, BoostsTheLevelDoesNotOfferShowTheirLockedFace)
{
    auto dialog = open(1);
    for (BubbleGrid::BubbleType type : dialog->getBoostSection()->offeredBoosts()) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(dialog->getBoostSection()->toggleFor(type)->isVisible());
        EXPECT_TRUE(dialog->getBoostSection()->lockedFaceFor(type)->isVisible());
    }
    // Locked boosts are left out of the targets, so a script cannot tap them. The login button is
    // listed here with loggedIn at its default of false.
    EXPECT_EQ(targetIds(*dialog),
              (std::vector<std::string>{"ChooseBoostsDialog/close", "ChooseBoostsDialog/boostInfo",
                                        "ChooseBoostsDialog/play", "ChooseBoostsDialog/facebookLogin"}));
}

TEST_F(LevelDialogsTest, StarsPopInAtHalfASecondAndEveryThreeEighthsAfter)
{
    zen::Ref<StarsSection> stars = StarsSection::create();
    layer->addChild(stars);
    stars->updateDisplayAnimated(3);
    struct Step {
        float at;
        int shown;  // full stars visible
        int bursts; // burst sounds played
    };
    // Stars appear at 0.5, 0.5 + 0.375 = 0.875 and 1.25 s, and each burst sound follows a little
    // later than its star. At 0.9 s two stars are therefore visible but only one burst has been
    // heard.
    const Step steps[] = {{0.45f, 0, 0}, {0.55f, 1, 0}, {0.75f, 1, 1}, {0.9f, 2, 1}, {1.3f, 3, 2}, {1.5f, 3, 3}};
    float elapsed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        seconds(step.at - elapsed);
        elapsed = step.at;
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            shown += stars->getFullStar(i)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(shown, step.shown);
        // Counts only sound number 6, the burst, so other sounds in the record do not matter.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 6), step.bursts);
    }
    EXPECT_TRUE(stars->getShine(2)->isVisible());
    // Setting a fixed count after the animation must undo what it left: one full star stays, the
    // second turns empty, and the shine of the third goes out.
    stars->updateDisplayStatic(1);
    EXPECT_TRUE(stars->getFullStar(0)->isVisible());
    EXPECT_FALSE(stars->getFullStar(1)->isVisible());
    EXPECT_TRUE(stars->getEmptyStar(1)->isVisible());
    EXPECT_FALSE(stars->getShine(2)->isVisible());
}

} // namespace
} // namespace level_dialogs
