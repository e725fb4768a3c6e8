#include "game/meta/TimedProgress.h"

#include <string>

#include "engine/base/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/Economy.h"
#include "game/meta/EnergyTimer.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/ProgressTransaction.h"
#include "game/meta/StoredNumber.h"

bool TimedProgress::save()
{
    ProgressTransaction transaction;
    EnergyTimer::persist();
    // A garden that could not be read is left as stored; the timer and the time still go together.
    MoneyPlants::persistPlants();
    PersistHelper::persistData(PersistKeys::kAppCloseTime, std::to_string(zen::Clock::current().wallSeconds()));
    return transaction.commit();
}

std::int64_t TimedProgress::secondsSinceCounted()
{
    const std::int64_t now = zen::Clock::current().wallSeconds();
    const std::int64_t counted = StoredNumber::readInt64(PersistKeys::kAppCloseTime, 0, now);
    if (counted < 0) {
        PersistHelper::reportUnreadable(PersistKeys::kAppCloseTime, "is before 1970");
        return 0;
    }
    return now - counted;
}

void TimedProgress::restore()
{
    // A plain transaction: what was loaded is what the store holds, so a failed commit has nothing in memory to
    // take back; the next activation counts the same time again.
    zen::KeyValueStore::Transaction transaction;
    const int livesBefore = Economy::getEnergyCount();
    EnergyTimer::setup();
    MoneyPlants::loadPersistedPlants();
    // Only lives given need the new time beside them; otherwise the stored time still counts right.
    if (Economy::getEnergyCount() != livesBefore) {
        save();
    }
    transaction.commit();
}
