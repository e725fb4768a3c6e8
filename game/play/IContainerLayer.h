// What the level controller tells the game scene, in a fixed slot order.
#pragma once

#include "game/model/BubbleGrid.h"

class IContainerLayer {
public:
    virtual bool boostAvailable(BubbleGrid::BubbleType type) = 0;
    // True rejects a touch on the level.
    virtual bool panningUnderway() = 0;
    virtual void panUpToY(float amount, float duration, float factor) = 0;
    virtual void setCurrentlyPanning() = 0;
    virtual void gameNowInWinningState() = 0;
    virtual void levelPotentiallyFailed() = 0;
    virtual void showConfirmBoostPurchaseDialog(BubbleGrid::BubbleType type, bool inLevel) = 0;
    virtual void firstShotCompleted() = 0;
    virtual void tapMiscBoostButton(BubbleGrid::BubbleType type) = 0;
    virtual void setPanButtonVisibility() = 0;
    virtual void newHighScoreEarnedForLevel(int score, int level) = 0;
    // True while a dialog is up: the level takes no shot under it.
    virtual bool dialogIsUp() = 0;

protected:
    ~IContainerLayer() = default;
};
