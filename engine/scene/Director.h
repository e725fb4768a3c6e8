// The one director: owns the running scene, the frame loop and the engine's per-frame services (scheduler,
// actions, input, draw list), and reports the resolution the game lays itself out in. Main thread only.
//
// step(dt) runs one frame, in this order: the main-thread queue is drained; unless paused, the scheduler's
// callbacks run, then the actions; queued input is dispatched; a scene given to runWithScene/replaceScene
// since the last swap takes over; the running scene is drawn into the draw list. So a splash that replaces
// itself from its per-frame callback is gone from the frame that asked, and the new scene's callbacks and
// actions first run in the frame after. The desktop steps it from a 60 Hz clock; tests and the headless
// runner step it by hand.
#pragma once

#include <cstdint>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputQueue.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

namespace zen {

class Scene;

class Director {
public:
    static constexpr double kDefaultAnimationInterval = 1.0 / 60;

    static Director& shared();
    // Back to the start state: the running scene exits and is cleaned up, every action, timer, listener, queued
    // input, pending main-thread task and texture-load callback is dropped, the view and the settings are forgotten.
    // For tests and the headless runner.
    void reset();

    // A dt that is negative or not finite counts as 0; so does the first dt after resume().
    void step(float dt);

    // Both take effect just before the next draw; the replaced scene exits and is cleaned up.
    void runWithScene(Ref<Scene> scene);
    void replaceScene(Ref<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }

    // Pausing stops actions, timers and per-frame callbacks (the app is in the background); the queue is still
    // drained and input still dispatched. The first frame after resume gets a dt of 0, not the time away.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setView(Ref<View> view) { view_ = std::move(view); }
    View* getView() const { return view_.get(); }
    // Without a view: zero size.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }
    // A texture of p pixels is p / factor points. Factors that are not positive are refused with a log line.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    // The desktop loop ticks at this interval whatever the display's rate.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    InputQueue& getInputQueue() { return inputQueue_; }
    // What the last frame drew.
    const DrawList& getDrawList() const { return drawList_; }

    std::uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

private:
    Director();
    ~Director();

    void takePendingScene();
    void draw();

    // Declared first so they are destroyed last: nodes released by the others unregister from them.
    Scheduler scheduler_;
    EventDispatcher eventDispatcher_;
    ActionManager actionManager_;
    InputQueue inputQueue_;
    DrawList drawList_;

    Ref<Scene> running_;
    Ref<Scene> next_;
    Ref<View> view_;
    bool paused_ = false;
    bool resumed_ = false;
    float contentScaleFactor_ = 1;
    bool displayStats_ = false;
    double animationInterval_ = kDefaultAnimationInterval;
    std::uint64_t totalFrames_ = 0;
    float deltaTime_ = 0;
};

} // namespace zen
