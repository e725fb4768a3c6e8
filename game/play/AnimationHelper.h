// The catalogue of the level's frame animations (the idle hint's pulse, the breathing of what invites a tap,
// the rainbow trail's sparkles, the star meter's shines, the double fish's swim), the large boost icons, and
// the scaling of particle emitters to the screen. Built animations go into the engine's animation cache, so a
// burst never looks its frames up twice. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/action/Animate.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/ParticleSystem.h"
#include "game/model/BubbleGrid.h"

class AnimationHelper {
public:
    enum AnimationType : std::int32_t {
        Pulse = 0,
        Breathe = 1,
        RainbowSparkle = 2,
        StarShines = 3,
        DoubleFishSwimLeft = 4,
        DoubleFishSwimRight = 5,
    };

    AnimationHelper() = delete;

    // The type is not used by any kind; it is kept so that callers name what the animation is for. A value
    // outside the enumeration has no frames (count 0, empty prefix).
    static float getDelay(AnimationType type, BubbleGrid::BubbleType bubbleType);
    static int getFrameCount(AnimationType type, BubbleGrid::BubbleType bubbleType);
    static std::string getPrefix(AnimationType type, BubbleGrid::BubbleType bubbleType);
    // Frame i of a prefix: "fxStarShines_00009.png", "fxStarShines_00010.png".
    static std::string frameName(const std::string& prefix, int index);
    static std::string zerothFrameName(AnimationType type, BubbleGrid::BubbleType bubbleType);
    static std::string zerothFrameName(AnimationType type);
    // Seconds for one round of the kind's frames.
    static float getDuration(AnimationType type);

    // Frames 0 to count - 1 of the prefix, `delay` seconds each; names missing from the sprite-frame cache are
    // skipped (each logs once, when the animation is first built).
    static zen::Ref<zen::Animate> oneTimeAnimation(int count, const std::string& prefix, float delay);
    static zen::Ref<zen::Repeat> nTimesAnimation(int count, const std::string& prefix, float delay, int n);
    static zen::Ref<zen::RepeatForever> animation(int count, const std::string& prefix, float delay);
    static zen::Ref<zen::Animate> oneTimeAnimation(AnimationType type);
    static zen::Ref<zen::Animate> oneTimeAnimation(AnimationType type, BubbleGrid::BubbleType bubbleType);
    static zen::Ref<zen::Repeat> nTimesAnimation(AnimationType type, int n);
    // For ever; for Breathe the scale loop (to 0.97 and back to 1 in half a second each, eased in and out).
    static zen::Ref<zen::RepeatForever> animation(AnimationType type, BubbleGrid::BubbleType bubbleType);
    // For ever: `there`, then `back`, each eased in and out as the breathing is.
    static zen::Ref<zen::RepeatForever> thereAndBack(zen::Ref<zen::FiniteTimeAction> there,
                                                     zen::Ref<zen::FiniteTimeAction> back);
    // The breathing loop to `scale` and back to 1, half a second each way.
    static zen::Ref<zen::RepeatForever> breathing(float scale);

    // The large icon frame of a boost; empty for any other kind.
    static std::string frameNameForBubbleType(BubbleGrid::BubbleType type);

    // Scales sizes (not the end size variance), speeds, gravity and position variance by visible width / 320.
    static void adjustParticlesForDevice(zen::ParticleSystem* particles);

private:
    static zen::Animation* cachedAnimation(int count, const std::string& prefix, float delay);
};
