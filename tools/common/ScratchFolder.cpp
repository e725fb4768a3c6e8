/*
 * Gives a tool a temporary home for written files and settings while the object lives, by
 * redirecting the shared file utilities and key-value store.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"

ScratchFolder::ScratchFolder(const std::string& tool)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (tool + "-XXXXXX")).string();
    // mkdtemp() replaces the X's in pattern with the final name.
    if (::mkdtemp(pattern.data()) != nullptr) {
        folder = pattern;
        zen::FileUtils::shared().setWritablePath(folder + "/");
        zen::KeyValueStore::resetShared(folder + "/settings.sqlite");
    } else {
        std::cerr << tool << ": no scratch folder for boost counts; they are kept in memory\n";
        zen::KeyValueStore::resetShared(":memory:");
    }
}

ScratchFolder::~ScratchFolder()
{
    // Both shared objects leave the folder before it is deleted.
    zen::KeyValueStore::resetShared();
    zen::FileUtils::shared().reset();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}
