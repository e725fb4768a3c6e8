// A freed candy: it falls, bounces with a candy-bounce sound, rises, settles on the floor and wobbles, or, once
// the level is won, hops along the bottom of the screen. Speeds are points per engine frame (the motion step
// ignores the frame's duration); randomness comes from the engine's jitter source. Anchored at its centre.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"

class Candy : public zen::Node {
public:
    enum CandyState : int { Falling = 0, Rising = 1, Resting = 2 };
    static constexpr int kWobbleActionTag = 4531;

    static zen::Ref<Candy> create();
    Candy();

    void setType(BubbleGrid::BubbleType type);
    // 0: starts a fall (a side speed is chosen when it has none); 1: a bounce on the floor, which may bring it to
    // rest; 2: rest, with a wobble of the face that never ends.
    void setState(CandyState newState);
    // The speeds of a candy thrown up from a fallen goal pinata.
    void setBounceDxy();
    // A resting candy starts dancing at once, any other at its next bounce.
    void setWaitingToDance();
    void startDancing();
    // One frame of motion; run every frame while the candy is in the scene.
    void updateMotion();

    CandyState getState() const { return state; }
    bool isDancing() const { return dancing; }
    bool isWaitingToDance() const { return waitingToDance; }
    float getVx() const { return vx; }
    float getVy() const { return vy; }
    void setVx(float speed) { vx = speed; }
    void setVy(float speed) { vy = speed; }
    float getDanceJump() const { return danceJump; }
    zen::Sprite* getFace() const { return face.get(); }
    zen::Sprite* getShadow() const { return shadow.get(); }

    void onEnter() override;

    // The side-speed alternation back to its start (tests).
    static void resetCounter() { sideCounter = 0; }

private:
    float floorY() const;
    float chooseSideSpeed();

    bool dancing = false;
    float danceVx = 0;
    float danceJump = 0;
    CandyState state = Falling;
    bool waitingToDance = false;
    zen::Ref<zen::Sprite> shadow;
    zen::Ref<zen::Sprite> face;
    float vx = 0;
    float vy = 0;

    // Successive candies fly to alternate sides.
    static int sideCounter;
};
