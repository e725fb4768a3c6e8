// The built program ended by SIGKILL at a durable write of the player's store (a preloaded library counts the
// fsyncs of settings.sqlite), over scripted scenarios: the first start, a win with a plant, the three-star reward
// and an unlock, a boost purchase, a plant collected, lives counted after time away. After each kill the saved
// values of the scenario's action are all as before it or all as after it, and a restart neither mixes them nor
// pays anything twice. ./test runs a sample of the kill points; ZAMBORA_KILL_SWEEP=all (scripts/kill-sweep) runs
// every one and prints how many points and distinct saved states it saw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PropertyList.h"
#include "game/meta/Economy.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "tests/app/zambora/GameProgram.h"

using namespace zen;
using zen::testing::GameProgramRun;
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kStart = 1'700'000'000;
// The garden's slowest plant ripens in 18 hours.
constexpr std::int64_t kAllRipe = 100'000;

// The saved values the scenarios look at, by a short name.
using SavedState = std::map<std::string, std::string>;

SavedState readSavedState(const std::string& folder)
{
    KeyValueStore::resetShared(folder + "/settings.sqlite");
    using namespace PersistKeys;
    SavedState state = {
        {"marker", PersistHelper::getData(kStorageInitialised)},
        {"highest", PersistHelper::getData(kHighestUnlockedLevel)},
        {"lives", PersistHelper::getData(kEnergyCount)},
        {"gems", PersistHelper::getData(kPearlCount)},
        {"coins", PersistHelper::getData(kCoinCount)},
        {"aimLine", PersistHelper::getData(kAimLineCount)},
        {"score1", PersistHelper::getData(Level::highScoreLevelKey(1))},
        {"stars1", PersistHelper::getData(Level::starCountLevelKey(1))},
        {"threeStars1", PersistHelper::getData(Level::completeLevelWithThreeStarsKey(1))},
        {"timer", PersistHelper::getData(kEnergyTimerSecondsLeft)},
        {"counted", PersistHelper::getData(kAppCloseTime)},
    };
    const std::string garden = PersistHelper::getData(kMoneyPlants);
    state["plants"] = garden.empty() ? "0" : std::to_string(plist::parseDictionary(garden).size());
    KeyValueStore::resetShared();
    PersistHelper::reset();
    return state;
}

SavedState only(const SavedState& state, const std::vector<std::string>& names)
{
    SavedState part;
    for (const std::string& name : names) {
        part[name] = state.at(name);
    }
    return part;
}

std::string describe(const SavedState& state)
{
    std::string text;
    for (const auto& [name, value] : state) {
        text += name + "=" + value + " ";
    }
    return text;
}

struct Scenario {
    const char* name;
    // Writes the saved values the scenario starts from into the store and the writable folder.
    std::function<void()> prepare;
    std::string flags;
    std::string script;
    // Values that one action changes together: each group is all as before or all as after the scenario.
    std::vector<std::vector<std::string>> groups;
    // The restart finishes what was interrupted (set-up, lives for the time away) rather than leaving it.
    bool restartFinishes = false;
};

void withStore(const std::string& folder, const std::function<void()>& write)
{
    FileUtils::shared().setWritablePath(folder);
    KeyValueStore::resetShared(folder + "/settings.sqlite");
    write();
    KeyValueStore::resetShared();
    PersistHelper::reset();
    MoneyPlants::clear();
    FileUtils::shared().reset();
}

void store(const char* key, std::int64_t value)
{
    PersistHelper::persistData(key, std::to_string(value), false, false);
}

// A player who has started the game once.
void firstStartDone()
{
    PersistHelper::initialize();
    Economy::initialize();
}

// A player who has won level 1: what the first run leaves.
void firstLevelWon()
{
    firstStartDone();
    store(PersistKeys::kHighestUnlockedLevel, 2);
    store(PersistKeys::kAppCloseTime, kStart);
}

std::vector<Scenario> scenarios()
{
    const std::string clock = " --seed 1 --clock ";
    return {
        {"FirstStart",
         [] {},
         clock + std::to_string(kStart),
         "wait 1\nquit\n",
         {{"marker", "highest"}, {"lives", "gems", "coins"}},
         true},
        {"WinWithPlantThreeStarsAndUnlock",
         firstStartDone,
         clock + std::to_string(kStart),
         "wait 1\nautoplay level\nwait 3\nquit\n",
         {{"score1", "stars1", "threeStars1", "gems", "highest", "plants"}}},
        {"BoostPurchase",
         firstLevelWon,
         clock + std::to_string(kStart + 100) + " --level 9",
         "wait 1\ntap-target ChooseBoostsDialog/aimLine\nwait 1\ntap-target ConfirmBoostPurchaseDialog/buy\nwait "
         "1\nquit\n",
         {{"gems", "aimLine"}}},
        {"PlantCollected",
         [] {
             firstLevelWon();
             MoneyPlants::addPlant(160, MoneyPlants::GoldenCoral);
             MoneyPlants::persistPlants();
         },
         clock + std::to_string(kStart + kAllRipe),
         "wait 2\ntap-target GardenHUD/pot-0\nwait 1\nquit\n",
         {{"coins", "plants"}}},
        {"LivesCountedAfterTimeAway",
         [] {
             firstLevelWon();
             store(PersistKeys::kEnergyCount, 1);
             store(PersistKeys::kEnergyTimerSecondsLeft, 600);
         },
         // 700 s away with 600 s to the next life: one life, once.
         clock + std::to_string(kStart + 700),
         "wait 1\nquit\n",
         {{"lives"}},
         true},
    };
}

bool fullSweep()
{
    const char* sweep = std::getenv("ZAMBORA_KILL_SWEEP");
    return sweep && std::string(sweep) == "all";
}

class KillAtDurableWriteTest : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override
    {
        if (!FileUtils::shared().isFileExist(std::string(ZEN_BINARY_DIR) + "/resources/HD/pinatas.plist")) {
            GTEST_SKIP() << "the resource tree is not built";
        }
    }

    std::string folder(const std::string& name) const { return scratch.path(name); }

    std::string killEnvironment(const std::string& data, long killAt) const
    {
        return "LD_PRELOAD=\"" + std::string(ZAMBORA_KILL_AT_SYNC_LIBRARY) + "\" ZAMBORA_SYNC_MATCH=\"" + data +
               "/settings.sqlite\" ZAMBORA_SYNC_COUNT_FILE=\"" + data +
               ".syncs\" ZAMBORA_KILL_AT_SYNC=" + std::to_string(killAt);
    }

    GameProgramRun play(const Scenario& scenario, const std::string& data, long killAt)
    {
        return program.run("--data-dir \"" + data + "\"" + scenario.flags, scenario.script,
                           killEnvironment(data, killAt));
    }

    zen::testing::ScratchFolder scratch;
    zen::testing::GameProgram program{scratch};
};

TEST_P(KillAtDurableWriteTest, EveryKillLeavesEachActionWholeOrUndoneAndARestartPaysNothingTwice)
{
    const Scenario& scenario = GetParam();
    const std::string start = folder("start");
    fs::create_directories(start);
    withStore(start, scenario.prepare);
    const SavedState before = readSavedState(start);

    const std::string whole = folder("whole");
    fs::copy(start, whole, fs::copy_options::recursive);
    const GameProgramRun run = play(scenario, whole, 0);
    ASSERT_EQ(run.status, 0) << run.err;
    const SavedState after = readSavedState(whole);
    const long syncs = std::atol(FileUtils::shared().readText(whole + ".syncs").value_or("0").c_str());
    ASSERT_GT(syncs, 0);
    for (const auto& group : scenario.groups) {
        EXPECT_NE(only(before, group), only(after, group)) << "the scenario changes nothing it checks";
    }

    std::vector<long> points;
    if (fullSweep()) {
        for (long n = 1; n <= syncs; ++n) {
            points.push_back(n);
        }
    } else {
        // A sample: the durable write in the middle.
        points = {(syncs + 1) / 2};
    }
    std::set<SavedState> distinct;
    for (const long n : points) {
        SCOPED_TRACE("killed at durable write " + std::to_string(n) + " of " + std::to_string(syncs));
        const std::string data = folder("kill-" + std::to_string(n));
        fs::copy(start, data, fs::copy_options::recursive);
        const GameProgramRun killed = play(scenario, data, n);
        ASSERT_TRUE(killed.killed) << killed.status << " " << killed.err;
        const SavedState left = readSavedState(data);
        distinct.insert(left);

        const GameProgramRun restarted = program.run("--data-dir \"" + data + "\"" + scenario.flags, "wait 1\nquit\n");
        ASSERT_EQ(restarted.status, 0) << restarted.err;
        const SavedState again = readSavedState(data);
        for (const auto& group : scenario.groups) {
            const SavedState kept = only(left, group);
            EXPECT_TRUE(kept == only(before, group) || kept == only(after, group))
                << "a mix: " << describe(kept) << "\nbefore: " << describe(only(before, group))
                << "\nafter: " << describe(only(after, group));
            EXPECT_EQ(only(again, group), scenario.restartFinishes ? only(after, group) : kept)
                << "after the restart: " << describe(only(again, group));
        }
    }
    if (fullSweep()) {
        std::printf("{\"scenario\":\"%s\",\"killPoints\":%zu,\"distinctSavedStates\":%zu}\n", scenario.name,
                    points.size(), distinct.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KillAtDurableWriteTest, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
