/*
 * Turns the running score into a fill fraction, clips the bar to it and keeps the star shines in
 * step. Each points notification takes one path: the fraction is worked out from the tracker and
 * the level's three-star score, stored, then read back to rebuild the shines and to decide on a
 * burst. The stored fraction is the state these steps share, so it must be set before either of
 * the last two runs. A reset only empties the meter without reading the score, which shows again
 * at the next notification.
 */
#include "game/play/StarMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/NotificationCenter.h"
#include "engine/scene/ParticleSystem.h"
#include "game/meta/HighScores.h"
#include "game/model/PointsTracker.h"
#include "game/play/AnimationHelper.h"
#include "game/play/PlayArt.h"

namespace {

constexpr float kShineScale = 0.2f;
constexpr float kShineSpacing = 0.7f; // of a shine's width
constexpr float kBurstScale = 0.35f;
// Heights of the shine rows and of the bursts, as fractions of the meter's height above its centre.
constexpr float kRowOneHeight = 0.025f;
constexpr float kRowTwoHeight = 0.24f;
constexpr float kRowThreeSideHeight = 0.375f;
constexpr float kRowThreeMiddleHeight = 0.415f;
// Offset of the outer shines from the middle one, as a factor of the shine spacing.
constexpr float kRowThreeSpread = 0.6f;
// Indexed by star count minus one.
constexpr float kBurstHeights[] = {0.1f, 0.3f, 0.4f};

zen::Ref<zen::Sprite> part(const char* frame)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives an empty sprite, so the constructor can use the result without a null
    // check.
    return sprite ? sprite : zen::Sprite::create();
}

} // namespace

zen::Ref<StarMeter> StarMeter::create()
{
    return zen::makeRef<StarMeter>();
}

StarMeter::StarMeter()
{
    zen::Ref<zen::Sprite> back = part(PlayArt::kStarsMeterBack);
    setContentSize(back->getContentSize());
    addChild(back);
    bar = part(PlayArt::kStarsMeterBar);
    barClip = zen::ClippingRectNode::create({});
    barClip->addChild(bar);
    addChild(barClip);
    // Reads both bar and barClip, so it must come after they are made.
    showFraction(0);
    addChild(part(PlayArt::kStarsMeterFront));
    zen::ParticleSystem::create(PlayArt::kStarBurst); // read now rather than at the first star
    zen::NotificationCenter::shared().addObserver(this, kPointsNotification,
                                                  [this](zen::RefCounted* object) { pointsIncremented(object); });
}

StarMeter::~StarMeter()
{
    // The observer's callback holds a bare this, so it must not outlive the meter.
    zen::NotificationCenter::shared().removeAllObservers(this);
}

void StarMeter::reset(int newLevel)
{
    level = newLevel;
    showFraction(0);
    removeShines();
}

float StarMeter::getFraction() const
{
    return fraction;
}

void StarMeter::showFraction(float shown)
{
    fraction = shown;
    const zen::Size size = bar->getContentSize();
    // The region is centred across and anchored at the bar's bottom edge. For a bar 200 high at
    // 0.6 it runs from -100 up to 20.
    barClip->setClippingRegion(zen::Rect(-size.width / 2, -size.height / 2, size.width, shown * size.height));
}

void StarMeter::pointsIncremented(zen::RefCounted*)
{
    // Copied before showFraction overwrites it; the burst check needs the earlier value.
    const float old = fraction;
    const int full = HighScores::pointsForThreeStars(level);
    // A level without a (positive) three-star score shows an empty meter; a score past it a full one.
    float filled = 0;
    if (full > 0) {
        // Divided as floats: 850 points of 1000 give 0.85, which is enough for two stars.
        filled = std::clamp(static_cast<float>(PointsTracker::currentCount()) / static_cast<float>(full), 0.0f, 1.0f);
    }
    showFraction(filled);
    updateStarShines();
    handleStarBurstAnimations(old);
}

int StarMeter::starsForScale(float filled)
{
    // Tested from the highest mark down, since a full meter passes the lower ones too. A mark
    // itself counts as reached.
    if (filled >= kThreeStarMark) {
        return 3;
    }
    if (filled >= kTwoStarMark) {
        return 2;
    }
    return filled >= kOneStarMark ? 1 : 0;
}

void StarMeter::removeShines()
{
    for (zen::Sprite* shine : shines) {
        shine->removeFromParent();
    }
    // The list holds plain pointers that the parent keeps alive, so it must be emptied together
    // with the removal.
    shines.clear();
}

void StarMeter::updateStarShines()
{
    // Rebuilt from nothing on each call, so shines don't pile up. Rows add up: three stars show
    // one, two and three shines, six in all.
    removeShines();
    const int stars = starsForScale(fraction);
    const float h = getContentSize().height;
    const auto add = [this](zen::Vec2 position) {
        zen::Ref<zen::Sprite> shine = starShineSprite();
        shine->setPosition(position);
        addChild(shine);
        shines.push_back(shine.get());
        return shine;
    };
    if (stars >= 1) {
        add({0, h * kRowOneHeight});
    }
    if (stars >= 2) {
        zen::Ref<zen::Sprite> left = add({0, h * kRowTwoHeight});
        // The spacing needs a shine's width, so the left one is made at x 0 and moved afterwards.
        // With a bounding box 20 wide, b is 14 and the pair stands at -7 and 7.
        const float b = kShineSpacing * left->getBoundingBox().size.width;
        left->setPositionX(-b / 2);
        add({b / 2, h * kRowTwoHeight});
    }
    if (stars >= 3) {
        zen::Ref<zen::Sprite> left = add({0, h * kRowThreeSideHeight});
        const float b = kShineSpacing * left->getBoundingBox().size.width;
        left->setPositionX(-kRowThreeSpread * b);
        add({0, h * kRowThreeMiddleHeight});
        add({kRowThreeSpread * b, h * kRowThreeSideHeight});
    }
}

zen::Ref<zen::Sprite> StarMeter::starShineSprite()
{
    zen::Ref<zen::Sprite> shine =
        zen::Sprite::createWithSpriteFrameName(AnimationHelper::zerothFrameName(AnimationHelper::StarShines));
    if (!shine) {
        shine = zen::Sprite::create();
    }
    shine->setScale(kShineScale);
    shine->runAction(AnimationHelper::animation(AnimationHelper::StarShines, BubbleGrid::AnyOccupied));
    return shine;
}

void StarMeter::handleStarBurstAnimations(float oldFraction)
{
    const int stars = starsForScale(fraction);
    // Only a rise in the count bursts, and only once: going from 0.5 to 0.9 skips a mark and plays
    // the two-star burst alone.
    if (starsForScale(oldFraction) < stars) {
        showStarBurstAnimationForNewCount(stars);
    }
}

void StarMeter::showStarBurstAnimationForNewCount(int stars)
{
    // Keeps the index into kBurstHeights within its three entries.
    if (stars < 1 || stars > 3) {
        return;
    }
    zen::Ref<zen::ParticleSystem> burst = zen::ParticleSystem::create(PlayArt::kStarBurst);
    if (!burst) {
        return;
    }
    AnimationHelper::adjustParticlesForDevice(burst.get());
    // No pointer to the burst is kept, so it has to remove itself when it ends.
    burst->setAutoRemoveOnFinish(true);
    burst->setScale(kBurstScale);
    burst->setPosition(0, getContentSize().height * kBurstHeights[stars - 1]);
    addChild(burst);
}
