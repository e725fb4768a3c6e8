// The vertical gauge beside the level: it fills as the level score grows towards the three-star score, lights
// one, two or three rows of twinkling stars as the one-, two- and three-star marks are passed, and bursts when
// a new mark is reached. It follows the score by observing "pointsIncrementedNotification". Its pictures are
// centred on its origin; its content size is the back picture's. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Sprite.h"

class StarMeter : public zen::Node {
public:
    static constexpr const char* kPointsNotification = "pointsIncrementedNotification";
    static constexpr float kOneStarMark = 0.6f;
    static constexpr float kTwoStarMark = 0.85f;
    static constexpr float kThreeStarMark = 1.0f;

    static zen::Ref<StarMeter> create();
    StarMeter();

    // The level whose three-star score fills the meter; the bar empties and the stars go, without a burst.
    void reset(int level);
    void pointsIncremented(zen::RefCounted* object);
    // The stars a fill fraction has earned.
    static int starsForScale(float fraction);
    void updateStarShines();
    void showStarBurstAnimationForNewCount(int stars);
    void handleStarBurstAnimations(float oldFraction);
    zen::Ref<zen::Sprite> starShineSprite();

    float getFraction() const;
    int getLevel() const { return level; }
    zen::Sprite* getBar() const { return bar.get(); }
    // The bar keeps its shape, so that its rounded end stays inside the tube's: the fill is the part of it this
    // clip shows, from the bottom up.
    zen::ClippingRectNode* getBarClip() const { return barClip.get(); }
    const std::vector<zen::Sprite*>& getShines() const { return shines; }

protected:
    ~StarMeter() override;

private:
    void removeShines();
    void showFraction(float shown);

    zen::Ref<zen::Sprite> bar;
    zen::Ref<zen::ClippingRectNode> barClip;
    float fraction = 0;
    int level = 1;
    std::vector<zen::Sprite*> shines;
};
