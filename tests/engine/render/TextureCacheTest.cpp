/*
 * Loads pictures into a TextureCache from files, images and downloaded bytes, and checks which
 * texture is shared, when callbacks run and when entries go. An asynchronous load is decoded off
 * the main thread and its result passes through MainThreadQueue, so a callback runs only once the
 * main thread drains that queue. The order is therefore to start the load, wait for the decodes,
 * then drain. The queue and the FileUtils search paths are shared by the whole process, so the
 * fixture clears them around each test.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <thread>

#include "TestImages.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::shared().setSearchPaths({ZEN_FIXTURES_DIR "/render"});
        // Runs whatever an earlier test left queued, so that it cannot run in the middle of this
        // one.
        MainThreadQueue::shared().drain();
    }
    void TearDown() override
    {
        // Decodes still under way end here and their queued results run while the cache and the
        // search paths are still in place; the cache member is destroyed only after TearDown.
        cache.waitForDecodes();
        MainThreadQueue::shared().drain();
        FileUtils::shared().reset();
    }

    // Runs what the worker handed back, as the director's frame does.
    void finishDecodes()
    {
        // Draining first could find the queue still empty and leave the callbacks unrun.
        cache.waitForDecodes();
        MainThreadQueue::shared().drain();
    }

    TextureCache cache;
};

} // namespace

// The relative name and the resolved full path lead to the same entry, so a picture asked for
// either way is held once.
TEST_F(TextureCacheTest, LoadsOncePerPath)
{
    Texture* texture = cache.addImage("sheet/sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 64);
    EXPECT_EQ(texture->pixelsHigh(), 32);
    EXPECT_FALSE(texture->premultiplied());
    EXPECT_EQ(cache.addImage("sheet/sheet.png"), texture);
    EXPECT_EQ(cache.textureForKey("sheet/sheet.png"), texture);
    EXPECT_EQ(cache.textureForKey(FileUtils::shared().fullPathForName("sheet/sheet.png")), texture);

    // Capturing starts after the successful loads, so the two lines counted below belong to the
    // two failed ones.
    zen::testing::LogCapture capture;
    EXPECT_EQ(cache.addImage("sheet/none.png"), nullptr);
    EXPECT_EQ(cache.addImage("sheet/format1.plist"), nullptr);
    EXPECT_EQ(capture.lines.size(), 2u);
}

TEST_F(TextureCacheTest, PointsDivideByTheContentScaleFactor)
{
    // Set before the load. The sheet of 64 by 32 pixels then measures 64 / 2 = 32 by 32 / 2 = 16
    // points.
    cache.setContentScaleFactor(2);
    Texture* texture = cache.addImage("sheet/sheet.png");
    EXPECT_FLOAT_EQ(texture->width(), 32);
    EXPECT_FLOAT_EQ(texture->height(), 16);
}

TEST_F(TextureCacheTest, AsynchronousLoadCallsBackOnTheMainThread)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture*> results;
    std::thread::id calledOn;
    cache.addImageAsync("sheet/sheet.png", [&](Texture* texture) {
        results.push_back(texture);
        calledOn = std::this_thread::get_id();
    });
    // Asked for again before the first result has been delivered: both callbacks must still run,
    // and with one shared texture.
    cache.addImageAsync("sheet/sheet.png", [&](Texture* texture) { results.push_back(texture); });
    EXPECT_TRUE(results.empty()); // never from inside the call
    finishDecodes();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(cache.textureForKey("sheet/sheet.png"), results[0]);

    // Once cached, the callback still comes through the queue, with the same texture.
    Texture* again = nullptr;
    cache.addImageAsync("sheet/sheet.png", [&](Texture* texture) { again = texture; });
    EXPECT_EQ(again, nullptr);
    MainThreadQueue::shared().drain();
    EXPECT_EQ(again, results[0]);
}

TEST_F(TextureCacheTest, AsynchronousFailureCallsBackWithNull)
{
    zen::testing::LogCapture capture;
    bool called = false;
    // Starts as a pointer that is not null and is never dereferenced, so the null checked below
    // can only have come from the callback.
    Texture* result = reinterpret_cast<Texture*>(1);
    cache.addImageAsync("pictures/friend.jpg", [&](Texture* texture) {
        called = true;
        result = texture;
    });
    finishDecodes();
    EXPECT_TRUE(called);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(capture.contains("pictures/friend.jpg"));
}

TEST_F(TextureCacheTest, ACacheDestroyedBeforeCompletionSkipsTheCallback)
{
    bool called = false;
    {
        TextureCache shortLived;
        shortLived.addImageAsync("sheet/sheet.png", [&](Texture*) { called = true; });
        // The decode is over before the cache dies, but its result has not been delivered. The
        // drain below thus comes after the cache's end and must not reach the callback.
        shortLived.waitForDecodes();
    }
    MainThreadQueue::shared().drain();
    EXPECT_FALSE(called);
}

TEST_F(TextureCacheTest, RemovesTexturesAndMakesThemFromImages)
{
    // The extra reference keeps the first texture alive after the cache lets go of it. It also
    // makes the comparison with the reloaded texture sound, since a new object cannot take the
    // address of a living one.
    Ref<Texture> held(cache.addImage("sheet/sheet.png"));
    cache.removeTextureForKey("sheet/sheet.png");
    EXPECT_EQ(cache.textureForKey("sheet/sheet.png"), nullptr);
    EXPECT_NE(Texture::find(held->id()), nullptr); // still alive while a sprite holds it
    Texture* reloaded = cache.addImage("sheet/sheet.png");
    EXPECT_NE(reloaded, held.get());
    // Removes by texture instead of by key. The test holds no reference to the reloaded texture,
    // so the pointer is not used again.
    cache.removeTexture(reloaded);
    EXPECT_EQ(cache.textureForKey("sheet/sheet.png"), nullptr);

    // A downloaded picture decoded from bytes, kept under its own key.
    Texture* picture = cache.addImage(test::gradientImage(8, 4), "friend:1234");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cache.textureForKey("friend:1234"), picture);
    EXPECT_EQ(picture->pixelsWide(), 8);
    zen::testing::LogCapture capture;
    EXPECT_EQ(cache.addImage(Image{}, "friend:empty"), nullptr);
    EXPECT_TRUE(capture.contains("friend:empty"));
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndHeldOnesKept)
{
    Ref<Texture> held(cache.addImage("sheet/sheet.png"));
    // Only the cache holds this one, which makes it unused; the sheet has a second holder in
    // `held`.
    cache.addImage(test::gradientImage(8, 4), "friend:1234");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("sheet/sheet.png"), held.get());
    EXPECT_EQ(cache.textureForKey("friend:1234"), nullptr);
}

TEST_F(TextureCacheTest, DownloadedBytesDecodeOffTheMainThread)
{
    const std::string jpeg = test::encodeJpeg(test::gradientImage(8, 8));
    Texture* picture = nullptr;
    cache.addImageBytesAsync(jpeg, "friend:42", [&](Texture* texture) { picture = texture; });
    EXPECT_EQ(picture, nullptr);
    finishDecodes();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelsWide(), 8);
    EXPECT_EQ(cache.textureForKey("friend:42"), picture);

    // A cut-off download is reported with null, and nothing is cached, so the game can ask again.
    zen::testing::LogCapture capture;
    // Turns true only if the callback runs and receives null, so one flag proves both.
    bool failed = false;
    cache.addImageBytesAsync(jpeg.substr(0, jpeg.size() / 2), "friend:43",
                             [&](Texture* texture) { failed = texture == nullptr; });
    finishDecodes();
    EXPECT_TRUE(failed);
    EXPECT_EQ(cache.textureForKey("friend:43"), nullptr);
    EXPECT_TRUE(capture.contains("friend:43"));
}
