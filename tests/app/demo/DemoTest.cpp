// The demo run headless for a fixed number of frames: its screenshot shows what must be drawn where.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"

using namespace zen;

namespace {

constexpr int kFrames = 40;
// The pictures the checks below expect; the demo shows the game's art only when asked to.
const std::string kFixtures = std::string(ZEN_FIXTURES_DIR) + "/render";
const std::string kGameResources = std::string(ZEN_BINARY_DIR) + "/resources";

struct Rgb {
    int r, g, b;
};

class DemoTest : public ::testing::Test {
protected:
    // Runs the demo (its leak checks off: it opens SDL) and decodes the screenshot. In a window, the demo runs
    // under a virtual X server.
    static std::optional<Image> run(const std::string& name, const std::string& size = "phone", bool window = false,
                                    const std::string& resources = kFixtures, const std::string& flags = "")
    {
        const std::string shot = std::string(ZEN_BINARY_DIR) + "/" + name;
        std::remove(shot.c_str());
        const std::string launcher = window ? "xvfb-run -a -s \"-screen 0 1280x1024x24\" env SDL_VIDEODRIVER=x11 "
                                            : "env SDL_VIDEODRIVER=offscreen ";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " + launcher + "\"" +
                                    std::string(ZEN_DEMO_EXECUTABLE) + "\"" + (window ? "" : " --headless") +
                                    " --frames " + std::to_string(kFrames) + " --size " + size + " --resources \"" +
                                    resources + "\" --screenshot \"" + shot + "\" " + flags + " 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            return std::nullopt;
        }
        const std::optional<std::string> bytes = FileUtils::shared().readBytes(shot);
        return bytes ? decodeImage(*bytes, shot) : std::nullopt;
    }

    static Rgb at(const Image& image, int x, int y)
    {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Pixels of the rectangle (fractions of the picture) for which the test holds.
    template <typename Test>
    static int count(const Image& image, float left, float top, float right, float bottom, Test test)
    {
        int hits = 0;
        for (int y = int(top * image.height); y < int(bottom * image.height); ++y) {
            for (int x = int(left * image.width); x < int(right * image.width); ++x) {
                hits += test(at(image, x, y)) ? 1 : 0;
            }
        }
        return hits;
    }
};

bool isBackground(Rgb c)
{
    return c.r == 24 && c.g == 40 && c.b == 72;
}

} // namespace

TEST_F(DemoTest, HeadlessScreenshotShowsEveryPart)
{
    const std::optional<Image> shot = run("demo-phone.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 640);
    ASSERT_EQ(shot->height, 960);
    EXPECT_TRUE(isBackground(at(*shot, 5, 5)));
    // Bitmap-font title, warm yellow, across the top.
    EXPECT_GT(count(*shot, 0.3f, 0.04f, 0.7f, 0.12f, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 170; }), 300);
    // The three sheet sprites: red (spinning), trimmed blue, turned yellow-and-white.
    EXPECT_GT(count(*shot, 0.1f, 0.18f, 0.3f, 0.32f, [](Rgb c) { return c.r == 255 && c.g == 0 && c.b == 0; }), 2000);
    EXPECT_GT(count(*shot, 0.4f, 0.16f, 0.6f, 0.34f, [](Rgb c) { return c.r == 0 && c.g == 0 && c.b == 255; }), 2000);
    EXPECT_GT(count(*shot, 0.7f, 0.18f, 0.9f, 0.4f, [](Rgb c) { return c.r == 255 && c.g == 255 && c.b == 0; }), 300);
    EXPECT_GT(count(*shot, 0.7f, 0.18f, 0.9f, 0.4f, [](Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }), 300);
    // The animated sprite in the middle shows one of its pictures.
    EXPECT_FALSE(isBackground(at(*shot, 320, 432)));
    // The system-font hint: light ink (fading in and out) below the middle.
    EXPECT_GT(count(*shot, 0.25f, 0.58f, 0.75f, 0.7f, [](Rgb c) { return c.r > 120 && c.g > 120 && c.b > 120; }), 200);
    // The burst: warm particles around and below the button.
    EXPECT_GT(count(*shot, 0.3f, 0.7f, 0.7f, 1.0f,
                    [](Rgb c) { return !isBackground(c) && c.r > c.b + 40 && c.g > 40 && c.g < 230; }),
              50);
}

TEST_F(DemoTest, SameFramesGiveTheSamePicture)
{
    const std::optional<Image> first = run("demo-small-1.png", "small");
    const std::optional<Image> second = run("demo-small-2.png", "small");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->width, 320);
    EXPECT_EQ(first->pixels, second->pixels);
}

TEST_F(DemoTest, WindowShowsTheSamePictureAsHeadless)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // Pixel for pixel with the software renderer, which headless runs use; a window's default, GL, filters
    // magnified and turned pictures a level or a pixel otherwise (the game's frames are compared with a
    // tolerance in RendererComparisonTest).
    const std::optional<Image> headless = run("demo-headless.png", "small");
    const std::optional<Image> window = run("demo-window.png", "small", true, kFixtures, "--renderer software");
    ASSERT_TRUE(headless);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, headless->width);
    EXPECT_EQ(window->pixels, headless->pixels);
    const std::optional<Image> gl = run("demo-window-gl.png", "small", true);
    ASSERT_TRUE(gl);
    EXPECT_TRUE(isBackground(at(*gl, 5, 5)));
    EXPECT_GT(count(*gl, 0.4f, 0.16f, 0.6f, 0.34f, [](Rgb c) { return c.r == 0 && c.g == 0 && c.b == 255; }), 1000);
}

TEST_F(DemoTest, WithoutADisplayAWindowIsRefusedInOneLine)
{
    const std::string log = std::string(ZEN_BINARY_DIR) + "/demo-no-display.log";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy env -u DISPLAY -u WAYLAND_DISPLAY "
                                "-u SDL_VIDEODRIVER \"" +
                                std::string(ZEN_DEMO_EXECUTABLE) + "\" --frames 5 --resources \"" + kFixtures +
                                "\" 2>\"" + log + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::vector<std::string> ours;
    const std::optional<std::string> text = FileUtils::shared().readBytes(log);
    ASSERT_TRUE(text);
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        // SDL prints notes of its own while it looks for a display; the program's lines are tagged.
        if (line.starts_with("[")) {
            ours.push_back(line);
        }
    }
    ASSERT_EQ(ours.size(), 1u) << *text;
    EXPECT_NE(ours[0].find("no display"), std::string::npos) << ours[0];
    EXPECT_NE(ours[0].find("--headless"), std::string::npos) << ours[0];
}

TEST_F(DemoTest, GameArtFillsTheScreenWithTheBackgroundPicture)
{
    if (!FileUtils::shared().isFileExist(kGameResources + "/HD/pinatas.plist")) {
        GTEST_SKIP() << "the resource tree is not built";
    }
    // The screenshot's folder does not exist yet: the demo makes it.
    std::filesystem::remove_all(std::string(ZEN_BINARY_DIR) + "/demo-shots");
    const std::optional<Image> shot = run("demo-shots/game-art.png", "phone", false, kGameResources);
    ASSERT_TRUE(shot);
    EXPECT_EQ(count(*shot, 0, 0, 1, 1, isBackground), 0);
    // The sprites, the title and the button stand out from the pale picture.
    EXPECT_GT(count(*shot, 0.3f, 0.1f, 0.7f, 0.4f, [](Rgb c) { return c.b > c.r + 80; }), 5000);
    EXPECT_GT(count(*shot, 0.25f, 0.72f, 0.75f, 0.86f, [](Rgb c) { return c.r > 200 && c.g > 100 && c.b < 80; }), 5000);
}
