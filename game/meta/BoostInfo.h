// The display name and one-line description of each boost the player can own.
#pragma once

#include <map>
#include <string>

#include "game/model/BubbleGrid.h"

class BoostInfo {
public:
    struct BoostData {
        std::string name;
        std::string description;
        bool operator==(const BoostData&) const = default;
    };

    BoostInfo() = delete;

    static std::map<BubbleGrid::BubbleType, BoostData> allInfo();
    // Two empty texts for a type without a row (UndoLastMove, colours).
    static BoostData infoForBoost(BubbleGrid::BubbleType type);
};
