/*
 * Turns a planned flight into one sequence of engine actions, and spins a returning pinata
 * upright. Each segment adds its steps in the order sound, turn, move; a return to the cannon and
 * the landing call follow. The sequence only describes the flight: the caller runs it on the node
 * it passed in.
 */
#include "game/play/ShotFlightActions.h"

#include <cmath>
#include <vector>

#include "engine/action/Actions.h"
#include "game/play/BubbleAudioPlayer.h"

zen::Ref<zen::FiniteTimeAction> ShotFlightActions::sequence(const ShotFlight& flight, zen::Node* node,
                                                            bool withCallbacks, bool rotate,
                                                            std::function<void()> landed, float visibleWidth)
{
    std::vector<zen::Ref<zen::FiniteTimeAction>> steps;
    bool first = true;
    for (const ShotFlight::Segment& segment : flight.segments()) {
        if (withCallbacks && segment.sound != ShotFlight::WallSound::None) {
            const BubbleAudioPlayer::SoundEffect sound = segment.sound == ShotFlight::WallSound::LeftWall
                                                             ? BubbleAudioPlayer::DivizeBumpsWallLeft
                                                             : BubbleAudioPlayer::DivizeBumpsWallRight;
            steps.push_back(zen::CallFunc::create([sound] { BubbleAudioPlayer::playSound(sound); }));
        }
        if (rotate) {
            // The turn is a step of its own ahead of the move, so three segments with rotation
            // last 0.03 s longer than their moves alone.
            steps.push_back(zen::RotateTo::create(kTurnSeconds, segment.angle));
        }
        zen::Ref<zen::FiniteTimeAction> move = zen::MoveTo::create(segment.duration, segment.to);
        if (first) {
            move = zen::EaseIn::create(move, kFirstMoveEaseRate);
            first = false;
        }
        steps.push_back(move);
    }
    if (flight.returnsToCannon()) {
        const ShotFlight::ReturnMove& back = flight.returnMove();
        if (rotate) {
            // The spin runs beside the Bezier; the action runs on the node, so the node outlives the call.
            steps.push_back(zen::CallFunc::create([node, visibleWidth] { doReloadRotation(node, visibleWidth); }));
        }
        steps.push_back(zen::EaseOut::create(
            zen::BezierTo::create(back.duration, {back.control1, back.control2, back.to}), back.easeOutRate));
    }
    if (withCallbacks && landed) {
        steps.push_back(zen::CallFunc::create(std::move(landed)));
    }
    // A flight without segments or return still yields a sequence with one step.
    if (steps.empty()) {
        steps.push_back(zen::DelayTime::create(0));
    }
    return zen::Sequence::create(std::move(steps));
}

void ShotFlightActions::doReloadRotation(zen::Node* node, float visibleWidth)
{
    // Whatever the side and the sign of the tilt, the turn ends on a whole number of turns: upright.
    float tilt = std::fmod(node->getRotation(), 360.0f);
    // fmod keeps the sign of the rotation, so -30 stays -30 and becomes 330 here.
    if (tilt < 0) {
        tilt += 360;
    }
    const bool counterClockwise = node->getPositionX() < visibleWidth * 0.5f;
    // With a tilt of 330, a node in the left half turns by -330 and one in the right half by 30.
    // Position and rotation are read when the spin starts, not when the sequence is built.
    float turn = counterClockwise ? -tilt : 360 - tilt;
    if (turn == 0) {
        // An upright node would not move at all, so it gets one whole turn instead.
        turn = counterClockwise ? -360.0f : 360.0f;
    }
    node->runAction(zen::RotateBy::create(ShotFlight::reloadSpinDuration, turn));
}
