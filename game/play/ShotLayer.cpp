/*
 * Draws the shot queue as a cannon with a loaded pinata and one or two reserves, and animates each
 * change of that queue. The queue itself lives in ShotQueue, which reports changes to its delegate
 * through shotQueueUpdated; the layer then hides the resting pinatas, flies temporary copies
 * between places and shows the resting ones again as the copies arrive. A counter of running steps
 * holds back swap taps until the last step ends, when the controller is told. The content size and
 * the delegate must be set before setUpDisplay, which reads both. A shot goes through shotLaunched
 * and then either shotStuck or shotReloaded.
 */
#include "game/play/ShotLayer.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/TextureHelper.h"
#include "game/meta/BoostInventory.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/BubblesNode.h"
#include "game/play/PlayArt.h"

namespace {

constexpr float kBezierEaseRate = 0.5f;
constexpr float kTurnEaseRate = 2;
constexpr float kTrailShare = 0.75f;
constexpr int kMovingZ = 3;
constexpr int kTrailZ = 2;

// How far a queue move bows, as a share of the visible width, by place left and place reached.
float curveFactor(ShotLayer::ShotLayerPosition from, ShotLayer::ShotLayerPosition to)
{
    static constexpr float kNone = 0;
    // Rows are the place left and columns the place reached, in the same order. Reserve to loaded
    // is row 2, column 0: -0.02 of the visible width. Both orders follow the enum's values, so
    // reordering the enum would pick wrong curves.
    static constexpr float table[6][6] = {
        {kNone, kNone, 0.04f, -0.04f, kNone, -0.04f}, // from the loaded place
        {kNone, kNone, 0.04f, -0.04f, kNone, -0.04f}, // from the pivot
        {-0.02f, -0.02f, kNone, 0.02f, kNone, kNone}, // from the reserve
        {0.04f, 0.04f, -0.06f, kNone, kNone, kNone},  // from the additional reserve
        {0.04f, 0.04f, -0.04f, 0.04f, kNone, kNone},  // from off stage
        {-0.04f, -0.04f, kNone, kNone, kNone, kNone}, // from a boost button
    };
    // An unknown place gets no bow, which makes the path a straight line.
    if (from < 0 || from > 5 || to < 0 || to > 5) {
        return 0;
    }
    return table[from][to];
}

void setBarrelFrame(zen::Sprite* barrel, BubbleGrid::BubbleType type)
{
    // If the type has no barrel frame, the barrel keeps the one it has.
    if (zen::SpriteFrame* frame =
            zen::SpriteFrameCache::shared().getSpriteFrameByName(TextureHelper::cannonFrontFrameName(type))) {
        barrel->setSpriteFrame(frame);
    }
}

zen::Ref<zen::Sprite> frameSprite(const char* name)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(name);
    // The plain sprite stands in when the frame is not found, so the layout code needs no null
    // checks.
    return sprite ? sprite : zen::Sprite::create();
}

zen::Ref<Divize> hiddenDivize()
{
    zen::Ref<Divize> divize = Divize::create();
    divize->setVisible(false);
    return divize;
}

} // namespace

zen::Ref<ShotLayer> ShotLayer::create()
{
    return zen::makeRef<ShotLayer>();
}

ShotLayer::ShotLayer()
{
    // The three resting pinatas exist from construction on, before setUpDisplay places them, so
    // methods that touch them need not check for null. The barrel is different: it stays null
    // until setUpDisplay, hence the many tests of cannonFront.
    loadedDivize = hiddenDivize();
    reserve = hiddenDivize();
    additionalReserve = hiddenDivize();

    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) {
        // A running queue animation is not tested here: a tap during it is still claimed, and then
        // dropped on release if the animation has not ended.
        return acceptsTaps() && tapSwapArea.containsPoint(convertTouchToNodeSpace(touch));
    };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) { onTouchEnded(); };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
    ShotQueue::setDelegate(this);
}

ShotLayer::~ShotLayer()
{
    // Another layer may have registered itself since; its registration must survive this
    // destructor.
    if (ShotQueue::getDelegate() == this) {
        ShotQueue::setDelegate(nullptr);
    }
}

bool ShotLayer::acceptsTaps() const
{
    // Without a delegate the level counts as not complete here, so taps are accepted.
    // divizeStateHelper takes the opposite default.
    return isVisibleWithAncestors() && !shotInFlight && !(delegate_ && delegate_->levelIsComplete());
}

void ShotLayer::onTouchEnded()
{
    if (isAnimating() || !acceptsTaps()) {
        return;
    }
    // The old type has to be read first, since rotating the queue changes what is loaded.
    const BubbleType old = getLoadedType();
    ShotQueue::rotateFrontFish(static_cast<unsigned>(visibleCount));
    if (delegate_) {
        delegate_->shotsSwapped(old, getLoadedType());
    }
}

// Display set-up

void ShotLayer::setUpDisplay()
{
    const zen::Vec2 pivot = positionFor(PivotPosition);
    const float ch = getContentSize().height;

    cannonFront = frameSprite(kBarrelFrame);
    // The anchor at the middle of the top edge sits on the pivot, so the barrel swings around that
    // point.
    cannonFront->setAnchorPoint({0.5f, 1});
    cannonFront->setPosition(pivot);
    addChild(cannonFront, 1);
    const zen::Size barrel = cannonFront->getContentSize();

    platform = zen::Sprite::create(kPlatformFile);
    if (!platform) {
        platform = zen::Sprite::create();
    }
    addChild(platform, -3);
    fitPlatform();

    cannonFrontMirror = frameSprite(kBarrelFrame);
    cannonFrontMirror->setPosition(barrel.width * 0.5f, barrel.height * 0.6f);
    // A flipped copy forms the back of the barrel. Its z of -2 puts it under the loaded pinata at
    // -1.
    cannonFrontMirror->setScaleX(-1);
    cannonFront->addChild(cannonFrontMirror, -2);

    zen::Ref<zen::Sprite> stand = frameSprite(kStandFrame);
    stand->setPosition(pivot + zen::Vec2(0, -ch * 0.3f));
    addChild(stand, 2);
    zen::Ref<zen::Sprite> backStand = frameSprite(kStandFrame);
    backStand->setPosition(pivot + zen::Vec2(0, -ch * 0.2f));
    addChild(backStand, -3);

    // A child of the barrel, placed in the barrel's own space, so it turns with every aim without
    // extra work.
    loadedDivize->setPosition(barrel.width * 0.5f, barrel.height);
    loadedDivize->addShadow();
    cannonFront->addChild(loadedDivize, -1);

    reserve->setPosition(positionFor(ReservePosition));
    reserve->addShadow();
    reserve->showShadow();
    addChild(reserve, 3);
    additionalReserve->setPosition(positionFor(AdditionalReservePosition));
    // Flipped to face the other reserve; animateFromTo flips its flying copy in the same way when
    // this is the place reached.
    additionalReserve->setScaleX(-1);
    additionalReserve->addShadow();
    additionalReserve->showShadow();
    addChild(additionalReserve, 3);

    countLabel = zen::BitmapLabel::create("0", kTealFont);
    if (!countLabel) {
        countLabel = zen::makeRef<zen::BitmapLabel>();
    }
    countLabel->setScale(kInitialLabelScale);
    const zen::Vec2 offset = pivot + zen::Vec2(0, -stand->getBoundingBox().size.height * 1.1f);
    // The controller puts the label on its own layer. Without a delegate it goes on this one, so
    // the count is shown either way.
    if (delegate_) {
        delegate_->addCountLabel(countLabel.get(), offset);
    } else {
        countLabel->setPosition(offset);
        addChild(countLabel, 8);
    }
}

void ShotLayer::updateCannonPlatform(const std::string& fileName)
{
    zen::Ref<zen::Sprite> picture = zen::Sprite::create(fileName);
    // If the picture cannot be loaded or the display is not set up yet, the present platform
    // stays.
    if (!platform || !picture) {
        return;
    }
    platform->setTexture(picture->getTexture());
    platform->setTextureRect(picture->getTextureRect(), picture->isTextureRectRotated(), picture->getContentSize());
    // The new picture may have another size, so scale and position are worked out again after the
    // texture rectangle is set.
    fitPlatform();
}

// Across the whole visible width, hanging below the pivot.
void ShotLayer::fitPlatform()
{
    const float width = platform->getContentSize().width;
    const float visibleWidth = zen::Director::shared().getVisibleSize().width;
    // An empty sprite has no width to divide by and keeps scale 1. The scale must come before the
    // position, which uses the scaled height: a picture 500 by 100 on a screen 1000 wide gets
    // scale 2 and sits 120 below the pivot.
    platform->setScale(width > 0 ? visibleWidth / width : 1);
    platform->setPosition(positionFor(PivotPosition) - zen::Vec2(0, platform->getBoundingBox().size.height * 0.6f));
}

void ShotLayer::setTapSwapArea()
{
    const zen::Vec2 reservePlace = positionFor(ReservePosition);
    // With a content width of 100 the reserves are at 85 and 115, so d is 30 and the area runs
    // from 70 to 130, centred on the pivot. Its height is the middle half of the layer. It depends
    // on the content size, so it must be set again if that changes.
    const float d = std::abs(reservePlace.x - positionFor(AdditionalReservePosition).x);
    const float ch = getContentSize().height;
    tapSwapArea = zen::Rect(reservePlace.x + d / 2 - d, reservePlace.y - ch / 4, 2 * d, ch / 2);
}

// Places

zen::Vec2 ShotLayer::positionFor(ShotLayerPosition place, BubbleType type) const
{
    const float cw = getContentSize().width;
    const float ch = getContentSize().height;
    // The pivot is the top right corner of the content size, so the additional reserve lies
    // outside the layer's own bounds. The loaded place is a tenth of the barrel's height above the
    // pivot and does not follow the barrel's angle.
    switch (place) {
    case LoadedPosition:
        if (cannonFront) {
            return cannonFront->getPosition() + zen::Vec2(0, cannonFront->getContentSize().height * 0.1f);
        }
        return {cw, ch};
    case PivotPosition: return {cw, ch};
    case ReservePosition: return {cw * 0.85f, ch * 0.5f};
    case AdditionalReservePosition: return {cw * 1.15f, ch * 0.5f};
    case OffStagePosition: return {cw * 0.25f, ch * -1.2f};
    case BoostButtonPosition:
        // Only a boost type has a button to ask for; other types, or a layer without a delegate,
        // get the pivot.
        if (delegate_ && ShotQueue::isBoostShot(type)) {
            return delegate_->getBoostPosition(type);
        }
        return {cw, ch};
    }
    return {cw, ch};
}

zen::Vec2 ShotLayer::shotStartPosition() const
{
    return positionFor(PivotPosition);
}

zen::Vec2 ShotLayer::getLoadedSpritePosition() const
{
    return positionFor(LoadedPosition);
}

zen::Vec2 ShotLayer::getReserveSpritePosition() const
{
    return positionFor(ReservePosition);
}

// The queue as shown

ShotLayer::BubbleType ShotLayer::getLoadedType() const
{
    return ShotQueue::getLoadedType();
}

ShotLayer::BubbleType ShotLayer::getReserveType() const
{
    return ShotQueue::getReserveType();
}

ShotLayer::BubbleType ShotLayer::getAdditionalReserveType() const
{
    // Until Triple Swap is used the third place reads as empty, whatever the queue holds. moveFish
    // and showQueueSprite skip an empty type, which keeps the third pinata out of every animation.
    return visibleCount < 3 ? BubbleGrid::AnyOccupied : ShotQueue::getAdditionalReserveType();
}

int ShotLayer::getShotCount()
{
    return ShotQueue::getRemainingShotCount();
}

std::vector<ShotLayer::BubbleType> ShotLayer::getVisibleTypes() const
{
    std::vector<BubbleType> types = {getLoadedType(), getReserveType(), getAdditionalReserveType()};
    // Limited to the shots left, so one remaining shot gives one type; max guards the cast against
    // a negative count. While two pinatas are shown and three or more shots remain, the third
    // entry is AnyOccupied, for which getVisiblePositions has no place.
    types.resize(std::min<std::size_t>(types.size(), static_cast<std::size_t>(std::max(0, getShotCount()))));
    return types;
}

std::vector<zen::Vec2> ShotLayer::getVisiblePositions() const
{
    std::vector<zen::Vec2> places = {positionFor(LoadedPosition), positionFor(ReservePosition)};
    if (visibleCount >= 3) {
        places.push_back(positionFor(AdditionalReservePosition));
    }
    places.resize(std::min<std::size_t>(places.size(), static_cast<std::size_t>(std::max(0, getShotCount()))));
    return places;
}

bool ShotLayer::tapOnLoadedSprite(const zen::Touch& touch) const
{
    // The pinata as drawn, in its own space: it sits on the barrel's mouth and turns with the barrel.
    if (!cannonFront || !loadedDivize->isVisible()) {
        return false;
    }
    const zen::Size size = loadedDivize->getContentSize();
    return zen::Rect(0, 0, size.width, size.height).containsPoint(loadedDivize->convertTouchToNodeSpace(touch));
}

Divize::DivizeState ShotLayer::divizeStateHelper() const
{
    const bool complete = delegate_ ? delegate_->levelIsComplete() : true;
    // Happy needs both a win recorded by showLevelEndedState and a level the controller calls
    // complete. After a loss levelEnded is false, so the pinatas stay idle.
    return complete && levelEnded ? Divize::Happy : Divize::Idle;
}

// Aiming, firing and landing

void ShotLayer::rotateLoadedFishToAngle(float angle)
{
    if (!cannonFront) {
        return;
    }
    // A new aim wins over a turn back to upright still running, or the barrel would end where the aim is not.
    cannonFront->stopActionByTag(kTurnTag);
    // The stopped turn will not reach the step that clears this flag, and
    // animateRotateCannonToAngle would refuse every later turn if it stayed set.
    rotating = false;
    cannonFront->setRotation(angle);
}

void ShotLayer::animateRotateCannonToAngle(float angle)
{
    // A second request during a turn is dropped, not queued: the barrel finishes at the first
    // angle.
    if (rotating || !cannonFront) {
        return;
    }
    rotating = true;
    zen::Ref<zen::Action> turn = zen::Sequence::create({
        zen::EaseIn::create(zen::RotateTo::create(kTurnSeconds, angle), kTurnEaseRate),
        zen::CallFunc::create([this] { rotating = false; }),
    });
    turn->setTag(kTurnTag);
    cannonFront->runAction(turn);
}

void ShotLayer::toggleAimDivize(bool on)
{
    loadedDivize->setDivizeState(on ? Divize::Aiming : divizeStateHelper(), getLoadedType());
}

void ShotLayer::shotLaunched()
{
    loadedDivize->stopAllActions();
    loadedDivize->setVisible(false);
    // Launching overwrites the queue's last shot type, so the one before is kept here. If the shot
    // comes back without sticking, shotReloaded restores it and the launch leaves no trace there.
    lastLandedType = ShotQueue::getLastShotType();
    ShotQueue::setLastShotType(getLoadedType());
    shotInFlight = true;
    animateRotateCannonToAngle(0);
}

void ShotLayer::shotStuck()
{
    // The last shot type stays as shotLaunched wrote it, since this shot did land.
    shotInFlight = false;
    ShotQueue::shotStuck();
}

void ShotLayer::shotReloaded()
{
    shotInFlight = false;
    if (cannonFront) {
        // The barrel snaps upright without waiting for its turn to end; the flag is then cleared
        // by hand because the stopped action cannot do it.
        cannonFront->stopActionByTag(kTurnTag);
        cannonFront->setRotation(0);
    }
    rotating = false;
    ShotQueue::setLastShotType(lastLandedType);
    updateLoadedSpriteDisplay();
}

void ShotLayer::showLevelEndedState(bool won)
{
    // Must be set before divizeStateHelper is called, which reads it.
    levelEnded = won;
    const Divize::DivizeState state = divizeStateHelper();
    loadedDivize->setDivizeState(state, ShotQueue::getLoadedType());
    reserve->setDivizeState(state, ShotQueue::getReserveType());
    additionalReserve->setDivizeState(state, ShotQueue::getAdditionalReserveType());
}

// Refreshing

void ShotLayer::updateDisplay()
{
    updateLoadedSpriteDisplay();
    const BubbleType reserveType = getReserveType();
    // An empty place is skipped, not hidden, so reset hides all three pinatas before it calls
    // this.
    if (reserveType != BubbleGrid::AnyOccupied) {
        reserve->setDivizeState(divizeStateHelper(), reserveType);
        reserve->setVisible(true);
    }
    const BubbleType additionalType = getAdditionalReserveType();
    if (visibleCount >= 3 && additionalType != BubbleGrid::AnyOccupied) {
        additionalReserve->setDivizeState(divizeStateHelper(), additionalType);
        additionalReserve->setVisible(true);
    }
}

void ShotLayer::updateLoadedSpriteDisplay()
{
    const BubbleType type = getLoadedType();
    if (type == BubbleGrid::AnyOccupied) {
        return;
    }
    loadedDivize->setDivizeState(divizeStateHelper(), type);
    loadedDivize->setVisible(true);
    if (cannonFront) {
        setBarrelFrame(cannonFront.get(), type);
        setBarrelFrame(cannonFrontMirror.get(), type);
    }
}

void ShotLayer::showLoadedSprite()
{
    loadedDivize->stopAllActions();
    // The flying copy ends at a fixed place that ignores the barrel's angle, so the barrel is set
    // upright as the resting pinata takes over.
    if (cannonFront) {
        cannonFront->setRotation(0);
    }
    updateLoadedSpriteDisplay();
}

void ShotLayer::showQueueSprite(Divize& sprite, BubbleType type)
{
    sprite.stopAllActions();
    // An empty place stays as it was, which after startQueueMove means hidden.
    if (type == BubbleGrid::AnyOccupied) {
        return;
    }
    sprite.setVisible(true);
    sprite.setDivizeState(divizeStateHelper(), type);
}

// Reset and changes from the controller

void ShotLayer::stopPinataActions()
{
    loadedDivize->stopAllActions();
    reserve->stopAllActions();
    additionalReserve->stopAllActions();
}

void ShotLayer::removeMovingPinatas()
{
    // Works on a copy of the child list, because removing a child changes the original during the
    // loop. Trails carry the same tag and go as well.
    const std::vector<zen::Ref<zen::Node>> children = getChildren();
    for (const zen::Ref<zen::Node>& child : children) {
        if (child->getTag() == kMovingTag) {
            child->removeFromParent();
        }
    }
}

void ShotLayer::reset(const KindSet& types, const KindSet& largeTypes, int shotCount)
{
    // Waits and flying copies of the previous level go first: their call-backs would otherwise
    // show pinatas or report an ended animation in the new one. Only then are the counter and
    // flags cleared.
    stopActionByTag(kAfterStepTag);
    stopActionByTag(kReshowTag);
    removeMovingPinatas();
    animatingCount = 0;
    rotating = false;
    shotInFlight = false;
    lastLandedType = BubbleGrid::AnyOccupied;
    visibleCount = 2;
    if (cannonFront) {
        cannonFront->stopActionByTag(kTurnTag);
        cannonFront->setRotation(0);
    }
    levelEnded = false;
    stopPinataActions();
    loadedDivize->setVisible(false);
    reserve->setVisible(false);
    additionalReserve->setVisible(false);
    // Registered again before the queue is refilled, in case another layer has taken the
    // delegate's place since construction.
    ShotQueue::setDelegate(this);
    ShotQueue::reset(types, largeTypes, shotCount);
    // A level that starts on the low count raises no alarm.
    updateCountLabel(false);
    updateDisplay();
}

void ShotLayer::addShots(int n, const KindSet& types, const KindSet& largeTypes)
{
    ShotQueue::addShots(n, types, largeTypes);
}

void ShotLayer::addShotsTrappedFish(int n, const KindSet& types, const KindSet& largeTypes)
{
    ShotQueue::addShots(n, types, largeTypes, false);
}

void ShotLayer::useTripleSwap()
{
    // Comes before updateDisplay, which finds the third place empty as long as this is 2. The
    // value holds until the next reset.
    visibleCount = 3;
    stopPinataActions();
    updateDisplay();
}

void ShotLayer::reloadLastShot()
{
    animateRotateCannonToAngle(0);
    ShotQueue::reloadLastShot();
}

// The count

void ShotLayer::updateCountLabel(bool mayWarn)
{
    if (!countLabel) {
        return;
    }
    const int n = getShotCount();
    countLabel->setString(std::to_string(n));
    if (n > kLowShotCount) {
        countLabel->setFntFile(kTealFont);
        countLabel->setScale(kTealScale);
        return;
    }
    countLabel->setFntFile(kRedFont);
    countLabel->setScale(kRedScale);
    // The alarm sounds only when firing brings the count to exactly the limit. Counts below it
    // stay red and quiet, and an undo or added shots that land on the limit do not warn, as
    // shotQueueUpdated passes true for ShotFired alone.
    if (n == kLowShotCount && mayWarn) {
        BubbleAudioPlayer::playSound(BubbleAudioPlayer::AlarmFiveLeft);
        if (delegate_) {
            delegate_->showLowShotCountWarning();
        }
    }
}

// Queue animations

void ShotLayer::beginAnimation()
{
    // Each call needs one endAnimationAfterStep. With two overlapping steps the counter goes 2, 1,
    // 0 and the controller hears only of the last; a missing end would block swap taps until
    // reset.
    ++animatingCount;
}

void ShotLayer::endAnimationAfterStep()
{
    // The wait runs on the layer, not on a flying pinata, so a step ends properly even when all
    // its places were empty and nothing flew.
    zen::Ref<zen::Action> wait = zen::Sequence::create({
        zen::DelayTime::create(kAnimationSeconds),
        zen::CallFunc::create([this] {
            // The test against zero keeps a wait that ends after the counter was cleared from
            // pushing it negative.
            if (animatingCount > 0 && --animatingCount == 0 && delegate_) {
                delegate_->shotLayerDoneAnimating();
            }
        }),
    });
    wait->setTag(kAfterStepTag);
    runAction(wait);
}

void ShotLayer::moveFish(ShotLayerPosition from, ShotLayerPosition to, BubbleType type, std::function<void()> whenDone)
{
    // For an empty place whenDone is dropped too, so nothing that must happen may depend on it.
    if (type == BubbleGrid::AnyOccupied) {
        return;
    }
    animateFromTo(from, to, type, std::move(whenDone));
}

void ShotLayer::animateFromTo(ShotLayerPosition from, ShotLayerPosition to, BubbleType type,
                              std::function<void()> whenDone)
{
    zen::Ref<Divize> moving = Divize::create();
    moving->setDivizeState(divizeStateHelper(), type);
    if (to == AdditionalReservePosition) {
        moving->setScaleX(-1);
    }
    // Both ends are fixed when the move starts. The type matters only for a boost button, whose
    // place the controller supplies.
    const zen::Vec2 s = positionFor(from, type);
    const zen::Vec2 t = positionFor(to, type);
    const float bow = zen::Director::shared().getVisibleSize().width * curveFactor(from, to);
    // From reserve to loaded on a screen 1000 wide, bow is -20: the first control point is 20 left
    // of and above the start, the second 20 above the target. A positive bow goes right and below
    // instead.
    const zen::BezierConfig curve{{s.x + bow, s.y - bow}, {t.x, t.y - bow}, t};
    moving->setPosition(s);
    addChild(moving, kMovingZ, kMovingTag);
    // The call-back runs before the copy removes itself, so the resting pinata is already visible
    // when the copy disappears.
    moving->runAction(zen::Sequence::create({
        zen::EaseIn::create(zen::BezierTo::create(kMoveSeconds, curve), kBezierEaseRate),
        zen::CallFunc::create([whenDone = std::move(whenDone)] {
            if (whenDone) {
                whenDone();
            }
        }),
        zen::RemoveSelf::create(),
    }));
    particleSprite(s, curve, type);
}

void ShotLayer::particleSprite(zen::Vec2 point, const zen::BezierConfig& curve, BubbleType type)
{
    zen::Ref<zen::ParticleSystem> trail = zen::ParticleSystem::create(PlayArt::kSwapParticles);
    // The trail is decoration: without it the pinata still moves.
    if (!trail) {
        return;
    }
    AnimationHelper::adjustParticlesForDevice(trail.get());
    BubblesNode::setParticleColor(trail.get(), type);
    trail->setAutoRemoveOnFinish(true);
    trail->setPositionType(zen::ParticleSystem::PositionType::Relative);
    trail->setPosition(point);
    addChild(trail, kTrailZ, kMovingTag);
    // Same curve, time and easing as the pinata, so the trail stays with it; changing one means
    // changing both.
    trail->runAction(zen::EaseIn::create(zen::BezierTo::create(kMoveSeconds, curve), kBezierEaseRate));
    // A plain pointer is enough, as the action that uses it runs on the trail itself.
    zen::ParticleSystem* emitter = trail.get();
    // Emission stops after three quarters of the move, so the last particles fade around the
    // arrival; the system then removes itself.
    trail->runAction(zen::Sequence::create({
        zen::DelayTime::create(kMoveSeconds * kTrailShare),
        zen::CallFunc::create([emitter] { emitter->stopSystem(); }),
    }));
}

void ShotLayer::startQueueMove()
{
    stopPinataActions();
    loadedDivize->setVisible(false);
    reserve->setVisible(false);
    additionalReserve->setVisible(false);
    beginAnimation();
}

// Moves every pinata one place up. Each flying copy has the type of the place it reaches, so the
// queue must already have advanced. The call-backs read the queue again on arrival and show
// whatever it holds by then.
void ShotLayer::pullDown()
{
    const bool three = visibleCount >= 3 && getShotCount() >= 3;
    startQueueMove();
    moveFish(ReservePosition, LoadedPosition, getLoadedType(), [this] { showLoadedSprite(); });
    // The new reserve comes from the third place only if that place is in use and three shots
    // remain; otherwise it enters from off stage.
    moveFish(three ? AdditionalReservePosition : OffStagePosition, ReservePosition, getReserveType(),
             [this] { showQueueSprite(*reserve, getReserveType()); });
    moveFish(OffStagePosition, AdditionalReservePosition, getAdditionalReserveType(),
             [this] { showQueueSprite(*additionalReserve, getAdditionalReserveType()); });
    endAnimationAfterStep();
}

// Moves every pinata one place back. Unlike in pullDown, each copy has the type of the place it
// leaves. No copy reaches the barrel, so the loaded pinata stays hidden until a later refresh such
// as showLoadedSprite.
void ShotLayer::pushUp()
{
    startQueueMove();
    moveFish(LoadedPosition, ReservePosition, getLoadedType(), [this] { showQueueSprite(*reserve, getReserveType()); });
    // With two places shown the reserve leaves the stage, and its call-back then finds the third
    // place empty and does nothing.
    moveFish(ReservePosition, visibleCount >= 3 ? AdditionalReservePosition : OffStagePosition, getReserveType(),
             [this] { showQueueSprite(*additionalReserve, getAdditionalReserveType()); });
    moveFish(AdditionalReservePosition, OffStagePosition, getAdditionalReserveType(), nullptr);
    endAnimationAfterStep();
}

void ShotLayer::rotateFront()
{
    // If the queue A, B, C has become B, C, A, then B flies into the barrel, C to the reserve and
    // A to the third place. With two places, A and B change over and the third move is skipped as
    // empty.
    const bool three = visibleCount >= 3 && getShotCount() >= 3;
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeSwap);
    startQueueMove();
    moveFish(ReservePosition, LoadedPosition, getLoadedType(), [this] { showLoadedSprite(); });
    moveFish(three ? AdditionalReservePosition : LoadedPosition, ReservePosition, getReserveType(),
             [this] { showQueueSprite(*reserve, getReserveType()); });
    moveFish(LoadedPosition, AdditionalReservePosition, getAdditionalReserveType(),
             [this] { showQueueSprite(*additionalReserve, getAdditionalReserveType()); });
    endAnimationAfterStep();
}

void ShotLayer::shotQueueUpdated(ShotQueue::ShotQueueUpdateType update)
{
    switch (update) {
    case ShotQueue::ShotFired:
    case ShotQueue::ShotsAdded: pullDown(); break;
    case ShotQueue::Reshow: showLoadedSprite(); break;
    case ShotQueue::ShotReloaded:
        // A boost taken back returns to its button, while an ordinary shot pushes the queue back.
        if (ShotQueue::isBoostShot(getLoadedType())) {
            showBoostUnloadAnimation(getLoadedType());
        } else {
            pushUp();
        }
        break;
    case ShotQueue::BoostPushed: pushUp(); break;
    case ShotQueue::BoostUnloaded:
        BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeSwap);
        pullDown();
        break;
    case ShotQueue::FrontRotated: rotateFront(); break;
    }
    // Runs after every kind of update, so the label follows the queue even where no pinata moves.
    updateCountLabel(update == ShotQueue::ShotFired);
}

void ShotLayer::showBoostLoadAnimation(BubbleType type)
{
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeSwap);
    // Only the barrel's place changes, so startQueueMove is not used and the reserves stay
    // visible.
    loadedDivize->stopAllActions();
    loadedDivize->setVisible(false);
    beginAnimation();
    if (delegate_) {
        delegate_->hideBoost(type);
    }
    animateFromTo(BoostButtonPosition, LoadedPosition, type, [this] { showLoadedSprite(); });
    endAnimationAfterStep();
}

void ShotLayer::showBoostUnloadAnimation(BubbleType type)
{
    loadedDivize->stopAllActions();
    loadedDivize->setVisible(false);
    beginAnimation();
    // The bar is refreshed only when the copy reaches the button, with the type loaded at that
    // moment. The loaded pinata remains hidden here; a separate refresh has to show it.
    animateFromTo(LoadedPosition, BoostButtonPosition, type, [this] {
        if (delegate_) {
            delegate_->showBoostsExcept(getLoadedType());
        }
    });
    endAnimationAfterStep();
}

void ShotLayer::boostReloadedFromUndoShot(BubbleType type)
{
    // The boost was paid for when it landed; undone, the player has it again.
    BoostInventory::boostShotReloaded(type);
    if (delegate_) {
        delegate_->hideBoost(type);
    }
}

void ShotLayer::reshowLoadedFishWithDelay()
{
    const BubbleType type = getLoadedType();
    // A boost flies in from its button and counts as a running animation. An ordinary pinata just
    // appears after the delay, without touching the counter, so the controller gets no
    // shotLayerDoneAnimating for it.
    if (ShotQueue::isBoostShot(type)) {
        showBoostLoadAnimation(type);
        return;
    }
    zen::Ref<zen::Action> reshow = zen::Sequence::create({
        zen::DelayTime::create(kReshowDelay),
        zen::CallFunc::create([this] { showLoadedSprite(); }),
    });
    // The tag lets reset cancel a reshow still waiting.
    reshow->setTag(kReshowTag);
    runAction(reshow);
}
