// The timed moves that carry a fired shot along its predicted path, as the flight's chain of actions runs them:
// one straight move per segment at W·700/320 points per second (the first eased in at rate 1, which keeps the
// speed even), a wall sound at the start of every segment after a bounce, and, for a shot that does not stick,
// the 0.4 s Bezier back into the cannon. Also the apex the scene pans to for a shot that rises above nine tenths
// of the visible height. Pure: built from a ShotPath and a ShotGeometry; reusing one object allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/model/ShotGeometry.h"
#include "game/model/ShotPath.h"

class ShotFlight {
public:
    // The wall a segment leaves from: sound effect 14 (DivizeBumpsWall_L) after the left wall, 15
    // (DivizeBumpsWall_R) after the right; none for the first segment and for a segment straight up or down.
    enum class WallSound { None, LeftWall, RightWall };

    struct Segment {
        zen::Vec2 from;
        zen::Vec2 to;
        float duration = 0.0f;
        // Degrees from straight up, the moving pinata's rotation along the segment.
        float angle = 0.0f;
        WallSound sound = WallSound::None;
    };

    // The way back into the cannon: a cubic Bezier from the path's end to the shot start, eased out at rate 2.
    struct ReturnMove {
        zen::Vec2 from;
        zen::Vec2 control1;
        zen::Vec2 control2;
        zen::Vec2 to;
        float duration = 0.0f;
        float easeOutRate = 0.0f;
    };

    static constexpr float returnDuration = 0.4f;
    static constexpr float returnEaseOutRate = 2.0f;
    // The Bezier's control points lie this many points below the path's end.
    static constexpr float returnControlDrop = 7.0f;
    static constexpr float reloadSpinDuration = 0.4f;
    static constexpr float panTriggerFactor = 0.9f;

    // W·700/320 points per second.
    static float speed(const ShotGeometry& geometry);

    ShotFlight();

    // Rebuilds the moves for path; the shot start of the return is taken from geometry now.
    void plan(const ShotPath& path, const ShotGeometry& geometry);

    const std::vector<Segment>& segments() const { return moves; }
    bool returnsToCannon() const { return flyingBack; }
    const ReturnMove& returnMove() const { return back; }
    // Time along the path: its length / speed.
    float pathDuration() const;
    // The path and, for a shot that does not stick, the return.
    float totalDuration() const;
    // The sum of the durations of the segments that end higher than every segment before them, and the highest
    // end y: when and where the shot is at its highest.
    float apexTime() const { return apexSeconds; }
    float apexY() const { return apexHeight; }
    // How far the apex lies above nine tenths of the visible height, in the controller's space; the scene
    // pans up by this much when it is above 0.
    float panOvershoot(const ShotGeometry& geometry) const;
    // Where the shot is t seconds after the launch; the shot start before, the last place after.
    zen::Vec2 positionAt(float seconds) const;

private:
    std::vector<Segment> moves;
    ReturnMove back;
    bool flyingBack = false;
    float apexSeconds = 0.0f;
    float apexHeight = 0.0f;
    zen::Vec2 start;
};
