// The engine demo as an application: a 320-point-wide design resolution, seeded jitter for repeatable
// pictures, the demo scene in the game's art (or the render fixtures), and the pause and resume of the life cycle.
#pragma once

#include <string>

#include "DemoArt.h"
#include "engine/scene/Application.h"

namespace zen {

class Director;

class DemoApplication : public Application {
public:
    // `resources` is the game's resource tree (art folders SD, HD, HDR) or a folder of fixtures.
    explicit DemoApplication(std::string resources) : resources_(std::move(resources)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    // Sets the search paths (and, for the game's art, the content scale factor) and says what to show.
    DemoArt chooseArt(Director& director) const;

    std::string resources_;
};

} // namespace zen
