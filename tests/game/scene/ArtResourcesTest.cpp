/*
 * Checks the two steps from screen to art: the width picks a folder name, then the folder and the
 * frame size pick the design resolution and content scale.
 */
#include "game/scene/ArtResources.h"

#include <gtest/gtest.h>

TEST(ArtResources, TheScreenWidthPicksTheArtFolder)
{
    // The widths sit on both sides of each limit: 479 and 480, 1079 and 1080.
    const std::pair<float, const char*> cases[] = {
        {320, "SD"}, {479, "SD"}, {480, "HD"}, {640, "HD"}, {1079, "HD"}, {1080, "HDR"}, {1536, "HDR"},
    };
    for (const auto& [width, folder] : cases) {
        EXPECT_EQ(getAssetDirectory(width), folder) << width;
    }
}

TEST(ArtResources, TheFolderAndTheFramePickTheDesignResolutionAndScale)
{
    struct Case {
        const char* directory;
        zen::Size frame;
        zen::Size design;
        float contentScale;
    };
    // One folder can lead to different scales: "HD" gives 2 with a design 320 wide, but 1 with 768
    // x 1024. An unknown folder falls back to 320 x 480 at scale 1, even for a large frame.
    const Case cases[] = {
        {"SD", {320, 480}, {320, 480}, 1},      {"HD", {640, 960}, {320, 480}, 2},
        {"HD", {640, 1136}, {320, 568}, 2},     {"HD", {720, 1280}, {320, 568}, 2},
        {"HD", {540, 960}, {320, 480}, 2},      {"HD", {768, 1024}, {768, 1024}, 1},
        {"HD", {800, 1280}, {768, 1024}, 1},    {"HDR", {1536, 2048}, {768, 1024}, 2},
        {"other", {1536, 2048}, {320, 480}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.directory) + " " + std::to_string(int(c.frame.width)) + "x" +
                     std::to_string(int(c.frame.height)));
        const tagResource resource = getActualResource(c.directory, c.frame);
        EXPECT_EQ(resource.designSize, c.design);
        EXPECT_EQ(contentScaleFactorFor(resource), c.contentScale);
    }
}
