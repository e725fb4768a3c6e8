// Every screen is covered edge to edge at the five sizes: in the splash, the map and a level, no row or column of
// the frame is the clear colour all along (a band no picture covers). Art may have flat rows of its own colours.
#include <array>
#include <filesystem>
#include <optional>

#include "engine/render/Image.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelSelectNode.h"
#include "game/scene/LoadingScene.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

class EdgeToEdgeTest : public zen::testing::GameRun {
protected:
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }

    // The first row or column that is the clear colour (black) all along, described, or empty.
    static std::string flatLine(const Image& picture)
    {
        const auto pixel = [&picture](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            return std::array<std::uint8_t, 3>{picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]};
        };
        const std::array<std::uint8_t, 3> clear{0, 0, 0};
        for (int y = 0; y < picture.height; ++y) {
            bool flat = true;
            for (int x = 0; x < picture.width && flat; ++x) {
                flat = pixel(x, y) == clear;
            }
            if (flat) {
                return "row " + std::to_string(y);
            }
        }
        for (int x = 0; x < picture.width; ++x) {
            bool flat = true;
            for (int y = 0; y < picture.height && flat; ++y) {
                flat = pixel(x, y) == clear;
            }
            if (flat) {
                return "column " + std::to_string(x);
            }
        }
        return {};
    }

    std::string flatLineNow()
    {
        const std::optional<Image> picture = renderer.screenshot(width, height);
        return picture ? flatLine(*picture) : "no picture";
    }
};

TEST_F(EdgeToEdgeTest, NoRowOrColumnOfTheSplashTheMapOrALevelIsLeftBare)
{
    for (const char* profile : {"small", "phone", "tall-phone", "tablet", "large-tablet"}) {
        SCOPED_TRACE(profile);
        start(0, profile);
        stepFrame();
        EXPECT_EQ(flatLineNow(), "") << "the splash";
        for (int frame = 0; frame < kSplashFrameLimit && !application->isLoaded(); ++frame) {
            stepFrame();
        }
        ASSERT_TRUE(application->isLoaded());
        frames(60);
        EXPECT_EQ(flatLineNow(), "") << "level 1";
        Level::unlockUpToLevel(2);
        GameScene::instance()->showLevelSelectNode();
        frames(90);
        EXPECT_EQ(flatLineNow(), "") << "the map";
        GameScene::instance()->getLevelSelectNode()->levelSelected(2);
        frames(60);
        EXPECT_EQ(flatLineNow(), "") << "level 2";
        application.reset();
        Director::shared().reset();
        LoadingScene::reset();
        // The map measures its bands once per process: a new screen measures again.
        LevelSelectNode::reset();
        std::filesystem::remove_all(scratch.path("data"));
        KeyValueStore::resetShared();
    }
}

} // namespace
