/*
 * Marches a point from the cannon through the grid and records the corners of its path. A touch is
 * first checked and turned into a direction, then each step moves the point, reflects it at the
 * bounds and asks the grid whether it sticks. The length, angle and arrival queries work on the
 * points left by the last prediction.
 */
#include "game/model/ShotPath.h"

#include <algorithm>
#include <cmath>

#include "game/model/GridGeometry.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;

constexpr float degreesPerRadian = 57.29578f;
// Lengths in W/320 units.
constexpr float stepLength = 12.0f;
constexpr float minimumStep = 1.0f;
constexpr float nearWallDistance = 30.0f;
constexpr float wallInset = 14.0f;
constexpr float bounceNudge = 0.1f;
constexpr float stepShrink = 0.625f;
constexpr float deadZoneHeight = 18.0f;
constexpr float deadZoneHalfWidth = 32.0f;
// A Rainbow glancing off a grey fish heads for the bottom edge, a fifth of the width off centre.
constexpr float glanceTargetOffCentre = 0.2f;

// A zero vector stays zero instead of becoming a division by zero.
zen::Vec2 normalized(zen::Vec2 v)
{
    const float length = v.length();
    return length > 0.0f ? v / length : zen::Vec2{};
}

bool usable(zen::Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && (v.x != 0.0f || v.y != 0.0f);
}

} // namespace

float ShotPath::angleOf(zen::Vec2 vector)
{
    if (vector.x == 0.0f && vector.y == 0.0f) {
        return 0.0f;
    }
    // x comes first, so the angle is measured from the vertical: (1, 1) gives 45 and (-1, 1) gives
    // -45.
    return std::atan2(vector.x, vector.y) * degreesPerRadian;
}

ShotPath::Aim ShotPath::aimForTouch(zen::Vec2 touch, const ShotGeometry& geometry)
{
    const float unit = geometry.unit();
    const zen::Vec2 start = geometry.shotStart();
    const zen::Vec2 toTouch = touch - start;
    Aim aim;
    aim.angle = angleOf(toTouch);
    // With a unit of 1 and the cannon top at 87, a touch at height 105 or lower and less than 32
    // to either side is refused.
    const bool inDeadZone = touch.y <= geometry.cannonTop() + unit * deadZoneHeight &&
                            std::fabs(touch.x - start.x) < unit * deadZoneHalfWidth;
    // A touch that is not a number fails the cone test and aims nowhere.
    aim.valid = std::fabs(aim.angle) < aimConeDegrees && !inDeadZone;
    if (aim.valid) {
        aim.direction = normalized(toTouch) * (unit * stepLength);
    }
    return aim;
}

ShotPath::ShotPath()
{
    pathPoints.reserve(maxPoints);
}

void ShotPath::clear()
{
    pathPoints.clear();
    target = {0, 0};
    touched = BubbleGrid::AnyOccupied;
    loaded = BubbleGrid::AnyOccupied;
    sticks = false;
}

bool ShotPath::predictForTouch(zen::Vec2 touch, BubbleType loadedKind, const ShotGeometry& geometry)
{
    const Aim aim = aimForTouch(touch, geometry);
    if (!aim.valid) {
        clear();
        return false;
    }
    predict(aim.direction, loadedKind, geometry);
    return true;
}

void ShotPath::predict(zen::Vec2 direction, BubbleType loadedKind, const ShotGeometry& geometry)
{
    clear();
    loaded = loadedKind;
    if (!usable(direction)) {
        direction = {0.0f, 1.0f};
    }
    const float unit = geometry.unit();
    const float fullStep = unit * stepLength;
    const float smallestStep = unit * minimumStep;
    const float nearWall = unit * nearWallDistance;
    const float nudge = unit * bounceNudge;
    const int rowCount = BubbleGrid::currentRowCount();
    const GridGeometry cells(geometry.bubbleSize);
    const zen::Vec2 gridOrigin = geometry.gridOrigin();
    const zen::Rect gridBox(gridOrigin, zen::Size(geometry.gridWidth(), cells.contentHeight(rowCount)));
    const float left = unit * wallInset;
    const float right = geometry.controllerWidth - unit * wallInset;
    // The shot turns back below the grid's upper edge by the same inset as at the side walls.
    const float top = gridBox.maxY() - unit * wallInset;
    const float bottom = geometry.cannonPosition.y;

    zen::Vec2 c = geometry.shotStart();
    pathPoints.push_back(c);
    float step = fullStep;
    for (int i = 0; i < stepLimit; ++i) {
        // Only movement towards a bound shortens the step, so a point that has just bounced off a
        // wall returns to full steps unless it is heading into another bound.
        const bool headingIntoBound = (std::fabs(c.x - left) < nearWall && direction.x < 0.0f) ||
                                      (std::fabs(c.x - right) < nearWall && direction.x > 0.0f) ||
                                      (std::fabs(c.y - top) < nearWall && direction.y > 0.0f);
        if (!headingIntoBound) {
            step = fullStep;
        } else if (step > smallestStep) {
            // In units the step shrinks from 12 to 7.5, 4.69, 2.93, 1.83, 1.14 and then stays at
            // 1, which places the bounce closer to the wall.
            step = std::max(step * stepShrink, smallestStep);
        }
        // The direction carries the step length as well, so a reflection only needs to change a
        // sign.
        direction = normalized(direction) * step;
        c += direction;

        bool bounced = false;
        if (c.x <= left) {
            // Taking the absolute value makes the direction point inward whatever its sign was,
            // and the nudge puts the point just inside the bound.
            direction.x = std::fabs(direction.x);
            c.x = left + nudge;
            bounced = true;
        }
        if (c.x >= right) {
            direction.x = -std::fabs(direction.x);
            c.x = right - nudge;
            bounced = true;
        }
        if (c.y >= top) {
            direction.y = -std::fabs(direction.y);
            c.y = top - nudge;
            bounced = true;
        }

        bool stuck = false;
        // Cells are looked up only for points inside the grid's box, in coordinates relative to
        // its origin.
        if (gridBox.containsPoint(c)) {
            const zen::Vec2 inGrid = c - gridOrigin;
            if (BubbleGrid::movingBubbleDidStick(loadedKind, cells.cellForNodePosition(inGrid, rowCount), inGrid,
                                                 target, touched)) {
                if (loadedKind == BubbleGrid::Rainbow && touched == BubbleGrid::GreyFish) {
                    const float width = geometry.controllerWidth;
                    const float side = direction.x < 0.0f ? -1.0f : 1.0f;
                    // With a width of 320 the shot aims at x = 224 when moving right and x = 96
                    // when moving left, both at y = 0. The length does not matter, since the next
                    // step normalizes it. Marking it as a bounce records the corner and keeps the
                    // shot flying.
                    direction = zen::Vec2{width * 0.5f + width * glanceTargetOffCentre * side, 0.0f} - c;
                    if (!usable(direction)) {
                        direction = {0.0f, -1.0f};
                    }
                    bounced = true;
                } else {
                    stuck = true;
                }
            }
        }

        // The order of these checks decides a step that meets several conditions: reaching the
        // bottom ends the path without sticking, and a bounce outranks a stick, so the march goes
        // on.
        if (c.y <= bottom) {
            pathPoints.push_back(c);
            return;
        }
        if (bounced) {
            pathPoints.push_back(c);
            continue;
        }
        if (stuck) {
            pathPoints.push_back(c);
            sticks = true;
            return;
        }
    }
}

// The segment must be below segmentCount(); the index is not checked here or in segmentAngle.
float ShotPath::segmentLength(std::size_t segment) const
{
    return pathPoints[segment].distance(pathPoints[segment + 1]);
}

float ShotPath::segmentAngle(std::size_t segment) const
{
    return angleOf(pathPoints[segment + 1] - pathPoints[segment]);
}

float ShotPath::length() const
{
    float total = 0.0f;
    for (std::size_t segment = 0; segment < segmentCount(); ++segment) {
        total += segmentLength(segment);
    }
    return total;
}

zen::Vec2 ShotPath::arrivalDirection() const
{
    // Fewer than two points form no segment, so the result is a zero vector.
    return pathPoints.size() < 2 ? zen::Vec2{} : pathPoints.back() - pathPoints[pathPoints.size() - 2];
}
