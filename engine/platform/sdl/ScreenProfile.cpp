/*
 * Looks window sizes up in one fixed table and shrinks a chosen size by the same factor on both
 * sides until it fits the desktop.
 */
#include "engine/platform/sdl/ScreenProfile.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {
constexpr ScreenProfile kProfiles[] = {
    {"small", 320, 480},   {"phone", 640, 960},          {"tall-phone", 640, 1136},
    {"tablet", 768, 1024}, {"large-tablet", 1536, 2048},
};
} // namespace

const ScreenProfile* screenProfiles(int& count)
{
    count = static_cast<int>(std::size(kProfiles));
    return kProfiles;
}

std::optional<ScreenProfile> screenProfileNamed(std::string_view name)
{
    for (const ScreenProfile& profile : kProfiles) {
        if (name == profile.name) {
            return profile;
        }
    }
    return std::nullopt;
}

ScreenProfile defaultScreenProfile()
{
    // Picked by position, so reordering kProfiles changes the default window.
    return kProfiles[1];
}

WindowSize fitWindow(const ScreenProfile& profile, int availableWidth, int availableHeight)
{
    if (availableWidth <= 0 || availableHeight <= 0) {
        return {profile.width, profile.height};
    }
    // The 1.0 stops a small profile from growing: 640x960 in 1920x720 takes min(1, 3, 0.75) and
    // becomes 480x720.
    const double factor =
        std::min({1.0, double(availableWidth) / profile.width, double(availableHeight) / profile.height});
    return {std::max(1, int(std::floor(profile.width * factor))),
            std::max(1, int(std::floor(profile.height * factor)))};
}

} // namespace zen
