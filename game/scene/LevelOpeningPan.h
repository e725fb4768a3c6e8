// The look over a level taller than the screen as it starts: the view opens on the level's top, holds a moment
// so the goals can be seen, and eases down to the shooting position. A touch anywhere skips to the end and is
// taken by nothing else. The pan is an action tagged as the scene's pans on the level's layer, so whatever stops
// the scene's pans (a restart, leaving the level) stops this one too. Main thread only.
#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

class LevelOpeningPan : public zen::Node {
public:
    static constexpr float kHoldSeconds = 0.8f;
    static constexpr float kEaseRate = 2;
    // However tall the level, the look stays short.
    static constexpr float kLongestSeconds = 2.5f;

    static zen::Ref<LevelOpeningPan> create();
    LevelOpeningPan();

    // Moves the level (not owned; it must outlive this node) down by depth, the part above the screen, holds,
    // then moves it to resting at speed points a second (faster when that would take too long) and runs done;
    // the action carries tag.
    void start(zen::Node* level, zen::Vec2 resting, float depth, float speed, int tag, std::function<void()> done);
    bool isRunning() const;
    // The level at its resting place at once, and done run.
    void skip();
    // The level is left: the look stops where it is and done never runs.
    void cancel();

private:
    void finish();

    zen::Node* level_ = nullptr;
    zen::Vec2 resting_;
    int tag_ = 0;
    std::function<void()> done_;
    // The pan running, to tell it from the scene's other pans under the same tag.
    zen::Ref<zen::Action> pan_;
    zen::Ref<zen::TouchListener> listener_;
};
