// The screen of one level, composed the way the game scene lays a level out: the level's background picture,
// the level layer (the level controller's place: grid view, cannon platform) fitted to the screen and centred,
// the side pictures where the screen is wider than the level, and the star meter's place under the pause
// button. Building it starts the level in the model: the grid holds the level, the shot queue its shots and the
// score is 0. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/model/Level.h"

class LevelScreen : public zen::Layer {
public:
    // Stacking on the screen, as the game scene stacks its children.
    static constexpr int kBackgroundZ = 0;
    static constexpr int kLevelLayerZ = 1;
    static constexpr int kSidePictureZ = 2;
    static constexpr int kStarMeterZ = 5;
    // Stacking inside the level layer, as the level controller stacks its children.
    static constexpr int kGridViewZ = 0;
    static constexpr int kCannonZ = 1;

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
    zen::Node* getLevelLayer() const { return levelLayer_.get(); }
    zen::Sprite* getPlatform() const { return platform_.get(); }

    // D, the grid view's column pitch: its width is 11.5 D.
    float getBubbleSize() const { return bubbleSize_; }
    // Where the grid view's origin goes in the level layer: two pinatas above the cannon layer.
    zen::Vec2 gridViewPosition() const;
    // Adds the grid view to the level layer at kGridViewZ and gridViewPosition(), replacing an earlier one.
    void setGridView(zen::Ref<zen::Node> gridView);
    zen::Node* getGridView() const { return gridView_.get(); }
    // Adds the star meter to the screen at kStarMeterZ: its centre 0.55 of its width from the left edge and
    // 0.42 of its height under the pause button's place. Replaces an earlier one.
    void setStarMeter(zen::Ref<zen::Node> starMeter);
    zen::Node* getStarMeter() const { return starMeter_.get(); }

private:
    void addBackground();
    void addLevelLayer();
    void addSidePictures();
    void addPlatform();
    void startLevel();

    Level::LevelData levelData_;
    zen::Ref<zen::Sprite> background_;
    zen::Ref<zen::Node> levelLayer_;
    zen::Ref<zen::Sprite> platform_;
    zen::Ref<zen::Node> gridView_;
    zen::Ref<zen::Node> starMeter_;
    float bubbleSize_ = 0;
    float cannonLayerHeight_ = 0;
};
