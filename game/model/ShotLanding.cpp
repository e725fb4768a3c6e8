/*
 * Decides what a landing shot becomes and passes it to the grid. Boosts take their own route and
 * return early; a Rainbow is first turned into a definite kind, and the grid is left alone if none
 * is found.
 */
#include "game/model/ShotLanding.h"

#include "game/model/GridHelper.h"

std::optional<ShotLanding::BubbleType> ShotLanding::rainbowColour(Cell target, BubbleType hitType)
{
    if (hitType <= BubbleGrid::Purple) {
        return hitType;
    }
    // Relies on the order of the enum: subtracting RedTrapped maps the trapped kinds onto the
    // values from 0 up.
    if (hitType <= BubbleGrid::PurpleTrapped) {
        return static_cast<BubbleType>(hitType - BubbleGrid::RedTrapped);
    }
    std::optional<BubbleType> colour;
    GridHelper::forEachNeighbor(target, false, BubbleGrid::currentRowCount(), [&colour](Cell neighbour) {
        const BubbleType kind = BubbleGrid::typeAtIndices(neighbour);
        // The visit goes on after a match, so the check on colour keeps the first one.
        if (!colour && (kind <= BubbleGrid::Purple || kind == BubbleGrid::WhiteTrapped)) {
            colour = kind;
        }
    });
    return colour;
}

ShotLanding::Result ShotLanding::resolve(Cell target, BubbleType shot, BubbleType hitType, zen::Vec2 velocity)
{
    Result result;
    if (shot == BubbleGrid::Conie || shot == BubbleGrid::KarlBoom) {
        result.changedGrid = true;
        result.won = BubbleGrid::handleBoostHit(target, shot, velocity);
        return result;
    }
    const std::optional<BubbleType> kind = shot == BubbleGrid::Rainbow ? rainbowColour(target, hitType) : shot;
    if (!kind) {
        return result;
    }
    result.changedGrid = true;
    result.stuck = *kind;
    result.won = BubbleGrid::stickBubble(target, *kind, velocity);
    return result;
}
