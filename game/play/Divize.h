// One pinata: its face for a state and kind, the idle blink, the bump of a jostled pinata and a shadow on
// demand. The grid, the cannon, the flying shot and the boost buttons all show pinatas with it. The node is
// anchored at its centre and its content size is the face's.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"

class Divize : public zen::Node {
public:
    enum DivizeState : int {
        Idle = 0,
        Aiming = 1,
        Flying = 2, // the hit face
        Bump = 3,
        DoubleLeft = 4,
        DoubleRight = 5,
        Happy = 6,
    };
    static constexpr int kBlinkActionTag = 123123;
    static constexpr int kBumpActionTag = 123124;

    static zen::Ref<Divize> create();
    Divize();

    // The face of the state for the kind (a kind without that face keeps its idle face); kind 23 changes
    // nothing. The idle state blinks, except for trapped fish and grey fish; any other state stops the blink.
    void setDivizeState(DivizeState state, BubbleGrid::BubbleType type);
    BubbleGrid::BubbleType getType() const { return type; }
    DivizeState getState() const { return state; }

    // A hidden shadow under the face, made once.
    void addShadow();
    void showShadow();
    // The bump face at once, the idle face 0.2 to 0.5 s later.
    void showBumpAnimation(BubbleGrid::BubbleType bubbleType);
    // Starts the blink loop for the kind (tag kBlinkActionTag), replacing a running one.
    void blink(BubbleGrid::BubbleType bubbleType);
    void setIdleTexture(BubbleGrid::BubbleType bubbleType);
    void setBlinkTexture(BubbleGrid::BubbleType bubbleType);

    zen::Sprite* getFace() const { return face.get(); }
    zen::Sprite* getShadow() const { return shadow.get(); }

private:
    void showFrame(const std::string& name);

    bool blinkFirst = true;
    zen::Ref<zen::Sprite> face;
    zen::Ref<zen::Sprite> shadow;
    BubbleGrid::BubbleType type = BubbleGrid::Blue;
    DivizeState state = Idle;
};
