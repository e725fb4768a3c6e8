/*
 * Flips a sprite between an idle and a blink frame on a countdown. startWithTarget sets the first
 * wait, step counts it down, swaps the frame and draws the next wait, and stop leaves the idle
 * frame showing. showingBlink_ tells which half of the cycle is running, and setFrames uses it to
 * refresh a closed face at once.
 */
#include "game/play/DivizeBlink.h"

#include <limits>

#include "engine/base/Random.h"

namespace {

constexpr float kOpenSeconds = 60;
constexpr float kOpenJitterSeconds = 20;
constexpr float kClosedSeconds = 0.05f;
constexpr float kClosedJitterSeconds = 0.1f;

float jitter()
{
    return static_cast<float>(zen::Random::jitter().nextUnit());
}

} // namespace

zen::Ref<DivizeBlink> DivizeBlink::create(zen::Sprite* face, zen::SpriteFrame* idle, zen::SpriteFrame* blink,
                                          bool first)
{
    return zen::makeRef<DivizeBlink>(face, idle, blink, first);
}

DivizeBlink::DivizeBlink(zen::Sprite* face, zen::SpriteFrame* idle, zen::SpriteFrame* blink, bool first) :
    face_(face), idle_(idle), blink_(blink), first_(first)
{}

DivizeBlink* DivizeBlink::copy() const
{
    return new DivizeBlink(face_, idle_.get(), blink_.get(), first_);
}

void DivizeBlink::setFrames(zen::SpriteFrame* idle, zen::SpriteFrame* blink)
{
    idle_ = idle;
    blink_ = blink;
    if (face_ && showingBlink_ && blink_) {
        face_->setSpriteFrame(blink_.get());
    }
}

float DivizeBlink::openTime(bool first)
{
    // With both jitters at 0.5 the first wait is 30 + 10 = 40 s, a later one 60 + 10 = 70 s.
    const float open = first ? kOpenSeconds * jitter() : kOpenSeconds;
    return open + kOpenJitterSeconds * jitter();
}

void DivizeBlink::startWithTarget(zen::Node* target)
{
    zen::Action::startWithTarget(target);
    showingBlink_ = false;
    remaining_ = openTime(first_);
    // Cleared so that a restart, or a copy made from now on, waits the full 60 s or more.
    first_ = false;
}

void DivizeBlink::stop()
{
    if (face_ && showingBlink_ && idle_) {
        face_->setSpriteFrame(idle_.get());
    }
    showingBlink_ = false;
    zen::Action::stop();
}

void DivizeBlink::step(float dt)
{
    remaining_ -= dt;
    // A long frame (the app coming back) changes the face once, not once per missed blink.
    if (remaining_ > 0 || !face_) {
        return;
    }
    showingBlink_ = !showingBlink_;
    // Without a blink frame the idle one is shown, but the flag still flips, so the timing stays
    // the same.
    zen::SpriteFrame* shown = showingBlink_ && blink_ ? blink_.get() : idle_.get();
    if (shown) {
        face_->setSpriteFrame(shown);
    }
    // The time is set afresh and the overshoot dropped: a 200 s step with 5 s left closes the eyes
    // once, then waits 0.05 to 0.15 s.
    remaining_ = showingBlink_ ? kClosedSeconds + kClosedJitterSeconds * jitter() : openTime(false);
}

float DivizeBlink::getDuration() const
{
    return std::numeric_limits<float>::infinity();
}
