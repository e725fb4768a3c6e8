// The friends' profile pictures as textures, by user id, for the score panels and the friend and inbox lists.
// A friend who has a picture keeps it for the run; the cache holds at most kCapacity pictures and lets the one
// least recently shown go first, so a long friends list cannot fill the memory. Main thread only.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

class FriendPictures {
public:
    static constexpr std::size_t kCapacity = 128;

    FriendPictures() = delete;

    // False, keeping the old one, when the friend has a picture already; also for a null texture or an empty id.
    static bool add(zen::Texture* texture, const std::string& userId);
    // Null when the friend has none; counts as a use for the eviction order.
    static zen::Texture* textureForUserId(const std::string& userId);
    static bool has(const std::string& userId);
    static std::size_t size() { return pictures.size(); }
    static void clear();

private:
    struct Entry {
        zen::Ref<zen::Texture> texture;
        std::list<std::string>::iterator use;
    };
    // Most recently used first.
    static std::list<std::string> useOrder;
    static std::map<std::string, Entry> pictures;
};
