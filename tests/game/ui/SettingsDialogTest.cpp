/*
 * Drives the settings dialog with simulated touches and checks what each tap leaves behind: the
 * value in the player store, the audio handler that ran, and the notification, delegate call or
 * host call that followed. A test parks a dialog, lays it out, presents it and waits for the
 * opening to end before it looks up a target and taps it. One recorder serves as both delegates,
 * so their calls land in a single ordered list. The switches are backed by persisted keys, so
 * tests write those keys directly to set a state and read them back to prove a tap was saved.
 */
#include "game/ui/SettingsDialog.h"

#include <gtest/gtest.h>

#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace ui_testing;

class SettingsDialogTest : public UiTest {
protected:
    zen::Ref<SettingsDialog> present(bool loggedIn = false, bool lockLogout = false)
    {
        // The delegates and both session flags go in before the layout, and the wait at the end
        // means callers get a dialog that has finished opening.
        auto dialog = park(zen::makeRef<SettingsDialog>());
        dialog->setDelegates(&sceneStandIn, &sceneStandIn);
        dialog->setLoggedIn(loggedIn);
        dialog->setLockLogout(lockLogout);
        dialog->layoutDialog(3);
        dialog->presentDialog();
        seconds(kAppeared);
        return dialog;
    }

    void tapTarget(const SettingsDialog& dialog, const std::string& name)
    {
        zen::Vec2 at;
        // The assertion leaves only this helper, so a missing target skips the tap and fails the
        // test while the caller carries on.
        ASSERT_TRUE(targetCentre(dialog, "SettingsDialog/" + name, at)) << name;
        tap(at);
    }

    static std::string stored(const char* key) { return PersistHelper::getData(key); }
};

TEST_F(SettingsDialogTest, WithNothingStoredBothSwitchesShowOn)
{
    EXPECT_TRUE(SettingsDialog::soundIsOn());
    EXPECT_TRUE(SettingsDialog::musicIsOn());
    auto dialog = present();
    EXPECT_TRUE(dialog->getSoundToggle()->isOn());
    EXPECT_TRUE(dialog->getMusicToggle()->isOn());
}

TEST_F(SettingsDialogTest, StoredValuesDecideTheSwitches)
{
    struct Case {
        const char* stored;
        bool on;
    };
    // A value is not taken as on merely because something is stored: "yes" reads as off, just as
    // "0" does.
    const Case cases[] = {{"1", true}, {"0", false}, {"", true}, {"yes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PersistHelper::persistData(PersistKeys::kSoundOn, c.stored);
        PersistHelper::persistData(PersistKeys::kMusicOn, c.stored);
        EXPECT_EQ(SettingsDialog::soundIsOn(), c.on);
        EXPECT_EQ(SettingsDialog::musicIsOn(), c.on);
    }
    // The dialog reads them at each layout.
    auto dialog = park(zen::makeRef<SettingsDialog>());
    PersistHelper::persistData(PersistKeys::kMusicOn, "0");
    dialog->layoutDialog(1);
    EXPECT_FALSE(dialog->getMusicToggle()->isOn());
}

TEST_F(SettingsDialogTest, TappingASwitchStoresItTurnsTheAudioAndAnnouncesMusic)
{
    auto dialog = present();
    // Presenting the dialog has already posted a notification; dropping it leaves only what the
    // taps cause.
    posted.clear();
    tapTarget(*dialog, "sounds");
    EXPECT_EQ(stored(PersistKeys::kSoundOn), "0");
    EXPECT_EQ(effectSwitches, std::vector<bool>{false});
    EXPECT_TRUE(posted.empty());

    tapTarget(*dialog, "music");
    EXPECT_EQ(stored(PersistKeys::kMusicOn), "0");
    EXPECT_EQ(musicSwitches, std::vector<bool>{false});
    EXPECT_EQ(posted, std::vector<std::string>{SettingsDialog::kMusicPreferenceToggledNotification});

    // A switch takes no taps while it slides, so the slide of the first tap must be over before
    // the same switch is tapped back.
    seconds(0.3f);
    tapTarget(*dialog, "sounds");
    EXPECT_EQ(stored(PersistKeys::kSoundOn), "1");
    // The recorder accumulates over the whole test: false from the first tap, true from the
    // second.
    EXPECT_EQ(effectSwitches, (std::vector<bool>{false, true}));
    EXPECT_TRUE(dialog->isTopDialog()); // the switches leave it up
}

TEST_F(SettingsDialogTest, ASecondTapDuringTheSlideIsIgnoredAndTheSliderEndsAtItsSide)
{
    auto dialog = present();
    BubbleToggle* toggle = dialog->getSoundToggle();
    const float width = toggle->getContentSize().width;
    EXPECT_FLOAT_EQ(toggle->getSlider()->getPositionX(), BubbleToggle::kOnX * width);
    zen::Vec2 at;
    ASSERT_TRUE(targetCentre(*dialog, "SettingsDialog/sounds", at));
    tap(at);
    EXPECT_TRUE(toggle->isSliding());
    EXPECT_FALSE(targetCentre(*dialog, "SettingsDialog/sounds", at)); // not tappable while it slides
    // A failed lookup leaves the point unchanged, so this touch lands exactly where the first one
    // did.
    tap(at);
    seconds(0.25f);
    // Had the second tap counted, the switch would be back on and a second entry would follow in
    // effectSwitches.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->isSliding());
    EXPECT_FLOAT_EQ(toggle->getSlider()->getPositionX(), BubbleToggle::kOffX * width);
    EXPECT_EQ(effectSwitches, std::vector<bool>{false});
}

TEST_F(SettingsDialogTest, SwitchesDoNothingWhileTheDialogShrinksAway)
{
    auto dialog = present();
    zen::Vec2 at;
    // The point is taken while the dialog is still fully up, so the later touch hits the place
    // where the switch was when the closing began.
    ASSERT_TRUE(targetCentre(*dialog, "SettingsDialog/music", at));
    dialog->tapCloseButton();
    tap(at);
    seconds(kGone);
    EXPECT_TRUE(musicSwitches.empty());
    EXPECT_EQ(stored(PersistKeys::kMusicOn), "");
}

TEST_F(SettingsDialogTest, TheFacebookButtonFollowsTheSessionAndTheLock)
{
    struct Case {
        bool loggedIn, lock;
        bool shown;
        const char* text;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, false, true, "Log In", {"tapFacebookLogin"}},
        {true, false, true, "Log Out", {"facebookLogout"}},
        {true, true, false, "Log Out", {}},
    };
    for (const Case& c : cases) {
        // "Log Out" appears in two rows, so the lock is added to tell their failures apart.
        SCOPED_TRACE(c.text + std::string(c.lock ? " locked" : ""));
        sceneStandIn.calls.clear();
        auto dialog = present(c.loggedIn, c.lock);
        EXPECT_EQ(dialog->getFacebookButton()->isVisible(), c.shown);
        EXPECT_EQ(dialog->facebookButtonText(), c.text);
        zen::Vec2 at;
        EXPECT_EQ(targetCentre(*dialog, "SettingsDialog/facebook", at), c.shown);
        if (c.shown) {
            tap(at);
            EXPECT_FALSE(dialog->isPresented());
        }
        EXPECT_EQ(sceneStandIn.calls, c.calls);
        // The stack of presented dialogs is shared by all dialogs, so each case clears it before
        // the next one presents.
        BubbleDialog::dismissAllDialogs();
        dialog->removeFromParent();
    }
}

TEST_F(SettingsDialogTest, SharingSupportAndCouponsAskTheHostAndLeaveTheDialogUp)
{
    auto dialog = present();
    // "share" comes twice to show that the first request neither disables the button nor takes the
    // dialog down.
    for (const char* name : {"share", "support", "coupons", "share"}) {
        tapTarget(*dialog, name);
    }
    std::vector<std::string> operations;
    for (const HostCall& call : host.calls) {
        operations.push_back(call.operation);
    }
    EXPECT_EQ(operations,
              (std::vector<std::string>{"promptShare", "promptSupportEmail", "promptCoupon", "promptShare"}));
    EXPECT_TRUE(dialog->isTopDialog());
}

} // namespace
