// The three stars of a level: empty slots with the stars earned shown full, at once or popping in one after
// another with a burst and a shine. The node's origin is its bottom-left corner.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class StarsSection : public zen::Node {
public:
    enum StarsSectionUpdateType : std::int32_t { Static = 0, Animated = 1 };

    static constexpr const char* kEmptyFrame = "iconStarDivize-idle.png";
    static constexpr const char* kFullFrame = "iconStarBigFull.png";
    static constexpr const char* kHitFrame = "iconStarDivize-hit.png";
    static constexpr const char* kBurstFile = "Particles/starBurst.plist";
    // Gaps between the stars, in visible widths.
    static constexpr float kGapPerWidth = 0.01875f;
    static constexpr float kFirstStarSeconds = 0.5f;
    static constexpr float kStarStepSeconds = 0.375f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kGrowScale = 1.12f;
    static constexpr float kBurstScale = 1.2f;
    static constexpr float kBurstGravity = 150;
    static constexpr int kStarActionTag = 520101;

    static zen::Ref<StarsSection> create();
    StarsSection();

    void updateDisplay(StarsSectionUpdateType type, int stars);
    void updateDisplayStatic(int stars);
    void updateDisplayAnimated(int stars);

    zen::Sprite* getFullStar(int index) const { return full_[index].get(); }
    zen::Sprite* getEmptyStar(int index) const { return empty_[index].get(); }
    zen::Sprite* getShine(int index) const { return shine_[index].get(); }

private:
    void stopStars();
    void burst(int index);

    std::array<zen::Ref<zen::Sprite>, 3> empty_;
    std::array<zen::Ref<zen::Sprite>, 3> full_;
    std::array<zen::Ref<zen::Sprite>, 3> shine_;
};
