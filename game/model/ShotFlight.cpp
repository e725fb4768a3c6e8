/*
 * Turns a predicted path into timed straight moves, adds a curved way back for a shot that does
 * not stick, and tells where the shot is at a given moment. Planning comes first: it replaces all
 * state from the previous shot, and the duration, apex and position queries then read only what it
 * stored.
 */
#include "game/model/ShotFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// W/320 units per second.
constexpr float flightSpeed = 700.0f;

// The four weights sum to 1, so t = 0 gives from and t = 1 gives to; at t = 0.5 they are 0.125,
// 0.375, 0.375 and 0.125.
zen::Vec2 bezier(const ShotFlight::ReturnMove& move, float t)
{
    const float u = 1.0f - t;
    return move.from * (u * u * u) + move.control1 * (3.0f * u * u * t) + move.control2 * (3.0f * u * t * t) +
           move.to * (t * t * t);
}

} // namespace

float ShotFlight::speed(const ShotGeometry& geometry)
{
    return geometry.unit() * flightSpeed;
}

ShotFlight::ShotFlight()
{
    moves.reserve(ShotPath::maxPoints - 1);
}

void ShotFlight::plan(const ShotPath& path, const ShotGeometry& geometry)
{
    moves.clear();
    flyingBack = false;
    back = {};
    apexSeconds = 0.0f;
    apexHeight = std::numeric_limits<float>::min();
    start = geometry.shotStart();
    const float pointsPerSecond = speed(geometry);
    const std::vector<zen::Vec2>& points = path.points();
    for (std::size_t i = 0; i < path.segmentCount(); ++i) {
        Segment segment;
        segment.from = points[i];
        segment.to = points[i + 1];
        // A zero speed, from a visible width of 0, gives moves of no duration instead of a
        // division by zero.
        segment.duration = pointsPerSecond > 0.0f ? path.segmentLength(i) / pointsPerSecond : 0.0f;
        segment.angle = path.segmentAngle(i);
        // A positive angle heads right, so the segment must have left the left wall. The first one
        // leaves the cannon and stays silent.
        if (i > 0 && segment.angle > 0.0f) {
            segment.sound = WallSound::LeftWall;
        } else if (i > 0 && segment.angle < 0.0f) {
            segment.sound = WallSound::RightWall;
        }
        if (segment.to.y > apexHeight) {
            apexHeight = segment.to.y;
            apexSeconds += segment.duration;
        }
        moves.push_back(segment);
    }
    // An empty path has no end point to return from, so back() must not be reached for it.
    if (!path.willStick() && !path.empty()) {
        flyingBack = true;
        const zen::Vec2 end = points.back();
        back.from = end;
        back.control1 = {end.x, end.y - returnControlDrop};
        back.control2 = {start.x, end.y - returnControlDrop};
        back.to = start;
        back.duration = returnDuration;
        back.easeOutRate = returnEaseOutRate;
    }
}

float ShotFlight::pathDuration() const
{
    float seconds = 0.0f;
    for (const Segment& segment : moves) {
        seconds += segment.duration;
    }
    return seconds;
}

float ShotFlight::totalDuration() const
{
    return pathDuration() + (flyingBack ? back.duration : 0.0f);
}

float ShotFlight::panOvershoot(const ShotGeometry& geometry) const
{
    // Dividing by the scale turns screen height into controller units; a scale below 1 counts as
    // 1. With height 480, scale 1 and position 0 the trigger is 432, so an apex at 450 gives 18.
    const float visibleTop = geometry.visibleHeight / std::max(geometry.controllerScale, 1.0f);
    return apexHeight - (visibleTop - geometry.controllerPosition.y) * panTriggerFactor;
}

zen::Vec2 ShotFlight::positionAt(float seconds) const
{
    if (moves.empty()) {
        return start;
    }
    if (seconds <= 0.0f) {
        return moves.front().from;
    }
    float elapsed = 0.0f;
    for (const Segment& segment : moves) {
        // The strict comparison passes over segments of no duration, so the division below never
        // sees 0.
        if (seconds < elapsed + segment.duration) {
            const float t = (seconds - elapsed) / segment.duration;
            return segment.from + (segment.to - segment.from) * t;
        }
        elapsed += segment.duration;
    }
    if (!flyingBack) {
        return moves.back().to;
    }
    // Clamping holds the shot in the cannon once the return is over. At rate 2 the power is a
    // square root: a quarter of the time already gives half the curve parameter.
    const float t = std::clamp((seconds - elapsed) / back.duration, 0.0f, 1.0f);
    return bezier(back, std::pow(t, 1.0f / back.easeOutRate));
}
