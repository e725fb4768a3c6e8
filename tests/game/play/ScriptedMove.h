// The level the move tests play and the shots that play it: a red and a blue goal pinata, a purple group that
// holds up an orange cluster with a grey fish in it and a trapped purple fish among it, and a double fish at the
// bottom. Shot A pops the purples (a wave of 13) and drops the cluster; shot B pops the red goal; shot C lands
// beside the double fish, which sweeps its row and swims out.
#pragma once

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"
#include "game/model/Level.h"

namespace playtest {

inline constexpr const char* kScriptedLevel = R"(
    O O + + Y Y Y Y + + O
     O + R* + Y Y Y + B* + O
    G G + + Y D Y Y + + G
     G R R P P P P P B B G
    G G R p O O O P B G G
     Y Y R P X . O P B Y Y
    Y Y . P . . . P . D Y
)";

struct Shot {
    BubbleGrid::Cell cell;
    BubbleGrid::BubbleType kind;
};

inline constexpr Shot kPopAndDrop{{6, 4}, BubbleGrid::Purple};
inline constexpr Shot kRedGoal{{6, 2}, BubbleGrid::Red};
inline constexpr Shot kBesideDoubleFish{{6, 8}, BubbleGrid::Yellow};
inline constexpr zen::Vec2 kUp{0, 1};

} // namespace playtest
