/*
 * Takes the game from launch to quit. Launching picks the art, settles the data folder and runs
 * the splash, whose callback doneLoadingTextures connects the audio, opens the store, builds the
 * scene and sets loaded_. From then on loaded_ decides whether going to the background saves and
 * coming back restores. A quit first lets work in flight finish, then saves through saveOnce,
 * which clears loaded_, so the later leave() from the destructor does not save a second time.
 */
#include "game/scene/GameApp.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/play/AudioSwitches.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/EffectSounds.h"
#include "game/scene/AppLifecycle.h"
#include "game/scene/ArtResources.h"
#include "game/scene/GameScene.h"
#include "game/scene/LoadingScene.h"
#include "game/social/CouponRedeemer.h"
#include "game/social/HostEvents.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60;
constexpr std::chrono::seconds kExitDrain{2};
constexpr std::chrono::milliseconds kExitPoll{20};
} // namespace

GameApp::GameApp(Setup setup) : setup_(std::move(setup)) {}

GameApp::~GameApp()
{
    leave();
}

void GameApp::applicationWillTerminate()
{
    using namespace std::chrono;
    if (!HostEvents::isStorageReady()) {
        // Quit during the splash: the store is set up now, so that what the host delivered is kept.
        openStore();
    }
    // One deadline covers the whole drain, so work that keeps queueing more work cannot hold the
    // quit beyond it.
    const auto deadline = steady_clock::now() + kExitDrain;
    zen::MainThreadQueue& queue = zen::MainThreadQueue::shared();
    const auto busy = [this, &queue] { return queue.pending() > 0 || CouponRedeemer::pending() > 0 || hostBusy(); };
    while (busy() && steady_clock::now() < deadline) {
        queue.drain();
        // Not only the queue is waited for: coupon requests and the host count too, so busy() is
        // asked again after 20 ms at the latest. With 5 ms left to the deadline the wait is 5 ms.
        queue.waitForPending(std::min(duration_cast<milliseconds>(deadline - steady_clock::now()), kExitPoll));
    }
    if (busy()) {
        zen::log::warning("zambora: quit with work in flight; the journal finishes it at the next start");
    }
    saveOnce();
}

void GameApp::saveOnce()
{
    if (loaded_) {
        appIsInactive();
        loaded_ = false;
    }
}

void GameApp::leave()
{
    saveOnce();
    EffectSounds::reset();
    AudioSwitches::reset();
}

bool GameApp::chooseArt()
{
    zen::Director& director = zen::Director::shared();
    const zen::Size frame = director.getView()->getFrameSize();
    const std::string directory = getAssetDirectory(frame.width);
    const std::filesystem::path art = std::filesystem::path(setup_.resources) / directory;
    // Checked before the search paths and the director are touched, so a failed launch leaves both
    // as they were.
    if (!std::filesystem::is_directory(art)) {
        zen::log::error("zambora: no art folder %s in the resources %s", directory.c_str(), setup_.resources.c_str());
        return false;
    }
    zen::FileUtils::shared().setSearchPaths({art.string(), setup_.resources});
    const tagResource resource = getActualResource(directory, frame);
    director.setContentScaleFactor(contentScaleFactorFor(resource));
    director.getView()->setDesignResolutionSize(resource.designSize.width, resource.designSize.height,
                                                zen::ResolutionPolicy::FixedWidth);
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    return true;
}

bool GameApp::applicationDidFinishLaunching()
{
    zen::Director& director = zen::Director::shared();
    // A view the platform has already set is kept. One must exist before chooseArt, which reads
    // its frame size.
    if (!director.getView()) {
        director.setView(zen::View::create("My Game"));
    }
    if (!chooseArt()) {
        return false;
    }
    if (!setup_.dataDir.empty()) {
        zen::FileUtils::shared().setWritablePath(setup_.dataDir);
        zen::KeyValueStore::resetShared(); // opens again in the data folder on first use
    }
    // Nothing the host delivers changes the player's state before the store is set up.
    HostEvents::waitForStorage();
    dataFolderReady();

    // Before the first level loads: every level takes its shots and any alternate layout from it.
    ConfiguredLevelTuning::install();
    HighScores::loadData();
    // The callback holds a bare pointer to this object, which therefore has to outlive the splash.
    director.runWithScene(LoadingScene::createScene([this] { doneLoadingTextures(); }));
    return true;
}

void GameApp::doneLoadingTextures()
{
    BubbleAudioPlayer::load();
    connectAudio();
    openStore();
    // The store has to be open by now, because the scene's constructor asks which levels are
    // unlocked. The scene in turn has to exist before appIsActive, which refills its garden bar
    // through GameScene::instance().
    zen::Ref<zen::Scene> scene = GameScene::createScene();
    zen::Director::shared().replaceScene(scene);
    loaded_ = true;
    appIsActive();
    if (setup_.level > 0) {
        if (GameScene* game = GameScene::instance()) {
            game->getLevelSelectNode()->playLevelAtOnce(setup_.level);
        }
    }
}

void GameApp::openStore()
{
    PersistHelper::initialize();
    Economy::initialize();
    HostEvents::storageReady();
}

void GameApp::connectAudio()
{
    // The number is cast without a check, so the numbers in EffectSound and the player's
    // SoundEffect values must stay in step.
    EffectSounds::setPlayer([](const EffectSound& sound) {
        BubbleAudioPlayer::playSound(static_cast<BubbleAudioPlayer::SoundEffect>(sound.number));
    });
    AudioSwitches::setHandlers([](bool on) { BubbleAudioPlayer::setPlayEffects(on); },
                               [](bool on) { BubbleAudioPlayer::setPlayMusic(on); });
}

// While the splash is still loading there is no store and no timer to save or restore: only the frame loop and
// the music stop and go on.
void GameApp::applicationDidEnterBackground()
{
    if (loaded_) {
        appIsInactive();
    }
    zen::Director::shared().pause();
    zen::AudioEngine::shared().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground()
{
    // Timers and garden are restored while the director is still paused, so the frames that follow
    // start from the restored state.
    if (loaded_) {
        appIsActive();
    }
    zen::Director::shared().resume();
    zen::AudioEngine::shared().resumeBackgroundMusic();
}
