// The game as the benchmarks that draw it start it: a phone (640 x 960 pixels, 320 points wide) with the built HD
// art, the buttons and icons sheets, and the player's store in a fresh scratch folder. Main thread only.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"

namespace zen::bench {

// An empty folder of this process's own under the system's temporary folder, ending in "/".
inline std::string scratchFolder(const std::string& name)
{
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder.string() + "/";
}

// The director, the art and the store of a first run, with its data in `data` and the resource tree `resources`.
inline void startPhoneGame(const std::string& resources, const std::string& data)
{
    Director& director = Director::shared();
    director.reset();
    director.setView(View::create("bench", Size(640, 960)));
    director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    director.setContentScaleFactor(2);
    FileUtils::shared().setSearchPaths({resources + "/HD", resources});
    FileUtils::shared().setWritablePath(data);
    KeyValueStore::resetShared(data + "settings.sqlite");
    for (const char* sheet : {"buttons.plist", "icons.plist"}) {
        SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    }
    PersistHelper::initialize();
    Economy::initialize();
}

} // namespace zen::bench
