/*
 * Chooses a shot by playing candidates on the shared static grid, scoring what happened and
 * putting the grid back. chooseShot opens a TrialScope, collectOptions turns the shots on offer
 * into reachable landings, and play resolves and scores one of them. Lookahead plays a few of the
 * best again and adds the best second shot, while the player kind also models a limited aim line
 * and an unsteady hand. Each play must be followed by a restore, or the next candidate would start
 * from the wrong position. The choice's own random draws come from the seed passed in.
 */
#include "game/model/ShotStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Random.h"
#include "game/model/AimLineLayout.h"
#include "game/model/GridHelper.h"
#include "game/model/ShotLanding.h"
#include "game/model/ShotQueue.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;
using Cell = BubbleGrid::Cell;

// What a move is worth, in points-like units. A win outweighs everything; then a goal; then bubbles.
constexpr float winValue = 1.0e6f;
// Worth 200 popped bubbles or about 133 dropped ones, so an ordinary clearance does not outbid a
// goal.
constexpr float goalValue = 20000.0f;
constexpr float poppedValue = 100.0f;
constexpr float droppedValue = 150.0f;
constexpr float freedFishValue = 1200.0f;
// A shot that pops nothing is worth its new neighbours of its colour, less when it hangs the field lower.
constexpr float sameNeighbourValue = 120.0f;
constexpr float lowerFieldCost = 150.0f;
// Comes on top of rainbowCost when the Rainbow was taken from the boosts, 5500 in all; one already
// in the cannon loses only this.
constexpr float wastedRainbowCost = 3000.0f;
// Each bubble between a goal and the open space below it.
constexpr float goalDistanceCost = 600.0f;
constexpr int goalDistanceCap = 30;
// A boost is spent for good: it must pay for itself.
constexpr float rainbowCost = 2500.0f;
constexpr float bombCost = 3500.0f;
// Aims that a slip of the finger would move elsewhere are worth a little less, up to this many degrees wide.
constexpr float robustAimValue = 1.0f;
// An aim 6 degrees wide earns the same 4 points as one 4 degrees wide, far less than a single
// popped bubble.
constexpr float robustAimDegrees = 4.0f;
// Aims a player can make: at least this many degrees that land alike, and at most this many bounces.
constexpr float narrowestAimDegrees = 1.0f;
constexpr int mostBounces = 2;
// The second shot of a lookahead counts for a little less than the first.
constexpr float followUpWeight = 0.9f;
// Each first move examined costs a whole sweep and a trial of every landing in it, so only this
// many get one.
constexpr std::size_t lookaheadBreadth = 4;

// A player's finger is not that precise, nor their eye for a third bounce: other aims are a last resort.
bool isPlayerAim(const AimSweep::Landing& landing)
{
    return landing.width >= narrowestAimDegrees && landing.bounces <= mostBounces;
}

// An aim's value as it is chosen: ties go to the wider aim, then to the seed.
float aimKey(float value, const AimSweep::Landing& landing, zen::Random& random)
{
    return value + robustAimValue * std::min(landing.width, robustAimDegrees) +
           static_cast<float>(random.nextUnit()) * 0.5f;
}

bool isShotBoost(BubbleType kind)
{
    return ShotQueue::isBoostShot(kind);
}

float boostCost(BubbleType boost)
{
    // AnyOccupied means that no boost is taken from the supply. A boost already loaded is
    // therefore fired at no cost.
    if (boost == BubbleGrid::Rainbow) {
        return rainbowCost;
    }
    return boost == BubbleGrid::AnyOccupied ? 0.0f : bombCost;
}

bool gridHolds(BubbleType kind)
{
    const int cells = BubbleGrid::searchRowLimit() * BubbleGrid::columnCount;
    const BubbleType* kinds = BubbleGrid::kinds();
    return std::find(kinds, kinds + cells, kind) != kinds + cells;
}

bool isGoalColour(BubbleType kind)
{
    const int cells = BubbleGrid::searchRowLimit() * BubbleGrid::columnCount;
    for (int flat = 0; flat < cells; ++flat) {
        // Both tests apply to the same cell: the colour has to belong to a large bubble, not
        // merely be present somewhere in the grid.
        if (BubbleGrid::kinds()[flat] == kind && BubbleGrid::largeBubbleCenterAt(BubbleGrid::cellAt(flat))) {
            return true;
        }
    }
    return false;
}

// The grid's delegate while moves are tried, given back when the trial ends.
class TrialScope {
public:
    // The state is only referenced, so it must outlive the scope. The grid is saved before the
    // trial view takes over as delegate.
    TrialScope(BubbleGrid::IBubbleGrid* trialView, BubbleGrid::SavedState& state) :
        saved(state), previousDelegate(BubbleGrid::getDelegate())
    {
        BubbleGrid::saveState(saved);
        BubbleGrid::setDelegate(trialView);
    }
    ~TrialScope()
    {
        // Restored while the trial view is still the delegate, so whatever the grid reports during
        // the restore does not reach the level's own view.
        BubbleGrid::restoreState(saved);
        BubbleGrid::setDelegate(previousDelegate);
    }
    TrialScope(const TrialScope&) = delete;
    TrialScope& operator=(const TrialScope&) = delete;

private:
    BubbleGrid::SavedState& saved;
    BubbleGrid::IBubbleGrid* previousDelegate;
};

} // namespace

const char* ShotStrategy::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Greedy: return "greedy";
    case Kind::Lookahead: return "lookahead";
    case Kind::Random: return "random";
    case Kind::Player: return "player";
    }
    return "lookahead";
}

std::optional<ShotStrategy::Kind> ShotStrategy::kindNamed(const std::string& name)
{
    // A new kind has to be added to this list as well as to nameOf, or its name will not be found.
    // The match is exact, including case.
    for (const Kind kind : {Kind::Greedy, Kind::Lookahead, Kind::Random, Kind::Player}) {
        if (name == nameOf(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::uint64_t ShotStrategy::mixed(std::uint64_t a, std::uint64_t b)
{
    // Unsigned arithmetic wraps, so overflow is well defined here. The arguments are not
    // interchangeable: only a is multiplied before the sum.
    std::uint64_t x = a * 0x9E3779B97F4A7C15ULL + b;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    return x ^ (x >> 29);
}

std::uint64_t ShotStrategy::turnSeed(std::uint64_t seed, int turn)
{
    // The added 1 keeps seed 0 on turn 0 from becoming mixed(0, 0), which is 0.
    return mixed(seed, static_cast<std::uint64_t>(turn) + 1);
}

ShotStrategy::Situation ShotStrategy::Situation::fromQueue(const ShotGeometry& geometry, bool tripleSwap)
{
    // Only the fields the queue knows are filled in. The boost counts and aimLineBoost keep their
    // defaults until the caller sets them.
    Situation situation;
    situation.geometry = geometry;
    situation.loaded = ShotQueue::getLoadedType();
    situation.reserve = ShotQueue::getReserveType();
    situation.additionalReserve = tripleSwap ? ShotQueue::getAdditionalReserveType() : BubbleGrid::AnyOccupied;
    situation.tripleSwap = tripleSwap;
    situation.shotsLeft = ShotQueue::getRemainingShotCount();
    return situation;
}

int ShotStrategy::Situation::boostsOf(BubbleType boost) const
{
    switch (boost) {
    case BubbleGrid::Rainbow: return rainbows;
    case BubbleGrid::Conie: return conies;
    case BubbleGrid::KarlBoom: return karlBooms;
    default: return 0;
    }
}

// Two saved states are needed because lookahead nests: before holds the position at the start of
// the choice, afterFirst the one a first move leads to.
ShotStrategy::ShotStrategy(float bubbleSize) :
    trialView(bubbleSize), before(std::make_unique<BubbleGrid::SavedState>()),
    afterFirst(std::make_unique<BubbleGrid::SavedState>())
{}

ShotStrategy::~ShotStrategy() = default;

ShotStrategy::Choice ShotStrategy::chooseShot(const Situation& situation, Kind kind, std::uint64_t seed)
{
    zen::SeededRandom random(seed);
    // Lives until the function returns, so each early return below also gives the grid and its
    // delegate back.
    const TrialScope trial(&trialView, *before);
    if (kind == Kind::Player) {
        return choosePlayerShot(situation, random);
    }
    collectOptions(situation, kind == Kind::Random ? Offers::Loaded : Offers::All);
    if (options.empty()) {
        return {};
    }
    if (kind == Kind::Random) {
        // Nothing has been played at this point, so the choice's value is just the option's
        // initial total.
        return choiceFor(options[random.below(static_cast<std::uint32_t>(options.size()))]);
    }

    for (Option& option : options) {
        play(option);
        // A shot that pops 3 and drops 2 gains 600; with a remaining goal distance of 2 it loses
        // 1200, for a total of -600 before any boost cost.
        option.total = option.gains + option.after - boostCost(option.boost);
        BubbleGrid::restoreState(*before);
    }
    if (kind == Kind::Lookahead) {
        std::vector<Option*> best;
        for (Option& option : options) {
            best.push_back(&option);
        }
        // Only the front of the list needs sorting. The pointers stay valid because options is
        // neither resized nor reordered from here on.
        const std::size_t breadth = std::min(lookaheadBreadth, best.size());
        std::partial_sort(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(breadth), best.end(),
                          [](const Option* a, const Option* b) { return a->total > b->total; });
        for (std::size_t i = 0; i < breadth; ++i) {
            Option& option = *best[i];
            // Played a second time because the first loop restored the grid, and the follow-up
            // needs the position this move leaves behind.
            play(option);
            const BubbleType next = nextLoaded(situation, option);
            if (next != BubbleGrid::AnyOccupied) {
                BubbleGrid::saveState(*afterFirst);
                // The follow-up's result replaces option.after, since it already includes the
                // value of the position after the second shot. Where the next shot cannot be
                // foretold, the one-move total stands.
                option.total = option.gains + bestFollowUp(next, situation.geometry) - boostCost(option.boost);
            }
            BubbleGrid::restoreState(*before);
        }
    }

    const Option* chosen = nullptr;
    float chosenKey = 0.0f;
    // Options outside the lookahead still compete here with their one-move totals.
    for (const Option& option : options) {
        const float key = aimKey(option.total, option.landing, random);
        if (!chosen || key > chosenKey) {
            chosen = &option;
            chosenKey = key;
        }
    }
    return choiceFor(*chosen);
}

void ShotStrategy::collectOptions(const Situation& situation, Offers offers)
{
    preparations.clear();
    options.clear();
    const auto offer = [this](BubbleType boost, int swaps, BubbleType shot) {
        // Each kind is offered once, by the first way to get it. If loaded and reserve are the
        // same colour, only the shot without a swap is kept.
        const bool known = std::any_of(preparations.begin(), preparations.end(),
                                       [shot](const Preparation& p) { return p.shot == shot; });
        if (shot != BubbleGrid::AnyOccupied && !known) {
            preparations.push_back({boost, swaps, shot});
        }
    };
    offer(BubbleGrid::AnyOccupied, 0, situation.loaded);
    // A swap with a boost loaded unloads the boost: a boost in the cannon is fired.
    if (offers != Offers::Loaded && !isShotBoost(situation.loaded)) {
        if (situation.shotsLeft >= 2) {
            offer(BubbleGrid::AnyOccupied, 1, situation.reserve);
        }
        if (offers == Offers::All) {
            if (situation.tripleSwap && situation.shotsLeft >= 3) {
                offer(BubbleGrid::AnyOccupied, 2, situation.additionalReserve);
            }
            for (const BubbleType boost : {BubbleGrid::Rainbow, BubbleGrid::Conie, BubbleGrid::KarlBoom}) {
                if (situation.boostsOf(boost) > 0) {
                    offer(boost, 0, boost);
                }
            }
        }
    }
    for (const Preparation& preparation : preparations) {
        sweep.sweep(preparation.shot, situation.geometry);
        for (const AimSweep::Landing& landing : sweep.landings()) {
            // Landings are copied, because the same sweep object is run again for the next
            // preparation.
            options.push_back({preparation.boost, preparation.swaps, preparation.shot, landing});
        }
    }
    const auto playable = [](const Option& option) { return isPlayerAim(option.landing); };
    // Hard aims are dropped only if an easier one exists, so this filter cannot leave the list
    // empty.
    if (std::any_of(options.begin(), options.end(), playable)) {
        std::erase_if(options, [&](const Option& option) { return !playable(option); });
    }
}

// Leaves the grid changed and writes gains and after into the option; the caller restores the grid
// once it has read what it needs.
void ShotStrategy::play(Option& option)
{
    const Cell target = option.landing.target;
    // Row count and matching neighbours are read before the landing, which may change both. With
    // 10 rows, targets in row 8 or below count as low.
    const int lowestRow = BubbleGrid::currentRowCount() - 2;
    int sameNeighbours = 0;
    GridHelper::forEachNeighbor(target, false, BubbleGrid::currentRowCount(), [&](Cell n) {
        sameNeighbours += GridHelper::match(BubbleGrid::typeAtIndices(n), option.shot) ? 1 : 0;
    });
    // Clears the counts of the previous trial, which would otherwise be able to leak into this
    // move's summary.
    trialView.forgetMove();
    const ShotLanding::Result landing =
        ShotLanding::resolve(target, option.shot, option.landing.hitType, option.landing.arrival);
    const HeadlessGridView::MoveSummary& move = trialView.lastMove();
    float gains = 0.0f;
    if (!landing.changedGrid) {
        gains -= wastedRainbowCost;
    } else if (landing.won) {
        gains += winValue;
    }
    gains += goalValue * static_cast<float>(move.goalsCleared) + poppedValue * static_cast<float>(move.popped) +
             droppedValue * static_cast<float>(move.dropped) +
             freedFishValue * static_cast<float>(move.trappedFishFreed);
    // A shot that only sticks is judged by its place: two neighbours of its colour in a low row
    // give 240 - 150 = 90.
    if (landing.changedGrid && move.popped == 0) {
        gains += sameNeighbourValue * static_cast<float>(sameNeighbours);
        if (target.first >= lowestRow) {
            gains -= lowerFieldCost;
        }
    }
    option.gains = gains;
    // After a win the goal distance no longer matters, so the position adds nothing to the gains.
    option.after = landing.won ? 0.0f : valueAfterMove();
}

float ShotStrategy::valueAfterMove()
{
    // Has to run before total, so that the distances belong to the position just reached. A total
    // of 3 gives -1800.
    goalDistance.measure();
    return -goalDistanceCost * static_cast<float>(goalDistance.total(goalDistanceCap));
}

// Names the shot that follows the option, or AnyOccupied when there is none or it cannot be
// foretold. Call it after play and before the restore, because it checks colours against the grid
// the move left.
ShotStrategy::BubbleType ShotStrategy::nextLoaded(const Situation& situation, const Option& option)
{
    // A boost is fired from on top of the queue, so the shot that was loaded before it comes next
    // and no shot is used up.
    if (option.boost != BubbleGrid::AnyOccupied) {
        return situation.loaded;
    }
    const int shotsAfter = situation.shotsLeft - 1;
    if (shotsAfter <= 0) {
        return BubbleGrid::AnyOccupied;
    }
    BubbleType next = situation.reserve;
    // With Triple Swap and shots A, B, C, where C is loaded, one swap fires B and leaves A next,
    // while two fire A and leave C next.
    if (option.swaps == 1) {
        next = situation.tripleSwap ? situation.additionalReserve : situation.loaded;
    } else if (option.swaps == 2) {
        next = situation.loaded;
    }
    // The queue replaces a colour that has left the grid, and makes the last shot one that can hit a goal.
    if (next <= BubbleGrid::Purple && !gridHolds(next)) {
        return BubbleGrid::AnyOccupied;
    }
    // With one shot left the queue swaps a colour that matches no goal for a random one, so
    // looking further would be a guess.
    if (shotsAfter == 1 && !isShotBoost(next) && !isGoalColour(next)) {
        return BubbleGrid::AnyOccupied;
    }
    return next;
}

float ShotStrategy::bestFollowUp(BubbleType next, const ShotGeometry& geometry)
{
    followUpSweep.sweep(next, geometry);
    // Stands only if the sweep finds no landing. The first landing tried replaces it even when
    // worse, because the shot has to be fired.
    float best = valueAfterMove();
    bool any = false;
    const auto& landings = followUpSweep.landings();
    const bool anyPlayerAim = std::any_of(landings.begin(), landings.end(), isPlayerAim);
    for (const AimSweep::Landing& landing : landings) {
        if (anyPlayerAim && !isPlayerAim(landing)) {
            continue;
        }
        Option second{BubbleGrid::AnyOccupied, 0, next, landing};
        play(second);
        // Only the second shot's gains are discounted, so a goal counts 18000 here; the final
        // position counts in full.
        const float value = followUpWeight * second.gains + second.after;
        best = any ? std::max(best, value) : value;
        any = true;
        // Back to the position after the first move, not to the start of the turn; chooseShot does
        // that larger restore itself.
        BubbleGrid::restoreState(*afterFirst);
    }
    return best;
}

ShotStrategy::Choice ShotStrategy::choiceFor(const Option& option) const
{
    Choice choice;
    choice.found = true;
    choice.boost = option.boost;
    choice.swaps = option.swaps;
    choice.shot = option.shot;
    choice.angle = option.landing.angle;
    choice.touch = option.landing.touch;
    choice.landing = option.landing.target;
    choice.value = option.total;
    // Equal to landing at first. They part only in choosePlayerShot, where the slip changes
    // landing and leaves the intended cell alone.
    choice.intended = option.landing.target;
    choice.intendedBounces = option.landing.bounces;
    return choice;
}

ShotStrategy::Choice ShotStrategy::choosePlayerShot(const Situation& situation, zen::Random& random)
{
    if (situation.loaded == BubbleGrid::AnyOccupied) {
        return {};
    }
    collectOptions(situation, Offers::LoadedAndReserve);
    if (options.empty()) {
        return {};
    }
    const ShotGeometry& geometry = situation.geometry;
    // The length of aim line the player gets to see, compared below with the full path length of
    // each aim.
    const float shown = AimLineLayout::budget(geometry.bubbleSize, situation.aimLineBoost, 0);
    // What each aim really does, and whether the line shows its landing: "after" holds the path length.
    std::vector<float> pathLengths(options.size());
    std::vector<bool> seen(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        Option& option = options[i];
        play(option);
        option.total = option.gains + option.after;
        // The grid must be back before the path is predicted, or the shot would be traced against
        // its own result.
        BubbleGrid::restoreState(*before);
        aimPath.predictForTouch(option.landing.touch, option.shot, geometry);
        pathLengths[i] = aimPath.length();
        seen[i] = pathLengths[i] <= shown;
    }
    // Past the line a person knows the direction, not the cell: any of the landings of nearby aims of that
    // shot may be the one, so the aim is worth their mean.
    std::vector<float> judged(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (seen[i]) {
            judged[i] = options[i].total;
            continue;
        }
        float sum = 0.0f;
        int count = 0;
        for (const Option& other : options) {
            // Only aims for the same shot are averaged. Totals of 900, 300 and 0 within the window
            // make each such unseen aim worth 400 if all three share it.
            if (other.swaps == options[i].swaps &&
                std::fabs(other.landing.angle - options[i].landing.angle) <= playerHand.roughWindowDegrees) {
                sum += other.total;
                ++count;
            }
        }
        judged[i] = sum / static_cast<float>(std::max(count, 1));
    }
    // Returns the index of the best aim with that number of swaps, or -1 if there is none. It
    // draws one random number per matching aim, so the order of the two calls affects the result
    // for a seed.
    const auto bestOf = [&](int swaps) -> std::ptrdiff_t {
        std::ptrdiff_t best = -1;
        float bestKey = 0.0f;
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].swaps != swaps) {
                continue;
            }
            const float key = aimKey(judged[i], options[i].landing, random);
            if (best < 0 || key > bestKey) {
                best = static_cast<std::ptrdiff_t>(i);
                bestKey = key;
            }
        }
        return best;
    };
    std::ptrdiff_t chosen = bestOf(0);
    const std::ptrdiff_t swapped = bestOf(1);
    // People see the better colour in the reserve most of the time, not always.
    const bool swapSeen = random.nextUnit() < playerHand.swapChance;
    // The swap is compared on judged values, without the random part of aimKey. If the loaded shot
    // has no landing, the reserve is used whether or not the swap was noticed.
    if (swapped >= 0 && (chosen < 0 || (swapSeen && judged[static_cast<std::size_t>(swapped)] >
                                                        judged[static_cast<std::size_t>(chosen)]))) {
        chosen = swapped;
    }
    // The index is valid here: options is not empty, and the offers used allow only 0 or 1 swaps.
    const Option& option = options[static_cast<std::size_t>(chosen)];
    Choice choice = choiceFor(option);
    choice.value = judged[static_cast<std::size_t>(chosen)];
    // Divided by the geometry's unit so that the length does not depend on the screen's scale.
    choice.intendedLength = pathLengths[static_cast<std::size_t>(chosen)] / geometry.unit();

    // The hand slips: a normal error (Box-Muller), wider off a wall, kept inside the aim cone.
    const float spread = option.landing.bounces == 0 ? playerHand.straightErrorDegrees : playerHand.bankErrorDegrees;
    // The floor keeps the logarithm finite if the draw is 0, and so limits the error to about 7.4
    // times the spread.
    const double u1 = std::max(random.nextUnit(), 1e-12);
    const double u2 = random.nextUnit();
    const float error = spread * static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307 * u2));
    // The slip may turn the shot to another landing, so touch and landing are worked out again
    // from the clamped angle, while the intended cell, bounces and length still describe the aim.
    choice.angle = std::clamp(option.landing.angle + error, -AimSweep::edgeDegrees, AimSweep::edgeDegrees);
    choice.touch = AimSweep::touchAt(choice.angle, geometry);
    aimPath.predictForTouch(choice.touch, option.shot, geometry);
    // A slipped shot that flies back to the cannon has no landing cell, even though the intended
    // aim had one.
    choice.landing = aimPath.willStick() ? aimPath.targetCell() : BubbleGrid::noCell;
    return choice;
}
