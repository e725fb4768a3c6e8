#include "app/host/LocalCloudStore.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

namespace {
constexpr const char* kUserData = "userData";
constexpr const char* kScores = "scores";
constexpr const char* kHighestUnlockedLevel = "highestUnlockedLevel";
} // namespace

LocalCloudStore::LocalCloudStore(std::string path) : path_(std::move(path)) {}

zen::ValueMap LocalCloudStore::read() const
{
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        return {};
    }
    return zen::plist::readDictionaryFile(path_);
}

void LocalCloudStore::update(const std::string& section, const std::string& key, const std::string& value)
{
    zen::ValueMap root = read();
    if (section.empty()) {
        root[key] = value;
    } else {
        root[section].asValueMap()[key] = value;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    if (!zen::plist::writeFileAtomically(zen::Value(std::move(root)), path_)) {
        zen::log::warning("LocalCloudStore: could not write %s; %s is not in the cloud", path_.c_str(), key.c_str());
    }
}

void LocalCloudStore::setUserValue(const std::string& cloudKey, const std::string& value)
{
    update(kUserData, cloudKey, value);
}

zen::ValueMap LocalCloudStore::userValues() const
{
    return zen::valueForKey(read(), kUserData).asValueMap();
}

void LocalCloudStore::setScore(const std::string& level, const std::string& score)
{
    update(kScores, level, score);
}

zen::ValueMap LocalCloudStore::scores() const
{
    return zen::valueForKey(read(), kScores).asValueMap();
}

void LocalCloudStore::setHighestUnlockedLevel(const std::string& level)
{
    update({}, kHighestUnlockedLevel, level);
}

std::string LocalCloudStore::highestUnlockedLevel() const
{
    return zen::valueForKey(read(), kHighestUnlockedLevel).asString();
}
