// The grid view's side of a move: points, the push, the wave of pops, drops, goal bursts, the double fish's
// swim, boost impacts; and the idle hint.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "game/model/PointsTracker.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/BubblesNode.h"
#include "game/play/Divize.h"
#include "game/play/DivizePop.h"
#include "game/play/PlayArt.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;
using Cell = BubbleGrid::Cell;

constexpr float kDesignWidth = 320;

// The push of a landing shot and its neighbours.
constexpr float kPushPoints = 16;
constexpr float kPushReachPoints = 85;
constexpr float kPushWidestAngle = 1.9198622f; // 110 degrees either side of the shot's direction
constexpr float kPushOutSeconds = 0.07f;
constexpr float kPushBackSeconds = 0.28f;
constexpr float kPushOutRate = 4;
constexpr float kPushBackRate = 2;
constexpr float kPushSquash = 0.1f;

// The pop wave spreads from the landing cell.
constexpr float kPopDelayPerPoint = 1.2f / 500;
// At 0.0024 seconds per point a pinata 100 points away pops after 0.24 seconds; from 500 points on
// this cap holds. The distance is not scaled by the screen width.
constexpr float kLongestPopDelay = 1.2f;

constexpr float kCandySpread = 0.1f; // of the grid's width
constexpr float kSwimOutPoints = 30;
constexpr float kSwimSeconds = 0.65f;
constexpr float kSwimRate = 2;
constexpr float kDropSoundLatestSeconds = 0.5f;
constexpr float kSpecialFallSpeedPoints = 390; // design points per second
constexpr float kSpecialFallRate = 2;
constexpr float kBoostPointsDelay = 0.35f;
constexpr float kImpactTimeOfPop = 0.65f; // of DivizePop::getDelayUntilRemove()
constexpr float kConieThrust = 1.25f;     // its own heights
constexpr float kConieScale = 1.75f;
constexpr float kKarlBoomScale = 2.8f;
constexpr std::size_t kMostImpactBursts = 4;

// The first six rows are indexed by the kind itself, so they must keep the enum's order from Red
// to Purple; setParticleColor() picks the last three by the fixed numbers 6, 7 and 8.
constexpr float kColours[][4] = {
    {1, 0, 0, 1},           // Red
    {1, 0.5f, 0, 1},        // Orange
    {1, 1, 0.25f, 1},       // Yellow
    {0, 1, 0.25f, 1},       // Green
    {0, 0.4f, 1, 1},        // Blue
    {0.5f, 0, 1, 1},        // Purple
    {1, 1, 1, 1},           // WhiteTrapped
    {0.75f, 0.2f, 0.4f, 1}, // DoubleFish
    {0.4f, 0.4f, 0.4f, 1},  // GreyFish
};

// Leaves out WhiteTrapped, which burstsCandied() accepts: a popped WhiteTrapped gets the candied
// burst but is not counted as a freed fish, and its pop stays visible.
bool isTrappedColour(BubbleType kind)
{
    return kind >= BubbleGrid::RedTrapped && kind <= BubbleGrid::PurpleTrapped;
}

bool burstsCandied(BubbleType kind)
{
    return kind >= BubbleGrid::RedTrapped && kind <= BubbleGrid::WhiteTrapped;
}

float jitter()
{
    return static_cast<float>(zen::Random::jitter().nextUnit());
}

// Turns counterclockwise for a positive angle, the same sense as the atan2 in push(): (1, 0)
// turned by 90 degrees becomes (0, 1).
zen::Vec2 rotated(zen::Vec2 v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float length(zen::Vec2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Cells in row-major order, so that every run hands out its random numbers to the same cells.
std::vector<Cell> inOrder(const BubbleGrid::CellSet& cells)
{
    std::vector<Cell> ordered(cells.begin(), cells.end());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

zen::Ref<zen::FiniteTimeAction> outAndBack(zen::Ref<zen::FiniteTimeAction> out, zen::Ref<zen::FiniteTimeAction> back)
{
    return zen::Sequence::create(
        {zen::EaseOut::create(std::move(out), kPushOutRate), zen::EaseInOut::create(std::move(back), kPushBackRate)});
}

void runPush(zen::Node* node, zen::Vec2 offset)
{
    auto push =
        outAndBack(zen::MoveBy::create(kPushOutSeconds, offset), zen::MoveBy::create(kPushBackSeconds, -offset));
    push->setTag(BubblesNode::kPushTag);
    node->runAction(push);
}

} // namespace

void BubblesNode::setParticleColor(zen::ParticleSystem* particles, BubbleType kind)
{
    if (!particles) {
        return;
    }
    // A trapped kind takes the colour of its plain one: the kind two places after RedTrapped
    // becomes 2, the Yellow row.
    const BubbleType base = isTrappedColour(kind) ? static_cast<BubbleType>(kind - BubbleGrid::RedTrapped) : kind;
    int row = 6; // white: the boosts and anything without a colour of its own
    if (base >= BubbleGrid::Red && base <= BubbleGrid::Purple) {
        row = base;
    } else if (base == BubbleGrid::DoubleFish) {
        row = 7;
    } else if (base == BubbleGrid::GreyFish) {
        row = 8;
    }
    const float* c = kColours[row];
    const zen::Color4F start{c[0], c[1], c[2], c[3]};
    particles->setStartColor(start);
    particles->setStartColorVar({0.25f, 0.25f, 0.25f, 0});
    particles->setEndColor({start.r, start.g, start.b, 0});
    particles->setEndColorVar({0, 0, 0, 0});
    particles->setBlendFunc({zen::BlendFunc::kSourceAlpha, zen::BlendFunc::kOneMinusSourceAlpha});
}

zen::Ref<zen::ParticleSystem> BubblesNode::getGoalDivizePopParticles(BubbleType kind) const
{
    zen::Ref<zen::ParticleSystem> particles = zen::ParticleSystem::create(PlayArt::kGoalPopParticles);
    if (particles) {
        AnimationHelper::adjustParticlesForDevice(particles.get());
        particles->setAutoRemoveOnFinish(true);
        setParticleColor(particles.get(), kind);
    }
    return particles;
}

void BubblesNode::surroundingIndices(Cell cell, float radius, std::vector<Cell>& out) const
{
    // Written as a negated comparison so that a radius that is not a number is refused as well.
    if (!BubbleGrid::isInsideGrid(cell) || !(radius >= 0)) {
        return;
    }
    // Rows up to the row count, held to the grid: the row count can pass its last row.
    const int lastRow = std::min(BubbleGrid::currentRowCount(), BubbleGrid::rowCapacity - 1);
    // One row more than needed, as the exact distance is tested below. A radius of 85 with a row
    // pitch of 28 gives 4 + 1, so five rows above and below are searched.
    const int reachRows = static_cast<int>(std::ceil(radius / geometry.rowPitch())) + 1;
    const int firstRow = std::max(0, cell.first - reachRows);
    const int endRow = std::min(lastRow, cell.first + reachRows);
    const zen::Vec2 centre = geometry.centreFromTop(cell);
    for (int row = firstRow; row <= endRow; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            const Cell near{row, column};
            if (length(geometry.centreFromTop(near) - centre) <= radius && !BubbleGrid::largeBubbleNonCenterAt(near) &&
                spriteAt(near)) {
                out.push_back(near);
            }
        }
    }
}

// One call for the whole move with the number of coloured trapped kinds; a move that frees none
// makes no call.
void BubblesNode::reportTrappedFish(const BubbleGrid::CellTypeMap& poppedSpecial)
{
    const auto freed = std::count_if(poppedSpecial.begin(), poppedSpecial.end(),
                                     [](const auto& entry) { return isTrappedColour(entry.second); });
    if (freed > 0 && delegate) {
        delegate->trappedFishPopped(static_cast<int>(freed));
    }
}

namespace {

// The mean of the places where the cells settle, not of where they show now: cells at (0, 0) and
// (32, 0) give (16, 0). With nothing popped the landing cell stands in, which also avoids a
// division by zero.
zen::Vec2 meanCentre(const std::vector<Cell>& cells, Cell fallback, BubblesNode& grid)
{
    if (cells.empty()) {
        return grid.positionForGridIndices(fallback);
    }
    zen::Vec2 sum;
    for (const Cell& cell : cells) {
        sum = sum + grid.positionForGridIndices(cell);
    }
    return sum * (1.0f / static_cast<float>(cells.size()));
}

} // namespace

// The grid has already changed when this runs, so the old kinds are read through its previous and
// was queries. The order matters: push() needs the shot's node, showPops() needs the offsets that
// push() returns, and updateDisplay() comes last because it removes the nodes of emptied cells,
// whose displayed positions the steps before it still read.
void BubblesNode::bubbleAdded(Cell cell, BubbleType type, const BubbleGrid::CellSet& popped,
                              const BubbleGrid::CellSet& dropped, zen::Vec2 direction, const BubbleGrid::CellTypeMap&,
                              const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                              const BubbleGrid::CellSet& sweptDoubleFish)
{
    PointsTracker::increment(popPoints + dropPoints);
    const zen::Vec2 popCentre = meanCentre(inOrder(popped), cell, *this);
    reportTrappedFish(poppedSpecial);
    addBubble(cell, type, false);
    const Pushes pushes = push(cell, direction, popped, dropped);
    showPops(cell, popped, poppedSpecial, sweptDoubleFish, pushes);
    showDrops(dropped);
    if (delegate) {
        delegate->displayPointsFromPopping(popPoints, popCentre);
    }
    updateDisplay(false);
}

// A boost gets no pinata and pushes no neighbours, hence no addBubble() or push() and an empty map
// of offsets for showPops(). The score grows at once; only the shown points wait.
void BubblesNode::boostHitGrid(Cell cell, BubbleType type, const BubbleGrid::CellSet& popped,
                               const BubbleGrid::CellSet& dropped, zen::Vec2 direction, const BubbleGrid::CellTypeMap&,
                               const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                               const BubbleGrid::CellSet& sweptDoubleFish)
{
    PointsTracker::increment(popPoints + dropPoints);
    const zen::Vec2 popCentre = meanCentre(inOrder(popped), cell, *this);
    // Copies the points and the centre, as it runs after this call has returned. It is tagged so
    // that stopMoveAnimations() can end it before it shows points for a move that was undone.
    auto points = zen::Sequence::create({zen::DelayTime::create(kBoostPointsDelay), zen::CallFunc::create([=, this] {
                                             if (delegate) {
                                                 delegate->displayPointsFromPopping(popPoints, popCentre);
                                             }
                                         })});
    points->setTag(kDelayedPointsTag);
    runAction(points);
    showImpact(cell, type, direction, popped);
    reportTrappedFish(poppedSpecial);
    showPops(cell, popped, poppedSpecial, sweptDoubleFish, {});
    showDrops(dropped);
    updateDisplay(false);
}

BubblesNode::Pushes BubblesNode::push(Cell cell, zen::Vec2 direction, const BubbleGrid::CellSet& popped,
                                      const BubbleGrid::CellSet& dropped)
{
    Pushes pushes;
    const float size = length(direction);
    // A shot without a direction has nothing to push along.
    if (!(size > 0) || !std::isfinite(size)) {
        return pushes;
    }
    const zen::Vec2 n = direction * (1 / size);
    const float unit = screenWidth / kDesignWidth;
    const float u = kPushPoints * unit;
    const float reach = kPushReachPoints * unit;

    if (zen::Node* shot = spriteAt(cell)) {
        runPush(shot, n * u);
    }
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeBumpsDivize);

    std::vector<Cell> near;
    surroundingIndices(cell, reach, near);
    const zen::Vec2 from = positionForGridIndices(cell);
    for (const Cell& other : near) {
        zen::Node* node = spriteAt(other);
        if (other == cell || !node) {
            continue;
        }
        const zen::Vec2 offset = positionForGridIndices(other) - from;
        // The signed angle from the shot's direction to the neighbour, from cross and dot product:
        // 0 is straight ahead, positive is to the left. Neighbours more than 110 degrees off lie
        // behind the shot and stay still.
        const float angle = std::atan2(n.x * offset.y - n.y * offset.x, n.x * offset.x + n.y * offset.y);
        if (std::abs(angle) > kPushWidestAngle) {
            continue;
        }
        // The weaker of two weights, one for nearness and one for being ahead. On a screen 320
        // wide a neighbour 34 points away and straight ahead gets min(0.6, 1) and moves 0.6 * 16 =
        // 9.6 points; the same one at 55 degrees gets min(0.6, 0.5) and moves 8. Neither weight is
        // negative, as distance and angle are already held to their limits.
        const float w = std::min(1 - length(offset) / reach, 1 - std::abs(angle) / kPushWidestAngle);
        // Turning n by the angle gives the unit vector from the landing cell to the neighbour, so
        // pinatas are pushed outwards, not along the shot.
        const zen::Vec2 r = rotated(n, angle);
        const zen::Vec2 v = r * (w * u);
        runPush(node, v);
        const float scaleX = node->getScaleX();
        const float scaleY = node->getScaleY();
        // With w = 0.6 a push to the right adds 0.06 to the x scale, and one straight up takes
        // 0.06 off the y scale; the way back returns to the scale read just before.
        auto squash = outAndBack(
            zen::ScaleTo::create(kPushOutSeconds, scaleX + kPushSquash * w * r.x, scaleY - kPushSquash * w * r.y),
            zen::ScaleTo::create(kPushBackSeconds, scaleX, scaleY));
        squash->setTag(kPushTag);
        node->runAction(squash);
        // Kept for showPops(): the pop that replaces a pushed pinata repeats its offset. The
        // shot's own cell has no entry.
        pushes[other] = Push{v};

        const BubbleType kind = BubbleGrid::typeAtIndices(other);
        // Plain kinds and GreyFish play the bump, but not goals and not pinatas that leave in this
        // move, whose nodes are about to be removed.
        const bool bumps = (kind <= BubbleGrid::Purple || kind == BubbleGrid::GreyFish) &&
                           !BubbleGrid::largeBubbleCenterAt(other) && !popped.contains(other) &&
                           !dropped.contains(other);
        if (auto* divize = dynamic_cast<Divize*>(node); divize && bumps) {
            divize->showBumpAnimation(kind);
        }
    }
    return pushes;
}

void BubblesNode::showPops(Cell landing, const BubbleGrid::CellSet& popped,
                           const BubbleGrid::CellTypeMap& poppedSpecial, const BubbleGrid::CellSet& sweptDoubleFish,
                           const Pushes& pushes)
{
    const zen::Vec2 from = positionForGridIndices(landing);
    for (const Cell& cell : inOrder(popped)) {
        const float delay = std::min(length(positionForGridIndices(cell) - from) * kPopDelayPerPoint, kLongestPopDelay);
        // The was queries describe the grid before the move. A large bubble is handled once, at
        // its centre cell; its ring cells are skipped below and so get no pop of their own.
        if (BubbleGrid::wasLargeBubbleCenterAt(cell)) {
            popGoal(cell, delay);
            continue;
        }
        if (BubbleGrid::wasLargeBubbleNonCenterAt(cell) || BubbleGrid::wasEmptyAt(cell)) {
            continue;
        }
        const BubbleType kind = BubbleGrid::previousTypeAtIndices(cell);
        const zen::Vec2 position = displayedPosition(cell);
        zen::Ref<DivizePop> pop = DivizePop::create();
        pop->setPosition(position);
        addChild(pop, kAnimationZ);
        pop->startAnimation(kind, delay);
        if (isTrappedColour(kind)) {
            // The delegate shows the falling pinata instead. The hidden pop still runs, because
            // the burst takes its position from it.
            pop->setVisible(false);
            if (delegate) {
                delegate->addFallingCandiedDivize(kind, position);
            }
        }
        if (const auto pushed = pushes.find(cell); pushed != pushes.end()) {
            runPush(pop.get(), pushed->second.offset);
        }
        // Run by the grid, not the pop, which removes itself at the same moment.
        auto burst =
            zen::Sequence::create({zen::DelayTime::create(delay + DivizePop::getDelayUntilRemove()),
                                   zen::CallFunc::create([this, pop, kind] { showBurst(pop->getPosition(), kind); })});
        // The callback holds a Ref to the pop, so its position can be read after it has left the
        // tree, with the push and the scrolling included.
        burst->setTag(kPopBurstTag);
        runAction(burst);
    }
    for (const auto& [cell, kind] : poppedSpecial) {
        // A double fish in sweptDoubleFish gets no swim and no swim sound.
        if (kind == BubbleGrid::DoubleFish && !sweptDoubleFish.contains(cell)) {
            swimDoubleFish(cell);
        }
    }
}

// Takes the goal through three stages: wait for the wave, show the hit for kHitSeconds, then
// burst. Being in departing, it is still eased by scroll() meanwhile.
void BubblesNode::popGoal(Cell cell, float delay)
{
    const auto found = sprites.find(cell);
    if (found == sprites.end()) {
        return;
    }
    zen::Ref<GoalDivize> goal(dynamic_cast<GoalDivize*>(found->second.get()));
    sprites.erase(found);
    easingStale = true;
    if (!goal) {
        return;
    }
    // The bursting goal leaves the map at once: a pinata put back at its cell (an undo) is another node.
    departing.push_back(Departing{cell, goal});
    const BubbleType kind = BubbleGrid::previousTypeAtIndices(cell);
    // A plain pointer for the callbacks: the goal owns the sequence, and a Ref inside it would be
    // a cycle. The goal is alive whenever its own action runs.
    GoalDivize* node = goal.get();
    auto burst = zen::Sequence::create({
        zen::DelayTime::create(delay),
        zen::CallFunc::create([node, kind] { node->showHitAnimation(kind); }),
        zen::DelayTime::create(GoalDivize::kHitSeconds),
        zen::CallFunc::create([this, node, kind] {
            // Searched by node, since other goals may have left the list and moved the entries,
            // and the cell may hold a new pinata by now. A goal that is no longer listed was
            // cancelled and does not burst.
            const auto leaving = std::find_if(departing.begin(), departing.end(),
                                              [node](const Departing& d) { return d.node.get() == node; });
            if (leaving != departing.end()) {
                // Copied before the erase makes the iterator invalid; the copy also keeps the goal
                // alive while burstGoal() takes it off its parent in the middle of its own action.
                const Departing goal = *leaving;
                departing.erase(leaving);
                easingStale = true;
                burstGoal(goal, kind);
            }
        }),
    });
    burst->setTag(kGoalBurstTag);
    goal->runAction(burst);
}

void BubblesNode::burstGoal(const Departing& goal, BubbleType kind)
{
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeBurstGoal);
    const zen::Vec2 at = goal.node->getPosition();
    if (zen::Ref<zen::ParticleSystem> particles = getGoalDivizePopParticles(kind)) {
        particles->setPosition(at);
        addChild(particles, kParticleZ);
    }
    // On a grid 368 wide c is 36.8, so draws of 0.5 would put one candy at the goal's centre and
    // two 18.4 lower, 18.4 to the left and right of it.
    const float c = kCandySpread * getContentSize().width;
    // Drawn before the delegate is checked, so a burst uses up four random numbers in a fixed
    // order either way.
    const float r1 = jitter();
    const float r2 = jitter();
    const float r3 = jitter();
    const float r4 = jitter();
    const zen::Vec2 offsets[] = {{0, 0}, {-r1 * c, -r2 * c}, {r3 * c, -r4 * c}};
    goal.node->removeFromParent();
    if (!delegate) {
        return;
    }
    for (const zen::Vec2& offset : offsets) {
        // The goal's position is in this node's space; adding getPosition() takes it to the
        // parent's, which is what the delegate gets.
        delegate->addCandyFromPop(kind, getPosition() + at + offset);
    }
}

// The pair parts towards both edges in the same 0.65 seconds, whatever the distance. From x = 100
// on a screen 320 wide one fish moves by 350 - 100 = 250, the other by -30 - 100 = -130.
void BubblesNode::swimDoubleFish(Cell cell)
{
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DoubleFishFX);
    const zen::Vec2 from = displayedPosition(cell);
    const float out = kSwimOutPoints * screenWidth / kDesignWidth;
    const struct {
        Divize::DivizeState facing;
        float x;
    } swimmers[] = {{Divize::DoubleRight, screenWidth + out}, {Divize::DoubleLeft, -out}};
    for (const auto& swimmer : swimmers) {
        zen::Ref<Divize> fish = Divize::create();
        fish->setDivizeState(swimmer.facing, BubbleGrid::DoubleFish);
        fish->setPosition(from);
        addChild(fish, kAnimationZ);
        fish->runAction(zen::Sequence::create({
            zen::EaseIn::create(zen::MoveBy::create(kSwimSeconds, zen::Vec2(swimmer.x - from.x, 0)), kSwimRate),
            zen::RemoveSelf::create(),
        }));
    }
}

void BubblesNode::showDrops(const BubbleGrid::CellSet& dropped)
{
    // Refilled per move, so a large fall speaks at most three times, for the first falling pinatas
    // in row-major order.
    dropVoicesLeft = kMaxDropVoices;
    for (const Cell& cell : inOrder(dropped)) {
        const BubbleType kind = BubbleGrid::previousTypeAtIndices(cell);
        if (BubbleGrid::wasLargeBubbleCenterAt(cell)) {
            if (const auto found = sprites.find(cell); found != sprites.end()) {
                const zen::Vec2 at = found->second->getPosition();
                found->second->removeFromParent();
                sprites.erase(found);
                easingStale = true;
                if (delegate) {
                    delegate->addFallingGoalDivize(at, kind);
                }
            }
        } else if (BubbleGrid::wasLargeBubbleNonCenterAt(cell) || kind == BubbleGrid::Empty) {
            continue;
        } else if (kind <= BubbleGrid::Purple || kind == BubbleGrid::WhiteTrapped) {
            playDropSound();
            if (delegate) {
                delegate->addFallingNormalDivize(displayedPosition(cell), kind);
            }
        } else {
            // Special pinatas fall straight down here; a winning move drops them too.
            dropSpecial(cell, kind);
        }
    }
}

void BubblesNode::playDropSound()
{
    if (dropVoicesLeft <= 0) {
        return;
    }
    --dropVoicesLeft;
    auto voice = zen::Sequence::create({zen::DelayTime::create(jitter() * kDropSoundLatestSeconds),
                                        zen::CallFunc::create([] { BubbleAudioPlayer::playDivizeDropSound(); })});
    voice->setTag(kDropSoundTag);
    runAction(voice);
}

void BubblesNode::dropSpecial(Cell cell, BubbleType kind)
{
    playDropSound();
    const zen::Vec2 from = displayedPosition(cell);
    zen::Ref<Divize> fish = Divize::create();
    fish->setDivizeState(kind == BubbleGrid::GreyFish ? Divize::Flying : Divize::Idle, kind);
    fish->setPosition(from);
    addChild(fish, kAnimationZ);
    const zen::Vec2 to(from.x, -screenHeight);
    // The time follows the distance, so special pinatas fall at one average speed: from y = 300 on
    // a screen of 320 by 480 it is (480 + 300) / 390 = 2 seconds. The ease shapes the fall without
    // changing its length.
    const float seconds = (screenHeight + from.y) / (kSpecialFallSpeedPoints * screenWidth / kDesignWidth);
    // A lambda, because the fish and its trail each need a sequence of their own; equal times and
    // targets keep them together.
    const auto fall = [&] {
        return zen::Sequence::create(
            {zen::EaseIn::create(zen::MoveTo::create(seconds, to), kSpecialFallRate), zen::RemoveSelf::create()});
    };
    fish->runAction(fall());
    if (zen::Ref<zen::ParticleSystem> trail = zen::ParticleSystem::create(PlayArt::kPaperTrail)) {
        AnimationHelper::adjustParticlesForDevice(trail.get());
        trail->setPosition(from);
        swapParticles->addChild(trail);
        trail->runAction(fall());
    }
}

void BubblesNode::showBurst(zen::Vec2 position, BubbleType kind)
{
    BubbleAudioPlayer::playBubblePopSound();
    const bool candied = burstsCandied(kind);
    zen::Ref<zen::ParticleSystem> particles =
        zen::ParticleSystem::create(candied ? PlayArt::kCandiedPopParticles : PlayArt::kPopParticles);
    if (!particles) {
        return;
    }
    AnimationHelper::adjustParticlesForDevice(particles.get());
    setParticleColor(particles.get(), kind);
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(position);
    if (candied) {
        // As a direct child of this node the burst is shifted by scroll() along with the pinatas;
        // one inside popParticles is not.
        addChild(particles, kParticleZ);
    } else {
        popParticles->addChild(particles);
    }
}

void BubblesNode::showImpact(Cell cell, BubbleType boost, zen::Vec2 direction, const BubbleGrid::CellSet& popped)
{
    if (boost != BubbleGrid::Conie && boost != BubbleGrid::KarlBoom) {
        return;
    }
    zen::Ref<zen::Sprite> impact = zen::Sprite::createWithSpriteFrameName(
        boost == BubbleGrid::Conie ? PlayArt::kConieImpact : PlayArt::kKarlBoomImpact);
    const zen::Vec2 at = displayedPosition(cell);
    const float size = length(direction);
    // A missing or unusable direction counts as straight up, so the division is never by zero.
    const zen::Vec2 n = size > 0 && std::isfinite(size) ? direction * (1 / size) : zen::Vec2(0, 1);
    const float t = kImpactTimeOfPop * DivizePop::getDelayUntilRemove();
    zen::Vec2 thrust;
    if (impact) {
        impact->setPosition(at);
        // Swapping x and y measures clockwise from straight up: n = (0, 1) gives 0 degrees and n =
        // (1, 0) gives 90.
        impact->setRotation(std::atan2(n.x, n.y) * 180 / std::numbers::pi_v<float>);
        addChild(impact, kImpactZOrder);
        if (boost == BubbleGrid::Conie) {
            thrust = n * (kConieThrust * impact->getContentSize().height);
            impact->runAction(zen::Sequence::create({
                zen::Spawn::create({zen::MoveBy::create(t, thrust), zen::ScaleTo::create(t, kConieScale)}),
                zen::RemoveSelf::create(),
            }));
        } else {
            impact->runAction(
                zen::Sequence::create({zen::ScaleTo::create(t, kKarlBoomScale), zen::RemoveSelf::create()}));
        }
    }
    // At most four kinds, each once, in row-major order of the popped cells: a boost that clears
    // twenty red pinatas and one blue shows two bursts.
    std::vector<BubbleType> kinds;
    for (const Cell& c : inOrder(popped)) {
        const BubbleType kind = BubbleGrid::previousTypeAtIndices(c);
        if (kind != BubbleGrid::Empty && kinds.size() < kMostImpactBursts &&
            std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    const zen::Vec2 burstAt = at + thrust;
    // Fires halfway through the impact, but at the end point of its thrust.
    auto bursts = zen::Sequence::create({zen::DelayTime::create(t / 2), zen::CallFunc::create([this, kinds, burstAt] {
                                             for (BubbleType kind : kinds) {
                                                 showBurst(burstAt, kind);
                                             }
                                         })});
    bursts->setTag(kPopBurstTag);
    runAction(bursts);
}

void BubblesNode::pulseBubbles(BubbleType kind, std::vector<zen::Ref<zen::Sprite>>& out)
{
    // In and out once per pulse, so a goal pulses as long as the pinatas around it.
    const float fade = AnimationHelper::getDuration(AnimationHelper::Pulse) / 2;
    for (const auto& [cell, node] : sprites) {
        if (BubbleGrid::typeAtIndices(cell) != kind) {
            continue;
        }
        // The overlays are for the parent, so the pinata's position is taken to the parent's space
        // here. scroll() does not move them afterwards.
        const zen::Vec2 at = getPosition() + node->getPosition();
        zen::Ref<zen::Sprite> overlay;
        if (BubbleGrid::largeBubbleCenterAt(cell)) {
            overlay = zen::Sprite::create(PlayArt::kLargeBubblePulse);
            if (overlay) {
                overlay->setOpacity(0);
                overlay->runAction(zen::Sequence::create({
                    zen::Repeat::create(zen::Sequence::create({zen::FadeIn::create(fade), zen::FadeOut::create(fade)}),
                                        kHintPulses),
                    zen::RemoveSelf::create(),
                }));
            }
        } else {
            overlay = zen::Sprite::createWithSpriteFrameName(AnimationHelper::zerothFrameName(AnimationHelper::Pulse));
            if (overlay) {
                overlay->runAction(
                    zen::Sequence::create({AnimationHelper::nTimesAnimation(AnimationHelper::Pulse, kHintPulses),
                                           zen::RemoveSelf::create()}));
            }
        }
        if (overlay) {
            overlay->setPosition(at);
            // Its actions are already set but it has no parent yet: the caller has to add it. A
            // cell whose picture is missing adds nothing.
            out.push_back(std::move(overlay));
        }
    }
}
