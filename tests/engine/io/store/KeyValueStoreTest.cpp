/*
 * Checks the SQLite-backed KeyValueStore: values survive a reopen byte for byte, a damaged file is
 * moved aside for a fresh one, and a store that cannot be opened carries on in memory.
 * Transactions are tried with commit, rollback, nesting and a lock held by another connection.
 * Many tests keep a store in an inner block, so that it is closed before the file is inspected or
 * opened again.
 */
#include "engine/io/KeyValueStore.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "tests/engine/io/ScratchFolder.h"

namespace zen {
namespace {

// The time the manual clock is set to. It makes the name of a file moved aside predictable:
// settings.sqlite.damaged-1766400000.
constexpr std::int64_t kNow = 1766400000;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (folder / "settings.sqlite").string();
        previousClock = Clock::install(std::make_unique<ManualClock>(kNow));
    }
    // The clock and the shared store are process-wide, so both are put back for the tests that
    // follow.
    void TearDown() override
    {
        Clock::install(std::move(previousClock));
        KeyValueStore::resetShared();
    }

    // Matches part anywhere in the name. SQLite's -wal and -shm companions also contain
    // settings.sqlite, so callers search for the damaged suffix.
    std::vector<std::filesystem::path> filesNamed(const std::string& part) const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(part) != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static std::string readAll(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The order of the members matters: folder is initialised from scratch and problems refers
    // into warnings, so each must follow the member it uses.
    testing::ScratchFolder scratch;
    const std::filesystem::path folder{scratch.path()};
    std::string path;
    std::unique_ptr<Clock> previousClock;
    testing::LogCapture warnings{LogLevel::Warning};
    std::vector<std::string>& problems = warnings.lines;
};

TEST_F(KeyValueStoreTest, KeepsExactBytesAcrossReopen)
{
    // The explicit length carries the NUL into the string; without it the constructor would stop
    // after the first letter.
    const std::string binary("a\0b\xff\n", 5);
    // Serves as key and as value. Pasted into SQL text, its quote would end the literal, so it
    // comes back unchanged only if the store binds or escapes it.
    const std::string hostile = "x'); DROP TABLE kv; --";
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.set("binary", binary));
        EXPECT_TRUE(store.set("empty", ""));
        EXPECT_TRUE(store.set(hostile, hostile));
        EXPECT_TRUE(store.set("replaced", "old"));
        EXPECT_TRUE(store.set("replaced", "new"));
        EXPECT_TRUE(store.set("gone", "soon"));
        EXPECT_TRUE(store.remove("gone"));
        // Removing an absent key counts as success, since the state asked for already holds.
        EXPECT_TRUE(store.remove("neverThere"));
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.get("binary"), binary);
    // An empty value differs from an absent key: the one gives an empty string, the other nullopt.
    EXPECT_EQ(store.get("empty"), std::string());
    EXPECT_EQ(store.get(hostile), hostile);
    EXPECT_EQ(store.get("replaced"), "new");
    EXPECT_EQ(store.get("gone"), std::nullopt);
    EXPECT_EQ(store.get("missing"), std::nullopt);
    EXPECT_TRUE(problems.empty());
}

TEST_F(KeyValueStoreTest, UsesWriteAheadLogging)
{
    {
        // Opening and closing is enough, because SQLite records WAL mode in the database file,
        // where the test's own connection finds it.
        KeyValueStore store(path);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // The statement has to go first: sqlite3_close() refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, CreatesItsFolder)
{
    const std::string nested = (folder / "a" / "b" / "settings.sqlite").string();
    KeyValueStore store(nested);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.set("k", "v"));
}

TEST_F(KeyValueStoreTest, EmptyFileIsAFreshStoreNotDamage)
{
    // Leaves a file of 0 bytes, which SQLite treats as a new database.
    std::ofstream(path).close();
    KeyValueStore store(path);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.set("k", "v"));
    EXPECT_TRUE(filesNamed(".damaged").empty());
    EXPECT_TRUE(problems.empty());
}

// Writes a database big enough to span many pages, closed so that everything is in the main file.
void writeManyValues(const std::string& path)
{
    KeyValueStore store(path);
    // 200 values of 500 bytes make about 100,000 bytes, or some 25 pages of 4096, so both halving
    // the file and overwriting its fourth page hit stored content.
    for (int i = 0; i < 200; ++i) {
        store.set("key" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
    }
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the path is
        // passed in instead.
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& p) {
             // The fixed seed gives the same garbage on each run.
             SeededRandom random(3);
             std::string bytes;
             for (int i = 0; i < 8192; ++i) {
                 bytes += static_cast<char>(random.next32());
             }
             std::ofstream(p, std::ios::binary) << bytes;
         }},
        {"truncated",
         [](const std::string& p) {
             writeManyValues(p);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"header only",
         [](const std::string& p) {
             writeManyValues(p);
             // SQLite's file header takes 100 bytes, so this cuts through the middle of it.
             std::filesystem::resize_file(p, 60);
         }},
        {"overwritten page",
         [](const std::string& p) {
             writeManyValues(p);
             // Opening for both reading and writing keeps the existing content; out alone would
             // truncate the file.
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             // Bytes 12288 to 16383 are replaced. The header on the first page stays intact, so
             // the damage cannot be recognised from the header alone.
             file.seekp(4096 * 3);
             file << std::string(4096, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty folder the file set aside in the previous round, named with the same
        // second, would be found and counted too.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        problems.clear();
        c.damage(path);
        // Read before the store opens the file, to show later that the file was moved aside
        // unchanged.
        const std::string damagedBytes = readAll(path);

        KeyValueStore store(path);
        EXPECT_TRUE(store.isPersistent());
        // Three of the four cases had stored key1 before the damage, so this shows that nothing is
        // carried over into the fresh store.
        EXPECT_EQ(store.get("key1"), std::nullopt);
        EXPECT_TRUE(store.set("fresh", "start"));
        EXPECT_EQ(store.get("fresh"), "start");

        const auto aside = filesNamed("settings.sqlite.damaged-" + std::to_string(kNow));
        ASSERT_EQ(aside.size(), 1U);
        EXPECT_EQ(readAll(aside.front()), damagedBytes);
        ASSERT_EQ(problems.size(), 1U);
        EXPECT_NE(problems.front().find("damaged"), std::string::npos) << problems.front();
    }
}

TEST_F(KeyValueStoreTest, SecondDamageInTheSameSecondGetsItsOwnName)
{
    // The clock is not advanced between the rounds, so both files would get the same time in their
    // name, and the second must not replace the first.
    for (int i = 0; i < 2; ++i) {
        std::ofstream(path, std::ios::binary) << std::string(4096, '\x01');
        KeyValueStore store(path);
        EXPECT_TRUE(store.isPersistent());
    }
    EXPECT_EQ(filesNamed(".damaged-").size(), 2U);
}

TEST_F(KeyValueStoreTest, UnopenableStoreKeepsValuesInMemory)
{
    // A regular file where the folder should be.
    std::ofstream(folder / "blocker").close();
    KeyValueStore store((folder / "blocker" / "settings.sqlite").string());
    EXPECT_FALSE(store.isPersistent());
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems.front().find("in memory"), std::string::npos) << problems.front();

    // false says that nothing was saved to disk; the change still takes effect in memory, as the
    // get() after it shows. The same holds for remove().
    EXPECT_FALSE(store.set("k", "v"));
    EXPECT_EQ(store.get("k"), "v");
    EXPECT_FALSE(store.remove("k"));
    EXPECT_EQ(store.get("k"), std::nullopt);
    // Only the failed opening is logged; later writes in memory add no further lines.
    EXPECT_EQ(problems.size(), 1U);
}

TEST_F(KeyValueStoreTest, SharedStoreFollowsResetShared)
{
    KeyValueStore::resetShared(path);
    EXPECT_TRUE(KeyValueStore::shared().set("k", "v"));
    KeyValueStore::resetShared((folder / "other.sqlite").string());
    EXPECT_EQ(KeyValueStore::shared().get("k"), std::nullopt);
    KeyValueStore::resetShared(path);
    // Returning to the first path finds the value again, so resetShared() drops the store object
    // but not the data in its file.
    EXPECT_EQ(KeyValueStore::shared().get("k"), "v");
}

TEST_F(KeyValueStoreTest, TransactionKeepsAllOrNothing)
{
    {
        KeyValueStore store(path);
        store.set("coins", "200");
        {
            KeyValueStore::Transaction purchase(store);
            EXPECT_TRUE(store.inTransaction());
            EXPECT_TRUE(store.set("coins", "0"));
            EXPECT_TRUE(store.set("boost", "1"));
            EXPECT_EQ(store.get("coins"), "0"); // the transaction sees its own changes
        }                                       // left without commit
        EXPECT_FALSE(store.inTransaction());
        // The rollback restores the replaced value and also takes away boost, which did not exist
        // before the transaction.
        EXPECT_EQ(store.get("coins"), "200");
        EXPECT_EQ(store.get("boost"), std::nullopt);

        // Declared after store and therefore destroyed before it, so the transaction ends while
        // its store still exists.
        KeyValueStore::Transaction purchase(store);
        store.set("coins", "0");
        store.remove("boost");
        store.set("boost", "1");
        EXPECT_TRUE(purchase.commit());
        // A repeated commit after a successful one reports success again.
        EXPECT_TRUE(purchase.commit());
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.get("coins"), "0");
    EXPECT_EQ(store.get("boost"), "1");
}

TEST_F(KeyValueStoreTest, InnerTransactionTakesBackOnlyItsOwnChanges)
{
    KeyValueStore store(path);
    {
        KeyValueStore::Transaction outer(store);
        store.set("score", "700");
        {
            KeyValueStore::Transaction kept(store);
            store.set("stars", "3");
            EXPECT_TRUE(kept.commit());
        }
        {
            // Never committed, so unlocked is undone, while score and stars from the same outer
            // transaction stay.
            KeyValueStore::Transaction dropped(store);
            store.set("unlocked", "9");
        }
        // The end of an inner transaction, committed or not, must leave the outer one open.
        EXPECT_TRUE(store.inTransaction());
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(store.get("score"), "700");
    EXPECT_EQ(store.get("stars"), "3");
    EXPECT_EQ(store.get("unlocked"), std::nullopt);
}

TEST_F(KeyValueStoreTest, TransactionWaitsForNoOtherWriterAndFailsWhenLocked)
{
    KeyValueStore store(path);
    store.set("gems", "50");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The second connection holds the write lock, so the store cannot begin a transaction of its
    // own.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With a timeout of 0 the locked attempt fails at once instead of waiting for a lock that this
    // same thread holds.
    store.setBusyTimeout(0);
    {
        KeyValueStore::Transaction credit(store);
        EXPECT_FALSE(store.inTransaction());
        store.set("gems", "180");
        // The transaction never began, so commit() must report failure, or a caller would take the
        // credit for saved.
        EXPECT_FALSE(credit.commit());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The 180 was neither written late nor kept in memory once the lock was gone.
    EXPECT_EQ(store.get("gems"), "50");
    EXPECT_FALSE(problems.empty());
}

TEST_F(KeyValueStoreTest, TransactionInMemoryModeCommitsNothing)
{
    std::ofstream(folder / "blocker").close();
    KeyValueStore store((folder / "blocker" / "settings.sqlite").string());
    ASSERT_FALSE(store.isPersistent());
    KeyValueStore::Transaction transaction(store);
    store.set("coins", "5");
    // commit() gives false because nothing reached the disk, yet the value set inside the
    // transaction remains readable afterwards.
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(store.get("coins"), "5");
}

} // namespace
} // namespace zen
