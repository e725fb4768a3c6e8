// Textures by path: loaded once, shared by every sprite that names the same file. Synchronous loads decode
// on the calling thread; asynchronous loads decode on a worker thread and call back on the main thread
// through the main-thread queue, with null on failure. Main thread only, except where noted. The worker reads
// files through FileUtils, so search paths are set before the first asynchronous load, not while one runs.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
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
    // Downloaded PNG or JPEG bytes, decoded off the main thread and cached under key; the callback runs on the
    // main thread with the texture, or null when the bytes do not decode (so the caller can retry).
    void addImageBytesAsync(std::string bytes, const std::string& key, Callback callback);
    // A texture of an image already in memory, cached under key; replaces an older one.
    Texture* addImage(Image image, const std::string& key);

    Texture* textureForKey(const std::string& pathOrKey) const;
    void removeTexture(const Texture* texture);
    void removeTextureForKey(const std::string& pathOrKey);
    void removeAllTextures();
    // Forgets the textures nothing but the cache holds (the host runs short of memory); they load again when
    // next asked for.
    void removeUnusedTextures();

    // Textures made from now on measure pixels / factor points.
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1.0f; }
    float contentScaleFactor() const { return contentScaleFactor_; }

    // Blocks until every queued decode has been handed to the main-thread queue (tests, shutdown).
    void waitForDecodes();
    // Forgets the callbacks of loads in flight, whose completions were dropped with the main-thread queue, so
    // that a later request for the same path starts a load of its own (director reset).
    void dropPendingCallbacks() { inFlight_.clear(); }

    static TextureCache& shared();

private:
    struct Job {
        std::string key;
        std::optional<std::string> bytes; // none: read the file named by key
    };
    void queueDecode(Job job, Callback callback);
    void runWorker();
    void finishAsync(const std::string& key, std::optional<Image> image, bool fromFile);
    std::string keyFor(const std::string& pathOrKey) const;

    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, std::vector<Callback>> inFlight_;
    float contentScaleFactor_ = 1.0f;
    std::shared_ptr<TextureCache*> self_; // queued completions hold a weak copy, so they skip a destroyed cache

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace zen
