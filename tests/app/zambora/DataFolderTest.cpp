// The built program on a data folder where files are not what they should be: the analytics journal a FIFO
// (writing it would block for ever), the social service's database a folder (it cannot be opened at all). The
// game starts, plays and quits as usual; the social service is off for the run and the store still answers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "tests/app/zambora/GameProgram.h"

using zen::testing::GameProgramRun;

TEST(DataFolderTest, AFifoJournalAndAnUnopenableSocialDatabaseStopNeitherTheGameNorTheStore)
{
    zen::testing::ScratchFolder scratch;
    if (!zen::FileUtils::shared().isFileExist(std::string(ZEN_BINARY_DIR) + "/resources/HD/pinatas.plist")) {
        GTEST_SKIP() << "the resource tree is not built";
    }
    const std::string data = scratch.path("data");
    std::filesystem::create_directories(data + "/social.sqlite");
    ASSERT_EQ(::mkfifo((data + "/analytics.jsonl").c_str(), 0600), 0);
    zen::testing::GameProgram program{scratch};
    const GameProgramRun run = program.run("--seed 1 --clock 1700000000 --data-dir \"" + data + "\"",
                                           "wait 1\nautoplay level\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"levelState\":\"won\""), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the social service is off this run"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot open its ledger"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("AnalyticsJournal: could not append"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_fifo(data + "/analytics.jsonl"));
}
