// A fresh player for each test: the key-value store and the writable folder in a scratch folder of its own,
// a manual wall clock, seeded rule randomness, and every static part of the economy back at its launch state.
// reopenApp() is a second start of the app on the same files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/EnergyTimer.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/ShotQueue.h"

class ScratchPlayer : public ::testing::Test {
protected:
    // An arbitrary fixed moment, so that times in the tests are readable offsets from it.
    static constexpr std::int64_t kStartTime = 1'700'000'000;

    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("zambora-economy-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        zen::FileUtils::shared().setWritablePath(folder.string() + "/");
        zen::KeyValueStore::resetShared(storePath());
        auto manual = std::make_unique<zen::ManualClock>(kStartTime);
        clock = manual.get();
        previousClock = zen::Clock::install(std::move(manual));
        previousRandom = zen::Random::installRules(std::make_unique<zen::SeededRandom>(20261223));
        resetStatics();
    }

    void TearDown() override
    {
        resetStatics();
        zen::Random::installRules(std::move(previousRandom));
        zen::Clock::install(std::move(previousClock));
        zen::KeyValueStore::resetShared();
        zen::FileUtils::shared().setWritablePath({});
        std::filesystem::remove_all(folder);
    }

    std::string storePath() const { return (folder / "settings.sqlite").string(); }

    // What the app does on going to the background: timer, garden, then the time of leaving.
    void closeApp()
    {
        EnergyTimer::persist();
        MoneyPlants::persistPlants();
        PersistHelper::persistData(PersistKeys::kAppCloseTime, std::to_string(clock->wallSeconds()));
        zen::KeyValueStore::resetShared();
    }

    // A new process on the same files: fresh statics, a second store opened on the same database, and the
    // activation sequence. The test's own observers stay, standing for the new process's screens.
    void reopenApp()
    {
        resetGameStatics();
        zen::KeyValueStore::resetShared(storePath());
        EnergyTimer::setup();
        MoneyPlants::loadPersistedPlants();
    }

    static void resetStatics()
    {
        resetGameStatics();
        zen::NotificationCenter::shared().clear();
    }

    static void resetGameStatics()
    {
        Economy::reset();
        PersistHelper::reset();
        BoostInventory::reset();
        EnergyTimer::reset();
        MoneyPlants::clear();
        ShotQueue::clear();
    }

    std::filesystem::path folder;
    zen::ManualClock* clock = nullptr;

private:
    std::unique_ptr<zen::Clock> previousClock;
    std::unique_ptr<zen::Random> previousRandom;
};
