// A running scene for the game's dialogs and bars: blank pictures under every name they draw, at the sizes
// the phone art has in points (or the tablet's), the test bitmap font under the game's font names, a scratch
// player store, a recording host, the sounds and the dialog and bar notifications recorded, and one recorder
// standing in for the game scene behind every delegate interface.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/BoxedValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/SystemFont.h"
#include "game/base/HostBridge.h"
#include "game/meta/MoneyPlants.h"
#include "game/play/AudioSwitches.h"
#include "game/play/EffectSounds.h"
#include "game/social/FriendNames.h"
#include "game/social/GiftInbox.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/BuyCurrencyDialog.h"
#include "game/ui/ConfirmBoostPurchaseDialog.h"
#include "game/ui/EconomyHUD.h"
#include "game/ui/GardenHUD.h"
#include "game/ui/IFacebookLogin.h"
#include "game/ui/LifeConfirmationDialog.h"
#include "game/ui/MoreEnergyDialog.h"
#include "game/ui/PanButton.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PauseDialog.h"
#include "game/ui/PurchaseDialogs.h"
#include "game/ui/SettingsDialog.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/scene/SceneTestFixture.h"
#include "tests/game/base/RecordingHostBridge.h"
#include "tests/game/base/SpriteFrames.h"

namespace ui_testing {

// Every delegate operation the dialogs and bars call, by name, in order.
class SceneStandIn : public IFacebookLogin,
                     public ISettingsDialog,
                     public IPauseDialog,
                     public IQuitLevelDialog,
                     public IRestartLevelDialog,
                     public IPauseButton,
                     public IPanButton,
                     public IGardenHUD,
                     public IEconomyHUD,
                     public IBuyCurrencyDialog,
                     public IMoreEnergyDialog,
                     public IConfirmBoostPurchaseDialog,
                     public IRetryPurchaseDialog {
public:
    // One list serves all the interfaces, so the order is kept even between different dialogs. An
    // entry is the operation's name followed by its arguments, with spaces between them. Tests
    // compare the list as a whole and clear it between rounds.
    std::vector<std::string> calls;
    // Read afresh at each question, so a test can change it between two layouts of the same
    // dialog.
    bool loggedIntoFacebook = true;

    void showBuyCoinsDialog() override { calls.push_back("showBuyCoinsDialog"); }
    void showBuyEnergyDialog() override { calls.push_back("showBuyEnergyDialog"); }
    void showBuyPearlsDialog() override { calls.push_back("showBuyPearlsDialog"); }
    void showInboxDialog() override { calls.push_back("showInboxDialog"); }
    void showSettingsDialog() override { calls.push_back("showSettingsDialog"); }
    // A gem pack of 1600 is recorded as "tapBuyButton 1 1600", and as "tapBuyButton 1 1600 promo"
    // when it is a promotion.
    void tapBuyButton(CurrencyInfo::CurrencyData item) override
    {
        calls.push_back("tapBuyButton " + std::to_string(item.type) + " " + std::to_string(item.count) +
                        (item.isPromo ? " promo" : ""));
    }
    void tapInfoButton() override { calls.push_back("tapInfoButton"); }
    void attemptRechargeWithInsufficientFunds() override { calls.push_back("attemptRechargeWithInsufficientFunds"); }
    void askFriendsButtonTapped() override { calls.push_back("askFriendsButtonTapped"); }
    // The question is answered but not recorded. A dialog may therefore ask as often as it likes
    // without disturbing the lists that tests compare.
    bool userIsLoggedIntoFacebook() override { return loggedIntoFacebook; }
    // The type is written as its enumerator's number, so inserting a value before it in BubbleType
    // changes the texts that tests expect.
    void userPurchasedBoostInLevel(BubbleGrid::BubbleType type) override
    {
        calls.push_back("userPurchasedBoostInLevel " + std::to_string(type));
    }
    void userPurchasedBoostChooseBoosts(BubbleGrid::BubbleType type) override
    {
        calls.push_back("userPurchasedBoostChooseBoosts " + std::to_string(type));
    }
    // The currency's number comes first and the amount second, as in "1 11" for 11 gems. The boost
    // itself is not part of the call.
    void attemptedPurchaseWithInsufficientFunds(Economy::BoostPrice price) override
    {
        calls.push_back("attemptedPurchaseWithInsufficientFunds " + std::to_string(price.currency) + " " +
                        std::to_string(price.amount));
    }
    void tapRetryOnRetryPurchaseDialog(const std::string& productId) override
    {
        calls.push_back("tapRetryOnRetryPurchaseDialog " + productId);
    }

    void tapFacebookLogin() override { calls.push_back("tapFacebookLogin"); }
    void facebookLogout() override { calls.push_back("facebookLogout"); }
    void tapQuitOnPause() override { calls.push_back("tapQuitOnPause"); }
    void tapRestartOnPause() override { calls.push_back("tapRestartOnPause"); }
    void tapCloseOnQuitLevelDialog() override { calls.push_back("tapCloseOnQuitLevelDialog"); }
    void tapQuitOnQuitLevelDialog() override { calls.push_back("tapQuitOnQuitLevelDialog"); }
    void tapCloseOnRestartLevelDialog() override { calls.push_back("tapCloseOnRestartLevelDialog"); }
    void tapRestartOnRestartLevelDialog() override { calls.push_back("tapRestartOnRestartLevelDialog"); }
    void tapPauseButton() override { calls.push_back("tapPauseButton"); }
    void startPanning() override { calls.push_back("startPanning"); }
    void donePanning() override { calls.push_back("donePanning"); }
    // As the scene collects: credit (not modelled here) and remove the plant.
    void collectPlant(int plantId, zen::Vec2, zen::Node* plantNode) override
    {
        calls.push_back("collectPlant " + std::to_string(plantId));
        // The node is stored in an owning reference, so a test can still look at it after the
        // plant has been removed or its parent has let go of it.
        collectedNode = plantNode;
        // This changes the real MoneyPlants state and not only the record, so whatever asks about
        // the plants afterwards no longer finds this one.
        MoneyPlants::removePlantByID(plantId);
    }
    void showPlantProgressDialog(int plantId) override
    {
        calls.push_back("showPlantProgressDialog " + std::to_string(plantId));
    }

    zen::Ref<zen::Node> collectedNode;
};

struct Art {
    const char* name;
    int width, height; // pixels of the phone-and-tablet art
    // Chooses how useScreen() registers the name: true goes through addFrame, false through
    // addPicture.
    bool frame;        // a sheet frame (else a whole picture)
};

// useScreen() registers exactly these names, so a picture newly drawn by a dialog or bar needs a
// row here. Sizes are in art pixels: the 560 x 400 small panel becomes 280 x 200 points on the
// phone and stays 560 x 400 on the tablet.
inline constexpr Art kArt[] = {
    {"panelDialogSmall.pvr.ccz", 560, 400, false},
    {"panelDialogMedium.pvr.ccz", 600, 640, false},
    {"panelDialogLarge.pvr.ccz", 640, 840, false},
    {"panelInnerShort.pvr.ccz", 520, 112, false},
    {"panelInnerMedium.pvr.ccz", 500, 280, false},
    {"toggleBackground.pvr.ccz", 160, 64, false},
    {"toggleSlider.pvr.ccz", 68, 68, false},
    {"buttonClose_up.png", 68, 68, true},
    {"buttonClose_down.png", 68, 68, true},
    {"buttonBig_up.png", 300, 100, true},
    {"buttonBig_down.png", 300, 100, true},
    {"buttonBigOrange_up.png", 300, 100, true},
    {"buttonSmall_up.png", 200, 80, true},
    {"buttonSmall_down.png", 200, 80, true},
    {"buttonSmallOrange_up.png", 200, 80, true},
    {"buttonSquare_up.png", 88, 88, true},
    {"buttonSquare_down.png", 88, 88, true},
    {"buttonExit_up.png", 200, 80, true},
    {"buttonExit_down.png", 200, 80, true},
    {"buttonPlantBack.png", 128, 128, true},
    {"buttonCollect_up.png", 140, 56, true},
    {"buttonPause.png", 64, 64, true},
    {"buttonPanHandle.png", 72, 72, true},
    {"iconCollectBadge.png", 44, 44, true},
    {"iconFBstatusBG.png", 80, 80, true},
    {"iconCheckmark.png", 48, 48, true},
    {"iconFBWifiRetry.png", 64, 64, true},
    {"iconMoneyDivize.png", 96, 96, true},
    {"iconMoneyDivize-baby.png", 96, 96, true},
    {"iconCoin.png", 56, 56, true},
    {"iconLife.png", 56, 56, true},
    {"iconFacebook.png", 64, 64, true},
    {"iconMail.png", 56, 44, true},
    {"iconShareAndroid.png", 64, 64, true},
    {"iconSpinner.png", 64, 64, true},
    {"iconRestartBlue.png", 48, 48, true},
    {"iconPlay.png", 48, 48, true},
    {"iconBoostExtrasLarge.png", 112, 112, true},
    {"iconBoostRainbowLarge.png", 112, 112, true},
    {"iconBoostConieLarge.png", 112, 112, true},
    {"iconBoostKarlBoomLarge.png", 112, 112, true},
    {"iconBoostAimLineLarge.png", 112, 112, true},
    {"iconBoostSwapThreeLarge.png", 112, 112, true},
    {"panelRed.pvr.ccz", 360, 150, false},
    {"iconGem.png", 56, 56, true},
    {"iconHUDAdd.png", 36, 36, true},
    {"iconInfoArrow.png", 36, 36, true},
    {"iconStarBigFull.png", 120, 116, true},
    {"buttonInfo_up.png", 60, 60, true},
    {"buttonInfo_down.png", 60, 60, true},
    {"buttonSettings_up.png", 72, 72, true},
    {"buttonSettings_down.png", 72, 72, true},
    {"buttonUndo_up.png", 96, 96, true},
    {"divize-rainbow-aim.png", 56, 56, true},
    {"divize-conie-aim.png", 56, 56, true},
    {"divize-karlboom-aim.png", 56, 56, true},
    {"iconFBPhotoFrame.png", 88, 88, true},
    {"iconCheckbox.png", 48, 48, true},
};

// Joins the window's size in pixels with the width in points that layouts work in, and the factor
// that turns art sizes into those points.
struct ScreenSize {
    const char* name;
    int frameWidth, frameHeight;
    float designWidth;
    float artScale; // points per art pixel
};

inline constexpr ScreenSize kPhone{"phone", 640, 960, 320, 0.5f};
inline constexpr ScreenSize kTablet{"tablet", 768, 1024, 768, 1};

// SetUp() subscribes to each of these, and their names arrive in `posted` in the order they are
// sent. A notification missing from this list leaves no trace there.
inline const std::vector<std::string> kBarNotifications = {
    BubbleDialog::kDialogPresentedNotification,
    BubbleDialog::kDialogDismissedNotification,
    BubbleDialog::kShowEconomyHUDNotification,
    BubbleDialog::kHideEconomyHUDNotification,
    BubbleDialog::kShowGardenHUDNotification,
    BubbleDialog::kHideGardenHUDNotification,
    SettingsDialog::kMusicPreferenceToggledNotification,
};

// Builds the surroundings in SetUp() and undoes them in TearDown(). Much of what it touches is
// shared by the whole process, such as the file paths, the host, the sound handlers and the
// caches, so whatever is added to the one needs its counterpart in the other.
class UiTest : public zen::testing::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        const std::filesystem::path fonts = std::filesystem::path(ZEN_FIXTURES_DIR) / "render" / "fonts";
        // One test font is copied under each of the three names. copy_file() refuses to overwrite,
        // so the folder must not hold these files already.
        for (const char* name : {"arialTealStroke-48.fnt", "arialOrangeStroke-48.fnt", "arialTealStroke-96.fnt"}) {
            std::filesystem::copy_file(fonts / "test.fnt", folder / name);
        }
        // The picture keeps its own name, because the copies of the font file have unchanged text
        // and a bitmap font names its page picture inside that text.
        std::filesystem::copy_file(fonts / "test.png", folder / "test.png");
        zen::FileUtils::shared().setSearchPaths({folder.string()});
        zen::FileUtils::shared().setWritablePath(folder.string() + "/");
        // The player's store is a file in the test's own folder, so nothing saved by one test is
        // there for the next.
        zen::KeyValueStore::resetShared((folder / "settings.sqlite").string());
        // The fonts have the same names in each test but lie in a different folder. Clearing the
        // caches after the paths are set makes them load from the present one.
        zen::BitmapFontCache::clear();
        zen::SystemFont::reset();
        useScreen(kPhone);

        // The bridge receives a pointer to a member of this fixture, so TearDown() must reset it
        // before the fixture goes away. The same holds for the handlers below, which capture
        // `this`.
        HostBridge::install(&host);
        EffectSounds::setPlayer([this](const EffectSound& sound) { sounds.push_back(sound.number); });
        AudioSwitches::setHandlers([this](bool on) { effectSwitches.push_back(on); },
                                   [this](bool on) { musicSwitches.push_back(on); });
        MoneyPlants::clear();
        GiftInbox::clear();
        FriendNames::clear();
        for (const std::string& name : kBarNotifications) {
            // The callback is given only the notification's object and not its name, so each
            // observer carries its own copy of the name to record.
            zen::NotificationCenter::shared().addObserver(this, name,
                                                          [this, name](zen::RefCounted*) { posted.push_back(name); });
        }
        // The retry sheet's way back to the store, as the scene hears it.
        zen::NotificationCenter::shared().addObserver(
            this, RetryPurchaseDialog::kReShowStoreNotification, [this](zen::RefCounted* object) {
                // Recorded among the scene's calls rather than in `posted`, so that its order
                // relative to the delegate calls can be checked. The object is a boxed value,
                // written out as text after the name.
                sceneStandIn.calls.push_back("reShowStore " + zen::BoxedValue::valueOf(object).asString());
            });
        layer = addNode();
    }

    void TearDown() override
    {
        BubbleDialog::dismissAllDialogs();
        // Gives up the fixture's own hold on the layer before the base class takes down the scene.
        layer = nullptr;
        // The observers were registered under `this` and write into its members. Left in place,
        // they would be called on a fixture that no longer exists.
        zen::NotificationCenter::shared().removeAllObservers(this);
        MoneyPlants::clear();
        GiftInbox::clear();
        FriendNames::clear();
        AudioSwitches::reset();
        EffectSounds::reset();
        HostBridge::reset();
        SceneTest::TearDown();
        // The pictures and fonts are dropped after the scene, so that nodes do not outlast the art
        // they draw.
        testing_frames::forgetAll();
        zen::BitmapFontCache::clear();
        zen::SystemFont::reset();
        // The shared store is moved off settings.sqlite before the folder holding that file is
        // deleted at the end.
        zen::KeyValueStore::resetShared();
        zen::FileUtils::shared().setWritablePath({});
        zen::FileUtils::shared().reset();
        std::filesystem::remove_all(folder);
    }

    // The view, the design width and the art's point sizes of a screen. Call before making the nodes.
    void useScreen(const ScreenSize& screen)
    {
        zen::Director& director = zen::Director::shared();
        director.getView()->setFrameSize(zen::Size(screen.frameWidth, screen.frameHeight));
        // The width is what stays fixed. On the phone the 480 matches the frame's shape exactly,
        // as 960 x 320 / 640 = 480.
        director.getView()->setDesignResolutionSize(screen.designWidth, 480, zen::ResolutionPolicy::FixedWidth);
        // The names are the same for both screens, so the sizes registered for the previous one
        // have to go before the new ones are added.
        testing_frames::forgetAll();
        for (const Art& art : kArt) {
            // The cast cuts off fractions. The sizes in the table are even, so halving them for
            // the phone loses nothing; an odd size would come out half a point too small.
            const int width = static_cast<int>(art.width * screen.artScale);
            const int height = static_cast<int>(art.height * screen.artScale);
            if (art.frame) {
                testing_frames::addFrame(art.name, width, height);
            } else {
                testing_frames::addPicture(art.name, width, height);
            }
        }
    }

    // Asked from the director each time, because useScreen() can change the size in the middle of
    // a test.
    static zen::Size visible() { return zen::Director::shared().getVisibleSize(); }
    static zen::Vec2 centre() { return {visible().width / 2, visible().height / 2}; }

    // Parked as the game scene parks its dialogs: two widths left of the centre.
    template <typename Dialog>
    zen::Ref<Dialog> park(zen::Ref<Dialog> dialog)
    {
        // On the phone the centre is at x = 160 and the parking place at 160 - 640 = -480, well
        // outside the visible width.
        dialog->setPosition(centre() - zen::Vec2(2 * visible().width, 0));
        layer->addChild(dialog, 10);
        // Both the layer and the returned reference now hold the dialog. A test that makes several
        // in a loop takes each out of the layer itself.
        return dialog;
    }

    // Where the source says its target is now; fails the test when it lists no such target.
    static bool targetCentre(const IScriptTargetSource& source, const std::string& id, zen::Vec2& at)
    {
        // The source is asked anew at each call, so the centre is right for this moment only. If
        // the dialog is still moving, it is out of date by the next frame.
        std::vector<ScriptTarget> targets;
        source.appendScriptTargets(targets);
        for (const ScriptTarget& target : targets) {
            if (target.id == id) {
                at = target.centre;
                return true;
            }
        }
        // Nothing has been written to `at` in this case, so it keeps its earlier value. The caller
        // decides whether a missing target is a failure.
        return false;
    }

    // Gives the names in the order in which the source lists them. An empty result means that
    // nothing can be tapped at present.
    static std::vector<std::string> targetIds(const IScriptTargetSource& source)
    {
        std::vector<ScriptTarget> targets;
        source.appendScriptTargets(targets);
        std::vector<std::string> ids;
        for (const ScriptTarget& target : targets) {
            ids.push_back(target.id);
        }
        return ids;
    }

    // Seconds to run after presenting a dialog, and below after closing it, before its position or
    // its parent is checked.
    static constexpr float kAppeared = 0.4f;
    static constexpr float kGone = 0.2f;
    static constexpr int kOpenSound = 21;
    static constexpr int kCloseSound = 4;

    // Declared before `folder`, which is initialised from its path: members are built in the order
    // of their declaration.
    zen::testing::ScratchFolder scratch;
    const std::filesystem::path folder{scratch.path()};
    zen::Ref<zen::Node> layer;
    // Tests hand out its address as a delegate. It is declared after `layer` and so destroyed
    // before it, which is one more reason for TearDown() to let go of the layer early.
    SceneStandIn sceneStandIn;
    RecordingHostBridge host;
    std::vector<int> sounds;
    std::vector<bool> effectSwitches, musicSwitches;
    std::vector<std::string> posted;
};

} // namespace ui_testing
