// What the misc-boosts bar asks of the level controller, in a fixed slot order.
#pragma once

class IMiscBoostsHUD {
public:
    virtual void aimLinesButtonTapped() = 0;
    virtual void tripleSwapButtonTapped() = 0;
    virtual void undoMoveButtonTapped() = 0;

protected:
    ~IMiscBoostsHUD() = default;
};
