/*
 * Turns a bubble size and a failure count into a length budget, then spends that budget along the
 * points of a path. An active boost takes the place of the failure growth; the two are not
 * combined.
 */
#include "game/model/AimLineLayout.h"

#include <algorithm>

#include "game/model/ShotPath.h"

namespace {

constexpr float defaultLengthInBubbles = 7.2f;
constexpr float boostFactor = 3.63f;
// Failures in a row that leave the line as it is, and the growth for each further one up to the cap.
constexpr int failuresBeforeGrowth = 5;
constexpr float growthPerFailure = 0.05f;
constexpr int failuresAtFullGrowth = 17;

} // namespace

float AimLineLayout::defaultLength(float bubbleSize)
{
    return bubbleSize * defaultLengthInBubbles;
}

float AimLineLayout::defaultLength(float bubbleSize, int failCount)
{
    // Clamping first keeps the difference between 0 and 12: 3 failures give 0, 8 give 3 and a
    // factor of 1.15, 30 give 12 and 1.6.
    const int growingFailures =
        std::clamp(failCount, failuresBeforeGrowth, failuresAtFullGrowth) - failuresBeforeGrowth;
    return defaultLength(bubbleSize) * (1.0f + growthPerFailure * static_cast<float>(growingFailures));
}

float AimLineLayout::boostLength(float bubbleSize)
{
    return defaultLength(bubbleSize) * boostFactor;
}

float AimLineLayout::budget(float bubbleSize, bool usingAimLineBoost, int failCount)
{
    return usingAimLineBoost ? boostLength(bubbleSize) : defaultLength(bubbleSize, failCount);
}

int AimLineLayout::lay(const std::vector<zen::Vec2>& path, float budget, Lines& out)
{
    // The size becomes an int before 1 is taken off, so an empty path gives -1 and lays nothing.
    const int segments = std::min(maxShownSegments, static_cast<int>(path.size()) - 1);
    int laid = 0;
    for (int i = 0; i < segments && budget > 0.0f; ++i) {
        const zen::Vec2 v = path[static_cast<std::size_t>(i) + 1] - path[static_cast<std::size_t>(i)];
        // With 100 left and a segment of 130, the line gets 100 and the budget reaches 0, which
        // ends the loop.
        const float length = std::min(v.length(), budget);
        budget -= length;
        out[static_cast<std::size_t>(i)] = {path[static_cast<std::size_t>(i)], ShotPath::angleOf(v), length};
        laid = i + 1;
    }
    // Entries of out from this count onward keep what they held before.
    return laid;
}
