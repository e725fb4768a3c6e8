// The script driver's player: picks the aim of the next shot from the grid and the path prediction the level
// controller uses. It sweeps the cannon's cone, keeps one aim per landing cell, tries each landing on the grid
// model behind a headless view (and takes it back), and picks the best: the level won, then goals cleared, then
// pinatas dropped and popped, then the landing nearest a goal. Ties go to the aim nearest straight up, so the
// choice depends only on the grid and the queue. Main thread only.
#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"
#include "game/model/ShotGeometry.h"

class AutoplayBot {
public:
    // Angles of the sweep, in degrees from straight up, inside the 70-degree cone.
    static constexpr float kSweepLimit = 68;
    static constexpr float kSweepStep = 0.5f;

    // A point in the controller's space to aim at for a shot of kind loaded, or none when no aim sticks.
    // restoreDelegate is the grid's delegate to put back after the trials.
    static std::optional<zen::Vec2> chooseAim(const ShotGeometry& geometry, BubbleGrid::BubbleType loaded,
                                              BubbleGrid::IBubbleGrid* restoreDelegate);
};
