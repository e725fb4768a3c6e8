// The grid's side of a landing, as the level controller resolves it: a Rainbow takes the colour of what it touched
// or of its new neighbours and sticks (or, finding none, vanishes), a Conie or a Karl Boom hits the grid, any other
// kind sticks. Recording the use of a boost and moving the shot queue on stay with the caller.
#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"

class ShotLanding {
public:
    using BubbleType = BubbleGrid::BubbleType;
    using Cell = BubbleGrid::Cell;

    struct Result {
        // False only for a Rainbow that found no colour: nothing was stuck.
        bool changedGrid = false;
        // The landing cleared the last goal.
        bool won = false;
        // The kind now in the target cell (a Rainbow's colour); AnyOccupied after a boost hit or a vanished Rainbow.
        BubbleType stuck = BubbleGrid::AnyOccupied;
    };

    // A touched colour, the colour of a touched trapped fish, or else the first neighbour of the target, in
    // neighbour order, that holds a colour or a white fish.
    static std::optional<BubbleType> rainbowColour(Cell target, BubbleType hitType);
    // Lands shot in the empty cell target; hitType is what a Rainbow touched (AnyOccupied for other shots);
    // velocity is the shot's last direction of travel.
    static Result resolve(Cell target, BubbleType shot, BubbleType hitType, zen::Vec2 velocity);
};
