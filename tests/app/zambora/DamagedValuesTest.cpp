// Stored values damaged one way each (not base64, empty, not a number, negative, huge) under every count the game
// reads at start, then the built program started on them: each key is named in the log, the bars and the state
// line show its default, and the stored bytes are still there after the run, never overwritten by a default.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/BubbleGrid.h"
#include "tests/app/zambora/GameProgram.h"

using namespace zen;
using zen::testing::GameProgramRun;

namespace {

struct Damage {
    const char* name;
    // The stored bytes for a key with this padding: nothing for a text that is to be encoded as the game does.
    std::string (*bytes)(const std::string& padding);
};

// The padding goes in front of the text before encoding, so the value decodes as the game's own do
// and only the text is wrong.
std::string encoded(const std::string& padding, const std::string& text)
{
    return base64::encode(padding + text);
}

// The first two are stored as they are, without encoding. The other three decode properly and are
// wrong only as numbers: "Huge" has twenty digits, one more than the largest 64-bit signed
// integer.
const Damage kDamages[] = {
    {"NotBase64", [](const std::string&) { return std::string("%%not*base64%%"); }},
    {"Empty", [](const std::string&) { return std::string(); }},
    {"NotANumber", [](const std::string& padding) { return encoded(padding, "lots"); }},
    {"Negative", [](const std::string& padding) { return encoded(padding, "-500"); }},
    {"Huge", [](const std::string& padding) { return encoded(padding, "99999999999999999999"); }},
};

std::vector<std::string> countKeys()
{
    std::vector<std::string> keys = {PersistKeys::kCoinCount, PersistKeys::kPearlCount, PersistKeys::kEnergyCount};
    // Walks the enum by value, so the boosts have to stay consecutive from AimLine to KarlBoom. A
    // type placed between them would be included as well.
    for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
        keys.push_back(BoostInventory::persistKey(static_cast<BubbleGrid::BubbleType>(type)));
    }
    return keys;
}

// What the state line says a target shows, by its id.
std::string targetText(const std::string& state, const std::string& id)
{
    // [^}]* keeps the search inside the target's own object, so the text of a later target is not
    // taken for this one.
    const std::regex text("\\{\"id\":\"" + id + "\"[^}]*\"text\":\"([^\"]*)\"");
    std::smatch found;
    // A missing target gives a text that names it, so a failed comparison shows which id was not
    // there.
    return std::regex_search(state, found, text) ? found[1].str() : "<no " + id + ">";
}

class DamagedValuesTest : public ::testing::TestWithParam<Damage> {
protected:
    // Skipping here also keeps the test body from running, so the program is not started without
    // its resources.
    void SetUp() override
    {
        if (!FileUtils::shared().isFileExist(std::string(ZEN_BINARY_DIR) + "/resources/HD/pinatas.plist")) {
            GTEST_SKIP() << "the resource tree is not built";
        }
    }

    // A player past level 1 with every value in `damaged` stored as given.
    std::string dataFolder(const std::map<std::string, std::string>& damaged)
    {
        const std::string data = scratch.path("data");
        std::filesystem::create_directories(data);
        KeyValueStore store(data + "/settings.sqlite");
        // Each key has its own padding, so a value encoded for one key cannot simply be stored
        // under another.
        const auto put = [&store](const std::string& key, const std::string& text) {
            store.set(key, base64::encode(PersistHelper::padding(key) + text));
        };
        put(PersistKeys::kStorageInitialised, PersistKeys::kStorageInitialisedValue);
        put(PersistKeys::kHighestUnlockedLevel, "2");
        // Every count first gets a sound 3, so a 0 shown later comes from the damage and not from
        // a key that was never stored.
        for (const std::string& key : countKeys()) {
            put(key, "3");
        }
        // Has to come after the sound values, which would otherwise replace the damaged ones.
        for (const auto& [key, bytes] : damaged) {
            store.set(key, bytes);
        }
        return data;
    }

    // Opens the database anew, so it reads what the finished run left on disk. The optional keeps
    // a deleted key apart from one stored as empty text, which the "Empty" damage depends on.
    static std::optional<std::string> storedBytes(const std::string& data, const std::string& key)
    {
        KeyValueStore store(data + "/settings.sqlite");
        return store.get(key);
    }

    // Returns what the program printed and hands its log back through `log`. The status is checked
    // with EXPECT, because ASSERT cannot be used in a function that returns a value.
    std::string stateAfterStart(const std::string& data, std::string& log)
    {
        const GameProgramRun run =
            program.run("--seed 1 --clock 1700000000 --data-dir \"" + data + "\"", "wait 2\nstate\nquit\n");
        EXPECT_EQ(run.status, 0) << run.err;
        log = run.err;
        return run.out;
    }

    zen::testing::ScratchFolder scratch;
    // Keeps a reference to `scratch`, so it has to be declared after it.
    zen::testing::GameProgram program{scratch};
};

TEST_P(DamagedValuesTest, EachCountIsLoggedShownAsItsDefaultAndKeptAsStored)
{
    const Damage& damage = GetParam();
    std::map<std::string, std::string> damaged;
    for (const std::string& key : countKeys()) {
        // The bytes are made per key because the padding differs, and they are kept in the map for
        // the comparison after the run.
        damaged[key] = damage.bytes(PersistHelper::padding(key));
    }
    const std::string data = dataFolder(damaged);
    std::string log;
    const std::string state = stateAfterStart(data, log);

    for (const std::string& key : countKeys()) {
        // The closing quote is part of the text searched for, so a key that merely begins with
        // this one does not count.
        EXPECT_NE(log.find("the stored value of key \"" + key + "\""), std::string::npos) << "key " << key << "\n"
                                                                                          << log;
        EXPECT_EQ(storedBytes(data, key), damaged[key]) << "key " << key;
    }
    // All seven boosts read 0: neither the 3 stored first nor a damaged number such as -500 gets
    // through.
    EXPECT_NE(state.find("\"boosts\":{\"AimLine\":0,\"TripleSwap\":0,\"UndoLastMove\":0,\"ExtraAmmo\":0,\"Rainbow\":0,"
                         "\"Conie\":0,\"KarlBoom\":0}"),
              std::string::npos)
        << state;
    EXPECT_EQ(targetText(state, "EconomyHUD/coins"), "0") << state;
    EXPECT_EQ(targetText(state, "EconomyHUD/gems"), "0") << state;
    EXPECT_EQ(targetText(state, "EconomyHUD/lives"), "0") << state;
}

TEST_P(DamagedValuesTest, TheHighestLevelIsLoggedKeptAsStoredAndLevelOneStaysOpen)
{
    const Damage& damage = GetParam();
    // Only this key is damaged; the counts keep their sound 3, so the log line and the level shown
    // are due to it alone.
    const std::map<std::string, std::string> damaged = {
        {PersistKeys::kHighestUnlockedLevel, damage.bytes(PersistHelper::padding(PersistKeys::kHighestUnlockedLevel))},
    };
    const std::string data = dataFolder(damaged);
    std::string log;
    // The search below includes the comma after "level":1, so level 10 or 12 would not pass for
    // level 1.
    const std::string state = stateAfterStart(data, log);
    EXPECT_NE(log.find(std::string("the stored value of key \"") + PersistKeys::kHighestUnlockedLevel + "\""),
              std::string::npos)
        << log;
    // Level 1 stays open: the first run's way into it.
    EXPECT_NE(state.find("\"scene\":\"level\",\"level\":1,"), std::string::npos) << state;
    EXPECT_EQ(storedBytes(data, PersistKeys::kHighestUnlockedLevel), damaged.at(PersistKeys::kHighestUnlockedLevel));
}

// The name becomes part of the test's name, so each has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedValuesTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(DamagedGardenTest, AGardenThatDoesNotReadIsLoggedAndNeverSavedOver)
{
    zen::testing::ScratchFolder scratch;
    if (!FileUtils::shared().isFileExist(std::string(ZEN_BINARY_DIR) + "/resources/HD/pinatas.plist")) {
        GTEST_SKIP() << "the resource tree is not built";
    }
    zen::testing::GameProgram program{scratch};
    const std::string data = scratch.path("data");
    std::filesystem::create_directories(data);
    // Eight plants whose text lost a byte in the middle: no longer a property list.
    std::string garden = "<plist version=\"1.0\"><dict>";
    for (int id = 1; id <= 8; ++id) {
        garden += "<key>" + std::to_string(id) +
                  "</key><dict><key>4hjfs90hjfsdfsd</key><integer>200</integer><key>0jklnmjk7hhjk</key>"
                  "<integer>50</integer><key>uejsd9fn4vibhdnslcifh</key><integer>0</integer></dict>";
    }
    garden += "</dict></plist>";
    // The byte goes before the text is encoded, so the stored value is still valid base64 and the
    // reading fails only at the property list.
    garden.erase(garden.size() / 2, 1);
    const std::string stored = base64::encode(PersistHelper::padding(PersistKeys::kMoneyPlants) + garden);
    {
        // The inner block closes the database before the program opens the same file.
        KeyValueStore store(data + "/settings.sqlite");
        store.set(PersistKeys::kStorageInitialised,
                  base64::encode(PersistHelper::padding(PersistKeys::kStorageInitialised) +
                                 PersistKeys::kStorageInitialisedValue));
        store.set(PersistKeys::kHighestUnlockedLevel,
                  base64::encode(PersistHelper::padding(PersistKeys::kHighestUnlockedLevel) + "5"));
        store.set(PersistKeys::kMoneyPlants, stored);
    }
    // The script goes to the background and back before it quits, so a save made on leaving the
    // foreground is covered as well as one made at the end.
    const GameProgramRun run = program.run("--seed 1 --clock 1700000000 --data-dir \"" + data + "\"",
                                           "wait 1\nbackground\nforeground\nwait 1\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(std::string("the stored value of key \"") + PersistKeys::kMoneyPlants + "\""),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("not saved over"), std::string::npos) << run.err;
    KeyValueStore store(data + "/settings.sqlite");
    // Compares the stored text byte for byte after the program has ended, so even a rewritten
    // garden with the same plants would fail.
    EXPECT_EQ(store.get(PersistKeys::kMoneyPlants), stored);
}

} // namespace
