// The shipped levels loaded the way the game loads them: the level list, the engine's file search, the shipped
// shot and star tables, and no remote configuration to replace anything.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/Level.h"
#include "tests/engine/io/ScratchFolder.h"

namespace leveltest {

constexpr int levelCount = Level::kLastLevel;

struct ShippedLevel {
    Level::LevelData data;
    // What loading it logged: nothing, for a sound level.
    std::vector<std::string> log;
};

class ShippedLevels : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Level `number` (1 to 184) through Level::LevelData::loadLevel.
    ShippedLevel load(int number) const;

    zen::testing::ScratchFolder scratch;
};

} // namespace leveltest
