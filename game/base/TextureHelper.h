// Picture-file and sprite-frame names for level numbers and bubble kinds; every name lives in the sheets and
// folders shipped with the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/GameTypes.h"

class TextureHelper {
public:
    using BubbleType = BubbleKinds::BubbleType;

    enum BackgroundArtRegion : std::int32_t { Candy = 0, Divizes = 1, Chocolate = 2, Baseball = 3 };

    static BackgroundArtRegion regionForLevelNumber(int level);
    static std::string fileNameFor(BackgroundArtRegion region);
    static std::string backgroundFileNameFor(int level);
    static std::string cannonPlatformFileNameFor(BackgroundArtRegion region);
    static std::string cannonPlatformFileNameFor(int level);
    // "backgroundMap00.jpg" to "backgroundMap14.jpg", in index order.
    static std::vector<std::string> mapBackgroundFilenames();

    // Kinds without an entry in a frame table give the empty name; callers never pass them.
    static std::string idleFrameNameFor(BubbleType type);
    static std::string aimFrameNameFor(BubbleType type);
    static std::string blinkFrameNameFor(BubbleType type);
    static std::string hitFrameNameFor(BubbleType type);
    static std::string bumpFrameNameFor(BubbleType type);
    static std::string happyFrameNameFor(BubbleType type);
    static std::string idleGoalFrameNameFor(BubbleType type);
    static std::string hitGoalFrameNameFor(BubbleType type);
    static std::string candyFrameNameFor(BubbleType type);
    // "cannonFront-blue.png" for every kind without a barrel of its own.
    static std::string cannonFrontFrameName(BubbleType type);
};
