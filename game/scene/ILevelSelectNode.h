// The level map's listener (the game scene): what the map asks of the screen around it when a level is chosen,
// when it leaves for a level and when it comes back.
#pragma once

class ILevelSelectNode {
public:
    virtual void hideLoginStatusButton() = 0;
    // The map has slid away: start this level.
    virtual void playLevel(int level) = 0;
    virtual void showEconomyHUD() = 0;
    virtual void showGardenHUD() = 0;
    // A locked level was tapped; beyondLastLevel when it is past the last level of the game.
    virtual void showLevelLockedDialog(bool beyondLastLevel) = 0;
    virtual void showLoginStatusButton() = 0;
    // An open level was tapped with no lives left.
    virtual void tryToPlayLevelWithZeroEnergyFromLevelSelect() = 0;
    virtual void showFacebookPrompt() = 0;
    // Whether the level's file and its shot count load into a level that can end; asked before the map leaves.
    virtual bool levelCanBeLoaded(int level) = 0;
    // An open level was tapped that cannot be loaded: the player stays on the map and is told so.
    virtual void showLevelNotLoadedDialog() = 0;

protected:
    ~ILevelSelectNode() = default;
};
