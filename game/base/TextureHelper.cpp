#include "game/base/TextureHelper.h"

#include <cstdio>

#include "game/model/Level.h"

namespace {

using Type = BubbleGrid::BubbleType;

constexpr int firstDivizesLevel = 50;
constexpr int firstChocolateLevel = 95;
constexpr int firstBaseballLevel = 140;
constexpr int mapBandCount = 15;

enum State { Idle, Aim, Blink, Hit, Bump, Happy, StateCount };
constexpr const char* stateWords[StateCount] = {"idle", "aim", "blink", "hit", "bump", "happy"};

const char* colourWord(Type type)
{
    static constexpr const char* words[] = {"red", "orange", "yellow", "green", "blue", "purple"};
    return type >= BubbleGrid::Red && type <= BubbleGrid::Purple ? words[type] : nullptr;
}

bool isTrappedColour(Type type)
{
    return type >= BubbleGrid::RedTrapped && type <= BubbleGrid::PurpleTrapped;
}

Type colourOfTrapped(Type type)
{
    return static_cast<Type>(type - BubbleGrid::RedTrapped);
}

std::string frame(const std::string& family, State state)
{
    return "divize-" + family + "-" + stateWords[state] + ".png";
}

// Which states each special family has a frame for.
bool specialHas(Type type, State state)
{
    switch (type) {
    case BubbleGrid::WhiteTrapped: return state != Happy;
    case BubbleGrid::DoubleFish: return state == Idle || state == Blink;
    case BubbleGrid::GreyFish: return state == Idle || state == Hit || state == Bump;
    case BubbleGrid::Rainbow:
    case BubbleGrid::Conie:
    case BubbleGrid::KarlBoom: return state == Idle || state == Aim || state == Blink || state == Hit;
    default: return false;
    }
}

const char* specialFamily(Type type)
{
    switch (type) {
    case BubbleGrid::WhiteTrapped:
    case BubbleGrid::Rainbow: return "rainbow";
    case BubbleGrid::DoubleFish: return "double";
    case BubbleGrid::GreyFish: return "nopop";
    case BubbleGrid::Conie: return "conie";
    case BubbleGrid::KarlBoom: return "karlboom";
    default: return nullptr;
    }
}

std::string frameNameFor(Type type, State state)
{
    if (const char* colour = colourWord(type)) {
        return frame(colour, state);
    }
    if (isTrappedColour(type)) {
        const char* colour = colourWord(colourOfTrapped(type));
        if (state == Idle) {
            return std::string("divize-") + colour + "-trapped.png";
        }
        return state == Happy ? frame(colour, Happy) : std::string();
    }
    if (specialHas(type, state)) {
        return frame(specialFamily(type), state);
    }
    return {};
}

std::string colourFrame(const char* prefix, Type type, const char* suffix)
{
    const char* colour = colourWord(type);
    return colour ? std::string(prefix) + colour + suffix : std::string();
}

} // namespace

TextureHelper::BackgroundArtRegion TextureHelper::regionForLevelNumber(int level)
{
    if (level >= firstBaseballLevel && level <= Level::kLastLevel) {
        return Baseball;
    }
    if (level >= firstChocolateLevel && level < firstBaseballLevel) {
        return Chocolate;
    }
    if (level >= firstDivizesLevel && level < firstChocolateLevel) {
        return Divizes;
    }
    return Candy;
}

std::string TextureHelper::fileNameFor(BackgroundArtRegion region)
{
    switch (region) {
    case Divizes: return "backgroundDivizes.jpg";
    case Chocolate: return "backgroundChocolate.jpg";
    case Baseball: return "backgroundBaseball.jpg";
    default: return "backgroundCandy.jpg";
    }
}

std::string TextureHelper::backgroundFileNameFor(int level)
{
    return fileNameFor(regionForLevelNumber(level));
}

std::string TextureHelper::cannonPlatformFileNameFor(BackgroundArtRegion region)
{
    switch (region) {
    case Divizes: return "platformDivizes.pvr.ccz";
    case Chocolate: return "platformChocolate.pvr.ccz";
    case Baseball: return "platformBaseball.pvr.ccz";
    default: return "platformCandy.pvr.ccz";
    }
}

std::string TextureHelper::cannonPlatformFileNameFor(int level)
{
    return cannonPlatformFileNameFor(regionForLevelNumber(level));
}

std::vector<std::string> TextureHelper::mapBackgroundFilenames()
{
    std::vector<std::string> names;
    names.reserve(mapBandCount);
    for (int index = 0; index < mapBandCount; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "backgroundMap%02d.jpg", index);
        names.emplace_back(name);
    }
    return names;
}

std::string TextureHelper::idleFrameNameFor(BubbleGrid::BubbleType type)
{
    return frameNameFor(type, Idle);
}
std::string TextureHelper::aimFrameNameFor(BubbleGrid::BubbleType type)
{
    return frameNameFor(type, Aim);
}
std::string TextureHelper::blinkFrameNameFor(BubbleGrid::BubbleType type)
{
    return frameNameFor(type, Blink);
}
std::string TextureHelper::hitFrameNameFor(BubbleGrid::BubbleType type)
{
    return frameNameFor(type, Hit);
}
std::string TextureHelper::bumpFrameNameFor(BubbleGrid::BubbleType type)
{
    return frameNameFor(type, Bump);
}

std::string TextureHelper::happyFrameNameFor(BubbleGrid::BubbleType type)
{
    // A freed white fish shows its idle face as it falls.
    if (type == BubbleGrid::WhiteTrapped) {
        return frameNameFor(type, Idle);
    }
    return frameNameFor(isTrappedColour(type) ? colourOfTrapped(type) : type, Happy);
}

std::string TextureHelper::idleGoalFrameNameFor(BubbleGrid::BubbleType type)
{
    return colourFrame("divize-goal-", type, "-idle.png");
}

std::string TextureHelper::hitGoalFrameNameFor(BubbleGrid::BubbleType type)
{
    return colourFrame("divize-goal-", type, "-hit.png");
}

std::string TextureHelper::candyFrameNameFor(BubbleGrid::BubbleType type)
{
    return colourFrame("candy-", type, "-idle.png");
}

std::string TextureHelper::cannonFrontFrameName(BubbleGrid::BubbleType type)
{
    if (const char* colour = colourWord(type)) {
        return std::string("cannonFront-") + colour + ".png";
    }
    switch (type) {
    case BubbleGrid::Rainbow: return "cannonFront-rainbow.png";
    case BubbleGrid::Conie: return "cannonFront-conie.png";
    case BubbleGrid::KarlBoom: return "cannonFront-karlboom.png";
    default: return "cannonFront-blue.png";
    }
}
