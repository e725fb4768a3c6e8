// The level dialogs on a running scene with the game's built art, at the phone's or the tablet's screen: a
// fresh player in a scratch store, a manual wall clock, the sounds and the bar notifications recorded, and a
// stand-in for the game scene that is every dialog's delegate, records each call and sends the back key to
// the top dialog as the scene does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/input/KeyListener.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/SystemFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/model/LevelTuning.h"
#include "game/play/EffectSounds.h"
#include "game/scene/ArtResources.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/ui/ChooseBoostsDialog.h"
#include "game/ui/ContinueDialog.h"
#include "game/ui/LevelCompleteDialog.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/UsePowerUpDialog.h"
#include "tests/engine/io/ScratchFolder.h"

namespace level_dialogs {

// The art folder and design resolution follow from the frame as the start-up chooses them.
struct Screen {
    const char* name;
    zen::Size frame; // pixels
};
// The two differ in both width and shape: getAssetDirectory chooses the art from the width alone,
// while getActualResource looks at the whole frame.
inline constexpr Screen kPhone{"phone", {640, 960}};
inline constexpr Screen kTablet{"tablet", {768, 1024}};

// Every delegate of the level dialogs, as the game scene is.
class SceneStandIn : public IChooseBoostsDialog,
                     public ILevelCompleteDialog,
                     public ILevelFailedDialog,
                     public IContinueDialog,
                     public IUsePowerUpDialog {
public:
    void showBoostInfoDialog() override { calls.push_back("showBoostInfoDialog"); }
    void showContactDialog(const std::string& userId) override { calls.push_back("showContactDialog " + userId); }
    void showLevelSelectNode() override { calls.push_back("showLevelSelectNode"); }
    // Answers from the real inventory, so a test decides the outcome by stocking BoostInventory
    // beforehand. The type is recorded as its number: ExtraAmmo gives "tapBoostToggle 18".
    bool tapBoostToggle(BubbleGrid::BubbleType type) override
    {
        calls.push_back("tapBoostToggle " + std::to_string(type));
        return BoostInventory::getCount(type) > 0;
    }
    // Reads loggedIn and records nothing, so the question can be asked any number of times without
    // changing the calls a test compares.
    bool userIsLoggedIntoFacebook() override { return loggedIn; }
    // Joins the types into one entry in the order given: AimLine alone gives "userSelectedBoosts
    // 15", and an empty choice leaves the bare name.
    void userSelectedBoosts(std::vector<BubbleGrid::BubbleType> types) override
    {
        std::string call = "userSelectedBoosts";
        for (BubbleGrid::BubbleType type : types) {
            call += " " + std::to_string(type);
        }
        calls.push_back(call);
    }
    void starBurstAnimationCompleted() override { calls.push_back("starBurstAnimationCompleted"); }
    void tapLevelCompleteDialogCloseButton() override { calls.push_back("tapLevelCompleteDialogCloseButton"); }
    void tapLevelCompleteDialogRestartButton() override { calls.push_back("tapLevelCompleteDialogRestartButton"); }
    void tapLevelCompleteDialogNextButton() override { calls.push_back("tapLevelCompleteDialogNextButton"); }
    // Only the count tells one item from another in the record, as in "tapBuyButton 200".
    void tapBuyButton(CurrencyInfo::CurrencyData item) override
    {
        calls.push_back("tapBuyButton " + std::to_string(item.count));
    }
    void tapLevelFailedDialogCloseButton() override { calls.push_back("tapLevelFailedDialogCloseButton"); }
    void tapLevelFailedDialogRestartButton() override { calls.push_back("tapLevelFailedDialogRestartButton"); }
    void attemptedPurchaseWithInsufficientFundsFromContinueDialog(Economy::BoostPrice price) override
    {
        calls.push_back("attemptedPurchaseWithInsufficientFunds " + std::to_string(price.amount));
    }
    void didNotContinueFromContinueDialog() override { calls.push_back("didNotContinueFromContinueDialog"); }
    void userContinuedFromContinueDialog() override { calls.push_back("userContinuedFromContinueDialog"); }
    void tapOkOnUsePowerUpDialog(BubbleGrid::BubbleType type) override
    {
        calls.push_back("tapOkOnUsePowerUpDialog " + std::to_string(type));
    }

    // In the order the calls arrived. Nothing empties it during a test, so a test that checks a
    // second step clears it first or looks at the last entry.
    std::vector<std::string> calls;
    bool loggedIn = false;
};

class LevelDialogsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    // A fixed start keeps anything that depends on the wall clock the same from run to run.
    static constexpr std::int64_t kStartTime = 1'700'000'000;
    // How long the tests let a dialog come in after presentDialog, or come back after the one
    // above it goes, before they look for its targets.
    static constexpr float kAppeared = 0.4f;
    static constexpr float kGone = 0.2f;

    // Tests run on the phone unless a derived fixture overrides this and calls SetUpScreen with
    // another screen.
    void SetUp() override { SetUpScreen(kPhone); }

    // The scratch store, the manual clock and the seeded jitter go in before the statics are reset
    // and before any dialog exists, so whatever reads them from then on finds the test's own.
    void SetUpScreen(const Screen& screen)
    {
        zen::FileUtils::shared().setWritablePath(folder.string() + "/");
        zen::KeyValueStore::resetShared((folder / "settings.sqlite").string());
        auto manual = std::make_unique<zen::ManualClock>(kStartTime);
        clock = manual.get();
        // Installing hands over ownership and gives back the clock that was there, which TearDown
        // needs to restore it. The jitter below works the same way, with a fixed seed so that its
        // values repeat.
        previousClock = zen::Clock::install(std::move(manual));
        previousJitter = zen::Random::installJitter(std::make_unique<zen::SeededRandom>(7));
        resetStatics();

        zen::Director& director = zen::Director::shared();
        director.reset();
        director.setView(zen::View::create("test", screen.frame));
        const std::string art = getAssetDirectory(screen.frame.width);
        const tagResource resource = getActualResource(art, screen.frame);
        director.getView()->setDesignResolutionSize(resource.designSize.width, resource.designSize.height,
                                                    zen::ResolutionPolicy::FixedWidth);
        director.setContentScaleFactor(contentScaleFactorFor(resource));
        const std::string resources = std::string(ZEN_BINARY_DIR) + "/resources";
        // The folder chosen for this screen is listed ahead of the common one, so its art is
        // preferred where both hold a file of the same name.
        zen::FileUtils::shared().setSearchPaths({resources + "/" + art, resources});
        for (const char* sheet : {"icons.plist", "buttons.plist", "fxStarShines.plist"}) {
            // A sheet that does not load ends this function here. Gtest then skips the test body
            // but still runs TearDown, which must therefore cope with scene, layer and backKey
            // being null.
            ASSERT_TRUE(zen::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) << sheet;
        }
        ConfiguredLevelTuning::install();
        HighScores::loadData();
        scene = zen::Scene::create();
        director.runWithScene(scene);
        // A step of zero length runs one turn of the loop with the new scene without moving time
        // on.
        director.step(0);
        layer = zen::Node::create();
        scene->addChild(layer);

        backKey = zen::KeyListener::create();
        backKey->onKeyPressed = [](zen::KeyCode key, zen::KeyEvent&) {
            // With several dialogs up only the topmost hears the key, and with none up the press
            // does nothing.
            if (key == zen::KeyCode::Back && BubbleDialog::topDialog()) {
                BubbleDialog::topDialog()->tapBack();
            }
        };
        director.getEventDispatcher().addKeyListener(backKey, layer.get());

        // This player and the observers below capture the fixture, so TearDown has to remove them
        // before the fixture is destroyed. They are also set up after resetStatics, which clears
        // the notification center.
        EffectSounds::setPlayer([this](const EffectSound& sound) { sounds.push_back(sound.number); });
        for (const char* name : {BubbleDialog::kDialogPresentedNotification, BubbleDialog::kDialogDismissedNotification,
                                 BubbleDialog::kShowEconomyHUDNotification, BubbleDialog::kHideEconomyHUDNotification,
                                 BubbleDialog::kShowGardenHUDNotification, BubbleDialog::kHideGardenHUDNotification}) {
            zen::NotificationCenter::shared().addObserver(this, name,
                                                          [this, name](zen::RefCounted*) { posted.push_back(name); });
        }
    }

    // Dialogs are dismissed first, while the scene, store and clock they may use are still in
    // place. The previous clock and jitter return only after the statics are reset, and the
    // scratch folder is deleted last, once the shared store and file paths have been reset away
    // from it.
    void TearDown() override
    {
        BubbleDialog::dismissAllDialogs();
        zen::NotificationCenter::shared().removeAllObservers(this);
        EffectSounds::reset();
        layer = nullptr;
        scene = nullptr;
        backKey = nullptr;
        zen::Director::shared().reset();
        zen::SpriteFrameCache::shared().clear();
        zen::TextureCache::shared().removeAllTextures();
        zen::BitmapFontCache::clear();
        zen::SystemFont::reset();
        zen::FileUtils::shared().reset();
        HighScores::clear();
        LevelTuning::install(nullptr);
        HighScoresPanel::clear();
        FacebookSharingHelper::reset();
        resetStatics();
        zen::Clock::install(std::move(previousClock));
        zen::Random::installJitter(std::move(previousJitter));
        zen::KeyValueStore::resetShared();
        std::filesystem::remove_all(folder);
    }

    // Runs at both ends of a test, so that neither gems, lives, boosts nor observers pass from one
    // test to another, in this suite or the next.
    static void resetStatics()
    {
        Economy::reset();
        BoostInventory::reset();
        zen::NotificationCenter::shared().clear();
    }

    // A dialog parked where the game scene keeps them: two widths left of the centre of the screen.
    template <typename Dialog>
    zen::Ref<Dialog> park(zen::Ref<Dialog> dialog)
    {
        const zen::Size visible = zen::Director::shared().getVisibleSize();
        const zen::Vec2 origin = zen::Director::shared().getVisibleOrigin();
        // The scene lifts a dialog that carries the score panel, so that the panel fits under it.
        const auto* holder = dynamic_cast<const HighScoresPanelHolder*>(dialog.get());
        const float lift = holder ? holder->getOffsetForHighScoresPanel() : 0;
        // With a visible width of 640 and an origin of 0, x is 320 - 1280 = -960, so the dialog is
        // out of view until it is presented. A dialog without the score panel fails the cast above
        // and gets no lift.
        dialog->setPosition(origin.x + visible.width / 2 - 2 * visible.width, origin.y + visible.height / 2 + lift);
        layer->addChild(dialog);
        return dialog;
    }

    // Steps the director but leaves the manual clock where it is; use seconds when wall time has
    // to pass as well.
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            zen::Director::shared().step(kFrame);
        }
    }

    void seconds(float duration)
    {
        // Stops when less than half a frame is left, which rounds to the nearest whole frame and
        // keeps float error from adding one. For 0.02 s it runs one frame, since the remaining
        // 0.0033 is below 0.0083.
        for (; duration > kFrame / 2; duration -= kFrame) {
            clock->advance(kFrame);
            frames(1);
        }
    }

    // Runs a frame after each phase, so a press, a move and a release are handled one after
    // another instead of arriving together.
    static void touch(zen::TouchPhase phase, zen::Vec2 at)
    {
        zen::Director::shared().getInputQueue().pushTouch(phase, 0, at);
        frames(1);
    }

    // Takes two frames and no wall time; an animation started by the tap still needs seconds
    // afterwards.
    static void tap(zen::Vec2 at)
    {
        touch(zen::TouchPhase::Began, at);
        touch(zen::TouchPhase::Ended, at);
    }

    // Press and release are queued together and handled within one frame.
    static void pressBack()
    {
        zen::Director::shared().getInputQueue().pushKey(zen::KeyCode::Back, true);
        zen::Director::shared().getInputQueue().pushKey(zen::KeyCode::Back, false);
        frames(1);
    }

    // The world centre of a script target of the top dialog, found by its id.
    static std::optional<zen::Vec2> target(const std::string& id)
    {
        // An empty result means either that no dialog is up or that the top one does not offer the
        // id at present. Tests rely on the second to show that a button is gone.
        if (!BubbleDialog::topDialog()) {
            return std::nullopt;
        }
        std::vector<ScriptTarget> targets;
        BubbleDialog::topDialog()->appendScriptTargets(targets);
        for (const ScriptTarget& each : targets) {
            if (each.id == id) {
                return each.centre;
            }
        }
        return std::nullopt;
    }

    // Asks the given dialog even when another lies over it, and keeps the order in which the
    // dialog lists its targets.
    static std::vector<std::string> targetIds(const BubbleDialog& dialog)
    {
        std::vector<ScriptTarget> targets;
        dialog.appendScriptTargets(targets);
        std::vector<std::string> ids;
        for (const ScriptTarget& each : targets) {
            ids.push_back(each.id);
        }
        return ids;
    }

    zen::testing::ScratchFolder scratch;
    // Must stay below scratch: members are initialized in the order they are declared, and this
    // one reads the path from it.
    const std::filesystem::path folder{scratch.path()};
    // Not owned. It points at the installed clock and dangles once TearDown puts the previous one
    // back.
    zen::ManualClock* clock = nullptr;
    zen::Ref<zen::Scene> scene;
    zen::Ref<zen::Node> layer;
    zen::Ref<zen::KeyListener> backKey;
    // Dialogs are created with its address. As a later member it is destroyed before scene and
    // layer, which is why TearDown lets those go itself.
    SceneStandIn standIn;
    std::vector<int> sounds;
    std::vector<std::string> posted;

private:
    std::unique_ptr<zen::Clock> previousClock;
    std::unique_ptr<zen::Random> previousJitter;
};

} // namespace level_dialogs
