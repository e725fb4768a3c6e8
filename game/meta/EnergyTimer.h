// The lives timer: one life back every 30 minutes while the player has fewer than the maximum, the time the
// app was closed included. Ticked once a second by the game scene. All static; main thread only.
#pragma once

#include "game/meta/IEnergyTimer.h"

class EnergyTimer {
public:
    static constexpr int refillSeconds = 1800;

    EnergyTimer() = delete;

    // Not owned.
    static void setDelegate(IEnergyTimer* delegate);
    // After the app becomes active: the closed time counts towards the next lives.
    static void setup();
    static void update();
    // Before the app goes to the background.
    static void persist();
    static int boundedRemainingSeconds(long seconds);
    static int getRemainingSeconds() { return remainingSeconds; }
    // What a transaction takes back when its commit fails.
    static void restoreRemainingSeconds(int seconds);

    // Back to a fresh launch: 1800 s, no delegate.
    static void reset();

private:
    static int remainingSeconds;
    static IEnergyTimer* delegate;
};
