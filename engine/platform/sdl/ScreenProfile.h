// The screen sizes the desktop window can take: the five device records the game has art for.
#pragma once

#include <optional>
#include <string_view>

namespace zen {

struct ScreenProfile {
    const char* name; // "small", "phone", "tall-phone", "tablet", "large-tablet"
    int width;        // pixels
    int height;
};

// In the order the help text lists them.
const ScreenProfile* screenProfiles(int& count);
// By name; nothing for an unknown name.
std::optional<ScreenProfile> screenProfileNamed(std::string_view name);
// The phone record, the default window.
ScreenProfile defaultScreenProfile();

// The largest whole window that keeps the profile's shape and fits the available area (never enlarged).
struct WindowSize {
    int width, height;
};
WindowSize fitWindow(const ScreenProfile& profile, int availableWidth, int availableHeight);

} // namespace zen
