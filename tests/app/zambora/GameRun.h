// The game program in process: the real start-up on a screen of a chosen profile, with the resource tree of the
// build, a scratch data folder, seeded randomness, the frame clock and an offline remote-data address; scripts
// run through the real driver, frames stepped by hand at 60 Hz and drawn by the headless renderer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/zambora/FrameClock.h"
#include "app/zambora/ScriptDriver.h"
#include "app/zambora/ScriptGameState.h"
#include "app/zambora/ZamboraApplication.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/ScreenProfile.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/EnergyTimer.h"
#include "game/meta/HighScores.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/RemoteData.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotQueue.h"
#include "game/play/Candy.h"
#include "game/play/DivizeFalls.h"
#include "game/play/Tutorials.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelSelectNode.h"
#include "game/scene/LoadingScene.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/SocialEvents.h"
#include "game/ui/InboxDialog.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/io/http/RefusingPort.h"

namespace zen::testing {

class GameRun : public ::testing::Test {
protected:
    static constexpr std::int64_t kClockStart = 1'700'000'000;
    static constexpr std::uint64_t kSeed = 14;
    // Far more frames than any script here runs: a driver that never lets go fails the test instead of hanging.
    static constexpr int kFrameLimit = 20'000;
    // One sheet a frame, then the game scene.
    static constexpr int kSplashFrameLimit = 20;

    static std::string resources() { return std::string(ZEN_BINARY_DIR) + "/resources"; }

    void SetUp() override
    {
        if (!FileUtils::shared().isFileExist(resources() + "/HD/pinatas.plist")) {
            GTEST_SKIP() << "the resource tree is not built";
        }
        const std::string offline = "remoteDataBaseUrl=" + refusing.url();
        const char* arguments[] = {"test", "--set", offline.c_str()};
        Settings::applyArguments(3, arguments);
        auto frameClock = std::make_unique<FrameClock>(kClockStart);
        clock = frameClock.get();
        Clock::install(std::move(frameClock));
        Random::installRules(std::make_unique<SeededRandom>(kSeed));
        Random::installJitter(std::make_unique<SeededRandom>(kSeed, 1));
    }

    void TearDown() override
    {
        driver.reset();
        application.reset();
        Director::shared().reset();
        BubbleGrid::reset();
        ShotQueue::clear();
        PointsTracker::reset();
        // The sides falls and candies take alternate over a whole run: a new run starts them again.
        DivizeFalls::resetCounters();
        Candy::resetCounter();
        Tutorials::reset();
        HighScores::clear();
        Economy::reset();
        BoostInventory::reset();
        EnergyTimer::reset();
        MoneyPlants::clear();
        if (RemoteData* remote = RemoteData::getInstance()) {
            remote->reset();
        }
        GameScene::reset();
        LoadingScene::reset();
        LevelSelectNode::reset();
        FacebookSharingHelper::reset();
        InboxDialog::setEnergyGiftsData({}, {});
        SocialEvents::reset();
        NotificationCenter::shared().clear();
        SpriteFrameCache::shared().clear();
        KeyValueStore::resetShared();
        PersistHelper::reset();
        FileUtils::shared().reset();
        Settings::reset();
        Clock::install(nullptr);
        Random::installRules(nullptr);
        Random::installJitter(nullptr);
    }

    // Starts the game on a screen of the profile: the splash is up, no sheet loaded yet. `level` is the one asked
    // for (0: the map, or level 1 on a first run).
    void start(int level = 1, const char* profile = "phone")
    {
        const std::optional<ScreenProfile> screen = screenProfileNamed(profile);
        ASSERT_TRUE(screen);
        width = screen->width;
        height = screen->height;
        Director::shared().setView(View::create("test", Size(float(width), float(height))));
        application =
            std::make_unique<ZamboraApplication>(ZamboraApplication::Setup{resources(), scratch.path("data"), level});
        ASSERT_TRUE(application->applicationDidFinishLaunching());
    }

    // Starts the game and runs the splash to its end: the game scene is up.
    void launch(int level = 1, const char* profile = "phone")
    {
        start(level, profile);
        for (int frame = 0; frame < kSplashFrameLimit && !application->isLoaded(); ++frame) {
            stepFrame();
        }
        ASSERT_TRUE(application->isLoaded());
        splashFrames = static_cast<int>(Director::shared().getTotalFrames());
    }

    // Runs the script to its end (or quit) and returns what it printed; the frame loop is the runner's: step,
    // draw, then the driver.
    std::string run(const std::string& script)
    {
        std::istringstream input(script);
        std::ostringstream output;
        driver = std::make_unique<ScriptDriver>(input, output, *application, game, *clock, false);
        // As the desktop runner writes them: the folder is made if needed.
        const FrameDriver::Screenshot screenshot = [this](const std::string& path) {
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
            const std::optional<Image> picture = renderer.screenshot(width, height);
            return picture && png::writeFile(*picture, path);
        };
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            stepFrame();
            if (!driver->afterFrame(screenshot)) {
                return output.str();
            }
        }
        ADD_FAILURE() << "the script did not end within " << kFrameLimit << " frames";
        return output.str();
    }

    void stepFrame()
    {
        Director& director = Director::shared();
        ViewTransform view;
        view.scale = float(width) / director.getVisibleSize().width;
        view.designHeight = director.getVisibleSize().height;
        renderer.setViewTransform(view);
        director.step(float(FrameClock::kFrameSeconds));
        renderer.render(director.getDrawList());
    }

    ScratchFolder scratch;
    RefusingPort refusing;
    FrameClock* clock = nullptr;
    HeadlessRenderer renderer;
    ScriptGameState game{kSeed};
    std::unique_ptr<ZamboraApplication> application;
    std::unique_ptr<ScriptDriver> driver;
    int width = 0;
    int height = 0;
    // The frames the splash ran before the script's first.
    int splashFrames = 0;
};

} // namespace zen::testing
