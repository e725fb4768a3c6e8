// The screen of one level, composed the way the game scene lays a level out: the level's background picture,
// the level controller (grid view, cannon, boost bars, aiming) fitted to the screen and centred, the side
// pictures where the screen is wider than the level, and the star meter's place under the pause button.
// Building it starts the level: the grid holds the level, the shot queue its shots, the score is 0 and the
// level plays by touch. Until the game scene exists this screen answers the controller in its place: every
// boost the level allows is offered, an owned misc boost is used at once, a won or failed level simply ends.
// Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/model/Level.h"
#include "game/play/ContainerLayer.h"
#include "game/play/IContainerLayer.h"
#include "game/ui/BubbleDialog.h"

class LevelScreen : public zen::Layer, public IContainerLayer {
public:
    // Stacking on the screen, as the game scene stacks its children.
    static constexpr int kBackgroundZ = 0;
    static constexpr int kLevelLayerZ = 1;
    static constexpr int kSidePictureZ = 2;
    static constexpr int kStarMeterZ = 5;

    // A scene holding the screen of the level; a number outside 1 to 184 is held to the nearest level.
    static zen::Ref<zen::Scene> createScene(int levelNumber);
    static zen::Ref<LevelScreen> create(int levelNumber);
    explicit LevelScreen(int levelNumber);

    int getLevelNumber() const { return levelData_.levelNumber; }
    // The level as loaded: the record the grid view's reset takes.
    const Level::LevelData& getLevelData() const { return levelData_; }

    zen::Sprite* getBackground() const { return background_.get(); }
    // Where the background rests (panning moves it and brings it back here): centred across, its bottom edge
    // on the screen's bottom edge.
    zen::Vec2 backgroundRestingPosition() const;
    // Content (g, 1.5 g), g the grid view's width; anchored at its lower left corner.
    ContainerLayer* getLevelLayer() const { return levelLayer_.get(); }

    // D, the grid view's column pitch: its width is 11.5 D.
    float getBubbleSize() const;
    // Adds the star meter to the screen at kStarMeterZ: its centre 0.55 of its width from the left edge and
    // 0.42 of its height under the pause button's place. Replaces an earlier one.
    void setStarMeter(zen::Ref<zen::Node> starMeter);
    zen::Node* getStarMeter() const { return starMeter_.get(); }

    // Restarts the level from its start.
    void restartLevel();

    // IContainerLayer, standing in for the game scene.
    bool boostAvailable(BubbleGrid::BubbleType type) override;
    bool panningUnderway() override { return false; }
    void panUpToY(float, float, float) override {}
    void setCurrentlyPanning() override {}
    void gameNowInWinningState() override;
    void levelPotentiallyFailed() override;
    void showConfirmBoostPurchaseDialog(BubbleGrid::BubbleType type, bool inLevel) override;
    void firstShotCompleted() override {}
    void tapMiscBoostButton(BubbleGrid::BubbleType type) override;
    void setPanButtonVisibility() override {}
    void newHighScoreEarnedForLevel(int, int) override {}
    bool dialogIsUp() override { return BubbleDialog::dialogIsUp(); }

private:
    void addBackground();
    void addLevelLayer();
    void addSidePictures();
    void startLevel();

    Level::LevelData levelData_;
    zen::Ref<zen::Sprite> background_;
    zen::Ref<ContainerLayer> levelLayer_;
    zen::Ref<zen::Node> starMeter_;
};
