/*
 * Steps through the aim cone, predicts each touch with the one shared ShotPath, and folds
 * neighbouring aims with the same result into runs. A first pass finds the widest run for each
 * pair of cell and hit type; a second predicts the chosen aims again, because the shared path
 * holds only its latest prediction.
 */
#include "game/model/AimSweep.h"

#include <cmath>

namespace {

constexpr float degreesPerRadian = 57.29578f;

} // namespace

zen::Vec2 AimSweep::touchAt(float degrees, const ShotGeometry& geometry)
{
    const float radians = degrees / degreesPerRadian;
    return geometry.shotStart() + zen::Vec2{std::sin(radians), std::cos(radians)} * (touchDistance * geometry.unit());
}

void AimSweep::sweep(BubbleGrid::BubbleType kind, const ShotGeometry& geometry)
{
    found.clear();
    // 139.5 degrees in half-degree steps make 279 steps, so 280 aims with both edges included.
    const int steps = static_cast<int>(std::lround(2.0f * edgeDegrees / stepDegrees));
    const auto angleOf = [](int step) { return -edgeDegrees + static_cast<float>(step) * stepDegrees; };
    // The run of neighbouring aims that land in one cell, by the steps of its first and last aim.
    bool inRun = false;
    Landing run;
    int runStart = 0;
    int runEnd = 0;
    const auto closeRun = [&] {
        if (!inRun) {
            return;
        }
        inRun = false;
        run.width = static_cast<float>(runEnd - runStart + 1) * stepDegrees;
        // Steps 10 to 13 give a width of 2 degrees and, as the halving rounds down, the angle of
        // step 11, -64.25.
        run.angle = angleOf((runStart + runEnd) / 2);
        for (Landing& landing : found) {
            if (landing.target == run.target && landing.hitType == run.hitType) {
                // A later run of the same landing replaces the kept one only if it is wider; on a
                // tie the earlier stays.
                if (landing.width < run.width) {
                    landing = run;
                }
                return;
            }
        }
        found.push_back(run);
    };
    for (int step = 0; step <= steps; ++step) {
        path.predictForTouch(touchAt(angleOf(step), geometry), kind, geometry);
        const bool lands = path.willStick();
        if (inRun && (!lands || path.targetCell() != run.target || path.hitType() != run.hitType)) {
            closeRun();
        }
        if (!lands) {
            continue;
        }
        if (!inRun) {
            inRun = true;
            runStart = step;
            run = Landing();
            run.target = path.targetCell();
            run.hitType = path.hitType();
        }
        runEnd = step;
    }
    // A run that reaches the right edge has no later aim to close it.
    closeRun();
    // The middle aim of each run again, for how it arrives: the same prediction, as it is the same touch.
    for (Landing& landing : found) {
        landing.touch = touchAt(landing.angle, geometry);
        path.predictForTouch(landing.touch, kind, geometry);
        landing.arrival = path.arrivalDirection();
        // The first and last points are not bounces, so a path of three points has one.
        landing.bounces = static_cast<int>(path.points().size()) - 2;
    }
}
