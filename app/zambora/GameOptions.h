// The flags of the game program: the desktop runner's (--size, --headless, --frames, --screenshot) and the
// game's own. --settings and --set are the settings layer's (zen::Settings::configure), taken off before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/DesktopRunner.h"

struct GameOptions {
    zen::DesktopOptions desktop;
    int level = 0;         // 0: start on the map
    std::string dataDir;   // empty: the default writable folder
    std::string resources; // the resource tree (art folders SD, HD, HDR and the shared files)
    std::optional<std::uint64_t> seed;
    std::optional<std::int64_t> clockStart; // wall clock seconds since 1970
    std::string script;                     // empty: none; "-": standard input
    bool help = false;

    // `arguments` start with the program name. Nothing, with the message in `error`, for a bad flag.
    static std::optional<GameOptions> parse(const std::vector<std::string>& arguments,
                                            const std::string& defaultResources, std::string& error);
    static std::string usage();
};
