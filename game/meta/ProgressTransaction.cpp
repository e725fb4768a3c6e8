#include "game/meta/ProgressTransaction.h"

#include "game/meta/EnergyTimer.h"
#include "game/meta/PersistHelper.h"

ProgressTransaction::ProgressTransaction() :
    plants_(MoneyPlants::allPlants()), remainingSeconds_(EnergyTimer::getRemainingSeconds())
{
    PersistHelper::holdCloudWrites();
}

ProgressTransaction::~ProgressTransaction()
{
    PersistHelper::releaseCloudWrites(kept_ || !zen::KeyValueStore::shared().isPersistent());
    // Without a database the writes went straight to memory and stay; there is nothing to take back.
    if (kept_ || !zen::KeyValueStore::shared().isPersistent()) {
        return;
    }
    MoneyPlants::restorePlants(std::move(plants_));
    EnergyTimer::restoreRemainingSeconds(remainingSeconds_);
}

bool ProgressTransaction::commit()
{
    kept_ = transaction_.commit();
    return kept_;
}
