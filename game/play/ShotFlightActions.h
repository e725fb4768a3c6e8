// The chain of engine actions that flies a node along a planned shot (ShotFlight): a timed move per segment,
// the wall sound at the start of each segment after a bounce, the pinata turned along every segment, and for a
// shot that does not stick the spin and the Bezier back into the cannon. The flying pinata gets the call-backs;
// its trails ride the same moves without them. Main thread only.
#pragma once

#include <functional>

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/model/ShotFlight.h"

class ShotFlightActions {
public:
    // Rotate-to steps are this short so the turn at a bounce reads as instant.
    static constexpr float kTurnSeconds = 0.01f;
    static constexpr float kFirstMoveEaseRate = 1;

    // For the node that will run it. withCallbacks adds the wall sounds and, last, landed (when given); rotate
    // turns the node along the segments and spins a returning shot upright.
    static zen::Ref<zen::FiniteTimeAction> sequence(const ShotFlight& flight, zen::Node* node, bool withCallbacks,
                                                    bool rotate, std::function<void()> landed, float visibleWidth);
    // Spins the node the rest of a full turn back to upright in 0.4 s, towards the middle of the screen.
    static void doReloadRotation(zen::Node* node, float visibleWidth);
};
