// The script driver fed one line at a time by the host: each line runs to its end, stepping and drawing the
// frames it needs through the host's surface, and what it printed is handed back. From its first line the
// game's clocks move with the frames, as under the desktop's --script. Render thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/zambora/FrameClock.h"
#include "app/zambora/ScriptDriver.h"
#include "app/zambora/ScriptGameState.h"
#include "engine/platform/android/HostSurface.h"

class AndroidScript {
public:
    explicit AndroidScript(zen::android::HostSurface& surface) : surface_(surface) {}

    // Seeds the rule and jitter sources and starts the frame clock at clockStart, as --seed and --clock do.
    void makeRepeatable(std::uint64_t seed, std::int64_t clockStart);
    // The JSON lines the line printed; an error line when the game has not launched.
    std::string runLine(const std::string& line);

private:
    // The frame clock, installed on first use when makeRepeatable did not.
    FrameClock& clock();
    bool writeScreenshot(const std::string& path) const;

    zen::android::HostSurface& surface_;
    std::uint64_t seed_ = 0;
    FrameClock* clock_ = nullptr; // owned by zen::Clock
    std::stringstream input_;
    std::ostringstream output_;
    std::unique_ptr<ScriptGameState> game_;
    std::unique_ptr<ScriptDriver> driver_;
};
