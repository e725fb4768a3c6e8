// Choosing a level on the map in the real start-up: a second tap right after an open level's press changes
// nothing (the locked notice included), and a level that cannot be loaded is refused with a notice, the player
// staying on the map.
#include <regex>
#include <string>

#include "engine/base/Log.h"
#include "game/meta/HighScores.h"
#include "game/model/Level.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelSelectNode.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/LevelLockedDialog.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

class MapChoiceTest : public zen::testing::GameRun {
protected:
    // Up to `level` open, so that the map, not level 1, comes up at start.
    void openUpTo(int level)
    {
        KeyValueStore::resetShared(scratch.path("data/settings.sqlite"));
        PersistHelper::initialize();
        Level::unlockUpToLevel(level);
        KeyValueStore::resetShared();
    }

    // "X Y" of a map button in the state line, as screen fractions.
    static std::string where(const std::string& state, int level)
    {
        const std::regex button("\\{\"id\":\"level-" + std::to_string(level) + "\",\"x\":([0-9.]+),\"y\":([0-9.]+)");
        std::smatch found;
        return std::regex_search(state, found, button) ? found[1].str() + " " + found[2].str() : "0 0";
    }
};

TEST_F(MapChoiceTest, ALockedLevelTappedJustAfterAnOpenOneShowsNoNoticeOverTheLevel)
{
    openUpTo(2);
    launch(0);
    const std::string map = run("wait 1\nstate\n");
    ASSERT_NE(map.find("\"scene\":\"map\""), std::string::npos) << map;
    const std::string out = run("tap " + where(map, 2) + "\ntap " + where(map, 3) + "\nwait 3\nstate\n");
    EXPECT_NE(out.find("\"scene\":\"level\",\"level\":2,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"dialogs\":[\"ChooseBoostsDialog\"]"), std::string::npos) << out;
}

TEST_F(MapChoiceTest, ALevelWithoutShotsIsRefusedOnTheMapWithANoticeAndOneLogLine)
{
    openUpTo(2);
    launch(0);
    const std::string map = run("wait 1\nstate\n");
    HighScores::clear(); // the shot-count table no longer has the level
    zen::testing::LogCapture log(LogLevel::Error);
    const std::string out = run("tap " + where(map, 2) + "\nwait 3\nstate\n");
    EXPECT_NE(out.find("\"scene\":\"map\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"dialogs\":[\"LevelLockedDialog\"]"), std::string::npos) << out;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("ConfigData/shotCountsFile.plist"), std::string::npos) << log.lines[0];
}

TEST_F(MapChoiceTest, ALevelReachedWithoutTheMapThatCannotBeLoadedGoesBackToIt)
{
    openUpTo(3);
    launch(0);
    run("wait 1\n");
    HighScores::clear();
    GameScene::instance()->playLevel(3);
    const std::string out = run("wait 3\nstate\n");
    EXPECT_NE(out.find("\"scene\":\"map\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"levelState\":\"none\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"dialogs\":[\"LevelLockedDialog\"]"), std::string::npos) << out;
}

} // namespace
