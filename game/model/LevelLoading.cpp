#include <optional>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "game/model/Level.h"
#include "game/model/LevelTuning.h"

namespace {

// Fills file with the level file's dictionary. False, with one log line (the reader's or ours), when the file
// is missing or holds no property-list dictionary.
bool readLevelFile(const std::string& resource, int number, zen::ValueMap& file)
{
    const zen::FileUtils& files = zen::FileUtils::shared();
    if (!files.isFileExist(resource)) {
        zen::log::error("Level: no level file \"%s\" for level %d; the level is not playable", resource.c_str(),
                        number);
        return false;
    }
    // The reader logs a file it cannot read or parse; the root's kind is ours to check.
    const std::optional<std::string> bytes = files.readBytes(resource, zen::plist::kMaxBytes);
    zen::Value root = bytes ? zen::plist::parse(*bytes, resource) : zen::Value();
    if (root.type() != zen::Value::Type::Map) {
        if (root.type() != zen::Value::Type::None) {
            zen::log::error("Level: the root of \"%s\" is %s, not a dictionary; the level is not playable",
                            resource.c_str(), zen::typeName(root.type()));
        }
        return false;
    }
    file = std::move(root.asValueMap());
    return true;
}

} // namespace

void Level::LevelData::loadLevel(int number)
{
    const std::string resource = "Levels/" + Level::levelName(number) + ".plist";
    zen::ValueMap file;
    const bool read = readLevelFile(resource, number, file);
    std::string faults;
    const auto fault = [&faults](const char* what) { faults += (faults.empty() ? "" : " and ") + std::string(what); };

    const ILevelTuning* tuning = LevelTuning::installed();
    if (std::optional<zen::ValueVector> alternate = tuning ? tuning->alternateBubbles(number) : std::nullopt) {
        bubbles = std::move(*alternate);
    } else if (const zen::Value& fileBubbles = zen::valueForKey(file, "Bubbles");
               fileBubbles.type() == zen::Value::Type::Vector) {
        bubbles = fileBubbles.asValueVector();
        if (bubbles.empty()) {
            fault("an empty \"Bubbles\" array");
        }
    } else {
        bubbles.clear();
        fault("no \"Bubbles\" array");
    }

    initialShotCount = tuning ? tuning->initialShotCount(number) : 0;
    if (read && !tuning) {
        fault("no shots, as no level tuning is installed");
    } else if (read && initialShotCount <= 0) {
        fault("no shots in the shot-count table \"ConfigData/shotCountsFile.plist\"");
    }

    // An empty name is still a name; a file without one leaves an empty record.
    const zen::Value& name = zen::valueForKey(file, "LevelName");
    if (name.type() == zen::Value::Type::String) {
        levelName = name.asString();
    } else {
        levelName.clear();
        bubbles.clear();
        fault("no \"LevelName\" text");
    }

    if (read && !faults.empty()) {
        zen::log::error("Level: \"%s\" has %s; the level is not playable", resource.c_str(), faults.c_str());
    }
    decodeLayout();
}

bool Level::LevelData::isPlayable() const
{
    return !bubbles.empty();
}

bool Level::LevelData::canEnd() const
{
    return isPlayable() && initialShotCount > 0;
}
