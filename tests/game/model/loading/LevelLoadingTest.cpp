#include "game/model/Level.h"

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"
#include "game/model/BubbleGrid.h"
#include "game/model/LevelTuning.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/game/meta/RemoteFileServer.h"

namespace {

// The body goes in unescaped, so callers pass finished key and value markup. An empty body gives a
// well-formed list with an empty root dictionary.
std::string plist(const std::string& dictionaryBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictionaryBody +
           "</dict></plist>\n";
}

// A large bubble is written as a single entry for its centre: bubble(2, 5, "Purple", true) says
// nothing of the six cells around row 2, column 5.
std::string bubble(int row, int column, const std::string& kind, bool large)
{
    return "<dict><key>BubbleGridIndices</key><dict><key>RowIndex</key><integer>" + std::to_string(row) +
           "</integer><key>ColumnIndex</key><integer>" + std::to_string(column) +
           "</integer></dict><key>BubbleTypeName</key><string>" + kind + "</string><key>BubbleIsLarge</key>" +
           (large ? "<true/>" : "<false/>") + "</dict>";
}

// Both keys are written even when their values are empty. Tests that need a key to be absent build
// the file with plist instead.
std::string levelFile(const std::string& name, const std::string& bubbles)
{
    return plist("<key>LevelName</key><string>" + name + "</string><key>Bubbles</key><array>" + bubbles + "</array>");
}

// The layout carries bubbles but no name, so a name seen after loading must come from the level's
// own file.
std::string alternateLayout(int level, const std::string& bubbles)
{
    return plist("<key>AlternateLevels</key><dict><key>LevelNumber_" + std::to_string(level) +
                 "</key><dict><key>Bubbles</key><array>" + bubbles + "</array></dict></dict>");
}

// at() throws when the index is out of range, so callers assert the size of the list first.
std::string kindAt(const zen::ValueVector& bubbles, size_t index)
{
    return zen::valueForKey(bubbles.at(index).asValueMap(), "BubbleTypeName").asString();
}

class LevelLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        zen::FileUtils::shared().setSearchPaths({scratch.path("resources")});
        zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
        scratch.write("resources/Levels/testLevel_MermaidGrapes2.plist",
                      levelFile("Mermaid Grapes", bubble(0, 3, "Green", false) + bubble(2, 5, "Purple", true)));
        // Only level 12 gets a count. The 27 is not in the level file, so a test that sees it
        // knows the configuration was consulted.
        scratch.write("resources/ConfigData/shotCountsFile.plist",
                      plist("<key>InitialShotCounts</key><dict><key>LevelNumber_12</key><integer>27</integer>"
                            "</dict>"));
        ConfiguredLevelTuning::install();
        // Needs the search path and shotCountsFile.plist to be in place already, or level 12 would
        // load with 0 shots.
        HighScores::loadData();
        remote = RemoteData::getInstance();
        ASSERT_NE(remote, nullptr);
        remote->reset();
        // The address comes from the running server, so it is passed as an override in the shape
        // of main's arguments, program name first. argv points into setting, which has to live
        // until the arguments are applied.
        const std::string setting = std::string(zen::Settings::kRemoteDataBaseUrl) + "=" + server.url("/bucket/");
        const char* argv[] = {"test", "--set", setting.c_str()};
        zen::Settings::applyArguments(3, argv);
    }
    void TearDown() override
    {
        LevelTuning::install(nullptr);
        remote->reset();
        HighScores::clear();
        BubbleGrid::reset();
        zen::Settings::reset();
        zen::FileUtils::shared().reset();
    }

    // The fetch finishes by way of the main-thread queue, which no game loop drains here, so the
    // helper waits and drains until nothing is being fetched. A timeout is a fatal failure that
    // ends only this helper; the calling test carries on.
    void download(const std::string& body)
    {
        server.reply(200, body);
        remote->fetch();
        while (remote->isFetching()) {
            ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(testing_remote::kGenerousWait));
            zen::MainThreadQueue::shared().drain();
        }
    }

    // Starts from a fresh record on each call, so nothing from an earlier load can hide a value
    // that the current files fail to supply.
    static Level::LevelData load(int number)
    {
        Level::LevelData level;
        level.levelNumber = number;
        level.loadLevel(number);
        return level;
    }

    zen::testing::ScratchFolder scratch;
    testing_remote::RemoteFileServer server;
    RemoteData* remote = nullptr;
};

// The list ends at 184. Numbers on either side of the range, such as 0, -5 and 185, give the last
// level's file instead of an error.
TEST(LevelList, NumbersPickTheirFileAndStrayNumbersTheLast)
{
    const std::pair<int, std::string> cases[] = {
        {1, "testLevel_NewTutorial1"}, {12, "testLevel_MermaidGrapes2"}, {100, "testLevel_Propellerheads"},
        {183, "testLevel_Hangy"},      {184, "testLevel_HeartPunch"},    {0, "testLevel_HeartPunch"},
        {-5, "testLevel_HeartPunch"},  {185, "testLevel_HeartPunch"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(Level::levelName(number), name) << number;
    }
}

TEST_F(LevelLoadingTest, ReadsNameBubblesAndShotsOfTheFile)
{
    const Level::LevelData level = load(12);
    EXPECT_EQ(level.levelNumber, 12);
    EXPECT_EQ(level.levelName, "Mermaid Grapes");
    ASSERT_EQ(level.bubbles.size(), 2u);
    EXPECT_EQ(kindAt(level.bubbles, 1), "Purple");
    EXPECT_EQ(level.initialShotCount, 27);
    EXPECT_TRUE(level.isPlayable());
}

TEST_F(LevelLoadingTest, ALargeBubbleListedByItsCentreFillsItsRing)
{
    // The file lists only the centre at {2, 5}; the ring cells checked below are filled in by
    // resetGrid.
    BubbleGrid::resetGrid(load(12));
    EXPECT_TRUE(BubbleGrid::largeBubbleCenterAt({2, 5}));
    std::vector<BubbleGrid::Cell> ring;
    BubbleGrid::neighborsForSlotAtIndices({2, 5}, false, ring);
    ASSERT_EQ(ring.size(), 6u);
    for (const BubbleGrid::Cell& cell : ring) {
        EXPECT_EQ(BubbleGrid::typeAtIndices(cell), BubbleGrid::Purple) << cell.first << "," << cell.second;
        EXPECT_TRUE(BubbleGrid::largeBubbleNonCenterAt(cell));
    }
}

TEST_F(LevelLoadingTest, SavedAlternateLayoutReplacesTheBubblesButNotTheName)
{
    // Written after SetUp has installed the tuning and loaded the configuration, and still found,
    // so the saved layout is looked up when the level loads.
    scratch.write("writable/persistedRemoteData.plist", alternateLayout(12, bubble(0, 0, "Yellow", true)));
    const Level::LevelData level = load(12);
    ASSERT_EQ(level.bubbles.size(), 1u);
    EXPECT_EQ(kindAt(level.bubbles, 0), "Yellow");
    EXPECT_EQ(level.levelName, "Mermaid Grapes");
    EXPECT_EQ(level.initialShotCount, 27);
}

TEST_F(LevelLoadingTest, FreshAlternateLayoutWinsOverTheSavedOne)
{
    scratch.write("writable/persistedRemoteData.plist", alternateLayout(12, bubble(0, 0, "Yellow", true)));
    download(alternateLayout(12, bubble(0, 1, "Orange", true) + bubble(0, 8, "Blue", false)));
    // Establishes that the download arrived before precedence is judged. Otherwise a failed fetch
    // would show up below as the saved layout winning.
    ASSERT_EQ(remote->haveAlternateLevel(12), RemoteData::Fresh);
    const Level::LevelData level = load(12);
    ASSERT_EQ(level.bubbles.size(), 2u);
    EXPECT_EQ(kindAt(level.bubbles, 0), "Orange");
    EXPECT_EQ(level.levelName, "Mermaid Grapes");
}

TEST_F(LevelLoadingTest, AnAlternateLayoutWithoutBubblesLeavesTheFilesLayout)
{
    // An empty alternate list counts as no replacement: the two bubbles of the file stay, and the
    // level stays playable.
    download(alternateLayout(12, ""));
    const Level::LevelData level = load(12);
    ASSERT_EQ(level.bubbles.size(), 2u);
    EXPECT_EQ(kindAt(level.bubbles, 0), "Green");
    EXPECT_TRUE(level.isPlayable());
}

TEST_F(LevelLoadingTest, WithoutATuningALevelHasOnlyItsFileAndNoShotsUntilOneIsInstalled)
{
    // The alternate layout is ready before the tuning goes, so its absence in the first half is
    // due to the missing tuning and not to a missing download.
    download(alternateLayout(12, bubble(0, 1, "Orange", true)));
    LevelTuning::install(nullptr);
    {
        // The block ends this capture before the second load, so the single expected line belongs
        // to the load without a tuning.
        zen::testing::LogCapture log;
        const Level::LevelData level = load(12);
        ASSERT_EQ(level.bubbles.size(), 2u);
        EXPECT_EQ(kindAt(level.bubbles, 0), "Green");
        EXPECT_EQ(level.initialShotCount, 0);
        // Lack of shots does not make a level unplayable. It only keeps canEnd false until a
        // tuning supplies a count.
        EXPECT_TRUE(level.isPlayable());
        EXPECT_FALSE(level.canEnd());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("has no shots, as no level tuning is installed")) << log.lines[0];
    }

    // Installed late, it counts from the next level loaded on.
    ConfiguredLevelTuning::install();
    const Level::LevelData level = load(12);
    ASSERT_EQ(level.bubbles.size(), 1u);
    EXPECT_EQ(kindAt(level.bubbles, 0), "Orange");
    EXPECT_EQ(level.initialShotCount, 27);
    EXPECT_TRUE(level.canEnd());
}

TEST_F(LevelLoadingTest, TheTuningReadsTheConfigurationWhenALevelLoadsNotWhenItIsInstalled)
{
    // The game installs it before the configuration files are read.
    HighScores::clear();
    // The scores are empty at this point. The same installed tuning gives 0 shots now and 27 after
    // loadData, with no second install in between.
    ConfiguredLevelTuning::install();
    EXPECT_EQ(load(12).initialShotCount, 0);
    HighScores::loadData();
    EXPECT_EQ(load(12).initialShotCount, 27);
}

TEST_F(LevelLoadingTest, BrokenOrMissingFilesGiveAnUnplayableRecordAndOneLogLine)
{
    scratch.write("resources/Levels/testLevel_NewTutorial1.plist", "<plist><dict><key>Level");
    scratch.write("resources/Levels/testLevel_NewTutorial2.plist", plist("<key>LevelName</key><string>x</string>"));
    scratch.write("resources/Levels/testLevel_NewTutorial3.plist",
                  plist("<key>Bubbles</key><array>" + bubble(0, 0, "Red", true) + "</array>"));
    scratch.write("resources/Levels/testLevel_NewTutorial5.plist", plist(""));
    scratch.write("resources/Levels/testLevel_Dragon.plist", plist("<key>Name</key><string>x</string>"));
    scratch.write("resources/Levels/testLevel_DiamondNecklace.plist",
                  "<plist version=\"1.0\"><array>" + bubble(0, 0, "Red", true) + "</array></plist>");
    // Levels 1 to 7: broken, no bubbles, no name, missing, empty, neither key, an array for a root.
    for (int number : {1, 2, 3, 4, 5, 6, 7}) {
        zen::testing::LogCapture log;
        const Level::LevelData level = load(number);
        EXPECT_FALSE(level.isPlayable()) << number;
        // One line however much is missing: a file with neither key does not log twice.
        EXPECT_EQ(log.lines.size(), 1u) << number;
        // An unplayable record must still be accepted by the grid. It comes after the count, so
        // anything it logs is not held against the load.
        BubbleGrid::resetGrid(level);
    }
}

TEST_F(LevelLoadingTest, WhatAFileLacksIsLoggedAndOnlyALevelWithoutBubblesIsRefused)
{
    // An empty name is accepted while a missing name key is not; for bubbles, both an empty and a
    // missing array refuse the level. Each logged text is a fragment to be found in the captured
    // output.
    const struct {
        const char* what;
        std::string file;
        bool playable;
        const char* logged; // empty: nothing is logged
    } cases[] = {
        {"an empty name", levelFile("", bubble(0, 0, "Red", false)), true, ""},
        {"an empty bubble list", levelFile("Snake", ""), false,
         "Level: \"Levels/testLevel_MermaidGrapes2.plist\" has an empty \"Bubbles\" array; the level is not "
         "playable"},
        {"an empty name and bubble list", levelFile("", ""), false, "has an empty \"Bubbles\" array;"},
        {"no name", plist("<key>Bubbles</key><array>" + bubble(0, 0, "Red", true) + "</array>"), false,
         "Level: \"Levels/testLevel_MermaidGrapes2.plist\" has no \"LevelName\" text; the level is not playable"},
        {"neither key", plist("<key>Name</key><string>x</string>"), false,
         "has no \"Bubbles\" array and no \"LevelName\" text;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so load has to read it anew every time.
        scratch.write("resources/Levels/testLevel_MermaidGrapes2.plist", c.file);
        zen::testing::LogCapture log;
        const Level::LevelData level = load(12);
        EXPECT_EQ(level.isPlayable(), c.playable);
        if (*c.logged == '\0') {
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines);
        }
    }
}

} // namespace

// The bad entry is dropped alone: entry 1 still puts a green bubble at row 0, column 3. Two resets
// follow while the capture is open, and the count must stay at one.
TEST_F(LevelLoadingTest, AnUnreadableEntryIsLoggedOnceAtLoadingNotAtEachReset)
{
    scratch.write("resources/Levels/testLevel_MermaidGrapes2.plist",
                  levelFile("Mermaid Grapes", "<dict></dict>" + bubble(0, 3, "Green", false)));
    zen::testing::LogCapture log;
    const Level::LevelData level = load(12);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("level 12: bubble entry 0 skipped")) << ::testing::PrintToString(log.lines);
    BubbleGrid::resetGrid(level);
    BubbleGrid::resetGrid(level);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(BubbleGrid::typeAt(0, 3), BubbleGrid::Green);
}
