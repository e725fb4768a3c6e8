#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"
#include "game/model/Level.h"

namespace {

// The file's "Bubbles", or nothing (with a log line) when the key is missing or of another type.
zen::ValueVector bubblesOfFile(const zen::ValueMap& file, const std::string& resource)
{
    const zen::Value& bubbles = zen::valueForKey(file, "Bubbles");
    if (bubbles.type() != zen::Value::Type::Vector) {
        zen::log::error("Level: \"%s\" has no \"Bubbles\" array (%s); the level is not playable", resource.c_str(),
                        zen::typeName(bubbles.type()));
        return {};
    }
    return bubbles.asValueVector();
}

} // namespace

void Level::LevelData::loadLevel(int number)
{
    const std::string resource = "Levels/" + Level::levelName(number) + ".plist";
    zen::ValueMap file;
    if (zen::FileUtils::shared().isFileExist(resource)) {
        file = zen::plist::readDictionaryFile(resource);
    } else {
        zen::log::error("Level: no level file \"%s\" for level %d; the level is not playable", resource.c_str(),
                        number);
    }

    RemoteData* remote = RemoteData::getInstance();
    const RemoteData::RemoteDataLocation location = remote ? remote->haveAlternateLevel(number) : RemoteData::Nowhere;
    if (location != RemoteData::Nowhere) {
        bubbles = remote->getAlternateLevel(number, location);
    } else {
        bubbles = file.empty() ? zen::ValueVector{} : bubblesOfFile(file, resource);
    }

    initialShotCount = HighScores::initialShotCount(number);

    const zen::Value& name = zen::valueForKey(file, "LevelName");
    if (name.type() == zen::Value::Type::String) {
        levelName = name.asString();
    } else {
        levelName.clear();
        if (!file.empty()) {
            zen::log::error("Level: \"%s\" has no \"LevelName\" text; the level is not playable", resource.c_str());
        }
    }
}

bool Level::LevelData::isPlayable() const
{
    return !levelName.empty() && !bubbles.empty();
}
