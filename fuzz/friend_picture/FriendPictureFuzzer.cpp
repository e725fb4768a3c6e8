// A friend's picture comes from an address the host sends, so its bytes may be anything. Whatever they are, the
// downloader either keeps a picture within its size limits for that friend or counts a failed download; the cache
// never holds more than its capacity.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/social/FacebookImageDownloader.h"
#include "game/social/FriendPictures.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        zen::log::setSink([](zen::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size < 2) {
        return 0;
    }
    FacebookImageDownloader* downloader = FacebookImageDownloader::getInstance();
    const std::string userId = "friend" + std::to_string(data[1] % 4);
    zen::HttpResponse response;
    response.statusCode = data[0] < 128 ? 200 : 100 + data[0];
    response.succeeded = data[0] != 255;
    response.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    response.tag = "fuzz";
    const int retriesBefore = downloader->retriesAsked(userId);

    downloader->handleResponse(response, "http://127.0.0.1/picture.png", userId);
    zen::TextureCache::shared().waitForDecodes();
    zen::MainThreadQueue::shared().drain();

    require(downloader->pending() == 0);
    const zen::Texture* picture = FriendPictures::textureForUserId(userId);
    const bool failed =
        downloader->retriesAsked(userId) > retriesBefore || retriesBefore == FacebookImageDownloader::kMaxRetries;
    require(picture || failed);
    if (picture) {
        require(picture->pixelsWide() > 0 && picture->pixelsWide() <= FacebookImageDownloader::Limits{}.maxSide);
        require(picture->pixelsHigh() > 0 && picture->pixelsHigh() <= FacebookImageDownloader::Limits{}.maxSide);
    }
    require(FriendPictures::size() <= FriendPictures::kCapacity);

    FriendPictures::clear();
    FacebookImageDownloader::destroyInstance();
    return 0;
}
