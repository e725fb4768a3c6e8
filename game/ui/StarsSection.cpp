/*
 * Stacks three sprites per star, the empty slot, the full star and the shine, and shows a star
 * count by switching between them. Both display methods first call stopStars, so an animation
 * under way cannot change the new picture. The animated path runs one tagged sequence per earned
 * star; each ends in burst, which plays the sound, throws particles and puts in the final frame.
 */
#include "game/ui/StarsSection.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/play/EffectSounds.h"
#include "game/ui/DialogArt.h"

namespace {
constexpr EffectSound kBurstSound{6, "SoundEffects/DoubleFish_FX.MP3"};
// The grid's blue burst colour.
constexpr zen::Color4F kBurstColour{0, 0.4f, 1, 1};
constexpr float kShineScale = 0.2f;
constexpr int kStarCount = 3;
} // namespace

zen::Ref<StarsSection> StarsSection::create()
{
    return zen::makeRef<StarsSection>();
}

StarsSection::StarsSection()
{
    const float gap = kGapPerWidth * zen::Director::shared().getVisibleSize().width;
    for (int i = 0; i < kStarCount; ++i) {
        empty_[i] = DialogArt::frameSprite(kEmptyFrame);
        full_[i] = DialogArt::frameSprite(kFullFrame);
        shine_[i] = DialogArt::frameSprite(DialogArt::kStarShineFirstFrame);
        shine_[i]->setScale(kShineScale);
        shine_[i]->setVisible(false);
        addChild(empty_[i]);
        addChild(full_[i], 1);
        addChild(shine_[i], 2);
    }
    // The full star sets the size for the whole row. With a gap of 30 and a star 100 wide the node
    // is 4 * 30 + 300 = 420 wide, with centres at 80, 210 and 340.
    const zen::Size star = full_[0]->getContentSize();
    setContentSize(zen::Size(4 * gap + 3 * star.width, star.height));
    for (int i = 0; i < kStarCount; ++i) {
        const zen::Vec2 centre(gap + star.width / 2 + static_cast<float>(i) * (star.width + gap), star.height / 2);
        empty_[i]->setPosition(centre);
        full_[i]->setPosition(centre);
        shine_[i]->setPosition(centre);
    }
    updateDisplayStatic(0);
}

void StarsSection::updateDisplay(StarsSectionUpdateType type, int stars)
{
    if (type == Animated) {
        updateDisplayAnimated(stars);
    } else {
        updateDisplayStatic(stars);
    }
}

void StarsSection::stopStars()
{
    for (int i = 0; i < kStarCount; ++i) {
        // Stops just the tagged pop-in sequence; particles already thrown are left to remove
        // themselves.
        full_[i]->stopActionByTag(kStarActionTag);
        shine_[i]->stopAllActions();
        shine_[i]->setVisible(false);
    }
}

void StarsSection::updateDisplayStatic(int stars)
{
    stopStars();
    for (int i = 0; i < kStarCount; ++i) {
        // A sequence stopped midway leaves the hit frame and an odd scale, so both are reset here.
        // A count below 0 shows no star and one above 3 shows all three.
        full_[i]->setSpriteFrame(zen::SpriteFrameCache::shared().getSpriteFrameByName(kFullFrame));
        full_[i]->setScale(1);
        full_[i]->setVisible(i < stars);
        empty_[i]->setVisible(i >= stars);
    }
}

void StarsSection::updateDisplayAnimated(int stars)
{
    stopStars();
    for (int i = 0; i < kStarCount; ++i) {
        full_[i]->setVisible(false);
        empty_[i]->setVisible(true);
    }
    for (int i = 0; i < kStarCount && i < stars; ++i) {
        zen::Sprite* star = full_[i].get();
        star->setSpriteFrame(zen::SpriteFrameCache::shared().getSpriteFrameByName(kHitFrame));
        star->setScale(1);
        // Stars appear at 0.5, 0.875 and 1.25 seconds and burst 0.2 seconds later, each before the
        // next one starts.
        const float delay = kFirstStarSeconds + kStarStepSeconds * static_cast<float>(i);
        zen::Ref<zen::Action> appear = zen::Sequence::create({
            zen::DelayTime::create(delay),
            zen::CallFunc::create([this, i] { empty_[i]->setVisible(false); }),
            zen::Show::create(),
            zen::ScaleTo::create(kGrowSeconds, kGrowScale),
            zen::CallFunc::create([this, i] { burst(i); }),
        });
        appear->setTag(kStarActionTag);
        star->runAction(appear);
    }
}

void StarsSection::burst(int index)
{
    EffectSounds::play(kBurstSound);
    if (zen::Ref<zen::ParticleSystem> particles = zen::ParticleSystem::create(kBurstFile)) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(full_[index]->getPosition());
        // Gives -150, 0 and 150 from left to right, so the outer bursts are pulled outwards and
        // the middle one stays without a pull.
        particles->setGravity(zen::Vec2(kBurstGravity * static_cast<float>(index - 1), 0));
        particles->setStartColor(kBurstColour);
        addChild(particles, 3);
    }
    full_[index]->setSpriteFrame(zen::SpriteFrameCache::shared().getSpriteFrameByName(kFullFrame));
    // The star keeps this scale until the next update.
    full_[index]->setScale(kBurstScale);
    if (zen::Ref<zen::Action> shine = DialogArt::starShine()) {
        shine_[index]->runAction(shine);
    }
    shine_[index]->setVisible(true);
}
