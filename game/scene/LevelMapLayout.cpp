/*
 * Maps levels to bands and buttons to points, using the band sizes for the numbering and two
 * tables for the path. Both tables run in level order, so a level's offset from firstLevelOfBand
 * is its button's index.
 */
#include "game/scene/LevelMapLayout.h"

#include <array>

namespace {

struct PathPoint {
    float x; // from the band's middle, in band widths
    float y; // in half band heights from its bottom
};

constexpr std::array<PathPoint, LevelMapLayout::kButtonsPerSection> kSectionPath{{
    {0.352f, 0.198f},
    {0.302f, 0.568f},
    {0.188f, 0.784f},
    {0.055f, 0.685f},
    {-0.055f, 0.441f},
    {-0.188f, 0.342f},
    {-0.313f, 0.559f},
    {-0.352f, 0.937f},
    {-0.341f, 1.315f},
    {-0.263f, 1.658f},
    {-0.12f, 1.748f},
    {0.008f, 1.595f},
    {0.128f, 1.351f},
    {0.258f, 1.477f},
    {0.339f, 1.802f},
}};

constexpr std::array<PathPoint, LevelMapLayout::kFirstBandButtons> kFirstBandPath{{
    {0.0f, 1.595f},
    {0.122f, 1.351f},
    {0.258f, 1.477f},
    {0.339f, 1.802f},
}};

} // namespace

int LevelMapLayout::firstLevelOfBand(int band)
{
    return band <= 1 ? 1 : 1 + kFirstBandButtons + (band - 2) * kButtonsPerSection;
}

int LevelMapLayout::buttonCountOfBand(int band)
{
    return band == 1 ? kFirstBandButtons : kButtonsPerSection;
}

int LevelMapLayout::bandOfLevel(int level)
{
    if (level < 1 || level > kLastMapLevel) {
        return 0;
    }
    if (level <= kFirstBandButtons) {
        return 1;
    }
    // Counts full bands above the first: level 19 gives 2 + 14 / 15 = 2, and level 20 gives 2 + 15
    // / 15 = 3.
    return 2 + (level - 1 - kFirstBandButtons) / kButtonsPerSection;
}

zen::Vec2 LevelMapLayout::buttonPosition(bool firstBand, int index, zen::Size sectionSize)
{
    // An index outside the chosen table throws; the first band accepts only 0 to 3.
    const PathPoint point = firstBand ? kFirstBandPath.at(static_cast<std::size_t>(index))
                                      : kSectionPath.at(static_cast<std::size_t>(index));
    // The point (0.352, 0.198) lands at 0.852 of the width and 0.099 of the height.
    return {sectionSize.width * (0.5f + point.x), sectionSize.height * point.y / 2};
}
