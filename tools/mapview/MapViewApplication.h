// The level map as the only screen: a scene holding the map, standing in for the game scene around it. Every
// call the map makes of the game scene is printed as a JSON line; a chosen level "plays" for a second and the
// map comes back.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "game/scene/ILevelSelectNode.h"
#include "game/scene/LevelSelectNode.h"

struct MapViewOptions {
    std::string resources;
    std::string dataDir;
    int highest = 0;  // 0: leave the stored progress alone
    int scrollTo = 0; // 0: where the player left the map
    static constexpr int kMostFriends = 12;
    int friends = 0;
};

class MapViewApplication : public zen::Application, public ILevelSelectNode {
public:
    explicit MapViewApplication(MapViewOptions options) : options_(std::move(options)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void hideLoginStatusButton() override;
    void playLevel(int level) override;
    void showEconomyHUD() override;
    void showGardenHUD() override;
    void showLevelLockedDialog(bool beyondLastLevel) override;
    void showLoginStatusButton() override;
    void tryToPlayLevelWithZeroEnergyFromLevelSelect() override;
    void showFacebookPrompt() override;
    bool levelCanBeLoaded(int level) override;
    void showLevelNotLoadedDialog() override;

private:
    void prepareProgress() const;
    void makeUpFriends() const;

    MapViewOptions options_;
    zen::Ref<zen::Scene> scene_;
    zen::Ref<LevelSelectNode> map_;
};
