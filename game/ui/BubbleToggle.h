// A sliding on/off switch: a slider on a rounded background. A tap (a touch that begins on it and ends
// anywhere) flips it, tells its callback, and slides the slider over 0.2 s; taps during the slide are ignored.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class BubbleToggle : public zen::Node {
public:
    using Callback = std::function<void(BubbleToggle*)>;

    static constexpr const char* kBackgroundFile = "toggleBackground.pvr.ccz";
    static constexpr const char* kSliderFile = "toggleSlider.pvr.ccz";
    // The slider's centre, as a share of the background's width.
    static constexpr float kOnX = 0.76f;
    static constexpr float kOffX = 0.24f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSlideEaseRate = 2;

    // On at creation; the callback runs after each flip, with the toggle.
    static zen::Ref<BubbleToggle> create(Callback callback);

    // Puts the slider in place at once; the callback is not called.
    void setOn(bool on);
    bool isOn() const { return on_; }
    bool isSliding() const { return sliding_; }
    void doneSliding() { sliding_ = false; }
    // Taps count only while the gate says so (the dialog it stands in takes touches); unset: always.
    void setTouchGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    bool acceptsTaps() const;
    zen::Sprite* getSlider() const { return slider_.get(); }

    explicit BubbleToggle(Callback callback);

private:
    zen::Vec2 sliderPlace(bool on) const;
    void flip();

    Callback callback_;
    std::function<bool()> gate_;
    zen::Ref<zen::Sprite> background_;
    zen::Ref<zen::Sprite> slider_;
    zen::Ref<zen::TouchListener> listener_;
    bool on_ = true;
    bool sliding_ = false;
};
