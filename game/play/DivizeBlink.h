// The idle blink of a pinata as one action: after 60 to 80 seconds (0 to 80 for the first blink since the idle
// face was set) the blink frame shows for 0.05 to 0.15 s, then the idle frame again, for as long as it runs.
// A tall level runs thousands of these at once, so a running blink never allocates. Times come from the
// engine's jitter source.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"

class DivizeBlink : public zen::Action {
public:
    // The face is the sprite that blinks, a child of the node the action runs on; an absent blink frame makes
    // the blink show the idle frame.
    static zen::Ref<DivizeBlink> create(zen::Sprite* face, zen::SpriteFrame* idle, zen::SpriteFrame* blink, bool first);
    DivizeBlink(zen::Sprite* face, zen::SpriteFrame* idle, zen::SpriteFrame* blink, bool first);

    // A pinata that changes kind while blinking blinks with the new kind's frames from now on.
    void setFrames(zen::SpriteFrame* idle, zen::SpriteFrame* blink);
    // Seconds until the next frame change.
    float getTimeToNextChange() const { return remaining_; }
    bool isShowingBlink() const { return showingBlink_; }

    void startWithTarget(zen::Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    float getDuration() const override;

protected:
    DivizeBlink* copy() const override;

private:
    static float openTime(bool first);

    zen::Sprite* face_; // not owned: the target keeps it
    zen::Ref<zen::SpriteFrame> idle_;
    zen::Ref<zen::SpriteFrame> blink_;
    bool first_;
    bool showingBlink_ = false;
    float remaining_ = 0;
};
