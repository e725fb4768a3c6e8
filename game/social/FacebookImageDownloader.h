// Downloads the friends' profile pictures whose addresses the host sends and turns each into a texture in
// FriendPictures, decoded off the main thread. A download that fails, answers with an error status, or brings
// bytes that are no PNG or JPEG picture, or one whose header says it is larger than the limit (refused before
// any decoding), asks the host for a fresh address, at most kMaxRetries times per friend and run.
// Each picture is kept for the friend whose request brought it, so friends who share an address all get it.
// One instance, made on first use; destroyInstance() drops it, and nothing of its downloads is delivered after.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zen {
struct HttpResponse;
class Texture;
} // namespace zen

class FacebookImageDownloader {
public:
    static constexpr int kMaxRetries = 3;

    struct Limits {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 20000;
        // Profile pictures are a few kilobytes; anything far past that is not one.
        std::size_t maxBodyBytes = std::size_t{1} << 20;
        int maxSide = 1024;
    };

    static FacebookImageDownloader* getInstance();
    static void destroyInstance();

    void setLimits(const Limits& limits) { limits_ = limits; }

    // A friend who has a picture already is not downloaded again.
    void downloadImage(const std::string& url, const std::string& userId);
    // Asks the host for the friend's picture address again, unless it was asked kMaxRetries times already.
    void retryImageDownload(const std::string& userId);
    // What a download of the friend's picture brought: decoded off the main thread, or counted as failed.
    void handleResponse(const zen::HttpResponse& response, const std::string& url, const std::string& userId);

    int retriesAsked(const std::string& userId) const;
    // Downloads and decodes not yet finished.
    std::size_t pending() const { return pending_; }

    ~FacebookImageDownloader();
    FacebookImageDownloader(const FacebookImageDownloader&) = delete;
    FacebookImageDownloader& operator=(const FacebookImageDownloader&) = delete;

private:
    FacebookImageDownloader();

    void pictureDecoded(zen::Texture* texture, const std::string& userId);
    void failed(const std::string& userId, const std::string& why);

    Limits limits_;
    std::map<std::string, int> retryCounts_;
    std::size_t pending_ = 0;
    std::uint64_t serial_ = 0;
    // Callbacks hold a weak copy, so they do nothing once the downloader is gone.
    std::shared_ptr<FacebookImageDownloader*> self_;
};

// The host callback's name for a friend's picture address.
void handleFacebookUserImageUrl(const std::string& imageUrl, const std::string& userId);
