// The small types every layer shares: the kinds a grid cell or a shot can hold (the boosts among them), a grid
// cell, and the level numbers. BubbleGrid and Level name them for their callers (BubbleGrid::BubbleType,
// BubbleGrid::Cell, Level::kLastLevel).
#pragma once

#include <cstdint>
#include <utility>

struct BubbleKinds {
    enum BubbleType : std::int32_t {
        Red = 0,
        Orange = 1,
        Yellow = 2,
        Green = 3,
        Blue = 4,
        Purple = 5,
        RedTrapped = 6,
        OrangeTrapped = 7,
        YellowTrapped = 8,
        GreenTrapped = 9,
        BlueTrapped = 10,
        PurpleTrapped = 11,
        WhiteTrapped = 12,
        DoubleFish = 13,
        GreyFish = 14,
        AimLine = 15,
        TripleSwap = 16,
        UndoLastMove = 17,
        ExtraAmmo = 18,
        Rainbow = 19,
        Conie = 20,
        KarlBoom = 21,
        Empty = 22,
        AnyOccupied = 23,
    };
};

namespace gridcells {

// (row, column), row 0 under the ceiling.
using Cell = std::pair<int, int>;

} // namespace gridcells

namespace levels {

// Levels are numbered 1 to kLastLevel.
inline constexpr int kLastLevel = 184;

} // namespace levels
