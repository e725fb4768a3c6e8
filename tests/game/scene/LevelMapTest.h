// A level map on a phone screen (320 x 480 points) in a running scene, for a fresh player: a store of its own,
// the test star tables, blank button art, and band pictures written as small files (64 x 96 pixels, so a band
// is 320 x 480 points) that the texture cache decodes on its worker as it would the game's. Touches go
// through the engine's input queue and frames are stepped by hand; every frame waits for the decodes it asked
// for, so each picture arrives on the next frame, as a quick worker would deliver it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "game/base/Helpers.h"
#include "game/base/TextureHelper.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/scene/LevelMapLayout.h"
#include "game/scene/LevelSelectNode.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/scene/SceneTestFixture.h"
#include "tests/game/base/SpriteFrames.h"

// What the map asked of the game scene, in order: "playLevel 5", "showLevelLockedDialog true", ...
struct RecordingMapDelegate : ILevelSelectNode {
    std::vector<std::string> calls;

    void hideLoginStatusButton() override { calls.push_back("hideLoginStatusButton"); }
    void playLevel(int level) override { calls.push_back("playLevel " + Helpers::itos(level)); }
    void showEconomyHUD() override { calls.push_back("showEconomyHUD"); }
    void showGardenHUD() override { calls.push_back("showGardenHUD"); }
    void showLevelLockedDialog(bool beyondLastLevel) override
    {
        calls.push_back(std::string("showLevelLockedDialog ") + (beyondLastLevel ? "true" : "false"));
    }
    void showLoginStatusButton() override { calls.push_back("showLoginStatusButton"); }
    void tryToPlayLevelWithZeroEnergyFromLevelSelect() override
    {
        calls.push_back("tryToPlayLevelWithZeroEnergyFromLevelSelect");
    }
    void showFacebookPrompt() override { calls.push_back("showFacebookPrompt"); }
    bool levelCanBeLoaded(int level) override { return !unloadableLevels.contains(level); }
    void showLevelNotLoadedDialog() override { calls.push_back("showLevelNotLoadedDialog"); }
    std::set<int> unloadableLevels;

    int levelsPlayed() const
    {
        int count = 0;
        for (const std::string& call : calls) {
            count += call.rfind("playLevel ", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

class LevelMapTest : public zen::testing::SceneTest {
protected:
    static constexpr int kPictureWidth = 64;
    static constexpr int kPictureHeight = 96;
    static constexpr float kButtonSide = 56;
    static constexpr float kBand = 480; // points: the pictures scaled to the 320-point width

    void SetUp() override
    {
        SceneTest::SetUp();
        zen::KeyValueStore::resetShared(scratch.path("settings.sqlite"));
        zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
        for (const std::string& name : TextureHelper::mapBackgroundFilenames()) {
            writePicture(name);
        }
        zen::FileUtils::shared().setSearchPaths({scratch.path("art"), std::string(ZEN_FIXTURES_DIR) + "/config"});
        for (const char* frame :
             {LevelSelectButton::kLockedFrame, LevelSelectButton::kOpenFrame, LevelSelectButton::kOpenPressedFrame,
              LevelSelectButton::kStarredFrame, LevelSelectButton::kStarredPressedFrame}) {
            testing_frames::addFrame(frame, static_cast<int>(kButtonSide), static_cast<int>(kButtonSide));
        }
        testing_frames::addFrame(LevelSelectButton::kStarFrame, 14, 14);
        HighScores::loadData();
        PersistHelper::initialize();
        Economy::initialize();
        LevelSelectNode::reset();
        audio = new zen::NullAudioEngine;
        previousAudio = zen::AudioEngine::install(std::unique_ptr<zen::AudioEngine>(audio));
    }

    void TearDown() override
    {
        removeMap();
        zen::AudioEngine::install(std::move(previousAudio));
        LevelSelectNode::reset();
        HighScores::clear();
        SceneTest::TearDown();
        zen::TextureCache::shared().waitForDecodes();
        testing_frames::forgetAll();
        zen::FileUtils::shared().reset();
        zen::KeyValueStore::resetShared();
    }

    // A band picture the worker reads from disk: PNG bytes, whatever the name says.
    void writePicture(const std::string& name)
    {
        const zen::Image image = zen::Image::blank(kPictureWidth, kPictureHeight, false);
        scratch.write("art/" + name, zen::png::encode(image).value());
    }

    // The player's progress as the map reads it.
    static void unlockUpTo(int level)
    {
        PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, Helpers::itos(level));
    }
    static void setStars(int level, int stars)
    {
        PersistHelper::persistPerLevelData(Level::starCountLevelKey(level), Helpers::itos(stars), false);
    }
    static void setLives(int lives) { PersistHelper::persistData(PersistKeys::kEnergyCount, Helpers::itos(lives)); }

    LevelSelectNode& makeMap()
    {
        removeMap();
        map = LevelSelectNode::create(&delegate);
        scene->addChild(map);
        map->restoreScrollPosition();
        frame();
        return *map;
    }
    void removeMap()
    {
        if (map) {
            map->removeFromParent();
            map = nullptr;
        }
    }

    // One frame, then the decodes it asked for, so that they arrive on the next one.
    static void frame()
    {
        frames(1);
        zen::TextureCache::shared().waitForDecodes();
    }
    static void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    static void touch(zen::TouchPhase phase, zen::Vec2 at)
    {
        zen::Director::shared().getInputQueue().pushTouch(phase, 1, at);
        frame();
    }
    // Press, a move of dy at a time per frame, release where the finger is.
    static void drag(zen::Vec2 from, int moves, float dy)
    {
        touch(zen::TouchPhase::Began, from);
        zen::Vec2 at = from;
        for (int i = 0; i < moves; ++i) {
            at.y += dy;
            touch(zen::TouchPhase::Moved, at);
        }
        touch(zen::TouchPhase::Ended, at);
    }

    zen::Vec2 centreOf(int level) const { return map->buttonForLevel(level)->convertToWorldSpaceAR({}); }
    // A tap on the button, then long enough for its press and the map's fade.
    void tap(int level)
    {
        const zen::Vec2 at = centreOf(level);
        touch(zen::TouchPhase::Began, at);
        touch(zen::TouchPhase::Ended, at);
        steps(20);
    }

    // The band pictures the texture cache holds now, by band number (1 to 14).
    static std::vector<int> residentBands()
    {
        std::vector<int> bands;
        const std::vector<std::string> names = TextureHelper::mapBackgroundFilenames();
        for (int band = 1; band <= LevelMapLayout::kBandCount; ++band) {
            if (zen::TextureCache::shared().textureForKey(names[static_cast<std::size_t>(band)])) {
                bands.push_back(band);
            }
        }
        return bands;
    }

    zen::testing::ScratchFolder scratch;
    RecordingMapDelegate delegate;
    zen::Ref<LevelSelectNode> map;
    zen::NullAudioEngine* audio = nullptr;
    std::unique_ptr<zen::AudioEngine> previousAudio;
};
