/*
 * Kills a separate writer process again and again and checks that the store it was writing keeps
 * every acknowledged value. Writer starts the program, counts the lines it prints as
 * acknowledgements, then kills and reaps it and reads what is left in the pipe. Only then does the
 * test open the same store and compare its counter with the last number acknowledged. All rounds
 * share one store file, so each starts from what the previous one left.
 */
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/io/KeyValueStore.h"
#include "tests/engine/io/store/KillTestValues.h"

extern char** environ;

namespace zen {
namespace {

constexpr int kKills = 80;
constexpr std::uint32_t kMaxAcksBeforeKill = 24;
// A fixed seed repeats the same acknowledgement counts in every run, though the exact instant of
// each kill still varies with scheduling.
constexpr std::uint64_t kSeed = 20261223;

// The writer program, running with its stdout on a pipe we read acknowledgements from.
class Writer {
public:
    explicit Writer(const std::string& storePath)
    {
        int fds[2];
        // Close-on-exec keeps both pipe ends out of the child, apart from the copy that dup2
        // places on its stdout.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const char* argv[] = {KV_STORE_WRITER, storePath.c_str(), nullptr};
        if (posix_spawn(&pid_, KV_STORE_WRITER, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            // The pid is unspecified after a failed spawn, and kill() must not signal some other
            // process.
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // While this process held a write end, read() would never see the end of the pipe and
        // would block after the writer died.
        close(fds[1]);
        readEnd_ = fds[0];
    }
    ~Writer()
    {
        kill();
        if (readEnd_ >= 0) {
            close(readEnd_);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return pid_ > 0 && readEnd_ >= 0; }

    // Blocks until `count` more acknowledgements arrived; false when the writer ended first.
    bool waitForAcks(std::uint32_t count)
    {
        // One read can bring more lines than asked for, so acks_ may pass the target. A count of 0
        // returns without reading.
        const long target = acks_ + count;
        while (acks_ < target) {
            if (!readSome()) {
                return false;
            }
        }
        return true;
    }

    // SIGKILL, reap, then collect what it acknowledged before dying. Returns its last acknowledged value.
    long killAndCollect()
    {
        kill();
        // Lines already in the pipe outlive the writer. Skipping them would set the expected
        // minimum too low.
        while (readSome()) {
        }
        return lastAck_;
    }

    bool diedBySigkill() const { return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL; }

private:
    void kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            // An interrupted wait is repeated, as otherwise the child would stay unreaped and
            // status_ would not tell how it died.
            while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
    }

    bool readSome()
    {
        char buffer[4096];
        ssize_t got = 0;
        do {
            got = read(readEnd_, buffer, sizeof buffer);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            return false;
        }
        for (ssize_t i = 0; i < got; ++i) {
            // A read may end in the middle of a line: "41\n4" acknowledges 41 and keeps "4" in
            // line_ for the next read. A tail cut off by the kill is never counted.
            if (buffer[i] == '\n') {
                lastAck_ = std::strtol(line_.c_str(), nullptr, 10);
                ++acks_;
                line_.clear();
            } else {
                line_ += buffer[i];
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    int status_ = 0;
    long acks_ = 0;
    long lastAck_ = 0;
    std::string line_;
};

TEST(KeyValueStoreKill, KeepsEveryAcknowledgedWriteThroughManyKills)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("kv-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const std::string path = (folder / "settings.sqlite").string();

    SeededRandom random(kSeed);
    long stored = 0;
    for (int round = 0; round < kKills; ++round) {
        long lastAck = 0;
        {
            Writer writer(path);
            ASSERT_TRUE(writer.started());
            // Zero acknowledgements kills it while it starts up or opens the store.
            ASSERT_TRUE(writer.waitForAcks(random.below(kMaxAcksBeforeKill + 1))) << "round " << round;
            lastAck = writer.killAndCollect();
            ASSERT_TRUE(writer.diedBySigkill()) << "round " << round;
        }
        // A writer killed before its first acknowledgement leaves lastAck at 0, and then the
        // previous round's counter is the minimum.
        const long atLeast = std::max(stored, lastAck);

        KeyValueStore store(path);
        ASSERT_TRUE(store.isPersistent()) << "round " << round;
        const long counter = killtest::counterOf(store.get(killtest::kCounterKey));
        EXPECT_GE(counter, atLeast) << "round " << round;
        // The kill can fall between storing a value and acknowledging it. With 17 as the last
        // acknowledgement, 17 and 18 are both right.
        EXPECT_LE(counter, atLeast + 1) << "round " << round;
        if (counter > 0) {
            const std::optional<std::string> payload = store.get(killtest::kPayloadKey);
            ASSERT_TRUE(payload) << "round " << round;
            // The payload may be one step ahead of the counter, as a kill between the two writes
            // leaves it, but never behind.
            EXPECT_TRUE(*payload == killtest::payloadFor(counter) || *payload == killtest::payloadFor(counter + 1))
                << "round " << round << ": payload does not belong to counter " << counter;
        }
        stored = counter;
    }
    // Without this, a writer that never stored anything would pass every round.
    EXPECT_GT(stored, 0);
    // A kill must not make the store take its own file for a damaged one and start afresh.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zen
