// The game's entry into the engine's life cycle. The platform layer (desktop window, headless runner, and the
// Android activity glue, which lives only behind engine/platform) creates the one application object and calls
// these hooks on the main thread.
#pragma once

namespace zen {

class Application {
public:
    virtual ~Application() = default;

    // Build the view, the resolution and the first scene. False stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background: save state, then Director::pause() (and pause the music).
    virtual void applicationDidEnterBackground() = 0;
    // The app is coming back: Director::resume() (and resume the music).
    virtual void applicationWillEnterForeground() = 0;
    // The frame loop has ended and the director still runs (its frames and clock are as they were, the scenes
    // still there): last saves, and what is in flight finished.
    virtual void applicationWillTerminate() {}
};

} // namespace zen
