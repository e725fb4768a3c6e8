// Particle descriptions parsed once per file, so that every burst of the same kind reuses the first reading
// instead of parsing its property list again. Keyed by full path: another art folder is another entry. Main
// thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/Value.h"

namespace zen {

class ParticleDescriptionCache {
public:
    static ParticleDescriptionCache& shared();

    // The parsed description of the file at fullPath, read now if needed; null, with a log line, when it is
    // missing, unreadable or empty (a failed read is not kept, so a file that appears later is read then).
    const ValueMap* descriptionForPath(const std::string& fullPath, const std::string& sourceName);
    std::size_t size() const { return descriptions_.size(); }
    // Forgets every description (tests, files rewritten in place).
    void clear() { descriptions_.clear(); }

private:
    std::map<std::string, ValueMap, std::less<>> descriptions_;
};

} // namespace zen
