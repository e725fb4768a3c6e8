// The GL renderer and the software renderer draw the game's frames alike: the same seeded run of the program,
// once with each, at the phone and the large-tablet sizes, over the map, a level with its aim line, a burst of
// pops with their particles and a dialog over a level. Each frame's differences are listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/render/ImageDecoder.h"
#include "tests/app/zambora/ProgramRun.h"

using namespace zen;

namespace {

constexpr int kLevels = 8;            // a channel may differ by this much
constexpr double kShareWithin = 0.99; // of the pixels of each frame
const char* const kFrames[] = {"aim", "burst", "dialog", "map"};

// Level 30: aim without firing, one shot and its pops, the pause dialog, then out to the map (the shot took a
// life, so quitting asks first).
std::string script(const std::string& folder)
{
    return "wait 0.5\npress 0.5 0.6\nmove 0.3 0.45\nframes 3\nscreenshot " + folder + "/aim.png\n" +
           "cancel 0.3 0.45\nframes 2\nautoplay\nframes 30\nscreenshot " + folder + "/burst.png\n" +
           "back\nwait 0.5\nscreenshot " + folder + "/dialog.png\n" +
           "tap-target PauseDialog/exit\nwait 0.5\ntap-target QuitLevelDialog/quit\nwait 1\nscreenshot " + folder +
           "/map.png\n";
}

struct Difference {
    double shareWithin = 0;
    int largest = 0;
    int firstX = -1, firstY = -1; // the first pixel past the tolerance
};

Difference compare(const Image& a, const Image& b)
{
    Difference difference;
    std::size_t within = 0;
    const std::size_t pixels = std::size_t(a.width) * std::size_t(a.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c])));
        }
        difference.largest = std::max(difference.largest, most);
        if (most <= kLevels) {
            ++within;
        } else if (difference.firstX < 0) {
            difference.firstX = int(i % std::size_t(a.width));
            difference.firstY = int(i / std::size_t(a.width));
        }
    }
    difference.shareWithin = double(within) / double(pixels);
    return difference;
}

std::optional<Image> load(const std::string& path)
{
    const std::optional<std::string> bytes = FileUtils::shared().readBytes(path);
    return bytes ? decodeImage(*bytes, path) : std::nullopt;
}

class RendererComparisonTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (!FileUtils::shared().isFileExist(std::string(ZEN_BINARY_DIR) + "/resources/HD/pinatas.plist")) {
            GTEST_SKIP() << "the resource tree is not built";
        }
    }

    zen::testing::ScratchFolder scratch;
    zen::testing::RefusingPort offline;
    zen::testing::ProgramRunner zambora{scratch, offline};
};

} // namespace

TEST_P(RendererComparisonTest, GlDrawsTheFramesTheSoftwareRendererDraws)
{
    const std::string size = GetParam();
    for (const char* renderer : {"software", "gl"}) {
        const std::string folder = scratch.path(renderer);
        const zen::testing::ProgramRun run = zambora("--headless --renderer " + std::string(renderer) + " --size " +
                                                         size + " --level 30 --seed 3 --clock 1700000000 --data-dir " +
                                                         scratch.path(std::string("data-") + renderer) + " --script -",
                                                     script(folder));
        ASSERT_EQ(run.status, 0) << renderer << ": " << run.err;
    }
    for (const char* frame : kFrames) {
        SCOPED_TRACE(frame);
        const std::optional<Image> software = load(scratch.path(std::string("software/") + frame + ".png"));
        const std::optional<Image> gl = load(scratch.path(std::string("gl/") + frame + ".png"));
        ASSERT_TRUE(software && gl);
        ASSERT_EQ(software->width, gl->width);
        ASSERT_EQ(software->height, gl->height);
        const Difference difference = compare(*software, *gl);
        std::printf("%s %s: %.3f %% of pixels within %d levels, largest difference %d, first beyond at %d,%d\n",
                    size.c_str(), frame, difference.shareWithin * 100, kLevels, difference.largest, difference.firstX,
                    difference.firstY);
        EXPECT_GE(difference.shareWithin, kShareWithin);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RendererComparisonTest, ::testing::Values("phone", "large-tablet"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "phone" ? "Phone" : "LargeTablet";
                         });
