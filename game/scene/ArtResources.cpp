/*
 * Maps a screen's pixel size to an art folder and a resource record through fixed thresholds. The
 * folder name from getAssetDirectory is meant to be fed to getActualResource, whose record in turn
 * gives the scale factor.
 */
#include "game/scene/ArtResources.h"

namespace {

constexpr float kHdrMinimumWidth = 1080;
constexpr float kHdMinimumWidth = 480;

constexpr tagResource kSmall{{320, 480}, {320, 480}};
constexpr tagResource kLargeTablet{{1536, 2048}, {768, 1024}};
constexpr tagResource kTablet{{768, 1024}, {768, 1024}};
constexpr tagResource kTallPhone{{640, 1136}, {320, 568}};
constexpr tagResource kPhone{{640, 960}, {320, 480}};

} // namespace

std::string getAssetDirectory(float width)
{
    if (width >= kHdrMinimumWidth) {
        return "HDR";
    }
    return width >= kHdMinimumWidth ? "HD" : "SD";
}

tagResource getActualResource(const std::string& directory, zen::Size frameSize)
{
    if (directory == "HDR") {
        return kLargeTablet;
    }
    if (directory != "HD") {
        return kSmall;
    }
    const float w = frameSize.width;
    const float h = frameSize.height;
    // Tested from the largest record down, so the first match is the biggest that fits. A 750 by
    // 1334 frame is too narrow for the tablet and gets the tall phone; 480 by 800 falls through to
    // the phone.
    if (w >= kTablet.size.width) {
        return kTablet;
    }
    if (w >= kTallPhone.size.width && h >= kTallPhone.size.height) {
        return kTallPhone;
    }
    if ((w >= kPhone.size.width && h >= kPhone.size.height) || w >= kHdMinimumWidth) {
        return kPhone;
    }
    return kSmall;
}

float contentScaleFactorFor(const tagResource& resource)
{
    // The tall phone's 640 over 320 gives 2, while the small record's 320 over 320 gives 1.
    return resource.size.width / resource.designSize.width;
}

const std::vector<std::string>& startupSpriteSheets()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> sheets = {
        "icons.plist",
        "buttons.plist",
        "candies.plist",
        "cannon.plist",
        "aimArrows.plist",
        "pinatas.plist",
        "goalpinatas.plist",
        "specialpinatas.plist",
        "tutorialPanels-1.plist",
        "tutorialPanels-2.plist",
        "fxPulseEffect.plist",
        "fxRainbowSparkle.plist",
        "fxStarShines.plist",
    };
    return sheets;
}
