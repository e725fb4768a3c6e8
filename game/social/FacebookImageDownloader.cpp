/*
 * Fetches friends' pictures in two asynchronous stages: an HTTP download, then decoding through
 * the texture cache. The result goes to FriendPictures, and an event announces it. Size limits are
 * checked on the image header and again on the decoded texture. A failure at any stage leads to
 * the same retry path, which asks the host again a limited number of times per user. Both
 * callbacks hold only a weak link to the downloader, so it may be destroyed while work is still
 * running.
 */
#include "game/social/FacebookImageDownloader.h"

#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/base/AndroidHostCalls.h"
#include "game/social/FriendPictures.h"
#include "game/social/SocialEvents.h"

namespace {

std::unique_ptr<FacebookImageDownloader> gInstance;

constexpr long kFirstErrorStatus = 300;

} // namespace

FacebookImageDownloader* FacebookImageDownloader::getInstance()
{
    if (!gInstance) {
        gInstance.reset(new FacebookImageDownloader());
    }
    return gInstance.get();
}

void FacebookImageDownloader::destroyInstance()
{
    // Answers that arrive later find their weak link expired and are ignored, even if a new
    // instance exists by then.
    gInstance.reset();
}

// The shared pointer owns a small cell holding this object's address, not the object itself. It
// dies with the downloader, so a callback that can still lock it knows the address is valid.
FacebookImageDownloader::FacebookImageDownloader() : self_(std::make_shared<FacebookImageDownloader*>(this)) {}

FacebookImageDownloader::~FacebookImageDownloader() = default;

int FacebookImageDownloader::retriesAsked(const std::string& userId) const
{
    // Looked up with find, because the index operator would add an entry for a user who was merely
    // asked about.
    const auto found = retryCounts_.find(userId);
    return found == retryCounts_.end() ? 0 : found->second;
}

void FacebookImageDownloader::downloadImage(const std::string& url, const std::string& userId)
{
    zen::log::info("FacebookImage: picture of %s from %s", userId.c_str(), zen::loggableUrl(url).c_str());
    if (userId.empty()) {
        zen::log::warning("FacebookImage: a picture address without a user id; not downloaded");
        return;
    }
    // Also ends repeated requests: once a picture is stored, another address for that user starts
    // no download.
    if (FriendPictures::has(userId)) {
        zen::log::info("FacebookImage: %s has a picture already", userId.c_str());
        return;
    }
    zen::HttpRequest request;
    request.url = url;
    request.tag = "facebook picture " + userId;
    request.connectTimeoutMs = limits_.connectTimeoutMs;
    request.totalTimeoutMs = limits_.totalTimeoutMs;
    request.maxBodyBytes = limits_.maxBodyBytes;
    ++pending_;
    std::weak_ptr<FacebookImageDownloader*> weak = self_;
    zen::HttpClient::shared().send(std::move(request), [weak, url, userId](const zen::HttpResponse& response) {
        if (const auto self = weak.lock()) {
            // The download is finished whatever its outcome, so it is uncounted before the
            // response is examined. Decoding is counted separately.
            --(*self)->pending_;
            (*self)->handleResponse(response, url, userId);
        }
    });
}

void FacebookImageDownloader::handleResponse(const zen::HttpResponse& response, const std::string& url,
                                             const std::string& userId)
{
    zen::log::info("FacebookImage: %s answered with status %ld", response.tag.c_str(), response.statusCode);
    if (!response.succeeded) {
        failed(userId, response.error);
        return;
    }
    // Statuses of 300 and above count as failures, so a redirect that reaches this point is one
    // too.
    if (response.statusCode >= kFirstErrorStatus) {
        failed(userId, "status " + std::to_string(response.statusCode));
        return;
    }
    if (response.body.empty()) {
        failed(userId, "empty buffer");
        return;
    }
    // The header's size is checked before anything is decoded: a small file may claim a huge picture.
    const std::optional<zen::ImageSize> size = zen::readImageSize(response.body);
    if (!size) {
        failed(userId, "the bytes are no PNG or JPEG picture");
        return;
    }
    // Either side alone can fail the check, so a very long but narrow picture is refused as well.
    if (size->width > limits_.maxSide || size->height > limits_.maxSide) {
        failed(userId, "a picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                           " pixels is too large; not decoded");
        return;
    }
    // The serial number gives each decode its own cache key. Two downloads of the same address for
    // one user therefore cannot share an entry or remove each other's.
    const std::string key = "facebook-picture:" + userId + "#" + std::to_string(++serial_) + ":" + url;
    ++pending_;
    std::weak_ptr<FacebookImageDownloader*> weak = self_;
    zen::TextureCache::shared().addImageBytesAsync(response.body, key, [weak, key, userId](zen::Texture* texture) {
        // Kept by FriendPictures alone, so the picture goes when the friend's entry goes.
        const zen::Ref<zen::Texture> held(texture);
        // The reference taken above must come first, or removing the cache's entry could release
        // the texture while it is still needed. This runs even when the downloader is gone, so the
        // picture does not stay in the cache.
        zen::TextureCache::shared().removeTextureForKey(key);
        if (const auto self = weak.lock()) {
            --(*self)->pending_;
            (*self)->pictureDecoded(held.get(), userId);
        }
    });
}

void FacebookImageDownloader::pictureDecoded(zen::Texture* texture, const std::string& userId)
{
    // A valid header does not prove that the rest can be decoded, so a null texture is an ordinary
    // failure here.
    if (!texture) {
        failed(userId, "the bytes are no picture");
        return;
    }
    // The first check relied on the size the header claims; this one measures what the decoder
    // produced.
    if (texture->pixelsWide() > limits_.maxSide || texture->pixelsHigh() > limits_.maxSide) {
        failed(userId, "a picture of " + std::to_string(texture->pixelsWide()) + " x " +
                           std::to_string(texture->pixelsHigh()) + " pixels is too large");
        return;
    }
    // The event is sent only when the picture was accepted, so listeners are not told of one that
    // was not added.
    if (FriendPictures::add(texture, userId)) {
        SocialEvents::friendPictureArrived(userId);
    }
}

void FacebookImageDownloader::failed(const std::string& userId, const std::string& why)
{
    zen::log::warning("FacebookImage: picture of %s failed: %s", userId.c_str(), why.c_str());
    retryImageDownload(userId);
}

void FacebookImageDownloader::retryImageDownload(const std::string& userId)
{
    if (userId.empty()) {
        zen::log::warning("FacebookImage: no user id to ask a picture again for");
        return;
    }
    // A first failure creates the count at 0, and the reference lets the increment below change
    // the stored value. A success does not clear it, so the limit covers all of a user's failures
    // during this instance's life.
    int& count = retryCounts_[userId];
    if (count >= kMaxRetries) {
        zen::log::info("FacebookImage: picture of %s given up after %d retries", userId.c_str(), count);
        return;
    }
    // Raised before the host is called, so the limit holds even if the host answers within the
    // call.
    ++count;
    zen::log::info("FacebookImage: asking the host for the picture of %s again (retry %d)", userId.c_str(), count);
    // No download starts here. The host gets just the user id, and a new attempt needs another
    // call with an address.
    AndroidRetryFacebookImageDownloadJNI(userId.c_str());
}

void handleFacebookUserImageUrl(const std::string& imageUrl, const std::string& userId)
{
    FacebookImageDownloader::getInstance()->downloadImage(imageUrl, userId);
}
