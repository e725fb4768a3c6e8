// The player's supply of shots in the running level. The last entry is loaded in the cannon, the one before
// it is the reserve, the one before that the additional reserve (Triple Swap). New colours come from a bag that
// hands out every colour still in the grid once per round; the bag lasts across levels. All static; main
// thread only; every random number comes from zen::Random::rules().
#pragma once

#include <set>
#include <vector>

#include "game/model/BubbleGrid.h"

class ShotQueue {
public:
    using BubbleType = BubbleGrid::BubbleType;
    using KindSet = BubbleGrid::KindSet;
    // Kinds in a fixed order, so that a seeded run picks the same colours on every platform.
    using OrderedKinds = std::set<int>;

    enum ShotQueueUpdateType : int {
        ShotFired = 0,
        // Sent by the cannon to itself, never by the queue.
        Reshow = 1,
        ShotReloaded = 2,
        BoostPushed = 3,
        BoostUnloaded = 4,
        FrontRotated = 5,
        ShotsAdded = 6,
    };

    // The cannon's side of the queue. The slot order is fixed; the queue never deletes its delegate.
    class IShotQueue {
    public:
        // An undone boost shot is back in the cannon: the cannon gives the boost back to the player.
        virtual void boostReloadedFromUndoShot(BubbleType boost) = 0;
        virtual void shotQueueUpdated(ShotQueueUpdateType update) = 0;
        virtual void showBoostLoadAnimation(BubbleType boost) = 0;
        virtual void showBoostUnloadAnimation(BubbleType boost) = 0;
        virtual void reshowLoadedFishWithDelay() = 0;
        virtual void updateCountLabel(bool mayWarn) = 0;

    protected:
        ~IShotQueue() = default;
    };

    ShotQueue() = delete;

    static void setDelegate(IShotQueue* delegate);
    static IShotQueue* getDelegate() { return delegate; }
    static void setLastShotType(BubbleType type);
    static BubbleType getLastShotType() { return lastShotType; }

    // AnyOccupied where there is no shot.
    static BubbleType getLoadedType();
    static BubbleType getReserveType();
    static BubbleType getAdditionalReserveType();
    static int getRemainingShotCount();
    // Front (index 0) to loaded (last).
    static const std::vector<BubbleType>& getShots() { return shotQueue; }

    // The normal colours of available and every colour of availableLarge.
    static void availableTypes(const KindSet& available, const KindSet& availableLarge, OrderedKinds& out);
    // One of those, or any normal colour when there is none.
    static BubbleType randomType(const KindSet& available, const KindSet& availableLarge);
    static BubbleType cycleType(const KindSet& available, const KindSet& availableLarge);

    static void reset(const KindSet& available, const KindSet& availableLarge, int count);
    static void repopulate(const KindSet& available, const KindSet& availableLarge, int count);
    static void addShots(int n, const KindSet& available, const KindSet& availableLarge);
    // Trapped fish add their shots without notice.
    static void addShots(int n, const KindSet& available, const KindSet& availableLarge, bool notify);

    // The loaded shot has stuck and the grid is resolved: it leaves, the rest is checked against the grid.
    static void shotStuck();
    static void update();
    // The player's swap: 2, or 3 with Triple Swap.
    static void rotateFrontFish(unsigned n);
    static void pushBoostIntoQueueEnd(BubbleType boost);
    // Undo: the last shot fired comes back.
    static void reloadLastShot();
    // Undo: the shots the move's freed fish added leave again, from the front where they came in (at most as many
    // as there are). Without notice: the reload that follows redraws the cannon.
    static void takeBackShots(int n);

    static bool isBoostShot(BubbleType type);

    // Back to a fresh process: no shots, no last shot, no delegate, an empty colour bag.
    static void clear();

private:
    static void notify(ShotQueueUpdateType update);
    static void replaceColoursGoneFromGrid(const KindSet& available, const KindSet& availableLarge);
    static void breakUpRuns(const KindSet& available, const KindSet& availableLarge);

    static std::vector<BubbleType> shotQueue;
    static BubbleType lastShotType;
    static IShotQueue* delegate;
    static OrderedKinds colourBag;
};
