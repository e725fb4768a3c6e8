// The level controller: the layer that runs one level on screen. It holds the grid view, the cannon, the aim
// lines, both boost bars, the flying pinata, candies, falls, points labels and tutorials; turns touches into
// aiming and shots (the path and its flight come from the model's ShotPath and ShotFlight, as the bot uses
// them); hands landings to the grid model; and tells the game scene about the level's milestones. Made once,
// reset for every level. Main thread only. Built, laid out and reset in ContainerLayer.cpp; the rest in a file
// per concern: ContainerLayerTouches, -Firing, -Labels, -IdleHint, -Boosts, -Falls and -Tutorials.
//
// A shot in flight keeps its own kind, captured at release: what lands is what was fired, whatever the queue
// does meanwhile. The landing is the model's (ShotLanding), as for the bots. Undo takes back the whole last
// move: grid, shot, points, candies and the shots its freed fish added; a landing that sticks nothing leaves
// nothing to undo, a shot that flies back leaves the move before it undoable. A reset cuts off everything the level
// before left running: the flight, falls, delayed labels and the candies of a falling goal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"
#include "game/model/Level.h"
#include "game/model/ShotFlight.h"
#include "game/model/ShotGeometry.h"
#include "game/model/ShotPath.h"
#include "game/play/AimLayer.h"
#include "game/play/BoostLayer.h"
#include "game/play/BubblesNode.h"
#include "game/play/Candy.h"
#include "game/play/Divize.h"
#include "game/play/DivizeFalls.h"
#include "game/play/IAimLayer.h"
#include "game/play/IBoostLayer.h"
#include "game/play/IBoostTutorial.h"
#include "game/play/IBubblesNode.h"
#include "game/play/IContainerLayer.h"
#include "game/play/IMiscBoostsHUD.h"
#include "game/play/IShotLayer.h"
#include "game/play/ITutorial.h"
#include "game/play/MiscBoostsHUD.h"
#include "game/play/RainbowTrailsSprite.h"
#include "game/play/ShotLayer.h"

class ContainerLayer : public zen::Layer,
                       public IShotLayer,
                       public IAimLayer,
                       public IMiscBoostsHUD,
                       public IBubblesNode,
                       public IBoostLayer,
                       public IBoostTutorial,
                       public IRainbowTrailsSprite,
                       public ITutorial {
public:
    using BubbleType = BubbleGrid::BubbleType;
    using Cell = BubbleGrid::Cell;

    // Stacking inside the controller.
    enum ZOrder : int {
        GridZ = 0,
        CannonZ = 1,
        BoostLayerZ = 2,
        CandyZ = 3,
        AimZ = 4,
        MiscBoostsZ = 5,
        FallZ = 6,
        MovingZ = 7,
        LabelZ = 8,
        TutorialZ = 9,
        RainbowPieceZ = 10,
    };
    static constexpr int kIdleHintTag = 555;
    static constexpr int kAimPanelTag = 123890;
    static constexpr int kSwapPanelTag = 321890;
    static constexpr int kAimBoostTutorialTag = 321123;
    static constexpr int kAimBoostArrowsTag = 654456;
    static constexpr int kRainbowTutorialTag = 333222;
    static constexpr int kRainbowArrowsTag = 333444;
    static constexpr int kLevelTutorialTag = 567765;
    static constexpr const char* kRainbowTutorialKey = "lkajhsfd98wrh";
    static constexpr const char* kRainbowTutorialShown = "a0s98d7fa0s98d7f";
    static constexpr const char* kAimPanelFile = "panelAimTutorial.pvr.ccz";
    static constexpr const char* kSwapPanelFile = "panelSwapTutorial.pvr.ccz";
    static constexpr const char* kLabelFont = "arialTealStroke-48.fnt";
    static constexpr const char* kPointsFont = "arialTealStroke-96.fnt";
    // A release this soon after the press is a quick tap; on levels 1 to 3 it teaches instead of firing. Frame
    // time, so a replay taps the same.
    static constexpr float kQuickTapSeconds = 0.03f;
    static constexpr int kLastQuickTapLevel = 3;
    static constexpr float kIdleCheckSeconds = 0.5f;
    static constexpr float kIdleHintSecondsEarly = 3.5f;
    static constexpr float kIdleHintSeconds = 14;
    static constexpr int kBonusPerShot = 1000;

    static zen::Ref<ContainerLayer> create();
    ContainerLayer();
    ~ContainerLayer() override;

    void setDelegate(IContainerLayer* containerDelegate) { delegate = containerDelegate; }

    void resetContainer(const Level::LevelData& data, int failCount);
    void useBoosts(const std::vector<BubbleType>& types, bool aimTutorialSwitch, bool rainbowTutorialSwitch);
    void showTutorial(int level, bool aimTutorialSwitch, bool rainbowTutorialSwitch);
    void stopTutorials();
    void removeCandies();
    void addFish(int n);
    int getRemainingShotCount() const;
    bool firstShotTaken() const { return !firstShotPending; }
    float panHeight() const;
    void levelPotentiallyFailed() {}
    void userContinuedFromContinueDialog() {}
    void updateDisplay();

    // The scene's won and failed handlers end the level; the boost choice starts it.
    void setLevelActive(bool active);
    bool isLevelActive() const { return levelActive; }
    void setLevelStarted(bool started) { levelStarted = started; }
    bool isLevelStarted() const { return levelStarted; }
    // Won, failed (out of shots and loaded boosts) or still playing, as the landing left it.
    bool isLevelWon() const { return won; }
    bool isOutOfShots() const { return outOfShots; }

    // The layout of a shot now, for the path prediction.
    ShotGeometry shotGeometry() const;
    const ShotPath& getPath() const { return path; }
    bool isShotInFlight() const { return shotInFlight; }
    bool isAiming() const { return touchPoint != kNoTouch; }
    // The kind in flight, captured at release; AnyOccupied when none flies.
    BubbleType getFlyingType() const { return flyingType; }
    int getLevelNumber() const { return levelNumber; }
    bool hasMoveToUndo() const { return moveToUndo; }

    BubblesNode* getBubblesNode() const { return bubblesNode.get(); }
    ShotLayer* getShotLayer() const { return shotLayer.get(); }
    AimLayer* getAimLayer() const { return aimLayer.get(); }
    BoostLayer* getBoostLayer() const { return boostLayer.get(); }
    MiscBoostsHUD* getMiscBoostsHUD() const { return miscBoostsHUD.get(); }
    Divize* getMovingDivize() const { return movingDivize.get(); }
    const std::vector<zen::Ref<zen::Sprite>>& getPulseSprites() const { return pulseSprites; }
    const std::vector<zen::Ref<Candy>>& getCandies() const { return candies; }

    // Touch handlers, as the listener routes them (world coordinates).
    bool touchBegan(const zen::Touch& touch);
    void touchMoved(const zen::Touch& touch);
    void touchEnded(const zen::Touch& touch);
    void touchCancelled(const zen::Touch& touch);

    void update(float dt) override;

    // IShotLayer
    void addCountLabel(zen::BitmapLabel* label, zen::Vec2 offset) override;
    zen::Vec2 getBoostPosition(BubbleType type) override;
    void hideBoost(BubbleType type) override;
    bool levelIsComplete() override { return !levelActive; }
    void shotLayerDoneAnimating() override;
    void shotsSwapped(BubbleType oldLoaded, BubbleType newLoaded) override;
    void showBoostsExcept(BubbleType type) override;
    void showLowShotCountWarning() override;
    // IAimLayer
    bool getUsingAimLinesBoost() override { return usingAimLinesBoost; }
    // IMiscBoostsHUD
    void aimLinesButtonTapped() override;
    void tripleSwapButtonTapped() override;
    void undoMoveButtonTapped() override;
    // IBubblesNode
    void allLargeBubblesCleared() override;
    void addCandyFromPop(BubbleType type, zen::Vec2 point) override;
    void addFallingCandiedDivize(BubbleType type, zen::Vec2 point) override;
    void addFallingGoalDivize(zen::Vec2 point, BubbleType type) override;
    void addFallingNormalDivize(zen::Vec2 point, BubbleType type) override;
    void displayPointsFromPopping(int points, zen::Vec2 point) override;
    void displayPointsFromDropping(int points, zen::Vec2 point) override;
    void togglePanButtonVisibility() override;
    void trappedFishPopped(int count) override;
    // IBoostLayer
    void confirmBoostPurchase(BubbleType type) override;
    // IBoostTutorial
    void tutorialWasHidden() override;
    // IRainbowTrailsSprite
    void addRainbowPiece(zen::Sprite* piece, zen::Sprite* secondPiece) override;
    // ITutorial
    void showNextTutorialInSequence() override;
    void toggleTutorialAudio(bool on) override;

    void addCandyFromDrop(BubbleType type, zen::Vec2 point);
    void displayPoints(int points, const std::string& text, zen::Vec2 position, float delay, float scale);
    void addShots(int n);
    void addShotsTrappedFish(int n);
    void doBubblePulsingForBubbleType(BubbleType type);
    void stopAndRemoveAllBubblePulsing();
    void showAimTutorialPanel();
    void showSwapTutorialPanel();

    static const zen::Vec2 kNoTouch;

private:
    static zen::Size visibleSize();
    void predictPathForTouch(zen::Vec2 world);
    void fire();
    void launchTrail(BubbleType type);
    void shotReachedDestination(int shotLevel);
    void nothingToUndo();
    void awardEndOfLevelBonus();
    void idleCheck(float dt);
    bool shotBoostType(BubbleType type) const;
    void showBoostTutorial(int tag, int arrowsTag, const std::string& text, zen::Vec2 arrowsAt);
    void stopLevelLeftovers();
    // The falls, labels and trail pieces a move left running.
    void stopMoveLeftovers();
    void undoLastMove();
    void setShotInFlight(bool flying);

    bool levelActive = false;
    bool levelStarted = false;
    IContainerLayer* delegate = nullptr;
    zen::Ref<AimLayer> aimLayer;
    zen::Ref<BoostLayer> boostLayer;
    bool willStick = false;
    bool firstShotPending = true;
    bool shotInFlight = false;
    bool usingAimLinesBoost = false;
    BubbleType hitType = BubbleGrid::AnyOccupied;
    Cell targetCell{0, 0};
    zen::Ref<BubblesNode> bubblesNode;
    zen::Vec2 touchPoint = kNoTouch;
    zen::Ref<Divize> movingDivize;
    float idleTime = 0;
    int failCount = 0;
    int levelNumber = 1;
    zen::Ref<MiscBoostsHUD> miscBoostsHUD;
    zen::Ref<ShotLayer> shotLayer;
    std::vector<zen::Ref<zen::Sprite>> pulseSprites;
    std::vector<zen::Ref<Candy>> candies;
    // Frame time at the press, for the quick tap.
    float touchStartTime = 0;

    ShotPath path;
    ShotFlight flight;
    BubbleType flyingType = BubbleGrid::AnyOccupied;
    // Counts resets: call-backs of a level before see a different number and do nothing.
    int levelGeneration = 0;
    float playTime = 0;
    bool won = false;
    bool outOfShots = false;
    bool moveToUndo = false;
    // What the last landed move found, for its Undo.
    struct MoveStart {
        int score = 0;
        std::size_t candies = 0;
        int freedShots = 0;
    };
    MoveStart moveStart;
    std::unique_ptr<DivizeFalls> falls;
    zen::Ref<zen::TouchListener> listener;
};
