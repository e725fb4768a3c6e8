// A pair of arrows that bob towards the button between them, one on each side of a gap as wide as the square
// button. Made running; the owner places it on the button's centre and removes it. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class TutorialArrows : public zen::Node {
public:
    static constexpr const char* kArrowFile = "tutorialArrowLeft.pvr.ccz";
    // The gap between the arrows is this frame's width.
    static constexpr const char* kGapFrame = "buttonSquare_down.png";
    // Each swing is this many 320ths of the visible width, there and back, each way in kSwingSeconds.
    static constexpr float kSwingPer320 = 7;
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kEaseRate = 2;

    static zen::Ref<TutorialArrows> create();
    TutorialArrows();

    zen::Sprite* getFirstArrow() const { return first_.get(); }
    zen::Sprite* getSecondArrow() const { return second_.get(); }

private:
    zen::Ref<zen::Sprite> first_;
    zen::Ref<zen::Sprite> second_;
};
