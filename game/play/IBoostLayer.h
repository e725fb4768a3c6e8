// What the shot-boost bar asks of the level controller.
#pragma once

#include "game/model/BubbleGrid.h"

class IBoostLayer {
public:
    // A button was tapped while the player owns none of its boost.
    virtual void confirmBoostPurchase(BubbleGrid::BubbleType type) = 0;

protected:
    ~IBoostLayer() = default;
};
