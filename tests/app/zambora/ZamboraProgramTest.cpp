// The built program, run headless as a bot or a bug report runs it: scripts from a file and from standard input,
// byte-for-byte repeatable output and pictures, and the flags it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ImageDecoder.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "tests/app/zambora/ProgramRun.h"

using namespace zen;

namespace {

using zen::testing::ProgramRun;

class ZamboraProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One file stands for the whole resource tree. A skip in SetUp keeps the test's body from
        // running, so a build without resources reports skips, not failures.
        if (!FileUtils::shared().isFileExist(std::string(ZEN_BINARY_DIR) + "/resources/HD/pinatas.plist")) {
            GTEST_SKIP() << "the resource tree is not built";
        }
    }

    // Runs the program with the flags (and standard input from `input` when given), offline unless it may use its
    // own local remote-data bucket.
    ProgramRun zambora(const std::string& flags, const std::string& input = {}, bool ownRemoteData = false)
    {
        return run_(flags, input, ownRemoteData);
    }

    // An unreadable file gives an empty string, and two missing files would compare as equal.
    // Check that one side is not empty before comparing pictures.
    std::string bytesOf(const std::string& path) { return FileUtils::shared().readBytes(path).value_or(""); }

    zen::testing::ScratchFolder scratch;
    zen::testing::RefusingPort offline;

private:
    zen::testing::ProgramRunner run_{scratch, offline};
};

} // namespace

TEST_F(ZamboraProgramTest, ASeededScriptRepeatsItsOutputAndItsPicturesByteForByte)
{
    const std::string script = "state\n"
                               "wait 0.5\n"
                               "tap 0.5 0.6\n"
                               "drag 0.5 0.7 0.3 0.4 5\n"
                               "clock 600\n"
                               "background\nframes 10\nforeground\n"
                               "screenshot " +
                               scratch.path("shot-%s.png") +
                               "\n"
                               "state\n";
    std::vector<ProgramRun> runs;
    for (const char* which : {"a", "b"}) {
        // Only the picture's name differs between the two scripts, so the second run does not
        // overwrite the first one's picture.
        std::string own = script;
        own.replace(own.find("%s"), 2, which);
        std::ofstream(scratch.path(std::string("script-") + which)) << own;
        // Seed and clock are fixed, and each run starts with a data folder of its own; with a
        // shared one the second run would find the first one's progress.
        runs.push_back(zambora("--headless --size small --level 5 --seed 77 --clock 1700000000 --data-dir " +
                               scratch.path(std::string("data-") + which) + " --script " +
                               scratch.path(std::string("script-") + which)));
    }
    for (const ProgramRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    // The splash is still loading the sprite sheets at the first frame.
    EXPECT_EQ(runs[0].out.rfind("{\"op\":\"state\",\"frame\":1,\"scene\":\"loading\",\"level\":0,", 0), 0u)
        << runs[0].out;
    // The frame adds up from the script: 1 at the start, 30 for the wait, 2 for the tap, 5 + 2 for
    // the drag and 10 in the background make 50. The clock command adds none, and frames count
    // while the game is in the background. The leading newline ties the match to the start of a
    // line.
    EXPECT_NE(runs[0].out.find("\n{\"op\":\"state\",\"frame\":50,\"scene\":\"level\",\"level\":5,"), std::string::npos)
        << runs[0].out;
    const std::string first = bytesOf(scratch.path("shot-a.png"));
    // Without this check, two pictures that were both never written would pass as identical.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, bytesOf(scratch.path("shot-b.png")));
}

TEST_F(ZamboraProgramTest, AScriptFromStandardInputReportsABadLineAndGoesOn)
{
    const ProgramRun run = zambora("--headless --level 2 --data-dir " + scratch.path("data") + " --script -",
                                   "frames 20\nfly away\nstate\nquit\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // A bad script line is reported on standard output and leaves the exit status at 0. The frame
    // is 1 + 20 = 21. The end of the expected text is cut from the output itself, 11 characters
    // after the start of goalsLeft": so only what stands before the goal count is really compared.
    EXPECT_EQ(run.out, "{\"op\":\"error\",\"line\":2,\"reason\":\"unknown command \\\"fly\\\"\"}\n"
                       "{\"op\":\"state\",\"frame\":21,\"scene\":\"level\",\"level\":2,\"score\":0,\"stars\":0,"
                       "\"goalsLeft\":" +
                           run.out.substr(run.out.find("goalsLeft\":") + 11));
    EXPECT_NE(run.out.find(",\"dialogs\":[],\"targets\":[{\"id\":\"PauseButton/pause\""), std::string::npos);
}

// The lines of a run's output, and the map's buttons of levels 1 and 2 and the bars' items in one of them.
std::vector<std::string> linesOf(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Joins the matching objects in the order they are printed, so a changed order shows up as a
// difference too. No match gives an empty string, which a caller must rule out before comparing
// two results.
std::string keptThings(const std::string& line)
{
    // The raw string needs its own delimiter because the pattern contains )" and would end there
    // otherwise. The closing quote after level-[12] keeps out level-12, and [^}]* reads to the
    // first closing brace, so it relies on objects without nested braces.
    static const std::regex thing(R"re(\{"id":"(EconomyHUD/[a-z]+|GardenHUD/[^"]+|level-[12])"[^}]*\})re");
    std::string things;
    for (std::sregex_iterator it(line.begin(), line.end(), thing), end; it != end; ++it) {
        things += it->str();
    }
    return things;
}

TEST_F(ZamboraProgramTest, AutoplayAsTheFirstCommandWaitsOutTheSplashAndPlaysTheLevel)
{
    const ProgramRun run = zambora("--headless --level 3 --seed 2 --data-dir " + scratch.path("data") + " --script -",
                                   "autoplay level\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"scene\":\"level\",\"level\":3,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"levelState\":\"won\""), std::string::npos) << run.out;
}

TEST_F(ZamboraProgramTest, AFirstRunWinsLevelOneAndASecondRunFindsEverythingAsItWasLeft)
{
    const std::string data = scratch.path("data");
    const std::string flags = "--headless --seed 14 --clock 1700000000 --data-dir " + data + " --script -";
    const ProgramRun first = zambora(flags, "state\nwait 1\nstate\n"
                                            "autoplay level\nwait 4\nstate\n"
                                            "back\nwait 1\nstate\n"
                                            "back\nwait 1\nstate\n"
                                            "tap-target level-2\nwait 1\nstate\n"
                                            "back\nwait 1\nstate\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> lines = linesOf(first.out);
    ASSERT_EQ(lines.size(), 7u) << first.out;
    EXPECT_NE(lines[0].find("\"scene\":\"loading\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"scene\":\"level\",\"level\":1,"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"dialogs\":[]"), std::string::npos) << "no boost choice on the first run";
    // With this seed the won level plants a money plant: its dialog first, then the level's.
    EXPECT_NE(lines[2].find("\"levelState\":\"won\""), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("\"dialogs\":[\"MoneyPlantDialog\"]"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("\"dialogs\":[\"LevelCompleteDialog\"]"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("\"scene\":\"map\""), std::string::npos) << lines[4];
    EXPECT_NE(keptThings(lines[4]).find("\"id\":\"level-2\",\"x\":0.6220,\"y\":0.6220,\"locked\":false"),
              std::string::npos)
        << lines[4];
    EXPECT_NE(lines[4].find("\"id\":\"GardenHUD/pot-0\""), std::string::npos) << lines[4];
    EXPECT_NE(lines[5].find("\"scene\":\"level\",\"level\":2,"), std::string::npos) << lines[5];
    EXPECT_NE(lines[5].find("\"dialogs\":[\"ChooseBoostsDialog\"]"), std::string::npos) << lines[5];
    EXPECT_NE(lines[6].find("\"scene\":\"map\""), std::string::npos) << lines[6];

    // The garden's pots fill at the first tick of its timer.
    const ProgramRun second = zambora(flags, "wait 2\nstate\nquit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("\"scene\":\"map\""), std::string::npos) << second.out;
    EXPECT_FALSE(keptThings(lines[6]).empty());
    EXPECT_EQ(keptThings(second.out), keptThings(lines[6])) << "progress, balances, lives and garden";
}

TEST_F(ZamboraProgramTest, ClosingKeepsTheTimeTheRunEndedNotTheTimeItStarted)
{
    const std::string data = scratch.path("data");
    const ProgramRun run = zambora("--headless --frames 600 --clock 1700000000 --data-dir " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    KeyValueStore::resetShared(data + "/settings.sqlite");
    // 600 frames of 1/60 s after the clock's start.
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kAppCloseTime), "1700000010");
    KeyValueStore::resetShared();
}

TEST_F(ZamboraProgramTest, TheLevelFillsTheScreenAtEverySize)
{
    // A failed ASSERT ends the whole test, so sizes after it are not tried; the trace names the
    // size that failed.
    for (const char* size : {"phone", "tall-phone", "tablet"}) {
        SCOPED_TRACE(size);
        const std::string shot = scratch.path(std::string("level-") + size + ".png");
        const ProgramRun run = zambora(std::string("--headless --frames 3 --level 30 --size ") + size + " --data-dir " +
                                       scratch.path(std::string("data-") + size) + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::optional<Image> picture = decodeImage(bytesOf(shot), shot);
        ASSERT_TRUE(picture);
        // Nothing of the clear colour shows: the background, the side pictures and the platform cover it all.
        int black = 0;
        // Pixels are four bytes each. One counts as black when its first three are all below 8,
        // which allows for slight deviations from pure black; the fourth is not looked at.
        for (std::size_t i = 0; i < picture->pixels.size(); i += 4) {
            black += picture->pixels[i] < 8 && picture->pixels[i + 1] < 8 && picture->pixels[i + 2] < 8;
        }
        EXPECT_EQ(black, 0);
    }
}

TEST_F(ZamboraProgramTest, HelpListsEveryFlagAndBadFlagsAreRefused)
{
    const ProgramRun help = zambora("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--size", "--headless", "--frames", "--screenshot", "--level", "--data-dir", "--resources",
                             "--settings", "--set", "--seed", "--clock", "--script", "--renderer", "--help"}) {
        EXPECT_NE(help.out.find(std::string("  ") + flag + " "), std::string::npos) << flag;
    }

    const std::pair<const char*, const char*> refused[] = {
        {"--level 0", "--level needs a level from 1 to 184"},
        {"--level 185", "--level needs a level from 1 to 184"},
        {"--level two", "--level needs a level from 1 to 184"},
        {"--seed -3", "--seed needs a whole number from 0"},
        {"--clock soon", "--clock needs whole seconds since 1970, from 0 to 253402300799"},
        // Near the end of 64 bits the wall clock would overflow as frames are added.
        {"--clock 9223372036854775000", "--clock needs whole seconds since 1970, from 0 to 253402300799"},
        {"--clock 253402300800", "--clock needs whole seconds since 1970, from 0 to 253402300799"},
        {"--script", "--script needs a value"},
        {"--script /no/such/script", "cannot read the script /no/such/script"},
        {"--size watch", "unknown --size watch"},
        {"--renderer vulkan", "--renderer is gl or software, not vulkan"},
        {"--renderer", "--renderer needs a value"},
        {"--fullscreen", "unknown argument --fullscreen"},
        {"--headless", "--headless needs --frames N"},
    };
    for (const auto& [flags, message] : refused) {
        const ProgramRun run = zambora(flags);
        EXPECT_EQ(run.status, 2) << flags;
        EXPECT_NE(run.err.find(std::string("zambora: ") + message + " (see --help)"), std::string::npos)
            << flags << ": " << run.err;
    }
}

// As a new player with the desktop's own services: the remote data comes from the local bucket (so the login is
// offered), the login brings the day's gifts, the inbox opens by itself, and a life gift accepted shows at once.
TEST_F(ZamboraProgramTest, AScriptLogsInReceivesTheGiftsAndAcceptsALife)
{
    // Level 1 won, then level 2 left after its first shot, so a life is missing and the first life gift can be
    // taken. The waits are generous: the services answer on their own threads.
    const std::string script =
        "wait 1\nautoplay level\nwait 4\nback\nwait 1\nback\nwait 2\ntap-target level-2\nwait 1\n"
        "tap-target ChooseBoostsDialog/play\nwait 2\nautoplay\nwait 3\nback\nwait 1\ntap-target PauseDialog/exit\n"
        "wait 1\ntap-target QuitLevelDialog/quit\nwait 3\nstate\n"
        "tap-target LoginStatusButton/retry\nwait 5\ntap-target ConnectedToFacebookDialog/okay\n"
        "wait 8\nstate\ntap-target InboxDialog/row-0\ntap-target InboxDialog/ok\nwait 1\nstate\n";
    const ProgramRun run = zambora("--headless --size small --seed 14 --clock 1700000000 --data-dir " +
                                       scratch.path("data") + " --script -",
                                   script, true);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> states;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"op\":\"state\"") != std::string::npos) {
            states.push_back(line);
        }
        EXPECT_EQ(line.find("\"op\":\"error\""), std::string::npos) << line;
    }
    ASSERT_EQ(states.size(), 3u) << run.out;
    const std::regex lives("\"id\":\"EconomyHUD/lives\"[^}]*\"text\":\"([0-9]+)\"");
    std::smatch before, after;
    ASSERT_TRUE(std::regex_search(states[0], before, lives)) << states[0];
    ASSERT_TRUE(std::regex_search(states[2], after, lives)) << states[2];
    EXPECT_NE(states[1].find("\"dialogs\":[\"InboxDialog\"]"), std::string::npos) << states[1];
    EXPECT_NE(states[1].find("\"id\":\"InboxDialog/row-0\""), std::string::npos) << states[1];
    EXPECT_NE(states[1].find("\"kind\":\"lifeGift\""), std::string::npos) << states[1];
    EXPECT_EQ(std::stoi(after[1]), std::stoi(before[1]) + 1);
    EXPECT_NE(states[2].find("\"dialogs\":[]"), std::string::npos) << states[2];
}

TEST_F(ZamboraProgramTest, ASecondProgramOnTheSameDataFolderSaysSoAndExitsWithOne)
{
    const std::string data = scratch.path("shared");
    std::filesystem::create_directories(data);
    // The first program, as far as the folder can tell: its lock is held.
    const int held = ::open((data + "/zambora.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const ProgramRun second = zambora("--headless --frames 2 --data-dir " + data);
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(linesOf(second.err),
              std::vector<std::string>{"zambora: the data folder " + data + " is in use by another zambora"});
    EXPECT_FALSE(std::filesystem::exists(data + "/settings.sqlite"));
    // A program that ended, however it ended, leaves the folder free.
    ::close(held);
    EXPECT_EQ(zambora("--headless --frames 2 --data-dir " + data).status, 0);
}

TEST_F(ZamboraProgramTest, ARelativeDataFolderKeepsTheWholeCloudCopy)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    const ProgramRun run = zambora("--headless --seed 14 --clock 1700000000 --data-dir relative --script -",
                                   "autoplay level\nwait 2\nquit\n");
    std::filesystem::current_path(before);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string cloud = bytesOf(scratch.path("relative/cloud.plist"));
    // The won level's score, its stars and the next level's unlock, each under its own key.
    EXPECT_GE(std::count(cloud.begin(), cloud.end(), '\n'), 6) << cloud;
    EXPECT_EQ(run.err.find("resource"), std::string::npos) << run.err;
}
