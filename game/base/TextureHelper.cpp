/*
 * Maps level numbers and bubble types to image names; it only builds strings and loads nothing.
 * Levels pass through regionForLevelNumber, which picks the background and platform. Bubble faces
 * pass through frameNameFor, which tries plain colours, then trapped ones, then the special kinds.
 * A type without a picture for the requested state gives an empty string, which callers must
 * expect.
 */
#include "game/base/TextureHelper.h"

#include <cstdio>

namespace {

using Type = BubbleKinds::BubbleType;

constexpr int firstDivizesLevel = 50;
constexpr int firstChocolateLevel = 95;
constexpr int firstBaseballLevel = 140;
constexpr int mapBandCount = 15;

// The enumerators index stateWords, so both lists must keep the same order. StateCount sizes the
// array, and a state added without a word would leave a null entry.
enum State { Idle, Aim, Blink, Hit, Bump, Happy, StateCount };
constexpr const char* stateWords[StateCount] = {"idle", "aim", "blink", "hit", "bump", "happy"};

// The enum value is the index, so the words must follow the order Red = 0 to Purple = 5. The range
// test comes before the array is read, and other types give null.
const char* colourWord(Type type)
{
    static constexpr const char* words[] = {"red", "orange", "yellow", "green", "blue", "purple"};
    return type >= BubbleKinds::Red && type <= BubbleKinds::Purple ? words[type] : nullptr;
}

bool isTrappedColour(Type type)
{
    return type >= BubbleKinds::RedTrapped && type <= BubbleKinds::PurpleTrapped;
}

// Works because the trapped kinds repeat the colour order six places higher: GreenTrapped 9 - 6 =
// 3, Green. Call it only for types isTrappedColour accepts; WhiteTrapped would give 6, which is
// RedTrapped.
Type colourOfTrapped(Type type)
{
    return static_cast<Type>(type - BubbleKinds::RedTrapped);
}

std::string frame(const std::string& family, State state)
{
    return "divize-" + family + "-" + stateWords[state] + ".png";
}

// Which states each special family has a frame for.
bool specialHas(Type type, State state)
{
    // Any type that can return true here needs a name in specialFamily, because frameNameFor turns
    // that name into a std::string, which must not be built from null.
    switch (type) {
    case BubbleKinds::WhiteTrapped: return state != Happy;
    case BubbleKinds::DoubleFish: return state == Idle || state == Blink;
    case BubbleKinds::GreyFish: return state == Idle || state == Hit || state == Bump;
    case BubbleKinds::Rainbow:
    case BubbleKinds::Conie:
    case BubbleKinds::KarlBoom: return state == Idle || state == Aim || state == Blink || state == Hit;
    default: return false;
    }
}

const char* specialFamily(Type type)
{
    switch (type) {
    // These two share the rainbow pictures but not the same states: specialHas allows Bump for
    // WhiteTrapped and not for Rainbow.
    case BubbleKinds::WhiteTrapped:
    case BubbleKinds::Rainbow: return "rainbow";
    case BubbleKinds::DoubleFish: return "double";
    case BubbleKinds::GreyFish: return "nopop";
    case BubbleKinds::Conie: return "conie";
    case BubbleKinds::KarlBoom: return "karlboom";
    default: return nullptr;
    }
}

std::string frameNameFor(Type type, State state)
{
    if (const char* colour = colourWord(type)) {
        return frame(colour, state);
    }
    // A trapped colour has a picture of its own only when idle, and borrows the plain colour's for
    // Happy: BlueTrapped gives "divize-blue-trapped.png" and "divize-blue-happy.png". Its other
    // states give an empty string.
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

// Only the six plain colours give a name; trapped and special types give an empty string.
std::string colourFrame(const char* prefix, Type type, const char* suffix)
{
    const char* colour = colourWord(type);
    return colour ? std::string(prefix) + colour + suffix : std::string();
}

} // namespace

TextureHelper::BackgroundArtRegion TextureHelper::regionForLevelNumber(int level)
{
    // The bands are 140 to 184, 95 to 139 and 50 to 94. Everything else is Candy, including levels
    // below 1 or above kLastLevel.
    if (level >= firstBaseballLevel && level <= levels::kLastLevel) {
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
        // Two padded digits give backgroundMap00.jpg to backgroundMap14.jpg, 19 characters each,
        // which fit the buffer with their terminator.
        std::snprintf(name, sizeof name, "backgroundMap%02d.jpg", index);
        names.emplace_back(name);
    }
    return names;
}

std::string TextureHelper::idleFrameNameFor(BubbleType type)
{
    return frameNameFor(type, Idle);
}
std::string TextureHelper::aimFrameNameFor(BubbleType type)
{
    return frameNameFor(type, Aim);
}
std::string TextureHelper::blinkFrameNameFor(BubbleType type)
{
    return frameNameFor(type, Blink);
}
std::string TextureHelper::hitFrameNameFor(BubbleType type)
{
    return frameNameFor(type, Hit);
}
std::string TextureHelper::bumpFrameNameFor(BubbleType type)
{
    return frameNameFor(type, Bump);
}

std::string TextureHelper::happyFrameNameFor(BubbleType type)
{
    // A freed white fish shows its idle face as it falls.
    if (type == BubbleKinds::WhiteTrapped) {
        return frameNameFor(type, Idle);
    }
    // Special kinds get an empty string here, as specialHas grants none of them Happy.
    return frameNameFor(isTrappedColour(type) ? colourOfTrapped(type) : type, Happy);
}

std::string TextureHelper::idleGoalFrameNameFor(BubbleType type)
{
    return colourFrame("divize-goal-", type, "-idle.png");
}

std::string TextureHelper::hitGoalFrameNameFor(BubbleType type)
{
    return colourFrame("divize-goal-", type, "-hit.png");
}

std::string TextureHelper::candyFrameNameFor(BubbleType type)
{
    return colourFrame("candy-", type, "-idle.png");
}

std::string TextureHelper::cannonFrontFrameName(BubbleType type)
{
    if (const char* colour = colourWord(type)) {
        return std::string("cannonFront-") + colour + ".png";
    }
    switch (type) {
    case BubbleKinds::Rainbow: return "cannonFront-rainbow.png";
    case BubbleKinds::Conie: return "cannonFront-conie.png";
    case BubbleKinds::KarlBoom: return "cannonFront-karlboom.png";
    // Unlike the bubble frames, this name is never empty: types without a cannon front of their
    // own, trapped colours included, get the blue one.
    default: return "cannonFront-blue.png";
    }
}
