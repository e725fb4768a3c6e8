/*
 * Exercises the dialog base class through a small subclass with three buttons, on a 320 x 480
 * scene whose clock the tests advance by hand. Presenting puts a dialog on a stack shared by all
 * dialogs, moves it from its parked place to the screen centre and starts its pop-in; dismissing
 * takes it off the stack at once and parks it after a shrink. A dialog covered by another hides in
 * place and returns when the cover goes. The fixture gathers sounds and notifications into lists,
 * which the tests clear before the step they want to watch.
 */
#include "game/ui/BubbleDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "game/play/EffectSounds.h"
#include "tests/engine/scene/SceneTestFixture.h"
#include "tests/game/base/SpriteFrames.h"

namespace {

using zen::TouchPhase;
using zen::Vec2;

// Both are compared with the number of the sound effect handed to the player installed in SetUp.
constexpr int kOpenSound = 21;
constexpr int kCloseSound = 4;

// A dialog with the three kinds of button a real one has: one that closes it, one that acts and leaves it up,
// and a toggle.
class TestDialog : public BubbleDialog {
public:
    TestDialog(std::string name, bool economy = false, bool economyAndGarden = false) :
        BubbleDialog(Small, std::move(name))
    {
        showsEconomyHUD = economy;
        showsEconomyAndGardenHUDs = economyAndGarden;
        addButton("ok", "buttonSmall_up.png", "buttonSmall_down.png", kOk, [this] {
            ++okTaps;
            dismissDialog();
        });
        addButton("buy", "buttonSmall_up.png", "buttonSmall_down.png", kBuy, [this] { ++buyTaps; });
        // Only this button is marked Repeat. The other two use the default, under which one tap
        // silences the whole dialog until it is shown again.
        addButton(
            "toggle", "buttonSmall_up.png", "buttonSmall_down.png", kToggle, [this] { ++toggleTaps; },
            ButtonUse::Repeat);
    }

    void layoutDialog(int level) override { laidOutFor = level; }

    // Button centres measured from the dialog's centre. With buttons 60 points wide they span -30
    // to 30, -110 to -50 and 50 to 110 across, so a tap on one cannot hit its neighbour.
    static constexpr Vec2 kOk{0, -50};
    static constexpr Vec2 kBuy{-80, -50};
    static constexpr Vec2 kToggle{80, -50};
    int okTaps = 0, buyTaps = 0, toggleTaps = 0;
    int laidOutFor = 0;
};

// The names the fixture listens for; a notification missing from this list would go unseen by the
// order checks.
const char* const kNotifications[] = {
    BubbleDialog::kDialogPresentedNotification, BubbleDialog::kDialogDismissedNotification,
    BubbleDialog::kShowEconomyHUDNotification,  BubbleDialog::kHideEconomyHUDNotification,
    BubbleDialog::kShowGardenHUDNotification,   BubbleDialog::kHideGardenHUDNotification,
};

class BubbleDialogTest : public zen::testing::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Registered before a dialog is built, since the dialog takes its size from the panel
        // picture and its buttons need their frames.
        testing_frames::addPicture("panelDialogSmall.pvr.ccz", 280, 200);
        testing_frames::addFrame("buttonClose_up.png", 40, 40);
        testing_frames::addFrame("buttonClose_down.png", 40, 40);
        testing_frames::addFrame("buttonSmall_up.png", 60, 30);
        testing_frames::addFrame("buttonSmall_down.png", 60, 30);
        EffectSounds::setPlayer([this](const EffectSound& sound) { sounds.push_back(sound.number); });
        for (const char* name : kNotifications) {
            // All names feed one list, so the order between different notifications can be
            // checked, not just their number.
            zen::NotificationCenter::shared().addObserver(this, name,
                                                          [this, name](zen::RefCounted*) { posted.push_back(name); });
        }
        // The game scene's layer, with its dialogs parked off screen.
        host = addNode();
    }

    void TearDown() override
    {
        // Dialogs leave the shared stack while their scene still exists. The observers and the
        // sound player capture this fixture and must go before it does, and the host reference is
        // released before the base class takes the scene down.
        BubbleDialog::dismissAllDialogs();
        zen::NotificationCenter::shared().removeAllObservers(this);
        EffectSounds::reset();
        host = nullptr;
        SceneTest::TearDown();
        testing_frames::forgetAll();
    }

    zen::Ref<TestDialog> makeDialog(const std::string& name, bool economy = false, bool economyAndGarden = false)
    {
        auto dialog = zen::makeRef<TestDialog>(name, economy, economyAndGarden);
        // The position at the time of presenting is the parked place a dismissal returns to, so it
        // is set before anything is presented.
        dialog->setPosition(kParked);
        host->addChild(dialog);
        return dialog;
    }

    // Where a button of an on-screen dialog at full size is.
    static Vec2 onScreen(Vec2 local) { return kOnScreen + local; }

    // 320 x 480 points: on screen at the centre, parked two widths to the left.
    static constexpr Vec2 kOnScreen{160, 240};
    // 160 - 640 puts the centre at x = -480, so a panel 280 wide covers -620 to -340 and lies
    // wholly off the left edge.
    static constexpr Vec2 kParked{160 - 640, 240};
    // Long enough for a pop-in to settle, or for a cover to shrink away and the dialog beneath it
    // to pop back in.
    static constexpr float kAppeared = 0.4f;
    // Long enough for the shrink to end and the dialog to be hidden.
    static constexpr float kGone = 0.2f;

    zen::Ref<zen::Node> host;
    std::vector<int> sounds;
    std::vector<std::string> posted;
};

TEST_F(BubbleDialogTest, IsBuiltAroundItsPanelWithTheCloseButtonInsideTheTopRightCorner)
{
    auto dialog = makeDialog("TestDialog");
    EXPECT_EQ(dialog->getContentSize(), zen::Size(280, 200));
    EXPECT_EQ(dialog->getPanel()->getPosition(), Vec2(0, 0));
    ASSERT_NE(dialog->getCloseButton(), nullptr);
    // Half the 280 x 200 panel less 14 points each way gives (126, 86) from the dialog's centre.
    // That is the button's centre: at 40 points wide its edges reach 146 and 106, a little past
    // the panel's corner.
    EXPECT_EQ(dialog->getCloseButton()->getPosition(), Vec2(140 - 14, 100 - 14));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isPresented());
    EXPECT_STREQ(BubbleDialog::panelFileFor(BubbleDialog::Medium), "panelDialogMedium.pvr.ccz");
    EXPECT_STREQ(BubbleDialog::panelFileFor(BubbleDialog::Large), "panelDialogLarge.pvr.ccz");
}

TEST_F(BubbleDialogTest, PresentingMovesItOnScreenAndPopsItInWithTheOpenSoundAtThePeak)
{
    auto dialog = makeDialog("TestDialog");
    dialog->presentDialog();
    // No time has passed yet, so the move, the visibility, the stack entry and the notification
    // must all come from the call itself, not from the animation.
    EXPECT_EQ(dialog->getPosition(), kOnScreen);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(BubbleDialog::dialogIsUp());
    EXPECT_EQ(posted, std::vector<std::string>{BubbleDialog::kDialogPresentedNotification});

    struct Step {
        float until; // seconds since presenting
        float scale;
        std::vector<int> sounds;
    };
    // The dialog starts at half size, overshoots to 1.09 and settles at 1. The sound is not yet
    // there at 0.2 s but is at 0.25 s, which pins it to the peak rather than to the start.
    const Step steps[] = {
        {0.0f, 0.5f, {}},
        {0.2f, 1.09f, {}},
        {0.25f, 1.09f, {kOpenSound}},
        {0.5f, 1.0f, {kOpenSound}},
    };
    float elapsed = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.until);
        // The times in the table are absolute, so only the difference is waited: 0, 0.2, 0.05 and
        // 0.25 seconds.
        seconds(step.until - elapsed);
        elapsed = step.until;
        EXPECT_NEAR(dialog->getScale(), step.scale, 0.02f);
        EXPECT_EQ(sounds, step.sounds);
    }
}

TEST_F(BubbleDialogTest, ASecondDialogShrinksTheFirstAwayAndDismissingItBringsTheFirstBack)
{
    auto first = makeDialog("FirstDialog");
    auto second = makeDialog("SecondDialog");
    first->presentDialog();
    seconds(kAppeared);
    // Drops the first dialog's own opening sound, so the list below holds only what the second one
    // causes.
    sounds.clear();

    second->presentDialog();
    seconds(kGone);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getPosition(), kOnScreen); // hidden where it stands
    // A covered dialog keeps its entry; the names run from the bottom of the stack to the top.
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), (std::vector<std::string>{"FirstDialog", "SecondDialog"}));
    seconds(kAppeared);
    // The closing sound belongs to the first dialog shrinking away, the opening one to the second
    // popping in.
    EXPECT_EQ(sounds, (std::vector<int>{kCloseSound, kOpenSound}));

    sounds.clear();
    second->dismissDialog();
    seconds(kAppeared);
    EXPECT_FALSE(second->isVisible());
    // A dismissed dialog goes back to its parked place, unlike a covered one, which hides where it
    // stands.
    EXPECT_EQ(second->getPosition(), kParked);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getScale(), 1);
    EXPECT_EQ(sounds, (std::vector<int>{kCloseSound, kOpenSound}));
    EXPECT_EQ(BubbleDialog::topDialog(), first.get());
}

TEST_F(BubbleDialogTest, BarNotificationsComeGardenFirstOnPresentingAndOnDismissing)
{
    using D = BubbleDialog;
    struct Case {
        const char* name;
        bool economy, economyAndGarden;
        std::vector<std::string> presenting, dismissing;
    };
    // The garden bar comes first both ways, so the hiding order is not the reverse of the showing
    // order. With both flags set, each bar is still announced once.
    const Case cases[] = {
        {"no bars", false, false, {D::kDialogPresentedNotification}, {D::kDialogDismissedNotification}},
        {"economy bar",
         true,
         false,
         {D::kShowEconomyHUDNotification, D::kDialogPresentedNotification},
         {D::kHideEconomyHUDNotification, D::kDialogDismissedNotification}},
        {"both bars",
         false,
         true,
         {D::kShowGardenHUDNotification, D::kShowEconomyHUDNotification, D::kDialogPresentedNotification},
         {D::kHideGardenHUDNotification, D::kHideEconomyHUDNotification, D::kDialogDismissedNotification}},
        {"both flags set: both bars once",
         true,
         true,
         {D::kShowGardenHUDNotification, D::kShowEconomyHUDNotification, D::kDialogPresentedNotification},
         {D::kHideGardenHUDNotification, D::kHideEconomyHUDNotification, D::kDialogDismissedNotification}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = makeDialog("TestDialog", c.economy, c.economyAndGarden);
        posted.clear();
        dialog->presentDialog();
        EXPECT_EQ(posted, c.presenting);
        posted.clear();
        dialog->dismissDialog();
        // Checked without waiting, so these notifications are posted by the dismissal itself and
        // not at the end of the shrink.
        EXPECT_EQ(posted, c.dismissing);
        // Lets the shrink finish so that the next row does not start with a dialog still leaving.
        seconds(kGone);
    }
}

TEST_F(BubbleDialogTest, PresentingTwiceAndDismissingWhatIsNotUpAreIgnored)
{
    auto dialog = makeDialog("TestDialog");
    // Dismissing a dialog that was not presented must post nothing; the list at the end would
    // otherwise start with a dismissal.
    dialog->dismissDialog();
    dialog->presentDialog();
    dialog->presentDialog();
    // A second presentation must not shift the dialog again from where it already stands.
    EXPECT_EQ(dialog->getPosition(), kOnScreen);
    EXPECT_EQ(BubbleDialog::presentedDialogNames().size(), 1U);
    dialog->dismissDialog();
    dialog->dismissDialog();
    // Two presentations and three dismissals leave exactly one of each notification.
    EXPECT_EQ(posted, (std::vector<std::string>{BubbleDialog::kDialogPresentedNotification,
                                                BubbleDialog::kDialogDismissedNotification}));
}

TEST_F(BubbleDialogTest, DismissingAllParksEveryDialogAtOnceSilently)
{
    auto first = makeDialog("FirstDialog");
    auto second = makeDialog("SecondDialog");
    first->presentDialog();
    seconds(kAppeared);
    second->presentDialog();
    seconds(0.1f); // the second is still growing, the first still shrinking
    posted.clear();
    sounds.clear();

    BubbleDialog::dismissAllDialogs();
    EXPECT_FALSE(BubbleDialog::dialogIsUp());
    // Gives any leftover animation time to show itself: a pop-in or shrink that had not been
    // stopped would play its sound or change the position within this second.
    seconds(1);
    for (const auto& dialog : {first, second}) {
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->getPosition(), kParked);
    }
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(sounds.empty());

    // Parked properly: the next presentation brings it back to its place.
    second->presentDialog();
    EXPECT_EQ(second->getPosition(), kOnScreen);
}

TEST_F(BubbleDialogTest, DismissAndRemoveLeavesTheSceneWithoutTheCloseSound)
{
    auto dialog = makeDialog("TestDialog");
    dialog->presentDialog();
    seconds(kAppeared);
    sounds.clear();
    dialog->dismissAndRemoveDialog();
    EXPECT_EQ(dialog->getParent(), host.get()); // until the shrink ends
    seconds(kGone);
    // By now the shrink has removed the dialog from its parent; the object lives on only through
    // the reference held here.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(sounds.empty());

    // The counterpart: an ordinary dismissal, timed the same way, does play the closing sound.
    auto kept = makeDialog("KeptDialog");
    kept->presentDialog();
    seconds(kAppeared);
    sounds.clear();
    kept->dismissDialog();
    seconds(kGone);
    EXPECT_EQ(sounds, std::vector<int>{kCloseSound});
}

TEST_F(BubbleDialogTest, DismissingADialogUnderTheTopRemovesItsOwnEntryAndLeavesTheTopAlone)
{
    auto under = makeDialog("UnderDialog");
    auto top = makeDialog("TopDialog");
    under->presentDialog();
    // Presented with no time between, so the lower dialog is covered at the very start of its
    // pop-in.
    top->presentDialog();
    seconds(kAppeared);
    sounds.clear();
    posted.clear();

    under->dismissDialog();
    // The entry is removed by identity rather than by taking the last one off, so the top dialog
    // keeps its place.
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), std::vector<std::string>{"TopDialog"});
    EXPECT_EQ(BubbleDialog::topDialog(), top.get());
    seconds(kAppeared);
    EXPECT_TRUE(top->isVisible());
    EXPECT_FLOAT_EQ(top->getScale(), 1);
    EXPECT_EQ(under->getPosition(), kParked);
    EXPECT_EQ(posted, std::vector<std::string>{BubbleDialog::kDialogDismissedNotification});
    // The top did not pop in again.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kOpenSound), 0);

    // Its buttons still work.
    tap(onScreen(TestDialog::kOk));
    // Both dialogs have this button at the same spot, so the count shows that the tap reached the
    // top one, whose dismissal then empties the stack.
    EXPECT_EQ(top->okTaps, 1);
    EXPECT_FALSE(BubbleDialog::dialogIsUp());
}

TEST_F(BubbleDialogTest, AButtonThatClosesTheDialogActsOnceForADoubleTap)
{
    auto dialog = makeDialog("TestDialog");
    dialog->presentDialog();
    seconds(kAppeared);
    tap(onScreen(TestDialog::kOk));
    tap(onScreen(TestDialog::kOk)); // during the shrink: the dialog still shows
    EXPECT_EQ(dialog->okTaps, 1);
    // The notification count guards against a second dismissal that the tap counter alone could
    // miss.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), BubbleDialog::kDialogDismissedNotification), 1);

    // The close button likewise.
    dialog->presentDialog();
    seconds(kAppeared);
    // The button's position is relative to the dialog's centre, so it converts to the screen like
    // the other button offsets.
    const Vec2 close = onScreen(dialog->getCloseButton()->getPosition());
    tap(close);
    tap(close);
    // The list was not cleared in between: one dismissal comes from the first half and one from
    // this double tap.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), BubbleDialog::kDialogDismissedNotification), 2);
}

TEST_F(BubbleDialogTest, AOnceButtonSilencesTheDialogUntilItShowsAgainAndARepeatButtonDoesNot)
{
    auto dialog = makeDialog("TestDialog");
    auto store = makeDialog("StoreDialog");
    dialog->presentDialog();
    seconds(kAppeared);

    tap(onScreen(TestDialog::kToggle));
    tap(onScreen(TestDialog::kToggle));
    EXPECT_EQ(dialog->toggleTaps, 2);

    tap(onScreen(TestDialog::kBuy));
    tap(onScreen(TestDialog::kBuy));
    tap(onScreen(TestDialog::kToggle));
    // The first tap on this button acts and silences the dialog, so the second one is lost, and so
    // is the tap on the toggle, which stays at two. The dialog remains on top all the while.
    EXPECT_EQ(dialog->buyTaps, 1);
    EXPECT_EQ(dialog->toggleTaps, 2);
    EXPECT_TRUE(dialog->isTopDialog());

    // Covered by a store and shown again when it goes: awake again.
    store->presentDialog();
    seconds(kAppeared);
    store->dismissDialog();
    seconds(kAppeared);
    tap(onScreen(TestDialog::kBuy));
    EXPECT_EQ(dialog->buyTaps, 2);
}

TEST_F(BubbleDialogTest, ButtonsActDuringTheEntranceButNotUnderAnotherDialogOrAfterLeaving)
{
    auto dialog = makeDialog("TestDialog");
    auto over = makeDialog("OverDialog");
    dialog->presentDialog();
    seconds(0.3f); // past full size, not yet settled
    tap(onScreen(TestDialog::kToggle));
    EXPECT_EQ(dialog->toggleTaps, 1);

    over->presentDialog();
    // Touches are refused as soon as another dialog covers this one, before its shrink has run at
    // all.
    EXPECT_FALSE(dialog->acceptsTouches());
    seconds(kAppeared);
    over->dismissDialog();
    // Comes right after the cover is dismissed, so the dialog leaves just as it is due to pop back
    // in.
    dialog->dismissDialog();
    EXPECT_FALSE(dialog->acceptsTouches());
    // A stray call on the item itself after the dialog left the stack does nothing.
    for (const zen::Ref<zen::Node>& child : dialog->getButtonMenu()->getChildren()) {
        // Calling the item directly bypasses touch handling, so the refusal has to sit in the
        // button's action and not only in the touch check. The cast relies on the menu holding
        // nothing but menu items.
        static_cast<zen::MenuItem*>(child.get())->activate();
    }
    EXPECT_EQ(dialog->okTaps + dialog->buyTaps, 0);
    EXPECT_EQ(dialog->toggleTaps, 1);
}

// A dialog presented again while its dismissal still animates must end up shown at its place, whatever the
// moment of the dismissal.
TEST_F(BubbleDialogTest, PresentingAgainDuringTheDismissalPutsItBackOnScreen)
{
    // The moments run from no time at all, through a single frame at 60 a second and points within
    // or near the end of the shrink, to well after it, where the dialog is already parked.
    const float moments[] = {0, 1.0f / 60, 0.1f, 0.15f, 0.16f, 0.5f};
    for (float moment : moments) {
        SCOPED_TRACE(moment);
        auto dialog = makeDialog("TestDialog");
        dialog->presentDialog();
        seconds(kAppeared);
        dialog->dismissDialog();
        seconds(moment);
        dialog->presentDialog();
        // Outlasts both animations, so a leftover step of the old shrink that hides or parks the
        // dialog would show up here.
        seconds(1);
        EXPECT_TRUE(dialog->isPresented());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getPosition(), kOnScreen);
        EXPECT_FLOAT_EQ(dialog->getScale(), 1);
        // Being visible is not enough; the buttons must also be awake after the interrupted
        // dismissal.
        tap(onScreen(TestDialog::kToggle));
        EXPECT_EQ(dialog->toggleTaps, 1);
        BubbleDialog::dismissAllDialogs();
        // Each round uses a fresh dialog, and removing it keeps the earlier ones from piling up in
        // the host layer.
        dialog->removeFromParent();
    }
}

TEST_F(BubbleDialogTest, AVisibleDialogTakesEveryTouchAndAHiddenOneNone)
{
    // What lies under the dialogs: the level.
    int levelTouches = 0;
    auto level = zen::TouchListener::create();
    level->onTouchBegan = [&](const zen::Touch&, zen::TouchEvent&) {
        ++levelTouches;
        return true;
    };
    // Bound to the dialog's parent, so a touch gets here only when the dialog above lets it
    // through.
    zen::Director::shared().getEventDispatcher().addTouchListener(level, host.get());
    auto dialog = makeDialog("TestDialog");

    tap({10, 10});
    EXPECT_EQ(levelTouches, 1); // parked and invisible

    dialog->presentDialog();
    seconds(kAppeared);
    tap({10, 10});  // far outside the panel
    tap(kOnScreen); // on the panel, no button
    EXPECT_EQ(levelTouches, 1);

    // The dialog's own visible flag is untouched; it has to look at its ancestors to know that it
    // cannot be seen. The level's listener sits on the hidden layer itself and still counts the
    // touch.
    host->setVisible(false); // the scene hides the layer the dialog stands in
    tap(onScreen(TestDialog::kToggle));
    EXPECT_EQ(levelTouches, 2);
    EXPECT_EQ(dialog->toggleTaps, 0);
    host->setVisible(true);

    dialog->dismissDialog();
    seconds(kGone);
    tap({10, 10});
    EXPECT_EQ(levelTouches, 3);
}

TEST_F(BubbleDialogTest, TellsTheScriptDriverTheTopDialogsLiveButtons)
{
    auto dialog = makeDialog("TestDialog");
    auto over = makeDialog("OverDialog");
    std::vector<ScriptTarget> targets;
    dialog->appendScriptTargets(targets);
    EXPECT_TRUE(targets.empty()); // parked

    dialog->presentDialog();
    seconds(kAppeared);
    // With the close button hidden, the list must hold only the three buttons the subclass added,
    // in the order they were added.
    dialog->showCloseButton(false);
    dialog->appendScriptTargets(targets);
    std::vector<std::string> ids;
    for (const ScriptTarget& target : targets) {
        ids.push_back(target.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"TestDialog/ok", "TestDialog/buy", "TestDialog/toggle"}));
    // Targets are given in screen coordinates, not relative to the dialog.
    EXPECT_EQ(targets.at(0).centre, onScreen(TestDialog::kOk));
    dialog->showCloseButton(true);

    over->presentDialog();
    targets.clear();
    dialog->appendScriptTargets(targets);
    EXPECT_TRUE(targets.empty()); // covered
    over->appendScriptTargets(targets);
    // The close button and the three others. An assertion, because the next check reads the first
    // entry.
    ASSERT_EQ(targets.size(), 4U);
    EXPECT_EQ(targets.at(0).id, "OverDialog/close");
    EXPECT_EQ(BubbleDialog::presentedDialogNames(), (std::vector<std::string>{"TestDialog", "OverDialog"}));

    over->dismissDialog();
    targets.clear();
    over->appendScriptTargets(targets);
    EXPECT_TRUE(targets.empty()); // shrinking away
}

TEST_F(BubbleDialogTest, ADialogThatLeavesTheSceneWhilePresentedLeavesTheStack)
{
    auto kept = makeDialog("KeptDialog");
    kept->presentDialog();
    // The test still holds the dialog, so its destructor does not run; leaving the scene must be
    // enough to take it off the stack.
    host->removeFromParent(); // the whole layer goes, the dialog is still held
    EXPECT_FALSE(BubbleDialog::dialogIsUp());
    EXPECT_EQ(BubbleDialog::topDialog(), nullptr);
    EXPECT_EQ(posted, std::vector<std::string>{BubbleDialog::kDialogPresentedNotification}); // no dismissal

    // Moved elsewhere without cleanup, it stays presented.
    auto moved = zen::makeRef<TestDialog>("MovedDialog");
    scene->addChild(moved);
    moved->presentDialog();
    // Passing false skips the cleanup, so the dialog's actions are kept and it counts as presented
    // while it has no parent.
    moved->removeFromParent(false);
    EXPECT_TRUE(moved->isPresented());
    moved = nullptr; // only its paused entrance holds it now
    // The stack entry must still be usable here with the test's reference gone, and clearing it
    // must cope with the dialog's last holder letting go.
    BubbleDialog::dismissAllDialogs();
    EXPECT_FALSE(BubbleDialog::dialogIsUp());
}

} // namespace
