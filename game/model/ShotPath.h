// The path a shot would take from the cannon: a point marched in steps of W·12/320, shortened near the walls,
// reflected off the side walls and the grid's top, until the grid says a bubble there sticks. It holds the start,
// every bounce point and the end, the cell the shot lands in and, for a Rainbow, the kind it touched.
//
// A pure function of the grid (BubbleGrid, read through its stick test), the aim and the ShotGeometry: the level
// controller, the bot and the level tools get the same answer for the same grid. The grid's delegate must place
// cells as GridGeometry does for the geometry's bubble size, as the grid view does. Main thread only (the grid
// is). A ShotPath keeps its storage: predicting again into the same object allocates nothing, so it can follow
// every touch move.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"
#include "game/model/ShotGeometry.h"

class ShotPath {
public:
    using BubbleType = BubbleGrid::BubbleType;
    using Cell = BubbleGrid::Cell;

    static constexpr int stepLimit = 300;
    // The start and at most one point per step.
    static constexpr std::size_t maxPoints = stepLimit + 1;
    // A touch aims only while the absolute angle from straight up stays below this.
    static constexpr float aimConeDegrees = 70.0f;

    // What a touch asks of the cannon. direction has length W·12/320 along the touch, angle is the cannon's.
    struct Aim {
        bool valid = false;
        float angle = 0.0f;
        zen::Vec2 direction;
    };

    // Degrees from straight up, positive to the right: atan2(dx, dy) x 57.29578, and 0 for (0, 0).
    static float angleOf(zen::Vec2 vector);
    // A touch in the controller's space. Invalid when it lies at 70 degrees or more from straight up, or in the
    // dead zone just above the cannon (up to W·18/320 above its top and within W·32/320 of the shot start).
    static Aim aimForTouch(zen::Vec2 touch, const ShotGeometry& geometry);

    ShotPath();

    // Empty: no points, no stick, target (0, 0), no touched kind.
    void clear();
    // The touch's aim, then predict(). For an invalid aim the path is cleared and false returned: no aim line,
    // and a release fires nothing.
    bool predictForTouch(zen::Vec2 touch, BubbleType loaded, const ShotGeometry& geometry);
    // The path of a shot of kind loaded that leaves the cannon along direction (any length; a zero or
    // non-finite direction counts as straight up).
    void predict(zen::Vec2 direction, BubbleType loaded, const ShotGeometry& geometry);

    // Start, bounces, end; empty only after clear() or an invalid touch.
    const std::vector<zen::Vec2>& points() const { return pathPoints; }
    bool empty() const { return pathPoints.empty(); }
    // The path ends in the grid: the shot sticks into targetCell. Otherwise it comes back down to the cannon
    // or ran out of steps, and flies back into the cannon.
    bool willStick() const { return sticks; }
    // Where a stick test last put the shot: the landing cell when it sticks; (0, 0) when no test did.
    Cell targetCell() const { return target; }
    // For a Rainbow, the kind of the bubble it touched when it stuck (or glanced off); AnyOccupied otherwise.
    BubbleType hitType() const { return touched; }
    BubbleType loadedType() const { return loaded; }

    std::size_t segmentCount() const { return pathPoints.empty() ? 0 : pathPoints.size() - 1; }
    float segmentLength(std::size_t segment) const;
    // Degrees from straight up of a segment, as angleOf.
    float segmentAngle(std::size_t segment) const;
    float length() const;
    // The last segment's vector: the velocity the landing hands to the grid.
    zen::Vec2 arrivalDirection() const;

private:
    std::vector<zen::Vec2> pathPoints;
    Cell target{0, 0};
    BubbleType touched = BubbleGrid::AnyOccupied;
    BubbleType loaded = BubbleGrid::AnyOccupied;
    bool sticks = false;
};
