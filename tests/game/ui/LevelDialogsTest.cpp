/*
 * Presents the dialogs of one table as the scene would and checks their placement, the
 * notifications they post, what closing them tells the scene and how their buttons answer hasty
 * taps. dialogCases() holds the recipe and the expectations for each dialog; present() puts one on
 * screen, expectLaidOut() measures it, and EveryButton finds its recipes in the same table by
 * name. Calls to the scene gather in standIn.calls and notifications in posted, and both grow
 * until cleared, so a test empties them just before the step it measures. The layout tests run on
 * phone and tablet, the button test on the phone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SystemLabel.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/model/Level.h"
#include "game/ui/GardenHUD.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/PowerUpUnlockedDialog.h"
#include "tests/game/ui/LevelDialogsFixture.h"

namespace level_dialogs {
namespace {

using D = BubbleDialog;

const Economy::Rewards kRewards{{kRewardsKeyPearlCount, 1}, {kRewardsKeyEnergyCount, 2}, {kRewardsKeyMoneyPlantID, 7}};

// One dialog as the game scene makes and presents it.
struct DialogCase {
    // Must equal the dialog's presented name and the first half of its target ids, as in
    // "ContinueDialog/close", because the tests use it for both.
    const char* name;
    int level;
    std::function<zen::Ref<BubbleDialog>(SceneStandIn&)> make;
    std::vector<std::string> closeCalls; // what closing it tells the scene
    // Expected ahead of the dialog's own notification and in this order; empty for a dialog that
    // leaves the bars alone.
    std::vector<std::string> barsShown;
    std::vector<std::string> barsHidden;
};

// The lists are compared as whole vectors, so their order counts: garden bar first, then economy
// bar.
const std::vector<std::string> kEconomy{D::kShowEconomyHUDNotification};
const std::vector<std::string> kEconomyGone{D::kHideEconomyHUDNotification};
const std::vector<std::string> kBoth{D::kShowGardenHUDNotification, D::kShowEconomyHUDNotification};
const std::vector<std::string> kBothGone{D::kHideGardenHUDNotification, D::kHideEconomyHUDNotification};

// LevelFailedDialog and ContinueDialog bring up both bars, the boost choosers and
// LevelCompleteDialog the economy bar alone. The two power-up dialogs touch no bar and close
// without telling the scene.
std::vector<DialogCase> dialogCases()
{
    return {
        {"ChooseBoostsDialog",
         12,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return ChooseBoostsDialog::create(&s); },
         {"showLevelSelectNode"},
         kEconomy,
         kEconomyGone},
        {"TwoLineChooseBoostsDialog",
         60,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return TwoLineChooseBoostsDialog::create(&s); },
         {"showLevelSelectNode"},
         kEconomy,
         kEconomyGone},
        {"LevelCompleteDialog",
         12,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> {
             auto dialog = LevelCompleteDialog::create(&s);
             dialog->setRewards(kRewards);
             return dialog;
         },
         {"tapLevelCompleteDialogCloseButton"},
         kEconomy,
         kEconomyGone},
        {"LevelFailedDialog",
         30,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> {
             auto dialog = LevelFailedDialog::create(&s);
             dialog->setRewards(kRewards);
             return dialog;
         },
         {"tapLevelFailedDialogCloseButton"},
         kBoth,
         kBothGone},
        {"ContinueDialog",
         30,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> { return ContinueDialog::create(&s); },
         {"didNotContinueFromContinueDialog"},
         kBoth,
         kBothGone},
        {"PowerUpUnlockedDialog",
         12,
         [](SceneStandIn&) -> zen::Ref<BubbleDialog> {
             auto dialog = PowerUpUnlockedDialog::create();
             dialog->setType(BubbleGrid::ExtraAmmo);
             return dialog;
         },
         {},
         {},
         {}},
        {"UsePowerUpDialog",
         30,
         [](SceneStandIn& s) -> zen::Ref<BubbleDialog> {
             auto dialog = UsePowerUpDialog::create(&s);
             dialog->setType(BubbleGrid::Rainbow);
             return dialog;
         },
         {},
         {},
         {}},
    };
}

class LevelDialogsOnScreen : public LevelDialogsTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Replaces the base set-up so that the screen comes from the test's parameter.
    void SetUp() override { SetUpScreen(GetParam()); }

    // Waits out the pop-in, so positions read afterwards are the settled ones. The caller takes
    // the dialog out of its parent when done.
    zen::Ref<BubbleDialog> present(const DialogCase& each)
    {
        zen::Ref<BubbleDialog> dialog = park(each.make(standIn));
        dialog->layoutDialog(each.level);
        dialog->presentDialog();
        seconds(kAppeared);
        return dialog;
    }
};

// On screen, inside the visible area, every button inside the panel and none on top of another.
void expectLaidOut(const BubbleDialog& dialog)
{
    const zen::Vec2 origin = zen::Director::shared().getVisibleOrigin();
    const zen::Size visible = zen::Director::shared().getVisibleSize();
    // The dialog's origin is its panel's centre.
    const zen::Size size = dialog.getContentSize();
    // The rect starts at a corner, so half the size comes off the centre: a panel 300 wide at x =
    // 160 begins at 160 - 150 = 10.
    const zen::Rect box(dialog.getPositionX() - size.width / 2, dialog.getPositionY() - size.height / 2, size.width,
                        size.height);
    // Null for a dialog without a high scores panel. Such a dialog must sit in the middle of the
    // screen, while a holder is shifted vertically by its own offset.
    const auto* holder = dynamic_cast<const HighScoresPanelHolder*>(&dialog);
    EXPECT_NEAR(box.midX(), origin.x + visible.width / 2, 0.5f);
    EXPECT_NEAR(box.midY(), origin.y + visible.height / 2 + (holder ? holder->getOffsetForHighScoresPanel() : 0), 0.5f);
    if (holder) {
        const zen::Rect panel = holder->getHighScoresPanel()->getBoundingBox();
        // The panel's box is measured from the dialog's centre, so the centre's height is added to
        // get a screen position: with the centre at 300 and the panel's lower edge at -280, the
        // edge lies at 20.
        EXPECT_GE(box.midY() + panel.minY(), origin.y - 0.5f);
    }
    EXPECT_GE(box.minX(), origin.x);
    EXPECT_LE(box.maxX(), origin.x + visible.width);
    EXPECT_GE(box.minY(), origin.y);
    EXPECT_LE(box.maxY(), origin.y + visible.height);
    std::vector<ScriptTarget> targets;
    dialog.appendScriptTargets(targets);
    EXPECT_FALSE(targets.empty());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i].id);
        EXPECT_TRUE(zen::Rect(origin.x, origin.y, visible.width, visible.height).containsPoint(targets[i].centre));
        // Starting after i takes each pair of buttons once and never a button with itself.
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const zen::Vec2 apart = targets[i].centre - targets[j].centre;
            // Adds the horizontal and vertical distances: 15 and 10 make 25 and pass, 12 and 8
            // make 20 and fail.
            EXPECT_GT(std::abs(apart.x) + std::abs(apart.y), 20) << targets[j].id;
        }
    }
}

TEST_P(LevelDialogsOnScreen, EachIsPresentedLaidOutAndClosedByItsCloseButtonAndByTheBackKey)
{
    for (const DialogCase& each : dialogCases()) {
        // Closing uses a dialog up, so each way of closing gets one of its own.
        for (const bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::string(each.name) + (byBackKey ? " by the back key" : " by its close button"));
            standIn.calls.clear();
            posted.clear();
            zen::Ref<BubbleDialog> dialog = present(each);
            EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{each.name});
            std::vector<std::string> shown = each.barsShown;
            // The dialog's own notification comes last, after those for the bars. As the match is
            // exact, a repeated or extra one fails too.
            shown.push_back(D::kDialogPresentedNotification);
            EXPECT_EQ(posted, shown);
            expectLaidOut(*dialog);

            // From here posted collects only what the closing sends.
            posted.clear();
            if (byBackKey) {
                pressBack();
            } else {
                const std::optional<zen::Vec2> close = target(std::string(each.name) + "/close");
                ASSERT_TRUE(close);
                tap(*close);
            }
            // The dialog turns invisible only when it has finished shrinking, so the checks wait
            // for that.
            seconds(kGone);
            EXPECT_FALSE(BubbleDialog::dialogIsUp());
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(standIn.calls, each.closeCalls);
            std::vector<std::string> hidden = each.barsHidden;
            hidden.push_back(D::kDialogDismissedNotification);
            EXPECT_EQ(posted, hidden);
            dialog->removeFromParent();
        }
    }
}

TEST_P(LevelDialogsOnScreen, TheNewHighScoreTextStaysOnItsBadge)
{
    auto dialog = LevelCompleteDialog::create(&standIn);
    const zen::SystemLabel* text = nullptr;
    // The label is found by its text, two levels down, and its parent is taken as the badge.
    for (const zen::Ref<zen::Node>& child : dialog->getChildren()) {
        for (const zen::Ref<zen::Node>& inner : child->getChildren()) {
            const auto* label = dynamic_cast<const zen::SystemLabel*>(inner.get());
            if (label && label->getString() == "New\nHigh\nScore") {
                text = label;
            }
        }
    }
    ASSERT_NE(text, nullptr);
    const zen::Size badge = text->getParent()->getContentSize();
    // The content size leaves out the label's own scale, so that is multiplied in: a text 120 wide
    // at scale 0.5 covers 60.
    EXPECT_LE(text->getContentSize().width * text->getScaleX(), badge.width);
    EXPECT_LE(text->getContentSize().height * text->getScaleY(), 0.7f * badge.height);
}

TEST_P(LevelDialogsOnScreen, TheStarterPackOfferStaysAboveTheGardenBar)
{
    zen::Ref<LevelFailedDialog> dialog = park(LevelFailedDialog::create(&standIn));
    dialog->layoutDialog(LevelFailedDialog::kFirstLevelWithOffer);
    dialog->presentDialog();
    seconds(kAppeared);
    const std::optional<zen::Vec2> offer = target("LevelFailedDialog/starterPack");
    ASSERT_TRUE(offer);
    // The button's y is a screen position while the bar's height counts from the bottom of the
    // visible area, so the visible origin is taken off first.
    EXPECT_GT(offer->y - zen::Director::shared().getVisibleOrigin().y, GardenHUD::shownHeight())
        << "the offer's button is under the garden bar";
}

// The screen's name becomes part of the test's name, and GoogleTest accepts only letters, digits
// and underscores there, without duplicates.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, LevelDialogsOnScreen, ::testing::Values(kPhone, kTablet),
                         [](const auto& info) { return std::string(info.param.name); });

// One button of one dialog and what a tap on it tells the scene ("" when it only closes the dialog).
struct ButtonCase {
    // Has to name an entry of dialogCases(), where caseFor() looks it up.
    const char* dialog;
    const char* button;
    // Compared as a whole string, so a call recorded with an argument must be listed with it.
    const char* call;
};

const ButtonCase kButtons[] = {
    {"ChooseBoostsDialog", "play", "userSelectedBoosts"},
    {"ChooseBoostsDialog", "boostInfo", "showBoostInfoDialog"},
    {"ChooseBoostsDialog", "close", "showLevelSelectNode"},
    {"TwoLineChooseBoostsDialog", "play", "userSelectedBoosts"},
    {"LevelCompleteDialog", "restart", "tapLevelCompleteDialogRestartButton"},
    {"LevelCompleteDialog", "next", "tapLevelCompleteDialogNextButton"},
    {"LevelCompleteDialog", "close", "tapLevelCompleteDialogCloseButton"},
    {"LevelFailedDialog", "retry", "tapLevelFailedDialogRestartButton"},
    {"LevelFailedDialog", "starterPack", "tapBuyButton 200"},
    {"LevelFailedDialog", "close", "tapLevelFailedDialogCloseButton"},
    {"ContinueDialog", "buy", "userContinuedFromContinueDialog"},
    {"ContinueDialog", "close", "didNotContinueFromContinueDialog"},
    {"PowerUpUnlockedDialog", "ok", ""},
    {"UsePowerUpDialog", "ok", "tapOkOnUsePowerUpDialog 19"},
    {"UsePowerUpDialog", "cancel", ""},
};

class EveryButton : public LevelDialogsOnScreen {
protected:
    // A touch that begins and ends within one frame, so the popping dialog does not move under it.
    static void quickTap(zen::Vec2 at)
    {
        // Both phases only wait in the queue until a frame runs, so two quick taps in a row arrive
        // in the same frame.
        zen::Director::shared().getInputQueue().pushTouch(zen::TouchPhase::Began, 0, at);
        zen::Director::shared().getInputQueue().pushTouch(zen::TouchPhase::Ended, 0, at);
    }

    // How often the button acted: its call to the scene, or for a button that only closes, the dismissals.
    int acted(const ButtonCase& button) const
    {
        // An empty call marks a button that only closes. Its actions are counted as dismissals
        // since posted was last cleared, so a test must clear it first.
        if (*button.call == '\0') {
            return static_cast<int>(std::count(posted.begin(), posted.end(), D::kDialogDismissedNotification));
        }
        return static_cast<int>(std::count(standIn.calls.begin(), standIn.calls.end(), button.call));
    }

    const DialogCase& caseFor(const char* name) const
    {
        // Built once and kept for the whole run, which keeps the returned reference valid.
        static const std::vector<DialogCase> cases = dialogCases();
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        return *std::find_if(cases.begin(), cases.end(),
                             [&](const DialogCase& each) { return each.name == std::string(name); });
    }
};

TEST_P(EveryButton, ActsOnceForADoubleTapATapDuringThePopInAndNotAtAllWhileShrinking)
{
    // The buy button acts in two of the three passes below, so the gems must cover two continues.
    // With too few, ContinueDialog would report insufficient funds and the expected call would be
    // missing.
    Economy::incrementHardCurrencyCount(500);
    for (const ButtonCase& button : kButtons) {
        const std::string id = std::string(button.dialog) + "/" + button.button;
        SCOPED_TRACE(id);
        const DialogCase& each = caseFor(button.dialog);

        // A double tap once it has appeared.
        standIn.calls.clear();
        posted.clear();
        zen::Ref<BubbleDialog> dialog = present(each);
        const std::optional<zen::Vec2> at = target(id);
        ASSERT_TRUE(at);
        // Two taps within one frame and a third after it must still count as one action, whether
        // or not the button closes its dialog.
        quickTap(*at);
        quickTap(*at);
        frames(1);
        tap(*at);
        EXPECT_EQ(acted(button), 1);
        // Takes down a dialog that its button left open, so the next pass starts with none
        // presented.
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();

        // Taps while it pops in.
        standIn.calls.clear();
        posted.clear();
        // Not done through present(), which would wait until the pop-in is over.
        dialog = park(each.make(standIn));
        dialog->layoutDialog(each.level);
        dialog->presentDialog();
        frames(2);
        // Looked up while the dialog is still growing, because the button is not yet where it will
        // settle.
        const std::optional<zen::Vec2> early = target(id);
        ASSERT_TRUE(early);
        quickTap(*early);
        frames(1);
        quickTap(*early);
        frames(1);
        EXPECT_EQ(acted(button), 1);
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();

        // A tap where the button was while the dialog shrinks away after the back key.
        standIn.calls.clear();
        dialog = present(each);
        const std::optional<zen::Vec2> before = target(id);
        ASSERT_TRUE(before);
        pressBack();
        // The back key has already posted its dismissal, and for some dialogs called the scene.
        // Both lists are emptied so that only the tap's effect is counted; otherwise the close
        // buttons would show 1 here.
        posted.clear();
        standIn.calls.clear();
        tap(*before);
        seconds(kGone);
        EXPECT_EQ(acted(button), 0);
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

// The tests declared on LevelDialogsOnScreen belong to that suite and do not run again for this
// one.
INSTANTIATE_TEST_SUITE_P(Phone, EveryButton, ::testing::Values(kPhone),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace level_dialogs
