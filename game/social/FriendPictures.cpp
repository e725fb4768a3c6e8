/*
 * Pairs a map of textures with a list of ids in order of use; each entry holds its own list
 * position, so a lookup can move it to the front without a search.
 */
#include "game/social/FriendPictures.h"

std::list<std::string> FriendPictures::useOrder;
std::map<std::string, FriendPictures::Entry> FriendPictures::pictures;

bool FriendPictures::add(zen::Texture* texture, const std::string& userId)
{
    if (!texture || userId.empty() || has(userId)) {
        return false;
    }
    if (pictures.size() >= kCapacity) {
        // The map entry goes first, because its key is read from the list's last node.
        pictures.erase(useOrder.back());
        useOrder.pop_back();
    }
    useOrder.push_front(userId);
    pictures.emplace(userId, Entry{zen::Ref<zen::Texture>(texture), useOrder.begin()});
    return true;
}

zen::Texture* FriendPictures::textureForUserId(const std::string& userId)
{
    const auto found = pictures.find(userId);
    if (found == pictures.end()) {
        return nullptr;
    }
    // splice relinks the node, so the stored iterator stays valid.
    useOrder.splice(useOrder.begin(), useOrder, found->second.use);
    return found->second.texture.get();
}

bool FriendPictures::has(const std::string& userId)
{
    return pictures.count(userId) != 0;
}

void FriendPictures::clear()
{
    pictures.clear();
    useOrder.clear();
}
