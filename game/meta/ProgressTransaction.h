// One player action that changes several stored values: every write made while it is open is stored together or
// not at all (zen::KeyValueStore::Transaction on the shared store). When the action is not committed, or its
// commit fails, the values the game keeps in memory (the garden, the lives timer) go back to what they were, so
// memory and the store agree; the cloud hears of its changes only once they are stored. Nests like the store's
// transactions. Main thread only.
#pragma once

#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/meta/MoneyPlants.h"

class ProgressTransaction {
public:
    ProgressTransaction();
    ~ProgressTransaction();
    ProgressTransaction(const ProgressTransaction&) = delete;
    ProgressTransaction& operator=(const ProgressTransaction&) = delete;

    // False (logged by the store) when the changes could not be made durable: they are taken back, in the store
    // and in memory.
    bool commit();

private:
    zen::KeyValueStore::Transaction transaction_;
    std::vector<MoneyPlants::MoneyPlant> plants_;
    int remainingSeconds_ = 0;
    bool kept_ = false;
};
