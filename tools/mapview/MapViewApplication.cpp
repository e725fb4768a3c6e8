/*
 * Shows the level map on its own, with made-up progress and friends, and reports what the map asks
 * of its host as JSON lines on standard output. Launching sets up the art, then the stored data,
 * then the progress and friends, and only then creates the map, which receives this object as the
 * one to call back. Apart from playLevel, which brings the map back after a pause, the callbacks
 * change nothing on screen.
 */
#include "MapViewApplication.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/Helpers.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/model/Level.h"
#include "game/social/FriendPictures.h"

namespace {

constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 480;
// How long a chosen level pretends to be played before the map shows again.
constexpr float kLevelSeconds = 1.0f;
constexpr const char* kSheets[] = {"buttons.plist", "icons.plist"};
// The desktop's portraits: the first is the player's, the others the friends'.
constexpr int kPortraits = 5;
// The first three friends share the frontier level; each later one stands three levels below the
// one before.
constexpr int kFriendsOnFrontier = 3;
constexpr int kFriendLevelStep = 3;

struct ArtFolder {
    const char* name;
    float contentScaleFactor;
};

// The game's choice of art by the screen's width in pixels.
ArtFolder artFolderForWidth(float pixelsWide)
{
    // Widest first, with the limits included: 1080 pixels take HDR, 1079 take HD and 479 take SD.
    if (pixelsWide >= 1080) {
        return {"HDR", 4};
    }
    if (pixelsWide >= 480) {
        return {"HD", 2};
    }
    return {"SD", 1};
}

// The fields are pasted in unescaped and must be empty or start with a comma: ",\"level\":7" with
// playLevel gives {"op":"playLevel","level":7}.
void printCall(const char* op, const std::string& fields = "")
{
    std::printf("{\"op\":\"%s\"%s}\n", op, fields.c_str());
    // Output to a pipe is buffered in blocks; the flush lets a reader see each call as it happens.
    std::fflush(stdout);
}

} // namespace

bool MapViewApplication::applicationDidFinishLaunching()
{
    zen::Director& director = zen::Director::shared();
    director.getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, zen::ResolutionPolicy::FixedWidth);
    const ArtFolder art = artFolderForWidth(director.getView()->getFrameSize().width);
    const std::string artPath = (std::filesystem::path(options_.resources) / art.name).string();
    // Must come before the sheets are loaded, as these are named without a folder.
    zen::FileUtils::shared().setSearchPaths({artPath, options_.resources});
    director.setContentScaleFactor(art.contentScaleFactor);
    for (const char* sheet : kSheets) {
        if (!zen::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet)) {
            return false;
        }
    }

    // The store's path on the next line is built from this one, so the order matters.
    zen::FileUtils::shared().setWritablePath(options_.dataDir);
    zen::KeyValueStore::resetShared(zen::FileUtils::shared().writablePath() + "settings.sqlite");
    PersistHelper::initialize();
    Economy::initialize();
    HighScores::loadData();
    // Progress goes first because makeUpFriends places the friends by the highest unlocked level.
    prepareProgress();
    makeUpFriends();

    scene_ = zen::Scene::create();
    map_ = LevelSelectNode::create(this);
    scene_->addChild(map_, 0);
    // Zero or less means no level was asked for, and the map returns to its remembered position.
    if (options_.scrollTo > 0) {
        map_->scrollToLevel(options_.scrollTo);
    } else {
        map_->restoreScrollPosition();
    }
    map_->startMapMusic();
    if (options_.friends > 0) {
        map_->updateMap();
    }
    director.runWithScene(scene_);
    return true;
}

// Opens every level up to the one asked for, each won with one to three stars, so a screenshot shows them all.
void MapViewApplication::prepareProgress() const
{
    // Zero or less leaves the progress in the data folder as it is.
    if (options_.highest <= 0) {
        return;
    }
    Level::unlockUpToLevel(options_.highest);
    // The highest level itself gets no stars, as it is the one still to be won. With highest at 4,
    // levels 1, 2 and 3 get 2, 3 and 1 stars.
    for (int level = 1; level < options_.highest && level <= Level::kLastLevel; ++level) {
        PersistHelper::persistPerLevelData(Level::starCountLevelKey(level), Helpers::itos(1 + level % 3), false);
    }
}

// Friends as the cloud would deliver them, each with a portrait as the downloader would hand it over: a few on
// the next level to play, so they fan out, and the rest a few levels apart below it.
void MapViewApplication::makeUpFriends() const
{
    // Parallel lists: entry i of both describes the same friend, so they must grow together.
    std::vector<std::string> levels;
    std::vector<std::string> userIds;
    const int frontier = std::min(Level::highestUnlockedLevel(), Level::kLastLevel);
    for (int i = 0; i < options_.friends; ++i) {
        const std::string userId = "friend-" + Helpers::itos(i + 1);
        // Skips portrait 1, the player's, and cycles through 2 to 5; the fifth friend has portrait
        // 2 again.
        const std::string portrait = "Friends/portrait-" + Helpers::itos(2 + i % (kPortraits - 1)) + ".png";
        FriendPictures::add(zen::TextureCache::shared().addImage(portrait), userId);
        // The first three get 0, the fourth 3, the fifth 6. With the frontier at 10 the seventh
        // would land on -2, which the next line raises to level 1.
        const int below = i < kFriendsOnFrontier ? 0 : (i - kFriendsOnFrontier + 1) * kFriendLevelStep;
        levels.push_back(Helpers::itos(std::max(frontier - below, 1)));
        userIds.push_back(userId);
    }
    LevelSelectNode::updateFriendsMapProgress(levels, userIds);
}

// Pauses both the director and the music; applicationWillEnterForeground resumes the same two.
void MapViewApplication::applicationDidEnterBackground()
{
    zen::Director::shared().pause();
    zen::AudioEngine::shared().pauseBackgroundMusic();
}

void MapViewApplication::applicationWillEnterForeground()
{
    zen::Director::shared().resume();
    zen::AudioEngine::shared().resumeBackgroundMusic();
}

// Plays no level: it prints the call, waits and shows the map again. The callback captures this,
// so the application must outlive the scene's running actions.
void MapViewApplication::playLevel(int level)
{
    printCall("playLevel", ",\"level\":" + Helpers::itos(level));
    scene_->runAction(zen::Sequence::create({
        zen::DelayTime::create(kLevelSeconds),
        zen::CallFunc::create([this] { map_->show(); }),
    }));
}

void MapViewApplication::hideLoginStatusButton()
{
    printCall("hideLoginStatusButton");
}

void MapViewApplication::showEconomyHUD()
{
    printCall("showEconomyHUD");
}

void MapViewApplication::showGardenHUD()
{
    printCall("showGardenHUD");
}

// The flag is written as a bare JSON true or false, without quotes.
void MapViewApplication::showLevelLockedDialog(bool beyondLastLevel)
{
    printCall("showLevelLockedDialog", std::string(",\"beyondLastLevel\":") + (beyondLastLevel ? "true" : "false"));
}

bool MapViewApplication::levelCanBeLoaded(int)
{
    // The map alone plays nothing: every open level may be chosen.
    return true;
}

void MapViewApplication::showLevelNotLoadedDialog()
{
    printCall("showLevelNotLoadedDialog");
}

void MapViewApplication::showLoginStatusButton()
{
    printCall("showLoginStatusButton");
}

// Only reports the call; no energy is checked or spent here.
void MapViewApplication::tryToPlayLevelWithZeroEnergyFromLevelSelect()
{
    printCall("tryToPlayLevelWithZeroEnergyFromLevelSelect");
}

void MapViewApplication::showFacebookPrompt()
{
    printCall("showFacebookPrompt");
}
