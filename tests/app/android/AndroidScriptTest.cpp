// The script native's driver: lines given one at a time run to their end through the host's surface.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/android/AndroidScript.h"
#include "engine/platform/android/SoftwareSurfaceRenderer.h"
#include "engine/render/ImageDecoder.h"
#include "game/scene/GameApp.h"
#include "tests/app/zambora/GameRun.h"

namespace zen::testing {
namespace {

class AndroidScriptTest : public GameRun {
protected:
    // The script holds a reference to the surface, so it goes first; both are gone before the base
    // fixture cleans up after the game.
    void TearDown() override
    {
        script.reset();
        surface.reset();
        GameRun::TearDown();
    }

    void makeSurface()
    {
        // The surface gets two factories. The first builds the game from the folders that
        // surfaceCreated is given; the second returns a software renderer whatever the size, so no
        // GL context is needed.
        surface = std::make_unique<android::HostSurface>(
            [this](const android::SurfaceFolders& folders) {
                return std::make_unique<GameApp>(GameApp::Setup{folders.resources, folders.writable, 0});
            },
            [](int, int) { return std::make_unique<android::SoftwareSurfaceRenderer>(); }, nullptr);
        script = std::make_unique<AndroidScript>(*surface);
    }

    // Until this is called, the script answers a line with an error, as the first test shows.
    void createSurface() { surface->surfaceCreated(640, 960, 2.0f, {resources(), scratch.path("data")}); }

    static std::uint64_t frames() { return Director::shared().getTotalFrames(); }

    std::unique_ptr<android::HostSurface> surface;
    std::unique_ptr<AndroidScript> script;
};

TEST_F(AndroidScriptTest, ALineBeforeTheGameLaunchedIsAnErrorLine)
{
    makeSurface();
    EXPECT_EQ(script->runLine("state"), "{\"op\":\"error\",\"line\":0,\"reason\":\"the game has not launched\"}\n");
}

TEST_F(AndroidScriptTest, EachLineRunsTheFramesItNeedsAndReturnsWhatItPrinted)
{
    makeSurface();
    createSurface();
    struct Case {
        const char* line;
        std::uint64_t frames;
        const char* printedStart; // "" for nothing printed
    };
    const Case cases[] = {
        {"frames 5", 5, ""},
        {"wait 0.5", 30, ""},
        {"tap 0.5 0.5", 2, ""},
        {"# a comment", 0, ""},
        {"state", 0, "{\"op\":\"state\",\"frame\":"},
        {"frames many", 0, "{\"op\":\"error\",\"line\":6,"},
        {"frames 1", 1, ""},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = frames();
        const std::string printed = script->runLine(c.line);
        EXPECT_EQ(frames() - before, c.frames) << c.line;
        // An empty start matches any text here, so the check after it is what proves that nothing
        // was printed.
        EXPECT_EQ(printed.rfind(c.printedStart, 0), 0u) << c.line << ": " << printed;
        EXPECT_EQ(std::string(c.printedStart).empty(), printed.empty()) << c.line << ": " << printed;
    }
}

TEST_F(AndroidScriptTest, AutoplayLevelPlaysTheLevelToItsEnd)
{
    makeSurface();
    // The seed and the clock are set before the surface launches the game, so the level starts
    // from them.
    script->makeRepeatable(kSeed, kClockStart);
    createSurface();
    script->runLine("wait 1");
    EXPECT_NE(script->runLine("state").find("\"scene\":\"level\""), std::string::npos);
    EXPECT_EQ(script->runLine("autoplay level"), "");
    EXPECT_NE(script->runLine("state").find("\"levelState\":\"won\""), std::string::npos);
}

TEST_F(AndroidScriptTest, AScreenshotIsTheFrameTheSurfaceDrew)
{
    makeSurface();
    createSurface();
    script->runLine("frames 3");
    const std::string path = scratch.path("shots/frame.png");
    EXPECT_EQ(script->runLine("screenshot " + path), "");
    const std::optional<std::string> bytes = FileUtils::shared().readBytes(path);
    ASSERT_TRUE(bytes);
    const std::optional<Image> written = decodeImage(*bytes, path);
    const std::optional<Image> drawn = surface->renderer()->readPixels();
    ASSERT_TRUE(written && drawn);
    // The picture has the surface's 640 by 960 pixels, not multiplied by the 2.0 passed with them.
    EXPECT_EQ(written->width, 640);
    EXPECT_EQ(written->height, 960);
    EXPECT_EQ(written->pixels, drawn->pixels);
}

} // namespace
} // namespace zen::testing
