// The display name and one-line description of each boost the player can own.
#pragma once

#include <map>
#include <string>

#include "game/base/GameTypes.h"

class BoostInfo {
public:
    using BubbleType = BubbleKinds::BubbleType;

    struct BoostData {
        std::string name;
        std::string description;
        bool operator==(const BoostData&) const = default;
    };

    BoostInfo() = delete;

    static std::map<BubbleType, BoostData> allInfo();
    // Two empty texts for a type without a row (UndoLastMove, colours).
    static BoostData infoForBoost(BubbleType type);
};
