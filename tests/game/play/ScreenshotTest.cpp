// A level on each of the game's screens, rasterised by the software rasteriser: level 30's background, grid view
// and star meter as the play tests' level screen lays them out. The pictures go to the build folder
// (play-screenshots/) when they differ from the golden checksums of their pixels, or when goldens are updated.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>

#include "DrawListDump.h"
#include "LevelScreen.h"
#include "PlayStage.h"
#include "engine/platform/headless/SoftwareRasterizer.h"
#include "engine/render/PngWriter.h"
#include "game/model/Level.h"

namespace {

using namespace playtest;

class ScreenshotTest : public PlayStage, public ::testing::WithParamInterface<const Screen*> {};

std::optional<zen::Image> screenshot(const Screen& screen)
{
    const float scale = static_cast<float>(screen.width) / zen::Director::shared().getVisibleSize().width;
    const zen::ViewTransform view{scale, zen::Director::shared().getVisibleSize().height, 0, 0};
    return zen::rasterize(zen::Director::shared().getDrawList(), view, screen.width, screen.height);
}

} // namespace

TEST_P(ScreenshotTest, LevelThirty)
{
    const Screen* chosen = GetParam();
    {
        openScreen(*chosen);
        LevelScreen level = layOutLevel(scene.get(), 30);
        Level::LevelData data;
        data.loadLevel(30);
        ASSERT_TRUE(data.isPlayable());
        level.controller->grid()->reset(data);
        frames(30);

        // The grid fills the controller's width, centred on the screen, and its last row sits above the cannon.
        const zen::Rect box = level.controller->grid()->getBoundingBox();
        const zen::Vec2 left = level.controller->convertToWorldSpace(box.origin);
        const zen::Vec2 right = level.controller->convertToWorldSpace({box.maxX(), box.minY()});
        EXPECT_NEAR(left.x + right.x, zen::Director::shared().getVisibleSize().width, 0.5f);
        EXPECT_GT(left.y, 0);

        const std::optional<zen::Image> image = screenshot(*chosen);
        ASSERT_TRUE(image);
        const uLong crc = crc32(0, image->pixels.data(), static_cast<uInt>(image->pixels.size()));
        char line[96];
        std::snprintf(line, sizeof line, "%dx%d %08lx\n", image->width, image->height, crc);
        // The picture is written only for a look at a change: encoding it costs more than drawing it.
        if (!expectMatchesGolden(line, std::string("screenshot-") + chosen->name) || updatingGoldens()) {
            const std::filesystem::path file =
                std::filesystem::path(ZEN_BINARY_DIR) / "play-screenshots" / (std::string(chosen->name) + ".png");
            std::filesystem::create_directories(file.parent_path());
            EXPECT_TRUE(zen::png::writeFile(*image, file.string()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotTest,
                         ::testing::Values(&kSmall, &kPhone, &kTallPhone, &kTablet, &kLargeTablet),
                         [](const auto& info) {
                             std::string name = info.param->name;
                             std::erase(name, '-');
                             return name;
                         });
