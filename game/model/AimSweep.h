// Every landing a shot can reach: touches swept across the aim cone every half degree, each predicted with
// ShotPath, and the aims grouped by where they land. Each landing keeps the middle touch of its widest run of
// neighbouring aims, the one a small slip of the finger does not move off. Keeps its buffers; main thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "game/model/BubbleGrid.h"
#include "game/model/ShotGeometry.h"
#include "game/model/ShotPath.h"

class AimSweep {
public:
    static constexpr float stepDegrees = 0.5f;
    static constexpr float edgeDegrees = 69.75f;
    // Touches lie this many W/320 units from the shot start: outside the dead zone at every angle of the cone.
    static constexpr float touchDistance = 150.0f;

    struct Landing {
        BubbleGrid::Cell target;
        // For a Rainbow, the kind it touched.
        BubbleGrid::BubbleType hitType = BubbleGrid::AnyOccupied;
        float angle = 0.0f;
        zen::Vec2 touch;
        zen::Vec2 arrival;
        // Degrees of neighbouring aims that land here.
        float width = 0.0f;
        int bounces = 0;
    };

    // The touch at an angle from straight up, in the controller's space.
    static zen::Vec2 touchAt(float degrees, const ShotGeometry& geometry);

    // The landings of a shot of kind on the current grid, in order of their aims from left to right; aims that
    // stick nowhere are left out.
    void sweep(BubbleGrid::BubbleType kind, const ShotGeometry& geometry);
    const std::vector<Landing>& landings() const { return found; }

private:
    ShotPath path;
    std::vector<Landing> found;
};
