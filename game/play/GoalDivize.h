// The large goal pinata of the grid: its idle and hit faces and the swelling hit before it bursts. Anchored at
// its centre; its content size is the face's.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"

class GoalDivize : public zen::Node {
public:
    enum GoalDivizeState : int { Idle = 0, Hit = 1 };
    static constexpr float kHitSeconds = 0.3f;
    static constexpr int kHitActionTag = 4521;

    static zen::Ref<GoalDivize> create();
    GoalDivize();

    void setDivizeState(GoalDivizeState state, BubbleGrid::BubbleType type);
    // The hit face and a swell to 1.36 times; returns how long the swell takes.
    float showHitAnimation(BubbleGrid::BubbleType type);

    zen::Sprite* getFace() const { return face.get(); }

private:
    zen::Ref<zen::Sprite> face;
};
