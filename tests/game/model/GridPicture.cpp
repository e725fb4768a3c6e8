/*
 * Turns text drawings into level data and the live grid back into text, so a test can state a
 * position and compare results as strings. A fixture file is read whole and goes through the same
 * parser as an inline picture; loadFixture then hands the level to BubbleGrid. One letter table
 * serves both directions. Parsing throws on an unknown cell or a row of the wrong width, and
 * drawing reads whatever BubbleGrid holds at that moment.
 */
#include "GridPicture.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace gridtest {
namespace {

const std::map<char, std::string>& namesByLetter()
{
    static const std::map<char, std::string> names = {
        {'R', "Red"},           {'O', "Orange"},       {'Y', "Yellow"},      {'G', "Green"},
        {'B', "Blue"},          {'P', "Purple"},       {'r', "RedTrapped"},  {'o', "OrangeTrapped"},
        {'y', "YellowTrapped"}, {'g', "GreenTrapped"}, {'b', "BlueTrapped"}, {'p', "PurpleTrapped"},
        {'W', "WhiteTrapped"},  {'D', "DoubleFish"},   {'X', "GreyFish"}};
    return names;
}

// Searches the letter table backwards by turning each name into a kind, so a new table entry works
// for drawing too. A kind without a letter comes out as '?', which levelFromPicture rejects.
char letterOf(BubbleGrid::BubbleType kind)
{
    for (const auto& [letter, name] : namesByLetter()) {
        if (BubbleGrid::typeForName(name) == kind) {
            return letter;
        }
    }
    return '?';
}

} // namespace

zen::Value bubbleEntry(int row, int column, const std::string& typeName, bool isLarge)
{
    return zen::Value(
        zen::ValueMap{{"BubbleGridIndices",
                       zen::Value(zen::ValueMap{{"RowIndex", zen::Value(row)}, {"ColumnIndex", zen::Value(column)}})},
                      {"BubbleTypeName", zen::Value(typeName)},
                      {"BubbleIsLarge", zen::Value(isLarge)}});
}

Level::LevelData levelFromPicture(const std::string& picture)
{
    Level::LevelData level;
    std::istringstream lines(picture);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        // The blank test must come first, since npos is no valid index into line. Skipped lines do
        // not advance row, so a raw string may open with a line break and its first drawn line is
        // still row 0.
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') {
            continue;
        }
        std::istringstream tokens(line);
        std::string token;
        int column = 0;
        while (tokens >> token) {
            if (column >= BubbleGrid::columnCount) {
                throw std::runtime_error("more than 11 cells in row " + std::to_string(row));
            }
            // Empty and ring cells store nothing but still take up a column: in "+ B*" the centre
            // lands in column 1.
            if (token != "." && token != "+") {
                const auto name = namesByLetter().find(token[0]);
                if (name == namesByLetter().end() || token.size() > 2 || (token.size() == 2 && token[1] != '*')) {
                    throw std::runtime_error("unknown cell \"" + token + "\" in row " + std::to_string(row));
                }
                // A two-character token has already been checked to end in *, so its size alone
                // marks a large centre.
                level.bubbles.push_back(bubbleEntry(row, column, name->second, token.size() == 2));
            }
            ++column;
        }
        if (column != BubbleGrid::columnCount) {
            throw std::runtime_error("row " + std::to_string(row) + " has " + std::to_string(column) + " cells");
        }
        ++row;
    }
    return level;
}

Level::LevelData levelFromFixture(const std::string& name)
{
    const std::string path = std::string(ZEN_FIXTURES_DIR) + "/levels/" + name + ".txt";
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("no fixture " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return levelFromPicture(text.str());
}

void loadFixture(const std::string& name)
{
    // The file is parsed before resetGrid is entered, so a missing or malformed fixture throws
    // with the grid unchanged.
    BubbleGrid::resetGrid(levelFromFixture(name));
}

std::string pictureOfGrid()
{
    int rows = 0;
    // Cells run row by row, so the last occupied one sets the height: with the lowest bubble in
    // row 3, rows ends as 4. Empty rows below are not drawn, and an empty grid gives an empty
    // string.
    for (int flat = 0; flat < BubbleGrid::cellCount; ++flat) {
        if (BubbleGrid::kinds()[flat] != BubbleGrid::Empty) {
            rows = BubbleGrid::cellAt(flat).first + 1;
        }
    }
    std::string picture;
    for (int row = 0; row < rows; ++row) {
        std::string line = row % 2 == 1 ? " " : "";
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            const BubbleGrid::Cell cell{row, column};
            const BubbleGrid::BubbleType kind = BubbleGrid::typeAtIndices(cell);
            std::string token = kind == BubbleGrid::Empty ? "." : std::string(1, letterOf(kind));
            // A centre keeps its letter and gains a *, but a ring cell loses its letter to +, so
            // parsing the text again yields one entry per large bubble.
            if (BubbleGrid::largeBubbleCenterAt(cell)) {
                token += '*';
            } else if (BubbleGrid::largeBubbleNonCenterAt(cell)) {
                token = "+";
            }
            line += (column > 0 ? " " : "") + token;
        }
        picture += line + "\n";
    }
    return picture;
}

} // namespace gridtest
