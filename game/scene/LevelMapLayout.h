// Where the level map puts things: 14 painted bands stacked bottom to top, band 1 holding levels 1 to 4 and every
// later band 15 more (so the top band shows 185 to 199, past the last level), and the winding path of buttons
// inside each band, as fractions of the band's size.
#pragma once

#include "engine/base/Geometry.h"

class LevelMapLayout {
public:
    static constexpr int kBandCount = 14;
    static constexpr int kFirstBandButtons = 4;
    static constexpr int kButtonsPerSection = 15;
    // The last level that has a button: the top band's last.
    static constexpr int kLastMapLevel = kFirstBandButtons + (kBandCount - 1) * kButtonsPerSection;

    // Bands are numbered 1 (the bottom) to 14.
    static int firstLevelOfBand(int band);
    static int buttonCountOfBand(int band);
    // The band holding a level's button; 0 for a level without one.
    static int bandOfLevel(int level);
    // The centre of button `index` (from 0) of a band, from the band's bottom-left corner.
    static zen::Vec2 buttonPosition(bool firstBand, int index, zen::Size sectionSize);
};
