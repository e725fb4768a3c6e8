// What the demo scene shows: the game's own sheets, font and emitter when the built resource tree is there,
// else the small render fixtures the tests draw. One layout serves both; only names and scales differ.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace zen {

struct DemoArt {
    std::vector<std::string> sheets;
    // A picture stretched over the screen; empty for a plain colour.
    std::string background;
    // Three sprites of the sheets: one spins, one pulses, one bobs.
    std::array<std::string, 3> sprites;
    float spriteScale = 1;
    std::vector<std::string> animationFrames;
    float animationScale = 1;
    std::string font;
    Color3B titleColor;
    Color3B hintColor;
    std::string buttonUp;
    std::string buttonDown;
    float buttonScale = 1;
    std::string particles;

    static DemoArt fixtures();
    static DemoArt game();
};

// The game's art folders hold the same names at 1, 2 and 4 pixels per point; the demo picks one by the
// window's width the way the game does, and sets the content scale factor to match.
struct ArtFolder {
    const char* name;
    float contentScaleFactor;
};
ArtFolder artFolderForWidth(float pixelsWide);

} // namespace zen
