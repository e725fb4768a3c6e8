// Picture-file and sprite-frame names for level numbers and bubble kinds; every name lives in the sheets and
// folders shipped with the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/BubbleGrid.h"

class TextureHelper {
public:
    enum BackgroundArtRegion : std::int32_t { Candy = 0, Divizes = 1, Chocolate = 2, Baseball = 3 };

    static BackgroundArtRegion regionForLevelNumber(int level);
    static std::string fileNameFor(BackgroundArtRegion region);
    static std::string backgroundFileNameFor(int level);
    static std::string cannonPlatformFileNameFor(BackgroundArtRegion region);
    static std::string cannonPlatformFileNameFor(int level);
    // "backgroundMap00.jpg" to "backgroundMap14.jpg", in index order.
    static std::vector<std::string> mapBackgroundFilenames();

    // Kinds without an entry in a frame table give the empty name; callers never pass them.
    static std::string idleFrameNameFor(BubbleGrid::BubbleType type);
    static std::string aimFrameNameFor(BubbleGrid::BubbleType type);
    static std::string blinkFrameNameFor(BubbleGrid::BubbleType type);
    static std::string hitFrameNameFor(BubbleGrid::BubbleType type);
    static std::string bumpFrameNameFor(BubbleGrid::BubbleType type);
    static std::string happyFrameNameFor(BubbleGrid::BubbleType type);
    static std::string idleGoalFrameNameFor(BubbleGrid::BubbleType type);
    static std::string hitGoalFrameNameFor(BubbleGrid::BubbleType type);
    static std::string candyFrameNameFor(BubbleGrid::BubbleType type);
    // "cannonFront-blue.png" for every kind without a barrel of its own.
    static std::string cannonFrontFrameName(BubbleGrid::BubbleType type);
};
