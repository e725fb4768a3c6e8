// The engine demo as an application: a 320-point-wide design resolution, seeded jitter for repeatable
// pictures, the demo scene, and the pause and resume of the life cycle.
#pragma once

#include <string>

#include "engine/scene/Application.h"

namespace zen {

class DemoApplication : public Application {
public:
    explicit DemoApplication(std::string resources) : resources_(std::move(resources)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string resources_;
};

} // namespace zen
