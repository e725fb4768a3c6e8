/*
 * Merges the aim counts of many games and prints them as shares of shots that landed. print walks
 * the merged tally by distance and adds up the closing row on the way.
 */
#include "AimReport.h"

#include <array>
#include <iomanip>

namespace AimReport {

AimTally total(const std::vector<GameResult>& games)
{
    AimTally sum;
    for (const GameResult& game : games) {
        sum.add(game.aims);
    }
    return sum;
}

namespace {

// Without shots there is no share, so a dash also avoids dividing by zero. Three landed of four
// meant gives "75 % of 4".
void cell(int landed, int meant, std::ostream& out)
{
    out << " | ";
    if (meant == 0) {
        out << "-";
        return;
    }
    out << std::fixed << std::setprecision(0) << 100.0 * landed / meant << " % of " << meant;
}

} // namespace

void print(const AimTally& tally, std::ostream& out)
{
    out << "| rows | straight | one bounce | two bounces |\n|---|---|---|---|\n";
    std::array<int, AimTally::bounceKinds> allMeant{};
    std::array<int, AimTally::bounceKinds> allLanded{};
    for (std::size_t d = 0; d < AimTally::distances; ++d) {
        // This sum and the heading both spell out three bounce kinds, so a change of bounceKinds
        // must reach them too.
        if (tally.meant[0][d] + tally.meant[1][d] + tally.meant[2][d] == 0) {
            continue;
        }
        out << "| " << d << (d + 1 == AimTally::distances ? "+" : "");
        for (std::size_t b = 0; b < AimTally::bounceKinds; ++b) {
            cell(tally.landed[b][d], tally.meant[b][d], out);
            allMeant[b] += tally.meant[b][d];
            allLanded[b] += tally.landed[b][d];
        }
        out << " |\n";
    }
    out << "| all";
    for (std::size_t b = 0; b < AimTally::bounceKinds; ++b) {
        cell(allLanded[b], allMeant[b], out);
    }
    out << " |\n";
}

} // namespace AimReport
