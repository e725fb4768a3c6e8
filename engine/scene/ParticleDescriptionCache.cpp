/*
 * Looks a path up in a map and parses the file on a miss, storing only results that are not empty.
 */
#include "engine/scene/ParticleDescriptionCache.h"

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

namespace zen {

ParticleDescriptionCache& ParticleDescriptionCache::shared()
{
    static ParticleDescriptionCache cache;
    return cache;
}

const ValueMap* ParticleDescriptionCache::descriptionForPath(const std::string& fullPath, const std::string& sourceName)
{
    if (const auto found = descriptions_.find(fullPath); found != descriptions_.end()) {
        return &found->second;
    }
    ValueMap description = plist::readDictionaryFile(fullPath);
    if (description.empty()) {
        log::warning("particles: %s is empty or unreadable", sourceName.c_str());
        return nullptr;
    }
    // std::map does not move its elements, so the returned pointer stays good while other files
    // are added, until clear().
    return &descriptions_.emplace(fullPath, std::move(description)).first->second;
}

} // namespace zen
