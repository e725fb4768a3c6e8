// How much of a predicted path the aim lines show: a length budget of D x 7.2 (a little longer after repeated
// failures of the level, 3.63 times longer with the Aim Line boost) laid from the cannon along at most six
// segments of the path. Pure numbers for the aim layer; no allocation.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"

class AimLineLayout {
public:
    // The aim layer keeps this many lines; a path shows on at most maxShownSegments of them.
    static constexpr int lineCount = 7;
    static constexpr int maxShownSegments = 6;

    struct Line {
        zen::Vec2 start;
        // Degrees clockwise from straight up.
        float angle = 0.0f;
        float length = 0.0f;
    };
    using Lines = std::array<Line, maxShownSegments>;

    // D x 7.2.
    static float defaultLength(float bubbleSize);
    // The default length times 1 up to 5 failures in a row, 1.05 for 6 rising by 0.05 a failure to 1.6 for 17
    // and more.
    static float defaultLength(float bubbleSize, int failCount);
    // The default length x 3.63.
    static float boostLength(float bubbleSize);
    static float budget(float bubbleSize, bool usingAimLineBoost, int failCount);

    // Lays lines along path (start first) until the budget is spent or six segments are laid; the last line
    // laid is the one that fades out. Returns how many were laid.
    static int lay(const std::vector<zen::Vec2>& path, float budget, Lines& out);
};
