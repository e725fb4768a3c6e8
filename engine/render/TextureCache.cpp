/*
 * Keeps textures in a map by key and fills it either on the calling thread or through one worker
 * thread, which starts with the first queued job. The worker only decodes: it posts each result to
 * the main-thread queue, where finishAsync makes the texture and runs the callbacks waiting in
 * inFlight_. The mutex covers jobs_, busy_ and stopping_; textures_ and inFlight_ are used without
 * it, so the worker must not touch them.
 */
#include "engine/render/TextureCache.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"

namespace zen {

TextureCache::TextureCache() : self_(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache()
{
    {
        // Set under the lock, or the worker could test the flag, miss the notification and sleep
        // on while join waits for it. A decode in progress is finished first; jobs still queued
        // are dropped.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::string TextureCache::keyFor(const std::string& pathOrKey) const
{
    // A name that resolves to no file is its own key, which lets pictures made in memory share the
    // map.
    const std::string full = FileUtils::shared().fullPathForName(pathOrKey);
    return full.empty() ? pathOrKey : full;
}

Texture* TextureCache::addImage(const std::string& path)
{
    const std::string key = keyFor(path);
    if (Texture* cached = textureForKey(key)) {
        return cached;
    }
    std::optional<Image> image = readImageFile(key);
    if (!image) {
        return nullptr;
    }
    // The slot is made only after a successful decode, so a failed load leaves no null entry for
    // removeUnusedTextures to dereference.
    Ref<Texture>& slot = textures_[key];
    slot = makeRef<Texture>(std::move(*image), contentScaleFactor_);
    slot->setSourceFile(key);
    return slot.get();
}

void TextureCache::addImageAsync(const std::string& path, Callback callback)
{
    queueDecode(Job{keyFor(path), std::nullopt}, std::move(callback));
}

void TextureCache::addImageBytesAsync(std::string bytes, const std::string& key, Callback callback)
{
    queueDecode(Job{key, std::move(bytes)}, std::move(callback));
}

void TextureCache::queueDecode(Job job, Callback callback)
{
    if (Texture* cached = textureForKey(job.key)) {
        // Holds the texture until the callback has run, even if it leaves the cache before the
        // queue is drained.
        Ref<Texture> texture(cached);
        MainThreadQueue::shared().post([texture, callback = std::move(callback)] {
            if (callback) {
                callback(texture.get());
            }
        });
        return;
    }
    // The first request makes the list one long and queues the job; a second makes it two and
    // returns, so one decode answers both.
    std::vector<Callback>& waiting = inFlight_[job.key];
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { runWorker(); });
        }
    }
    wake_.notify_one();
}

void TextureCache::runWorker()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, so waitForDecodes cannot see an empty queue and an idle worker
        // while this job is still being decoded.
        busy_ = true;
        lock.unlock();

        auto image = std::make_shared<std::optional<Image>>(job.bytes ? decodeImage(*job.bytes, job.key)
                                                                      : readImageFile(job.key));
        std::weak_ptr<TextureCache*> weak = self_;
        const bool fromFile = !job.bytes;
        MainThreadQueue::shared().post([weak, key = std::move(job.key), image, fromFile] {
            if (const std::shared_ptr<TextureCache*> cache = weak.lock()) {
                (*cache)->finishAsync(key, std::move(*image), fromFile);
            }
        });

        // Cleared only after the post, so the result is already in the main-thread queue when
        // waitForDecodes returns; its callbacks still wait for a drain.
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void TextureCache::finishAsync(const std::string& key, std::optional<Image> image, bool fromFile)
{
    Ref<Texture> texture(textureForKey(key)); // a synchronous load may have won the race
    if (!texture && image) {
        texture = makeRef<Texture>(std::move(*image), contentScaleFactor_);
        if (fromFile) {
            texture->setSourceFile(key);
        }
        textures_[key] = texture;
    }
    const auto found = inFlight_.find(key);
    if (found == inFlight_.end()) {
        return;
    }
    // The list is taken out and erased before the calls, so a callback may request the same key
    // again without disturbing this loop.
    const std::vector<Callback> callbacks = std::move(found->second);
    inFlight_.erase(found);
    for (const Callback& callback : callbacks) {
        if (callback) {
            callback(texture.get());
        }
    }
}

Texture* TextureCache::addImage(Image image, const std::string& key)
{
    if (image.empty()) {
        log::warning("texture: empty image for %s", key.c_str());
        return nullptr;
    }
    Ref<Texture>& slot = textures_[key];
    slot = makeRef<Texture>(std::move(image), contentScaleFactor_);
    return slot.get();
}

Texture* TextureCache::textureForKey(const std::string& pathOrKey) const
{
    auto found = textures_.find(pathOrKey);
    if (found == textures_.end()) {
        found = textures_.find(keyFor(pathOrKey));
    }
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(const Texture* texture)
{
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& pathOrKey)
{
    if (textures_.erase(pathOrKey) == 0) {
        textures_.erase(keyFor(pathOrKey));
    }
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the cache's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::waitForDecodes()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

TextureCache& TextureCache::shared()
{
    static TextureCache instance;
    return instance;
}

} // namespace zen
