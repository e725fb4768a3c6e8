// Textures by path: loaded once, shared by every sprite that names the same file. Synchronous loads decode
// on the calling thread; asynchronous loads decode on a worker thread and call back on the main thread
// through the main-thread queue, with null on failure. Main thread only, except where noted.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace zen {

class TextureCache {
public:
    using Callback = std::function<void(Texture*)>;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture for a resource name or full path, loading it now if needed; null on failure.
    Texture* addImage(const std::string& path);
    // Decodes off the main thread; the callback runs on the main thread (also when the texture was cached
    // already, and with null on failure). A second request for a path in flight joins the first load.
    void addImageAsync(const std::string& path, Callback callback);
    // A texture of an image already in memory (downloaded pictures), cached under key; replaces an older one.
    Texture* addImage(Image image, const std::string& key);

    Texture* textureForKey(const std::string& pathOrKey) const;
    void removeTexture(const Texture* texture);
    void removeTextureForKey(const std::string& pathOrKey);
    void removeAllTextures();

    // Textures made from now on measure pixels / factor points.
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1.0f; }
    float contentScaleFactor() const { return contentScaleFactor_; }

    // Blocks until every queued decode has been handed to the main-thread queue (tests, shutdown).
    void waitForDecodes();

    static TextureCache& shared();

private:
    struct Decoded;
    void runWorker();
    void finishAsync(const std::string& key, std::unique_ptr<Decoded> decoded);
    std::string keyFor(const std::string& pathOrKey) const;

    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, std::vector<Callback>> inFlight_;
    float contentScaleFactor_ = 1.0f;
    std::shared_ptr<TextureCache*> self_; // queued completions hold a weak copy, so they skip a destroyed cache

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace zen
