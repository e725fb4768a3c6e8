// The grid view: one pinata node per occupied cell (one goal pinata per large bubble), the sky above the top
// row, and every animation of a move (the push of the stuck shot, the wave of pops from the landing cell,
// falls, goal bursts with candies, the double fish's swim, boost impacts, the idle hint). It is the grid's
// delegate, fixes the bubble size D from "panelDialogLarge", converts between cells and points, and eases every
// pinata towards its cell each frame so that the lowest counted row stays D / 2 above its origin. It reports
// falls, candies, points and freed fish to the level controller and adds each move's points to the level score.
// Main thread only; every delayed step is an action of a node of the grid, so resetting or leaving the grid
// stops it.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"
#include "game/model/Level.h"
#include "game/play/GoalDivize.h"
#include "game/play/IBubblesNode.h"

class BubblesNode : public zen::Node, public BubbleGrid::IBubbleGrid {
public:
    using Cell = BubbleGrid::Cell;
    using BubbleType = BubbleGrid::BubbleType;

    static constexpr float kColumnsAcross = 11.5f; // the node is this many bubbles wide
    static constexpr int kDropSoundTag = 4541;
    static constexpr int kDelayedPointsTag = 4542;
    static constexpr int kGoalBurstTag = 4543;
    static constexpr int kAppearTag = 4544;
    static constexpr int kPushTag = 4545;
    static constexpr int kPopBurstTag = 4546;
    static constexpr int kImpactZOrder = 1111;
    static constexpr int kMaxDropVoices = 3;
    // The idle hint pulses this many times.
    static constexpr int kHintPulses = 3;

    static zen::Ref<BubblesNode> create(IBubblesNode* delegate);
    explicit BubblesNode(IBubblesNode* delegate);

    // BubbleGrid::IBubbleGrid.
    float fullBubbleRadius() override;
    void bubbleAdded(Cell cell, BubbleType type, const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                     zen::Vec2 direction, const BubbleGrid::CellTypeMap& droppedSpecial,
                     const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                     const BubbleGrid::CellSet& sweptDoubleFish) override;
    void boostHitGrid(Cell cell, BubbleType type, const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                      zen::Vec2 direction, const BubbleGrid::CellTypeMap& droppedSpecial,
                      const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                      const BubbleGrid::CellSet& sweptDoubleFish) override;
    // A cell's centre in this node's coordinates, where its pinata settles.
    zen::Vec2 positionForGridIndices(Cell cell) override;
    void reAddBubbles(const BubbleGrid::CellTypeMap& restored) override;
    void allLargeBubblesGone() override;

    // The cell under a point of the parent's space (x as it is, y less this node's y).
    Cell gridIndicesForPosition(zen::Vec2 point) const;
    // True when a flying bubble of `kind` centred at `position` (parent's space) must stop; then `landing` is the
    // empty cell it snaps into and, for a Rainbow, `adopted` the kind it touched.
    bool movingBubbleShouldStick(BubbleType kind, zen::Vec2 position, Cell& landing, BubbleType& adopted);

    // The grid of the level, its pinatas drawn at rest; what the last level left running is stopped.
    void reset(const Level::LevelData& level);
    // Content size from the row count; with `full` a pinata for every occupied counted cell and the sky in place,
    // otherwise the pinatas of emptied cells go. Then the controller may show or hide its pan button.
    void updateDisplay(bool full);
    void addBubble(Cell cell, BubbleType kind, bool noAnimation);

    float getBubbleSize() const { return bubbleSize; }
    float bubbleRadius() const { return bubbleSize / 2; }
    float getBubbleRadius() const { return bubbleSize / 2; }
    // The sky's lower edge sits on the top of row 0.
    zen::Vec2 getSkyPosition() const;

    // The idle hint: overlay sprites (in the parent's space) on every pinata of the kind, for the controller to
    // add above this node. Each removes itself when its pulses end, so none is left on screen.
    void pulseBubbles(BubbleType kind, std::vector<zen::Ref<zen::Sprite>>& out);
    // Undo: the pops, bursts and drops of the move still running end here, so no goal bursts into candies later.
    void cancelMoveAnimations();
    // Cells with a pinata node, not ring cells of a large bubble, whose centres lie within `radius` of the cell's;
    // rows up to the row count, never past the last row of the grid.
    void surroundingIndices(Cell cell, float radius, std::vector<Cell>& out) const;
    // A goal burst, adjusted for the screen, coloured for the kind, removing itself when done; null when the
    // description does not load.
    zen::Ref<zen::ParticleSystem> getGoalDivizePopParticles(BubbleType kind) const;
    // The start colour of the kind with a little variance, fading to transparent, ordinary alpha blending.
    static void setParticleColor(zen::ParticleSystem* particles, BubbleType kind);

    // The continue dialog needs nothing of the grid.
    void continueDialogIsUp() {}
    void userContinued() {}

    // Set by the controller once the level is won: the pinatas stop easing.
    void setScrollFrozen(bool frozen) { scrollFrozen = frozen; }
    bool isScrollFrozen() const { return scrollFrozen; }

    // The node of each occupied cell (goal pinatas still bursting have left it).
    const std::map<Cell, zen::Ref<zen::Node>>& getSprites() const { return sprites; }
    zen::Node* getPinataLayer() const { return pinatas.get(); }
    zen::Sprite* getSky() const { return sky.get(); }
    zen::ParticleSystem* getPopParticles() const { return popParticles.get(); }
    zen::ParticleSystem* getSwapParticles() const { return swapParticles.get(); }

    // One frame of easing towards the cells (scheduled every frame).
    void scroll();
    // How far a node `distance` from its place moves in one frame, never past its place.
    float easingStep(float distance) const;

protected:
    ~BubblesNode() override;

private:
    static constexpr int kSkyZ = -1;
    static constexpr int kPinataZ = 0;
    static constexpr int kAnimationZ = 1;
    static constexpr int kParticleZ = 2;

    struct Push {
        zen::Vec2 offset;
    };
    using Pushes = std::map<Cell, Push>;
    struct Departing {
        Cell cell;
        zen::Ref<GoalDivize> node;
    };
    // A pinata that eases towards its cell: the depth of the cell's centre below the top, and the node.
    struct Easing {
        float depth;
        zen::Node* node;
    };

    // Where a cell shows now: its centre moved by how far the pinatas still have to ease.
    zen::Vec2 shownCentre(Cell cell) const;
    zen::Vec2 displayedPosition(Cell cell) const;
    float displayLag() const;
    zen::Node* spriteAt(Cell cell) const;

    void reportTrappedFish(const BubbleGrid::CellTypeMap& poppedSpecial);
    Pushes push(Cell cell, zen::Vec2 direction, const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped);
    void showPops(Cell landing, const BubbleGrid::CellSet& popped, const BubbleGrid::CellTypeMap& poppedSpecial,
                  const BubbleGrid::CellSet& sweptDoubleFish, const Pushes& pushes);
    void showDrops(const BubbleGrid::CellSet& dropped);
    void popGoal(Cell cell, float delay);
    void burstGoal(const Departing& goal, BubbleType kind);
    void swimDoubleFish(Cell cell);
    void showImpact(Cell cell, BubbleType boost, zen::Vec2 direction, const BubbleGrid::CellSet& popped);
    void showBurst(zen::Vec2 position, BubbleType kind);
    void playDropSound();
    void dropSpecial(Cell cell, BubbleType kind);
    void stopMoveAnimations();
    bool isAnimationChild(const zen::Node* child) const;
    void easeY(zen::Node* node, float target) const;
    void refreshEasingOrder();
    void preloadArt();

    float bubbleSize = 0;
    IBubblesNode* delegate;
    GridGeometry geometry{1};
    zen::Ref<zen::ParticleSystem> swapParticles;
    zen::Ref<zen::ParticleSystem> popParticles;
    zen::Ref<zen::Sprite> sky;
    // Holds the pinata nodes, drawing only those near the screen.
    zen::Ref<zen::Node> pinatas;
    std::map<Cell, zen::Ref<zen::Node>> sprites;
    std::vector<Departing> departing;
    // The pinatas of `sprites` then `departing`, rebuilt after either changes.
    std::vector<Easing> easing;
    bool easingStale = true;
    bool scrollFrozen = false;
    int dropVoicesLeft = 0;

    // Screen-relative constants, measured once.
    float screenWidth = 0;
    float screenHeight = 0;
    float minimumStep = 0;
    float minimumFactor = 0;
    float factorPerPoint = 0;
};
