/*
 * Holds the shots in one vector that is fired from the back and refilled at the front, so added
 * shots leave a loaded one in place. Colours are drawn by cycleType from colourBag, or by
 * randomType when the bag cannot serve. After a landing, shotStuck removes the fired shot, update
 * fits the rest to the grid, and only then is the delegate told. All state is static, and a null
 * delegate is allowed: the queue then changes without telling anyone.
 */
#include "game/model/ShotQueue.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Random.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;

// Relies on the normal colours running from 0 to Purple without a gap, since randomType casts a
// remainder below this count straight to a kind.
constexpr int kNormalColourCount = BubbleGrid::Purple + 1;
// Four equal shots in a row are one too many.
constexpr int kLongestRun = 4;

// The element at position (random mod size) in the set's order.
int pickFrom(const ShotQueue::OrderedKinds& kinds)
{
    // The set must not be empty, or the remainder would divide by zero; both callers check first.
    // A draw of 17 over 5 kinds gives position 2, the third-smallest kind.
    auto at = kinds.begin();
    std::advance(at, static_cast<long>(zen::Random::rules().next32() % kinds.size()));
    return *at;
}

} // namespace

std::vector<BubbleType> ShotQueue::shotQueue;
BubbleType ShotQueue::lastShotType = BubbleGrid::AnyOccupied;
ShotQueue::IShotQueue* ShotQueue::delegate = nullptr;
ShotQueue::OrderedKinds ShotQueue::colourBag;

void ShotQueue::setDelegate(IShotQueue* newDelegate)
{
    delegate = newDelegate;
}

void ShotQueue::setLastShotType(BubbleType type)
{
    lastShotType = type;
}

BubbleType ShotQueue::getLoadedType()
{
    return shotQueue.empty() ? BubbleGrid::AnyOccupied : shotQueue.back();
}

BubbleType ShotQueue::getReserveType()
{
    return shotQueue.size() < 2 ? BubbleGrid::AnyOccupied : shotQueue[shotQueue.size() - 2];
}

BubbleType ShotQueue::getAdditionalReserveType()
{
    return shotQueue.size() < 3 ? BubbleGrid::AnyOccupied : shotQueue[shotQueue.size() - 3];
}

int ShotQueue::getRemainingShotCount()
{
    return static_cast<int>(shotQueue.size());
}

void ShotQueue::availableTypes(const KindSet& available, const KindSet& availableLarge, OrderedKinds& out)
{
    // Adds to out without clearing it, so callers pass an empty set. Kinds above Purple are
    // dropped from available but kept from availableLarge.
    for (const int kind : available) {
        if (kind <= BubbleGrid::Purple) {
            out.insert(kind);
        }
    }
    out.insert(availableLarge.begin(), availableLarge.end());
}

BubbleType ShotQueue::randomType(const KindSet& available, const KindSet& availableLarge)
{
    OrderedKinds kinds;
    availableTypes(available, availableLarge, kinds);
    if (kinds.empty()) {
        return static_cast<BubbleType>(zen::Random::rules().next32() % kNormalColourCount);
    }
    return static_cast<BubbleType>(pickFrom(kinds));
}

BubbleType ShotQueue::cycleType(const KindSet& available, const KindSet& availableLarge)
{
    // Must come before the bag is pruned: with both sets empty, the pruning would throw out every
    // colour still waiting in it.
    if (available.empty() && availableLarge.empty()) {
        return randomType(available, availableLarge);
    }
    std::erase_if(colourBag, [&](int kind) { return !available.contains(kind) && !availableLarge.contains(kind); });
    // Refilled only when used up. With colours 0, 1 and 3 in the grid, three draws hand out each
    // of them once and the fourth starts a new round.
    if (colourBag.empty()) {
        availableTypes(available, availableLarge, colourBag);
    }
    if (colourBag.empty()) {
        // Only kinds above the normal colours are present: nothing a shot could take from the bag.
        return randomType(available, availableLarge);
    }
    const int kind = pickFrom(colourBag);
    colourBag.erase(kind);
    return static_cast<BubbleType>(kind);
}

void ShotQueue::reset(const KindSet& available, const KindSet& availableLarge, int count)
{
    shotQueue.clear();
    for (int i = 0; i < count; ++i) {
        shotQueue.push_back(cycleType(available, availableLarge));
    }
}

void ShotQueue::repopulate(const KindSet& available, const KindSet& availableLarge, int count)
{
    reset(available, availableLarge, count);
}

void ShotQueue::addShots(int n, const KindSet& available, const KindSet& availableLarge)
{
    addShots(n, available, availableLarge, true);
}

void ShotQueue::addShots(int n, const KindSet& available, const KindSet& availableLarge, bool notifyDelegate)
{
    for (int i = 0; i < n; ++i) {
        // Index 0 is the far end from the cannon, so each new shot is fired after those already
        // there. In an empty queue the first one added becomes the loaded shot.
        shotQueue.insert(shotQueue.begin(), cycleType(available, availableLarge));
    }
    if (notifyDelegate) {
        notify(ShotsAdded);
    }
}

void ShotQueue::shotStuck()
{
    // The fired shot leaves before update, so that the check covers only shots still to come, and
    // the delegate is notified last, when it can read the corrected queue.
    if (!shotQueue.empty()) {
        shotQueue.pop_back();
    }
    update();
    notify(ShotFired);
}

void ShotQueue::update()
{
    KindSet available;
    KindSet availableLarge;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(availableLarge);
    if (shotQueue.size() == 1) {
        BubbleType& last = shotQueue.front();
        if (!isBoostShot(last)) {
            // The very last shot must be able to hit a goal.
            const BubbleType goal = randomType(KindSet{}, availableLarge);
            // The replacement was drawn above even if it is not used, so the rules' random
            // sequence advances by the same draw whether or not the last shot is kept.
            if (!availableLarge.contains(last)) {
                last = goal;
            }
        }
        return;
    }
    if (shotQueue.empty()) {
        return;
    }
    replaceColoursGoneFromGrid(available, availableLarge);
    if (available.size() > 1) {
        breakUpRuns(available, availableLarge);
    }
}

void ShotQueue::replaceColoursGoneFromGrid(const KindSet& available, const KindSet& availableLarge)
{
    OrderedKinds allowed;
    availableTypes(available, availableLarge, allowed);
    for (BubbleType& shot : shotQueue) {
        // A replaced shot keeps its place, so the order and the count stay the same. Boosts are
        // exempt because they are never among the allowed colours by virtue of the normal set
        // alone.
        if (!allowed.contains(shot) && !isBoostShot(shot)) {
            shot = cycleType(available, availableLarge);
        }
    }
}

void ShotQueue::breakUpRuns(const KindSet& available, const KindSet& availableLarge)
{
    BubbleType previous = shotQueue.front();
    int run = 1;
    for (std::size_t i = 1; i < shotQueue.size(); ++i) {
        if (shotQueue[i] != previous) {
            run = 1;
            previous = shotQueue[i];
            continue;
        }
        if (++run < kLongestRun) {
            continue;
        }
        // With two or more colours present a different one always comes up.
        BubbleType other = randomType(available, availableLarge);
        while (other == shotQueue[i]) {
            other = randomType(available, availableLarge);
        }
        // With the fourth equal shot at index 3, index 0 is changed: of those four, the one fired
        // last.
        shotQueue[i - (kLongestRun - 1)] = other;
        run = 1;
        previous = other;
    }
}

void ShotQueue::rotateFrontFish(unsigned n)
{
    if (shotQueue.empty()) {
        return;
    }
    const BubbleType loaded = shotQueue.back();
    if (isBoostShot(loaded)) {
        if (delegate) {
            delegate->showBoostUnloadAnimation(loaded);
        }
        // The boost is dropped instead of swapped, which brings back the shot it was pushed on top
        // of.
        shotQueue.pop_back();
        notify(BoostUnloaded);
        return;
    }
    // Limits the swap to the shots there are: asking for 3 with two shots left swaps those two,
    // and with one left nothing happens.
    const std::size_t m = std::min<std::size_t>(n, shotQueue.size());
    if (m < 2) {
        return;
    }
    const std::size_t size = shotQueue.size();
    if (m == 2) {
        // From A, B, C with C loaded this makes C, A, B, so B is loaded next; three such turns
        // restore the first order.
        std::swap(shotQueue[size - 1], shotQueue[size - 2]);
    } else {
        // loaded <- reserve, reserve <- additional reserve, additional reserve <- old loaded.
        std::rotate(shotQueue.end() - 3, shotQueue.end() - 1, shotQueue.end());
    }
    notify(FrontRotated);
}

void ShotQueue::pushBoostIntoQueueEnd(BubbleType boost)
{
    const BubbleType loaded = getLoadedType();
    if (!isBoostShot(loaded)) {
        // Sent before the push, so during this call the delegate still reads the old loaded shot
        // and count.
        notify(BoostPushed);
        shotQueue.push_back(boost);
    } else {
        if (loaded == boost) {
            return;
        }
        if (delegate) {
            delegate->showBoostUnloadAnimation(loaded);
        }
        // A different boost takes the slot of the loaded one, so the count stays the same and no
        // BoostPushed is sent.
        shotQueue.back() = boost;
    }
    if (delegate) {
        delegate->showBoostLoadAnimation(boost);
    }
}

void ShotQueue::reloadLastShot()
{
    if (lastShotType == BubbleGrid::AnyOccupied) {
        return;
    }
    const BubbleType reloaded = lastShotType;
    if (isBoostShot(reloaded)) {
        if (delegate) {
            delegate->boostReloadedFromUndoShot(reloaded);
        }
    }
    notify(ShotReloaded);
    // A loaded boost is overwritten, not covered, so two boosts do not end up stacked in the
    // cannon.
    if (!isBoostShot(getLoadedType())) {
        shotQueue.push_back(reloaded);
    } else {
        shotQueue.back() = reloaded;
    }
    if (delegate) {
        delegate->updateCountLabel(false);
    }
    // Forgetting the shot makes a second call do nothing until setLastShotType is called again.
    lastShotType = BubbleGrid::AnyOccupied;
    if (delegate) {
        delegate->reshowLoadedFishWithDelay();
    }
}

void ShotQueue::takeBackShots(int n)
{
    // A negative n removes nothing. An n as large as the queue empties it, the loaded shot
    // included.
    const int removable = std::min<int>(n, static_cast<int>(shotQueue.size()));
    if (removable > 0) {
        shotQueue.erase(shotQueue.begin(), shotQueue.begin() + removable);
    }
}

bool ShotQueue::isBoostShot(BubbleType type)
{
    return type == BubbleGrid::Rainbow || type == BubbleGrid::Conie || type == BubbleGrid::KarlBoom;
}

void ShotQueue::clear()
{
    shotQueue.clear();
    lastShotType = BubbleGrid::AnyOccupied;
    // The delegate is not told about the clearing and has to be set again before it hears of later
    // changes.
    delegate = nullptr;
    colourBag.clear();
}

void ShotQueue::notify(ShotQueueUpdateType update)
{
    if (delegate) {
        delegate->shotQueueUpdated(update);
    }
}
