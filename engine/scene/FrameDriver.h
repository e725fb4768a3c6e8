// Drives a run in place of a person at the screen: the frame loop asks it after every frame, before the frame
// is shown, so it can queue input, call the application's life cycle, save the picture just drawn or end the
// run. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace zen {

class FrameDriver {
public:
    // Writes the frame just drawn as a PNG file; false when it cannot.
    using Screenshot = std::function<bool(const std::string& path)>;

    virtual ~FrameDriver() = default;
    // Called after each frame, the first included; false ends the run after this frame.
    virtual bool afterFrame(const Screenshot& screenshot) = 0;
};

} // namespace zen
