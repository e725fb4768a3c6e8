/*
 * Turns an animation type into a frame prefix and a count through a table, and those into numbered
 * sprite-frame names. The built animation is kept in the engine's cache under a key made from
 * prefix, count and delay, and the public makers wrap it in an action that plays once, n times or
 * for ever. Breathing takes another path: it has no frames and is made of eased scale actions. The
 * boost icon names and the particle scaling stand apart from this and use neither table nor cache.
 */
#include "game/play/AnimationHelper.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/action/Ease.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kFrameDelay = 1.0f / 15;
constexpr float kDesignWidth = 320;

// The prefix comes before the frame number, and frames are numbered from 0 to frames - 1.
struct Kind {
    const char* prefix;
    int frames;
};

// By AnimationType.
constexpr Kind kKinds[] = {
    {"fxPulseEffect_", 20},
    {"", 0}, // Breathe: a scale loop
    {"fxRainbowSparkle_", 16},
    {"fxStarShines_", 30},
    {"doublefish-swimming-left_", 12},
    {"doublefish-swimming-right_", 12},
};

// The type's value is the index into the table, so the rows must keep the enumeration's order and
// a new type needs a row at its own place. Values outside the table log a warning and give null,
// which the callers turn into 0 frames or an empty prefix.
const Kind* kindOf(AnimationHelper::AnimationType type)
{
    if (type < 0 || static_cast<std::size_t>(type) >= std::size(kKinds)) {
        zen::log::warning("AnimationHelper: no animation type %d", static_cast<int>(type));
        return nullptr;
    }
    return &kKinds[type];
}

constexpr float kBreatheScale = 0.97f;
constexpr float kBreatheHalfTime = 0.5f;
constexpr float kBreatheRate = 2;

} // namespace

float AnimationHelper::getDelay(AnimationType, BubbleGrid::BubbleType)
{
    return kFrameDelay;
}

int AnimationHelper::getFrameCount(AnimationType type, BubbleGrid::BubbleType)
{
    const Kind* kind = kindOf(type);
    return kind ? kind->frames : 0;
}

std::string AnimationHelper::getPrefix(AnimationType type, BubbleGrid::BubbleType)
{
    const Kind* kind = kindOf(type);
    return kind ? kind->prefix : "";
}

std::string AnimationHelper::frameName(const std::string& prefix, int index)
{
    char digits[16];
    // Zero-padded to five digits, so 7 becomes "00007". The buffer has room for any 32-bit int
    // with its sign.
    std::snprintf(digits, sizeof digits, "%05d", index);
    return prefix + digits + ".png";
}

std::string AnimationHelper::zerothFrameName(AnimationType type, BubbleGrid::BubbleType bubbleType)
{
    return frameName(getPrefix(type, bubbleType), 0);
}

std::string AnimationHelper::zerothFrameName(AnimationType type)
{
    return zerothFrameName(type, BubbleGrid::AnyOccupied);
}

float AnimationHelper::getDuration(AnimationType type)
{
    // StarShines lasts 30 / 15 = 2 seconds. Breathe gives 0, as it has no frames, although one
    // round of its loop takes a second.
    return static_cast<float>(getFrameCount(type, BubbleGrid::AnyOccupied)) * getDelay(type, BubbleGrid::AnyOccupied);
}

zen::Animation* AnimationHelper::cachedAnimation(int count, const std::string& prefix, float delay)
{
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "#%d@%.6f", count, static_cast<double>(delay));
    const std::string key = prefix + suffix;
    zen::AnimationCache& cache = zen::AnimationCache::shared();
    if (zen::Animation* cached = cache.getAnimation(key)) {
        return cached;
    }
    std::vector<std::string> names;
    // A negative count would turn into a huge size in the cast; as 0 it simply yields no names.
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        names.push_back(frameName(prefix, i));
    }
    cache.addAnimation(zen::Animation::createWithFrameNames(names, delay), key);
    // The pointer returned is the cache's own entry, so a caller that keeps it must hold a Ref, as
    // oneTimeAnimation() does.
    return cache.getAnimation(key);
}

zen::Ref<zen::Animate> AnimationHelper::oneTimeAnimation(int count, const std::string& prefix, float delay)
{
    // Each call makes a new action over the shared frames, so several nodes can play the same
    // animation independently.
    return zen::Animate::create(zen::Ref<zen::Animation>(cachedAnimation(count, prefix, delay)));
}

zen::Ref<zen::Repeat> AnimationHelper::nTimesAnimation(int count, const std::string& prefix, float delay, int n)
{
    // A negative n would become a huge unsigned repeat count, so it is raised to 0 first.
    return zen::Repeat::create(oneTimeAnimation(count, prefix, delay), static_cast<unsigned>(std::max(n, 0)));
}

zen::Ref<zen::RepeatForever> AnimationHelper::animation(int count, const std::string& prefix, float delay)
{
    return zen::RepeatForever::create(oneTimeAnimation(count, prefix, delay));
}

zen::Ref<zen::Animate> AnimationHelper::oneTimeAnimation(AnimationType type)
{
    return oneTimeAnimation(type, BubbleGrid::AnyOccupied);
}

zen::Ref<zen::Animate> AnimationHelper::oneTimeAnimation(AnimationType type, BubbleGrid::BubbleType bubbleType)
{
    return oneTimeAnimation(getFrameCount(type, bubbleType), getPrefix(type, bubbleType), getDelay(type, bubbleType));
}

zen::Ref<zen::Repeat> AnimationHelper::nTimesAnimation(AnimationType type, int n)
{
    return zen::Repeat::create(oneTimeAnimation(type), static_cast<unsigned>(std::max(n, 0)));
}

zen::Ref<zen::RepeatForever> AnimationHelper::animation(AnimationType type, BubbleGrid::BubbleType bubbleType)
{
    // This has to come before the frame lookup: the Breathe row is empty, and the general path
    // would repeat an animation without frames. The one-time and n-times makers have no such
    // branch, so Breathe works only here.
    if (type == Breathe) {
        return breathing(kBreatheScale);
    }
    return zen::RepeatForever::create(oneTimeAnimation(type, bubbleType));
}

zen::Ref<zen::RepeatForever> AnimationHelper::thereAndBack(zen::Ref<zen::FiniteTimeAction> there,
                                                           zen::Ref<zen::FiniteTimeAction> back)
{
    // Each half is eased by itself, so the motion slows down at both turning points; easing the
    // whole sequence would slow it only at the start and end of a round.
    return zen::RepeatForever::create(zen::Sequence::create({
        zen::EaseInOut::create(std::move(there), kBreatheRate),
        zen::EaseInOut::create(std::move(back), kBreatheRate),
    }));
}

zen::Ref<zen::RepeatForever> AnimationHelper::breathing(float scale)
{
    // The way back ends at scale 1, not at the scale the node had before, so a node meant to rest
    // at another size needs thereAndBack() with its own targets.
    return thereAndBack(zen::ScaleTo::create(kBreatheHalfTime, scale), zen::ScaleTo::create(kBreatheHalfTime, 1.0f));
}

std::string AnimationHelper::frameNameForBubbleType(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return "iconBoostAimLineLarge.png";
    case BubbleGrid::TripleSwap: return "iconBoostSwapThreeLarge.png";
    case BubbleGrid::UndoLastMove: return "buttonUndo_up.png";
    case BubbleGrid::ExtraAmmo: return "iconBoostExtrasLarge.png";
    case BubbleGrid::Rainbow: return "iconBoostRainbowLarge.png";
    case BubbleGrid::Conie: return "iconBoostConieLarge.png";
    case BubbleGrid::KarlBoom: return "iconBoostKarlBoomLarge.png";
    default: return {};
    }
}

void AnimationHelper::adjustParticlesForDevice(zen::ParticleSystem* particles)
{
    if (!particles) {
        return;
    }
    // At a visible width of 640 the factor is 2, and a start size of 10 becomes 20. The results
    // are written back into the emitter, so call this once for each emitter: a second call would
    // make it 40.
    const float s = zen::Director::shared().getVisibleSize().width / kDesignWidth;
    particles->setStartSize(particles->getStartSize() * s);
    particles->setStartSizeVar(particles->getStartSizeVar() * s);
    // The "same as the start size" marker is not a size.
    if (particles->getEndSize() != zen::ParticleSystem::kStartSizeEqualToEndSize) {
        particles->setEndSize(particles->getEndSize() * s);
    }
    particles->setSpeed(particles->getSpeed() * s);
    particles->setSpeedVar(particles->getSpeedVar() * s);
    particles->setGravity(particles->getGravity() * s);
    particles->setPosVar(particles->getPosVar() * s);
}
