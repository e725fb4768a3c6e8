/*
 * Runs the levelbot program as a separate process through the shell and judges it by its exit
 * status, its two output streams and the files it writes. Each run gets a folder of its own for
 * the captured output, under a folder named after the running test. The tests cover the argument
 * check, the independence of results from the number of workers, a comparison with a stored
 * sample, and the report, tune and aim commands. Paths to the program, the assets and the fixtures
 * come from macros set by the build.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string assets = ZEN_ASSETS_DIR;
// The sample of the curve: a few levels along the game, a few seeds, each strategy.
const std::string sampleLevels = "1,10,40,100,150,184";
// This is a number of seeds, not a seed. Six levels, three seeds and four strategies make 72
// games, so the stored sample needs 72 lines; changing either constant means renewing it.
const std::string sampleSeeds = "3";

// The status stays -1 unless the command exited normally, so it cannot be mistaken for one of the
// exit codes 0 and 2 that the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Single quotes keep spaces and other special characters in a path from being read by the shell.
// The text itself must not contain a single quote.
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// A file that cannot be opened gives an empty string and no error, so a missing output shows up in
// the caller's check of the contents.
std::string contentsOf(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fresh folder of this name for the running test.
std::filesystem::path scratchFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(ZEN_BINARY_DIR) / "levelbot-test" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() / name;
    // Whatever an earlier run of the same test left here is deleted first, so a check cannot pass
    // on old files.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

ToolRun levelbot(const std::string& arguments)
{
    // The counter gives each call its own folder, so the output of a second run in one test does
    // not overwrite that of the first.
    static int runs = 0;
    const std::filesystem::path scratch = scratchFolder("run" + std::to_string(++runs));
    const std::string out = (scratch / "out").string();
    const std::string err = (scratch / "err").string();
    // The arguments go to the shell as they stand and are split at spaces, so callers quote the
    // paths inside them. Input comes from /dev/null, which keeps the tool from waiting on a
    // terminal.
    const std::string command =
        quoted(LEVELBOT_PATH) + " " + arguments + " < /dev/null > " + quoted(out) + " 2> " + quoted(err);
    const int raw = std::system(command.c_str());
    ToolRun run;
    // std::system() returns a wait status, not the exit code. The code has to be taken out of it,
    // and that has a meaning only after a normal exit.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = contentsOf(out);
    run.err = contentsOf(err);
    return run;
}

// A line break at the very end adds no empty line, so the number of lines equals the number of
// records.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(Levelbot, HelpNamesTheCommandsAndBadArgumentsExitWithTwo)
{
    const ToolRun help = levelbot("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"report", "tune", "aim", "--levels", "--seeds", "--strategy", "--aim-error", "greedy",
                             "lookahead", "random", "player"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
    const std::string resources = "--resources " + quoted(assets);
    // An entry that begins with a space gets a valid --resources put in front, so that only the
    // option shown can be at fault. The others run as written: the empty one and "--levels 1-2"
    // check that leaving out the resources is itself refused.
    const char* const bad[] = {
        "",
        "--levels 1-2",
        "--resources /no/such/folder --levels 1",
        (" --levels 0-3"),
        " --levels 5-3",
        " --levels 185",
        " --seeds 0",
        " --strategy clever",
        " --boosts Magic=2",
        " --screen 320by568",
        " --jobs many",
        "report --levels 1-3",
        "report --levels 1,3 --out x",
        " --moods",
        " --aim-error 1",
        " --aim-error 1,x",
        " --aim-error -1,2",
        " --aim-error 1,20",
    };
    for (const char* arguments : bad) {
        const std::string line = std::string(arguments).rfind(" ", 0) == 0 ? resources + arguments : arguments;
        const ToolRun run = levelbot(line);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_TRUE(run.out.empty()) << line;
        EXPECT_NE(run.err.find("levelbot"), std::string::npos) << line;
    }
}

TEST(Levelbot, OneLinePerGameInOrderWhateverTheNumberOfWorkers)
{
    const std::string common = "--resources " + quoted(assets) + " --levels 2-4,30 --seeds 4 --first-seed 11";
    const ToolRun one = levelbot(common + " --jobs 1");
    const ToolRun three = levelbot(common + " --jobs 3");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    // Three workers may finish games in any order, yet the output must be equal to the last
    // character.
    EXPECT_EQ(one.out, three.out);
    const std::vector<std::string> lines = linesOf(one.out);
    // Levels 2, 3, 4 and 30 with four seeds each make 16 games. Seeds count up from 11, so the
    // last line is level 30 with seed 14.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines.front().rfind("{\"level\":2,", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find("\"seed\":11,"), std::string::npos) << lines.front();
    EXPECT_EQ(lines.back().rfind("{\"level\":30,", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("\"seed\":14,"), std::string::npos) << lines.back();
    for (const std::string& line : lines) {
        for (const char* key : {"\"score\":", "\"shotsLeft\":", "\"stars\":", "\"strategy\":\"player\"", "\"won\":"}) {
            EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
        }
    }
}

TEST(Levelbot, ASmallSampleOfTheCurveMatchesTheCommittedTable)
{
    std::string played;
    // The outputs are joined in this order and compared line by line, so the stored sample has to
    // list the strategies in the same order.
    for (const char* strategy : {"player", "lookahead", "greedy", "random"}) {
        const ToolRun run = levelbot("--resources " + quoted(assets) + " --levels " + sampleLevels + " --seeds " +
                                     sampleSeeds + " --jobs 2 --strategy " + strategy);
        ASSERT_EQ(run.status, 0) << run.err;
        played += run.out;
    }
    const std::vector<std::string> expected =
        linesOf(contentsOf(std::string(ZEN_FIXTURES_DIR) + "/levelbot/sample.jsonl"));
    const std::vector<std::string> actual = linesOf(played);
    // This stops the test when the counts differ, because the loop below reads both lists with the
    // same index.
    ASSERT_EQ(actual.size(), expected.size()) << "see tools/levelbot/README.md to refresh the table";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "a change of the rules, the strategies or the levels moved the curve; "
                                             "see tools/levelbot/README.md";
    }
}

TEST(Levelbot, TheReportWritesThePictureTheTableAndTheGames)
{
    const std::filesystem::path folder = scratchFolder("report");
    const ToolRun run = levelbot("report --resources " + quoted(assets) + " --moods " + quoted(ZEN_MOODS_FILE) +
                                 " --levels 9-12 --seeds 2 --out " + quoted(folder.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("levels inside their band"), std::string::npos) << run.err;
    const std::string png = contentsOf((folder / "curve.png").string());
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are these
    // letters. The size check before it makes sure there is more than the signature.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const std::string table = contentsOf((folder / "table.md").string());
    // The chosen levels lie on both sides of a border: 9 and 10 belong to the opening, 11 and 12
    // are normal.
    for (const char* row : {"| 9 | opening |", "| 10 | opening |", "| 11 | normal |", "| 12 | normal |"}) {
        EXPECT_NE(table.find(row), std::string::npos) << row;
    }
    for (const char* column : {"| player | lookahead | greedy | random |", "| spread | shots left |"}) {
        EXPECT_NE(table.find(column), std::string::npos) << column;
    }
    EXPECT_NE(run.err.find("lookahead above player on"), std::string::npos) << run.err;
    // Four strategies, four levels, two seeds.
    EXPECT_EQ(linesOf(contentsOf((folder / "games.jsonl").string())).size(), 32u);
}

TEST(Levelbot, TuningWritesACountAndRisingStarsForEachLevelAndKeepsTheOthers)
{
    const std::filesystem::path table = scratchFolder("table") / "tuned.tsv";
    // The temporary stream closes at the end of this statement, so the row is on disk before the
    // tool starts. Level 7 lies outside the tuned levels 1-2 and must come back unchanged.
    std::ofstream(table) << "# kept\n7\t12\t100\t200\t300\t0.500\n";
    const ToolRun run = levelbot("tune --resources " + quoted(assets) + " --levels 1-2 --seeds 3 --jobs 2 --out " +
                                 quoted(table.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(contentsOf(table.string()));
    std::vector<std::vector<double>> rows;
    for (const std::string& line : lines) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::vector<double> row;
        double field = 0.0;
        // Reading stops at the first field that is not a number, which would leave the row short
        // and fail the checks below.
        while (fields >> field) {
            row.push_back(field);
        }
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 3u);
    // The new rows stand before the kept one, so the table is in order of level and not of
    // writing.
    EXPECT_EQ(rows[0][0], 1.0);
    EXPECT_EQ(rows[1][0], 2.0);
    EXPECT_EQ(rows[2], (std::vector<double>{7, 12, 100, 200, 300, 0.5}));
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(rows[i].size(), 6u);
        EXPECT_GE(rows[i][1], 3.0);
        EXPECT_LT(rows[i][2], rows[i][3]);
        EXPECT_LT(rows[i][3], rows[i][4]);
        // Three stars ask at least 15 % more than two, so that a game can end with two.
        EXPECT_GE(rows[i][4], 1.15 * rows[i][3] - 1e-9);
        // The opening levels are won in nine games of ten or more.
        EXPECT_GE(rows[i][5], 0.90);
    }
}

TEST(Levelbot, TheAimTableCountsThePlayersShotsByBouncesAndLength)
{
    const std::string common = "aim --resources " + quoted(assets) + " --levels 20-23 --seeds 2 --jobs 2";
    const ToolRun steady = levelbot(common + " --aim-error 0,0");
    const ToolRun shaky = levelbot(common + " --aim-error 4,6");
    ASSERT_EQ(steady.status, 0) << steady.err;
    ASSERT_EQ(shaky.status, 0) << shaky.err;
    EXPECT_EQ(steady.out.rfind("| rows | straight | one bounce | two bounces |", 0), 0u) << steady.out;
    // Cuts out the summary row without its line break, or gives an empty string when there is
    // none. The callers check for that first, since an empty string would also pass the last
    // expectation, which only asks that a prefix be absent.
    const auto allLine = [](const std::string& out) {
        const std::size_t at = out.find("| all | ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    // A steady hand lands every shot where it was meant; a shaky one does not.
    const std::string steadyAll = allLine(steady.out);
    ASSERT_FALSE(steadyAll.empty()) << steady.out;
    EXPECT_EQ(steadyAll.rfind("| all | 100 % of ", 0), 0u) << steadyAll;
    const std::string shakyAll = allLine(shaky.out);
    ASSERT_FALSE(shakyAll.empty()) << shaky.out;
    EXPECT_EQ(shakyAll.rfind("| all | 100 % of ", 0), std::string::npos) << shakyAll;
}
