// The store sheets and the economy bar: the starter-pack offer decided at each layout, the rows and their
// prices, the purchase of a boost and of a life refill against the balances, the progress sheet's answer
// check, the purchase-complete texts, and the bar's labels, taps and slides.
#include <gtest/gtest.h>

#include "game/base/Helpers.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/PriceTexts.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace ui_testing;

// Each test starts from the same balances, an empty price table and a parked dialog. The helpers
// below carry a dialog from layout to a settled place on the screen, then tap it where it says its
// targets are.
class StoreDialogsTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it points the shared key-value store at the test's
        // own folder and installs the recording host. The two initialisations after it then run
        // against that fresh state.
        UiTest::SetUp();
        PersistHelper::initialize();
        Economy::initialize(); // 5 lives, 50 gems, 2000 coins
        // Price strings are set through static calls, so one left by an earlier test would change
        // the rows here. The row test counts on this: it sets one price and expects the defaults
        // for the other packs.
        Helpers::clearAndroidPriceStrings();
    }
    void TearDown() override
    {
        Helpers::clearAndroidPriceStrings();
        UiTest::TearDown();
    }

    // Layout comes before presenting, and the 0.4 seconds let the sheet finish moving in from its
    // parking place. A target looked up earlier could still be on its way, and the tap would miss
    // it.
    template <typename Dialog>
    void presentSettled(Dialog& dialog, int level = 12)
    {
        dialog.layoutDialog(level);
        dialog.presentDialog();
        seconds(kAppeared);
    }

    // The centre is looked up at the moment of the tap, so the dialog must have settled.
    // ASSERT_TRUE leaves only this helper, not the test that called it: with a missing target a
    // failure is recorded, no tap is sent, and the test runs on to its next expectation.
    void tapTarget(const IScriptTargetSource& source, const std::string& id)
    {
        zen::Vec2 at;
        ASSERT_TRUE(targetCentre(source, id, at)) << id;
        tap(at);
    }
};

TEST_F(StoreDialogsTest, TheStarterPackIsOfferedUntilItIsBoughtAndTheRowsMoveUpWithoutIt)
{
    auto store = park(zen::makeRef<BuyCurrencyDialog>(CurrencyInfo::SoftCurrency));
    store->setDelegate(&sceneStandIn);
    presentSettled(*store);
    EXPECT_TRUE(store->offersStarterPack());
    // This height is kept for comparison with the second layout. Heights grow upwards, so a larger
    // value later means that the row has moved up into the room of the offer.
    const float firstRowWithOffer = store->getSections().front()->getPositionY();
    zen::Vec2 at;
    EXPECT_TRUE(targetCentre(*store, "BuyCurrencyDialog/starter-pack", at));
    BubbleDialog::dismissAllDialogs();

    // Bought in the meantime: the same store, laid out again, no longer offers it.
    PersistHelper::persistData(PersistKeys::kStarterPackBought, PersistKeys::kStarterPackBoughtValue);
    // The same object is used again, so it is only moved back to the parking place. Calling park()
    // a second time would also add it to the layer again.
    store->setPosition(centre() - zen::Vec2(2 * visible().width, 0));
    presentSettled(*store);
    EXPECT_FALSE(store->offersStarterPack());
    // The lookup answers false without recording a failure itself, which is why it can also be
    // used to check that a target is absent.
    EXPECT_FALSE(targetCentre(*store, "BuyCurrencyDialog/starter-pack", at));
    EXPECT_GT(store->getSections().front()->getPositionY(), firstRowWithOffer);
}

TEST_F(StoreDialogsTest, RowsRunFromTheSmallestPackWithTheStoresPriceOrTheDefaultOne)
{
    // The price is set before the layout and is tied to one product ID. In the expected list only
    // the 42,000 row shows it, while the four others keep their dollar defaults.
    Helpers::setAndroidPriceString("4,99 EUR", "playkv42000coins");
    auto store = park(zen::makeRef<BuyCurrencyDialog>(CurrencyInfo::SoftCurrency));
    store->layoutDialog(12);
    std::vector<std::pair<std::string, std::string>> rows;
    // This starts far above any place on the screen so that the first row passes. Each following
    // row must then lie strictly lower, which proves that the list order is also the order from
    // top to bottom.
    float lastY = 1e9f;
    for (const auto& section : store->getSections()) {
        rows.emplace_back(section->amountText(), section->priceText());
        EXPECT_LT(section->getPositionY(), lastY);
        lastY = section->getPositionY();
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"16,000", "$1.99"}, {"42,000", "4,99 EUR"}, {"88,000", "$9.99"}, {"200,000", "$19.99"}, {"512,000", "$49.99"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(StoreDialogsTest, AStoreOpenedFromTheContinueSheetStaysUpUnderThePurchase)
{
    // Both values of the flag must send the same single call to the scene. They differ only in
    // whether the sheet is still presented after the tap.
    for (const bool dismissOnPurchase : {true, false}) {
        SCOPED_TRACE(dismissOnPurchase);
        sceneStandIn.calls.clear();
        auto store = park(zen::makeRef<BuyCurrencyDialog>(CurrencyInfo::HardCurrency));
        store->setDelegate(&sceneStandIn);
        store->dismissOnPurchase = dismissOnPurchase;
        presentSettled(*store);
        tapTarget(*store, "BuyCurrencyDialog/pack-4");
        // The recorded text holds the currency type and then the count, here 1 for gems and a pack
        // of 1600. A promotional item would end in " promo", so this equality also proves that the
        // pack is an ordinary one.
        EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"tapBuyButton 1 1600"});
        EXPECT_EQ(store->isPresented(), !dismissOnPurchase);
        // The scene reports the tap, once; the dialog itself reports nothing.
        for (const HostCall& call : host.calls) {
            EXPECT_NE(call.operation, "flurryEvent");
        }
        BubbleDialog::dismissAllDialogs();
        // Dismissing alone does not take the store out of the layer at once. Removing it here
        // leaves the layer empty for the next round.
        store->removeFromParent();
    }
}

// One row of the purchase table: what is bought and where, the balances before, then the exact
// scene calls, the balances after and whether the sheet remains.
struct BoostPurchaseCase {
    const char* name;
    BubbleGrid::BubbleType type;
    bool inLevel;
    int level;
    int gems, coins; // balances before
    std::vector<std::string> calls;
    int gemsAfter, coinsAfter;
    bool staysUp;
};

TEST_F(StoreDialogsTest, ABoostIsBoughtOnlyWithEnoughOfItsCurrency)
{
    // The prices show in the differences. Rainbow takes 50 to 42, so it costs 8 gems. AimLine
    // costs 11: a balance of 11 ends at 0, while 10 is refused, stays 10 and reports "1 11", the
    // currency and the price. The number after a successful call is the boost's enumerator, such
    // as 19 for Rainbow.
    const BoostPurchaseCase cases[] = {
        {"gems in a level", BubbleGrid::Rainbow, true, 30, 50, 0, {"userPurchasedBoostInLevel 19"}, 42, 0, false},
        {"exactly enough", BubbleGrid::AimLine, true, 30, 11, 0, {"userPurchasedBoostInLevel 15"}, 0, 0, false},
        {"one gem short",
         BubbleGrid::AimLine,
         true,
         30,
         10,
         0,
         {"attemptedPurchaseWithInsufficientFunds 1 11"},
         10,
         0,
         true},
        // Extra ammo on the boost-choice screen costs coins: 50 x the highest open level (1 here) - 300, never
        // below what the store knows; with only level 1 open it is not for sale at all.
        {"coins, not for sale yet",
         BubbleGrid::ExtraAmmo,
         false,
         9,
         0,
         5000,
         {"attemptedPurchaseWithInsufficientFunds 0 " + std::to_string(Economy::notForSale)},
         0,
         5000,
         true},
        {"choose-boosts gems",
         BubbleGrid::TripleSwap,
         false,
         25,
         7,
         0,
         {"userPurchasedBoostChooseBoosts 16"},
         0,
         0,
         false},
    };
    for (const BoostPurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        sceneStandIn.calls.clear();
        // Balances are brought to zero by taking away whatever they hold, then raised to the row's
        // amounts. Without this a row would start from the opening 50 gems and 2000 coins, or from
        // what the row before it left.
        Economy::decrementHardCurrencyCount(Economy::getHardCurrencyCount());
        Economy::decrementSoftCurrencyCount(Economy::getSoftCurrencyCount());
        Economy::incrementHardCurrencyCount(c.gems);
        Economy::incrementSoftCurrencyCount(c.coins);
        auto dialog = park(zen::makeRef<ConfirmBoostPurchaseDialog>());
        dialog->setDelegate(&sceneStandIn);
        dialog->setType(c.type);
        dialog->setInLevel(c.inLevel);
        // Cleared just before presenting, so that the first entry checked below belongs to this
        // dialog and not to the dismissal of the previous one.
        posted.clear();
        presentSettled(*dialog, c.level);
        EXPECT_EQ(dialog->nameText(), ConfirmBoostPurchaseDialog::textsFor(c.type).name);
        EXPECT_EQ(dialog->quantityText(), "+" + std::to_string(BoostInventory::displayCount(c.type)));
        // Only in a level do the garden and economy bars come with it.
        EXPECT_EQ(posted.front(),
                  c.inLevel ? BubbleDialog::kShowGardenHUDNotification : BubbleDialog::kDialogPresentedNotification);
        tapTarget(*dialog, "ConfirmBoostPurchaseDialog/buy");
        // The whole list is compared, so a second call or a call to the wrong operation fails as
        // well. A purchase and a refusal can never both be reported for one tap.
        EXPECT_EQ(sceneStandIn.calls, c.calls);
        EXPECT_EQ(Economy::getHardCurrencyCount(), c.gemsAfter);
        EXPECT_EQ(Economy::getSoftCurrencyCount(), c.coinsAfter);
        EXPECT_EQ(dialog->isPresented(), c.staysUp);
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

TEST_F(StoreDialogsTest, ARechargeTakesTheGemsAndRefillsTheLivesOrAsksForTheGemsStore)
{
    // This leaves 1 of the 5 lives, so the refill has to add several at once to reach the maximum.
    Economy::decrementEnergyCount(4);
    auto dialog = park(zen::makeRef<MoreEnergyDialog>());
    dialog->setDelegate(&sceneStandIn);
    presentSettled(*dialog);
    EXPECT_EQ(dialog->priceText(), "15");
    tapTarget(*dialog, "MoreEnergyDialog/recharge");
    // With enough gems the dialog makes the exchange itself and asks nothing of the scene. The
    // scene is called only when the gems fall short, as the second half shows.
    EXPECT_TRUE(sceneStandIn.calls.empty());
    // 50 gems less the price of 15.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 35);
    EXPECT_EQ(Economy::getEnergyCount(), Economy::maxEnergyCount());
    EXPECT_TRUE(Economy::pearlsSpent());
    EXPECT_FALSE(dialog->isPresented());

    // 14 gems: one short.
    seconds(kGone);
    // 35 less 21 leaves 14, one below the price. One life is then taken so that a refill made by
    // mistake would show in the count below.
    Economy::decrementHardCurrencyCount(21);
    Economy::decrementEnergyCount(1);
    presentSettled(*dialog);
    tapTarget(*dialog, "MoreEnergyDialog/recharge");
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"attemptRechargeWithInsufficientFunds"});
    EXPECT_EQ(Economy::getHardCurrencyCount(), 14);
    EXPECT_EQ(Economy::getEnergyCount(), Economy::maxEnergyCount() - 1);
    EXPECT_TRUE(dialog->isPresented());
}

TEST_F(StoreDialogsTest, TheLivesSheetOffersFriendsOnlyWhenLoggedInAndCountsDownToTheNextLife)
{
    auto dialog = park(zen::makeRef<MoreEnergyDialog>());
    dialog->setDelegate(&sceneStandIn);
    dialog->setTitle("OUT OF LIVES");
    // The login state is changed before each layout, because the button's visibility is checked
    // straight after laying out. The title is set once and must survive both layouts.
    sceneStandIn.loggedIntoFacebook = false;
    dialog->layoutDialog(3);
    EXPECT_FALSE(dialog->getAskFriendsButton()->isVisible());
    sceneStandIn.loggedIntoFacebook = true;
    dialog->layoutDialog(3);
    EXPECT_TRUE(dialog->getAskFriendsButton()->isVisible());
    EXPECT_EQ(dialog->titleText(), "OUT OF LIVES");

    // 1234 seconds are 20 x 60 + 34. At exactly 60 the seconds part is left out rather than shown
    // as 0s, and at 0 the text becomes dots in place of a time.
    const std::pair<long, std::string> ticks[] = {{1234, "+1 life in  20m 34s"}, {60, "+1 life in  1m"}, {0, "..."}};
    for (const auto& [secondsLeft, text] : ticks) {
        dialog->timerTicked(secondsLeft);
        EXPECT_EQ(dialog->timerText(), text);
    }
}

TEST_F(StoreDialogsTest, TheProgressSheetClosesWithALogLineWhenTheAnswerIsAboutAnotherProduct)
{
    struct Case {
        const char* answered;
        bool concerns;
    };
    // The sheet waits for 88,000 coins. An empty answer names no product and is accepted as
    // concerning the purchase, while a different product ID is turned down.
    const Case cases[] = {
        {"dadaza88000coins", true}, {"", true}, {"dadaza275gems", false}, {"playzrstarterpack", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        auto dialog = park(zen::makeRef<ItemsPurchaseProgressDialog>());
        dialog->setCurrencyInfo(CurrencyInfo::SoftCurrency, 88000);
        presentSettled(*dialog);
        EXPECT_EQ(dialog->countText(), "+88,000");
        EXPECT_EQ(dialog->productId(), "dadaza88000coins");
        // The capture starts right before the check, so warnings from laying out or presenting
        // cannot satisfy the log expectation.
        zen::testing::LogCapture log(zen::LogLevel::Warning);
        EXPECT_EQ(dialog->answerConcernsPurchase(c.answered), c.concerns);
        // No time passes between the answer and this line: a sheet that turns the answer down
        // stops counting as presented within the call itself.
        EXPECT_EQ(dialog->isPresented(), c.concerns);
        EXPECT_EQ(log.contains(std::string("answered about ") + c.answered), !c.concerns);
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

TEST_F(StoreDialogsTest, PurchaseCompleteNamesTheCurrencyAndLeavesTheSceneWhenClosed)
{
    for (const auto& [type, title] : {std::pair{CurrencyInfo::SoftCurrency, "COINS PURCHASED!"},
                                      std::pair{CurrencyInfo::HardCurrency, "GEMS PURCHASED!"}}) {
        auto dialog = park(zen::makeRef<PurchaseCompleteDialog>());
        dialog->setCurrencyType(type);
        dialog->setCount(200000);
        presentSettled(*dialog);
        EXPECT_EQ(dialog->titleText(), title);
        EXPECT_EQ(dialog->countText(), "+200,000");
        tapTarget(*dialog, "PurchaseCompleteDialog/okay");
        seconds(kGone);
        // The sheet leaves its parent on its own once the closing time has passed, so this loop
        // needs no removeFromParent(). The local reference keeps the object alive for this
        // question.
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(StoreDialogsTest, TheEconomyBarFollowsTheBalancesAndOpensTheStores)
{
    auto bar = EconomyHUD::create();
    bar->setDelegate(&sceneStandIn);
    layer->addChild(bar);
    bar->setPosition(0, visible().height - bar->getContentSize().height);
    EXPECT_EQ(bar->livesText(), "5");
    EXPECT_EQ(bar->coinsText(), "2,000");
    EXPECT_EQ(bar->gemsText(), "50");

    // Full lives: the lives button does nothing.
    for (const char* id : {"EconomyHUD/lives", "EconomyHUD/coins", "EconomyHUD/gems", "EconomyHUD/settings"}) {
        tapTarget(*bar, id);
    }
    // Four taps were made but three calls are expected, in the order of the taps. The missing
    // first one is the lives button with 5 of 5 lives; after a life is spent below, the same tap
    // is reported.
    EXPECT_EQ(sceneStandIn.calls,
              (std::vector<std::string>{"showBuyCoinsDialog", "showBuyPearlsDialog", "showSettingsDialog"}));
    Economy::decrementEnergyCount(1);
    Economy::incrementSoftCurrencyCount(123456 - 2000);
    seconds(1.05f); // the once-a-second refresh
    EXPECT_EQ(bar->livesText(), "4");
    EXPECT_EQ(bar->coinsText(), "123,456");
    sceneStandIn.calls.clear();
    tapTarget(*bar, "EconomyHUD/lives");
    EXPECT_EQ(sceneStandIn.calls, std::vector<std::string>{"showBuyEnergyDialog"});

    // Slid above the screen, it lists nothing to tap; slid back, everything again.
    bar->hide();
    seconds(0.3f);
    // At rest the bar is one of its heights below the top of the view, and hidden it is one height
    // above it. Each slide therefore covers two bar heights.
    EXPECT_FLOAT_EQ(bar->getPositionY(), visible().height + bar->getContentSize().height);
    EXPECT_TRUE(targetIds(*bar).empty());
    bar->show();
    seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), visible().height - bar->getContentSize().height);
    EXPECT_EQ(targetIds(*bar).size(), 4u);
}

TEST_F(StoreDialogsTest, TheEconomyBarsItemsStandApartInsideTheScreen)
{
    for (const ScreenSize& screen : {kPhone, kTablet}) {
        SCOPED_TRACE(screen.name);
        // The screen is chosen before the bar is created, since this call also registers the
        // pictures again at that screen's sizes.
        useScreen(screen);
        auto bar = EconomyHUD::create();
        layer->addChild(bar);
        // Starting from 0 makes the first item keep its distance from the left edge of the screen
        // by the same rule as between neighbours.
        float previousRight = 0;
        for (const char* name : {"lives", "coins", "gems", "settings"}) {
            const zen::MenuItem* item = bar->getItem(name);
            ASSERT_NE(item, nullptr) << name;
            const zen::Rect box = item->getBoundingBox();
            // A bounding box is given in the parent's coordinates, so the parent converts it. Only
            // in world coordinates can the items be compared with each other and with the screen's
            // width.
            const zen::Vec2 left = item->getParent()->convertToWorldSpace({box.minX(), box.midY()});
            const zen::Vec2 right = item->getParent()->convertToWorldSpace({box.maxX(), box.midY()});
            // The smallest gap is half a percent of the width: 1.6 points on the 320-point phone
            // and 3.84 on the 768-point tablet.
            EXPECT_GE(left.x - previousRight, 0.005f * visible().width) << name << " touches the item before it";
            previousRight = right.x;
        }
        EXPECT_LE(previousRight, visible().width);
        bar->removeFromParent();
    }
}

} // namespace
