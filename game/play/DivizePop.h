// The short pop of a burst pinata: from its idle face, after a delay, the aim face, a swell to 1.5 times, the
// hit face and gone. Anchored at its centre.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"

class DivizePop : public zen::Node {
public:
    static constexpr int kPopActionTag = 4522;

    static zen::Ref<DivizePop> create();
    DivizePop();

    // Shows the idle face of the kind now and pops after `delay` seconds, then removes itself.
    void startAnimation(BubbleGrid::BubbleType type, float delay);
    // Seconds from the end of the delay to the removal: the swell and the hit face.
    static float getDelayUntilRemove();
    // Trapped fish and the double fish keep their idle face; the grey fish has no aim face and shows its hit.
    void showAimTexture(BubbleGrid::BubbleType type);
    void showHitTexture(BubbleGrid::BubbleType type);
    void done();

    zen::Sprite* getFace() const { return face.get(); }

private:
    void showFrame(const std::string& name, BubbleGrid::BubbleType type);

    zen::Ref<zen::Sprite> face;
};
