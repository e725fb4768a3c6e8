// The lives timer's listener (the game scene): told the seconds to the next life on every tick.
#pragma once

class IEnergyTimer {
public:
    virtual void timerTicked(int seconds) = 0;

protected:
    ~IEnergyTimer() = default;
};
