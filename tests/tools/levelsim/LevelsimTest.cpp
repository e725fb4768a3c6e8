/*
 * Checks the levelsim program by running the built binary through the shell, with a file of
 * commands as its standard input, and looking at its exit status and both output streams.
 * levelsim() makes one such call and returns after the program has ended; the tests hand it quoted
 * paths to fixtures or to the game's assets. Scripted runs are compared whole with committed
 * texts, the shot tests count commas in the printed list, and the argument tests look for messages
 * on standard error.
 */
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "engine/io/PropertyList.h"

namespace {

// Ends with a slash because file names are appended to it directly.
const std::string fixtures = std::string(ZEN_FIXTURES_DIR) + "/levelsim/";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Paths reach the shell as one word each, whatever spaces they hold; a single quote inside the
// text would break that.
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs levelsim with these arguments and standard input from a file (or nothing).
ToolRun levelsim(const std::string& arguments, const std::string& inputPath = "/dev/null")
{
    const std::filesystem::path scratch = std::filesystem::path(ZEN_BINARY_DIR) / "levelsim-test" /
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The folder is named after the running test, so different tests do not overwrite each other's
    // files. Calls within one test share it: the redirections empty both files each time, and the
    // earlier text has been copied into its ToolRun by then.
    std::filesystem::create_directories(scratch);
    const std::string out = (scratch / "out").string();
    const std::string err = (scratch / "err").string();
    const std::string command = quoted(LEVELSIM_PATH) + " " + arguments + " < " + quoted(inputPath) + " > " +
                                quoted(out) + " 2> " + quoted(err);
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = contentsOf(out);
    run.err = contentsOf(err);
    return run;
}

} // namespace

TEST(Levelsim, ScriptedLevelsPrintTheExpectedLines)
{
    // Level and commands are named apart because one level can serve several scripts: "matches" is
    // played again with --bubble-size 20. The expected text goes by the name of the commands.
    struct Script {
        const char* level;
        const char* commands;
        const char* options;
    };
    const Script scripts[] = {
        {"matches", "matches", ""},
        {"boosts", "boosts", ""},
        {"winning", "winning", ""},
        {"no_bubbles", "no_bubbles", ""},
        {"matches", "small_bubbles", "--bubble-size 20"},
        {"queue", "queue", "--seed 2 --shots 9"},
        {"queue", "boost_shots", "--seed 5 --shots 5"},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.commands);
        const ToolRun run = levelsim(quoted(fixtures + script.level + ".plist") + " " + script.options,
                                     fixtures + script.commands + ".commands");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, contentsOf(fixtures + script.commands + ".expected"));
    }
}

TEST(Levelsim, TheSameSeedHandsOutTheSameShots)
{
    const std::string level = quoted(fixtures + "matches.plist");
    const std::string commands = fixtures + "queue.commands";
    const ToolRun first = levelsim(level + " --seed 77 --shots 40", commands);
    EXPECT_EQ(first.status, 0) << first.err;
    // The options stand before the level here and after it in the first run, so equal output shows
    // that their place does not matter either.
    EXPECT_EQ(levelsim("--seed 77 --shots 40 " + level, commands).out, first.out);
    EXPECT_NE(levelsim(level + " --seed 78 --shots 40", commands).out, first.out);
    // Without --shots the queue holds 20.
    const ToolRun defaults = levelsim(level + " --seed 1", fixtures + "queue_only.commands");
    // Cuts off what stands before the list, so that commas there do not count. Twenty shots have
    // 19 commas between them.
    const std::string shots = defaults.out.substr(defaults.out.find('['));
    EXPECT_EQ(std::count(shots.begin(), shots.end(), ','), 19) << defaults.out;
}

TEST(Levelsim, AGameLevelStartsWithItsOwnShotCount)
{
    const std::string resources = quoted(ZEN_ASSETS_DIR);
    const ToolRun first =
        levelsim("--level 1 --resources " + resources + " --seed 4", fixtures + "queue_only.commands");
    EXPECT_EQ(first.status, 0) << first.err;
    // As many shots as the shipped shot-count table gives level 1.
    const zen::ValueMap table =
        zen::plist::parseDictionary(contentsOf(std::string(ZEN_ASSETS_DIR) + "/ConfigData/shotCountsFile.plist"));
    int levelOneShots = 0;
    for (const auto& [key, count] : zen::valueForKey(table, "InitialShotCounts").asValueMap()) {
        // Picks the key that ends in "_1"; one ending in "_11" does not match, since its last two
        // characters are "11". The size test comes first because size() - 2 would wrap around for
        // a shorter key.
        if (key.size() > 2 && key.compare(key.size() - 2, 2, "_1") == 0) {
            levelOneShots = count.asInt();
        }
    }
    // Zero means that no key matched, and the comparison below would then ask for -1 commas.
    ASSERT_GT(levelOneShots, 0);
    const std::string shots = first.out.substr(first.out.find('['));
    EXPECT_EQ(std::count(shots.begin(), shots.end(), ','), levelOneShots - 1) << first.out;

    const ToolRun three =
        levelsim("--level 1 --resources " + resources + " --shots 3", fixtures + "queue_only.commands");
    // An explicit --shots wins over the table. The whole output is counted this time: two commas
    // between three shots and one outside the list.
    EXPECT_EQ(std::count(three.out.begin(), three.out.end(), ','), 3) << three.out;
}

TEST(Levelsim, SkippedBubbleEntriesAreReportedOnStandardError)
{
    // Standard input is /dev/null, so there are no commands to answer and standard output has to
    // stay empty.
    const ToolRun run = levelsim(quoted(fixtures + "winning.plist"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("(900, 0) is outside the grid"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no \"BubbleGridIndices\""), std::string::npos) << run.err;
}

TEST(Levelsim, LevelsThatCannotBeReadExitWithStatusTwo)
{
    const ToolRun noFolder = levelsim("--level 1 --resources " + quoted(fixtures + "missing"));
    EXPECT_EQ(noFolder.status, 2);
    // The fixtures folder exists but holds no playable level 1, so this call gets past the folder
    // check and fails at the level itself.
    const ToolRun noLevels = levelsim("--level 1 --resources " + quoted(fixtures));
    EXPECT_EQ(noLevels.status, 2);
    EXPECT_NE(noLevels.err.find("level 1 is not playable"), std::string::npos) << noLevels.err;
    for (const char* level : {"missing.plist", "broken.plist", "not_a_dictionary.plist"}) {
        SCOPED_TRACE(level);
        // Commands are supplied, so the empty output shows that none of them was answered for a
        // level that failed to load.
        const ToolRun run = levelsim(quoted(fixtures + level), fixtures + "matches.commands");
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("levelsim: "), std::string::npos) << run.err;
    }
}

TEST(Levelsim, BadArgumentsExitWithStatusTwoAndHelpDoesNot)
{
    // The list needs one element type, so bare literals are wrapped in std::string; the other
    // entries are strings already through quoted(). The last four show that --level and
    // --resources need each other and cannot be combined with a level file.
    for (const std::string& arguments :
         {std::string(""), "--bubble-size 0 " + quoted(fixtures + "matches.plist"),
          "--bubble-size x " + quoted(fixtures + "matches.plist"),
          quoted(fixtures + "matches.plist") + " --bubble-size", "--frames 3 " + quoted(fixtures + "matches.plist"),
          "--seed -1 " + quoted(fixtures + "matches.plist"), "--seed 1x " + quoted(fixtures + "matches.plist"),
          "--shots -2 " + quoted(fixtures + "matches.plist"), "--shots 99999 " + quoted(fixtures + "matches.plist"),
          quoted(fixtures + "matches.plist") + " --shots", std::string("--level 1"),
          "--level 0 --resources " + quoted(ZEN_ASSETS_DIR),
          "--level 1 --resources " + quoted(ZEN_ASSETS_DIR) + " " + quoted(fixtures + "matches.plist"),
          "--resources " + quoted(ZEN_ASSETS_DIR) + " " + quoted(fixtures + "matches.plist")}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = levelsim(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: levelsim"), std::string::npos);
        // The first and the last occurrence being at the same place means that the usage is
        // printed once.
        EXPECT_EQ(run.err.find("usage: levelsim"), run.err.rfind("usage: levelsim")) << run.err;
    }
    const ToolRun help = levelsim("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: levelsim LEVEL.plist [--bubble-size D]", 0), 0u) << help.out;
}

TEST(Levelsim, EveryBadArgumentIsNamedBeforeTheUsageIsPrintedOnce)
{
    // Three bad arguments in one call: checking has to go on after the first for all of them to be
    // named.
    const ToolRun run = levelsim("--shots x --seed y --frames " + quoted(fixtures + "matches.plist"));
    EXPECT_EQ(run.status, 2);
    const std::size_t usage = run.err.find("usage: levelsim");
    ASSERT_NE(usage, std::string::npos) << run.err;
    EXPECT_EQ(usage, run.err.rfind("usage: levelsim")) << run.err;
    for (const char* reason :
         {"levelsim: --shots needs a whole number from 0 to 7700, not \"x\"\n", "levelsim: --seed needs a whole number",
          "levelsim: unexpected argument \"--frames\"\n"}) {
        const std::size_t at = run.err.find(reason);
        EXPECT_NE(at, std::string::npos) << reason << "\n" << run.err;
        EXPECT_LT(at, usage) << reason;
    }
}
