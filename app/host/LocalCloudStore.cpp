/*
 * Keeps the cloud's values in one property-list file and holds nothing in memory but its path. The
 * setters all go through update(), which reads the whole file, changes one entry and writes the
 * whole file back; the getters read it again on each call. The rule passed to update() decides
 * whether a new value replaces the stored one or has to be larger.
 */
#include "app/host/LocalCloudStore.h"

#include <cstdint>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"

namespace {
constexpr const char* kUserData = "userData";
constexpr const char* kScores = "scores";
constexpr const char* kHighestUnlockedLevel = "highestUnlockedLevel";

bool isProgress(const std::string& cloudKey)
{
    return cloudKey == PersistKeys::kCloudHighestUnlockedLevel || PersistKeys::kLevelStarCount.matches(cloudKey) ||
           PersistKeys::kLevelHighScore.matches(cloudKey);
}

} // namespace

LocalCloudStore::LocalCloudStore(std::string path) : path_(std::move(path)) {}

zen::ValueMap LocalCloudStore::read() const
{
    std::error_code error;
    // A file that does not exist yet counts as an empty cloud; the first update() creates it.
    if (!std::filesystem::exists(path_, error)) {
        return {};
    }
    return zen::plist::readDictionaryFile(path_);
}

void LocalCloudStore::update(const std::string& section, const std::string& key, const std::string& value, Rule rule)
{
    zen::ValueMap root = read();
    // values refers into root, so the entry must be set before root is moved into the write below.
    // An absent section is created here.
    zen::ValueMap& values = section.empty() ? root : root[section].asValueMap();
    if (const zen::Value& stored = zen::valueForKey(values, key); rule == Rule::KeepLarger && !stored.isNull()) {
        // Compared as numbers: as text, "9" would beat a stored "12". An equal value also returns
        // early, which spares rewriting the file.
        const std::int64_t kept = StoredNumber::parse(stored.asString());
        const std::int64_t offered = StoredNumber::parse(value);
        if (kept >= offered) {
            if (kept > offered) {
                zen::log::info("LocalCloudStore: keeps %s = %s over %s", key.c_str(), stored.asString().c_str(),
                               value.c_str());
            }
            return;
        }
    }
    values[key] = value;
    std::error_code error;
    // The error is ignored because a folder that could not be made shows up as a failed write just
    // below.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    if (!zen::plist::writeFileAtomically(zen::Value(std::move(root)), path_)) {
        zen::log::warning("LocalCloudStore: could not write %s; %s is not in the cloud", path_.c_str(), key.c_str());
    }
}

void LocalCloudStore::setUserValue(const std::string& cloudKey, const std::string& value)
{
    update(kUserData, cloudKey, value, isProgress(cloudKey) ? Rule::KeepLarger : Rule::Replace);
}

zen::ValueMap LocalCloudStore::userValues() const
{
    return zen::valueForKey(read(), kUserData).asValueMap();
}

void LocalCloudStore::setScore(const std::string& level, const std::string& score)
{
    update(kScores, level, score, Rule::KeepLarger);
}

zen::ValueMap LocalCloudStore::scores() const
{
    return zen::valueForKey(read(), kScores).asValueMap();
}

void LocalCloudStore::setHighestUnlockedLevel(const std::string& level)
{
    // The empty section puts this entry at the top level, beside the two dictionaries and apart
    // from any level stored among the user values.
    update({}, kHighestUnlockedLevel, level, Rule::KeepLarger);
}

std::string LocalCloudStore::highestUnlockedLevel() const
{
    return zen::valueForKey(read(), kHighestUnlockedLevel).asString();
}
