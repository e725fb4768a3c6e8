/*
 * Serves boost names and descriptions from one constant table, either as a copy of the whole map
 * or as a single row.
 */
#include "game/meta/BoostInfo.h"

namespace {

const std::map<BubbleKinds::BubbleType, BoostInfo::BoostData>& table()
{
    // Built on the first call and shared from then on, so its use does not depend on the order in
    // which static objects are initialised.
    static const std::map<BubbleKinds::BubbleType, BoostInfo::BoostData> rows = {
        {BubbleKinds::ExtraAmmo, {"EXTRA AMMO", "Adds more Piñatas of all colors"}},
        {BubbleKinds::Rainbow, {"RAINBOW PIÑATA", "Matches any color of Piñata"}},
        {BubbleKinds::Conie, {"CONIE", "Slashes through a bunch of Piñatas"}},
        {BubbleKinds::KarlBoom, {"KARL BOOM", "Explodes Piñatas all around on impact"}},
        {BubbleKinds::AimLine, {"EXTENDED AIM LINE", "Increases accuracy by extending aim"}},
        {BubbleKinds::TripleSwap, {"TRIPLE SWAP", "Adds an extra Piñata in reserve"}},
    };
    return rows;
}

} // namespace

std::map<BubbleKinds::BubbleType, BoostInfo::BoostData> BoostInfo::allInfo()
{
    return table();
}

BoostInfo::BoostData BoostInfo::infoForBoost(BubbleKinds::BubbleType type)
{
    const auto found = table().find(type);
    return found == table().end() ? BoostData{} : found->second;
}
