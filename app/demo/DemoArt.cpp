/*
 * Fills the two sets of names, scales and colours that the demo scene is built from, and maps a
 * window width in pixels to an art folder. Nothing is loaded or checked here, so a wrong name
 * shows up when the scene is built.
 */
#include "DemoArt.h"

#include <cstdio>

namespace zen {

namespace {
constexpr float kHdrMinimumWidth = 1080;
constexpr float kHdMinimumWidth = 480;
constexpr int kSwimmingFrames = 12;
} // namespace

DemoArt DemoArt::fixtures()
{
    DemoArt art;
    // The background stays empty in this set, which leaves the scene with its plain colour layer.
    art.sheets = {"sheet/format3.plist"};
    art.sprites = {"red.png", "blue.png", "turned.png"};
    art.spriteScale = 3;
    art.animationFrames = {"red.png", "turned.png", "blue.png", "checker.png"};
    art.animationScale = 4;
    art.font = "other-tools/sdf.fnt";
    art.titleColor = Color3B{255, 220, 120};
    art.hintColor = Color3B{238, 238, 238};
    art.buttonUp = "checker.png";
    art.buttonDown = "red.png";
    art.buttonScale = 4;
    art.particles = "particles/burst.plist";
    return art;
}

DemoArt DemoArt::game()
{
    DemoArt art;
    art.sheets = {"pinatas.plist", "goalpinatas.plist", "specialpinatas.plist", "buttons.plist"};
    art.background = "backgroundCandy.jpg";
    art.sprites = {"divize-red-idle.png", "divize-goal-blue-idle.png", "divize-rainbow-idle.png"};
    art.spriteScale = 1.2f;
    for (int i = 0; i < kSwimmingFrames; ++i) {
        char name[64];
        // Pads the number to five digits: i = 3 ends in 00003.png, and the last of the twelve
        // frames in 00011.png.
        std::snprintf(name, sizeof name, "doublefish-swimming-left_%05d.png", i);
        art.animationFrames.emplace_back(name);
    }
    art.animationScale = 2;
    art.font = "arialTealStroke-48.fnt";
    art.titleColor = Color3B{255, 255, 255}; // the font's own fill and stroke
    art.hintColor = Color3B{112, 40, 96};    // dark enough for the light background
    art.buttonUp = "buttonBigOrange_up.png";
    art.buttonDown = "buttonBig_down.png";
    art.buttonScale = 1;
    art.particles = "Particles/starBurst.plist";
    return art;
}

// Tests the widest folder first, bounds included: 1080 gives HDR, 1079 and 480 give HD, 479 gives
// SD.
ArtFolder artFolderForWidth(float pixelsWide)
{
    if (pixelsWide >= kHdrMinimumWidth) {
        return {"HDR", 4};
    }
    if (pixelsWide >= kHdMinimumWidth) {
        return {"HD", 2};
    }
    return {"SD", 1};
}

} // namespace zen
