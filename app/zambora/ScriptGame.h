// What the script driver asks of the game: the game's keys of the `state` line and the things on screen a
// script can tap. Keys are only ever added, never renamed or moved, so old scripts and their outputs stay good.
#pragma once

#include <string>
#include <vector>

#include "app/zambora/JsonFields.h"
#include "engine/base/Geometry.h"
#include "game/base/ScriptTarget.h"

// What the bot does next, as a player would: nothing more (no level, or it is won or failed), wait a frame
// (a shot flies, the cannon moves), tap (a tutorial panel in the way, a boost button, the reserve), or press,
// drag to a point and release there.
struct AutoplayMove {
    enum class Kind { Done, Wait, Tap, Shoot };
    Kind kind = Kind::Done;
    // World points: the tap or the release, and the press of a shot.
    zen::Vec2 at;
    zen::Vec2 from;
};

class IScriptGame {
public:
    virtual ~IScriptGame() = default;
    // Appends the same keys in the same order on every call, after "op" and "frame".
    virtual void appendState(JsonFields& line) = 0;
    // Centres in world points.
    virtual void appendTargets(std::vector<ScriptTarget>& targets) = 0;
    virtual AutoplayMove nextAutoplayMove() { return {}; }
    // What keeps the bot from playing although the level is in play (a dialog over it), for its error line;
    // empty when nothing does.
    virtual std::string autoplayBlocker() { return {}; }
    // The bot plays from now on as the player strategy (a person's aim and eye), or as lookahead.
    virtual void autoplayAsPlayer(bool /*asPlayer*/) {}
};
