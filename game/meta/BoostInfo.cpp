/*
 * Looks up the display texts of boosts in one fixed table that both functions share and hand out
 * as copies.
 */
#include "game/meta/BoostInfo.h"

namespace {

const std::map<BubbleGrid::BubbleType, BoostInfo::BoostData>& table()
{
    // Built at the first call, so it is ready even for a caller that runs during static
    // initialization.
    static const std::map<BubbleGrid::BubbleType, BoostInfo::BoostData> rows = {
        {BubbleGrid::ExtraAmmo, {"EXTRA AMMO", "Adds more Piñatas of all colors"}},
        {BubbleGrid::Rainbow, {"RAINBOW PIÑATA", "Matches any color of Piñata"}},
        {BubbleGrid::Conie, {"CONIE", "Slashes through a bunch of Piñatas"}},
        {BubbleGrid::KarlBoom, {"KARL BOOM", "Explodes Piñatas all around on impact"}},
        {BubbleGrid::AimLine, {"EXTENDED AIM LINE", "Increases accuracy by extending aim"}},
        {BubbleGrid::TripleSwap, {"TRIPLE SWAP", "Adds an extra Piñata in reserve"}},
    };
    return rows;
}

} // namespace

std::map<BubbleGrid::BubbleType, BoostInfo::BoostData> BoostInfo::allInfo()
{
    return table();
}

BoostInfo::BoostData BoostInfo::infoForBoost(BubbleGrid::BubbleType type)
{
    const auto found = table().find(type);
    // A missing row is an ordinary case: UndoLastMove has none and gets a BoostData with both
    // texts empty.
    return found == table().end() ? BoostData{} : found->second;
}
