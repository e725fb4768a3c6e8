// The cost of drawing the game's frames: the map, level 30 with its aim line, a burst of pops with their
// particles, and the pause dialog over the level, captured from a seeded in-process run of the game, then drawn
// again and again by the software renderer (SDL's, as the headless program draws), by our GL renderer (offscreen
// EGL, waited for with glFinish) and by SDL's own GL ES 2 renderer through SDL_RenderGeometry (the peer), at the
// phone and the large-tablet sizes. Each size runs in a child process of its own, so the game starts clean.
// Usage: bench_render [--frames N] (draws of each frame per renderer, default 40); Google Benchmark flags ignored.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SdlGeometryPeer.h"
#include "app/zambora/FrameClock.h"
#include "app/zambora/ScriptDriver.h"
#include "app/zambora/ScriptGameState.h"
#include "app/zambora/ZamboraApplication.h"
#include "bench/support/PhoneGame.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/platform/gles2/EglOffscreenContext.h"
#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/sdl/ScreenProfile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace {

using namespace zen;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 3;
constexpr int kWarmupDraws = 3; // the first draw uploads the textures
const char* const kSizes[] = {"phone", "large-tablet"};

struct Captured {
    std::string name;
    DrawList list;
    ViewTransform view;
};

const char* const kScript =
    "wait 0.5\npress 0.5 0.6\nmove 0.3 0.45\nframes 3\nscreenshot aim\n"
    "cancel 0.3 0.45\nframes 2\nautoplay\nframes 30\nscreenshot burst\n"
    "back\nwait 0.5\nscreenshot dialog\n"
    "tap-target PauseDialog/exit\nwait 0.5\ntap-target QuitLevelDialog/quit\nwait 1\nscreenshot map\n";

ViewTransform currentView(int width)
{
    const Director& director = Director::shared();
    ViewTransform view;
    view.scale = float(width) / director.getVisibleSize().width;
    view.designHeight = director.getVisibleSize().height;
    return view;
}

// Runs the game to each `screenshot` of the script and keeps that frame's draw list, and every texture it
// names alive.
std::vector<Captured> capture(const ScreenProfile& screen, const std::string& data, std::vector<Ref<Texture>>& keep)
{
    const char* offline[] = {"bench", "--set", "remoteDataBaseUrl=http://127.0.0.1:1/"};
    Settings::applyArguments(3, offline);
    auto clock = std::make_unique<FrameClock>(1'700'000'000);
    FrameClock& frameClock = *clock;
    zen::Clock::install(std::move(clock));
    Random::installRules(std::make_unique<SeededRandom>(kSeed));
    Random::installJitter(std::make_unique<SeededRandom>(kSeed, 1));
    Director& director = Director::shared();
    director.setView(View::create("bench", Size(float(screen.width), float(screen.height))));
    ZamboraApplication application({ZEN_BENCH_RESOURCES, data, 30, nullptr});
    std::vector<Captured> frames;
    if (!application.applicationDidFinishLaunching()) {
        return frames;
    }
    std::istringstream script(kScript);
    std::ostringstream output;
    ScriptGameState game(kSeed);
    ScriptDriver driver(script, output, application, game, frameClock, false);
    const FrameDriver::Screenshot grab = [&](const std::string& name) {
        frames.push_back({name, director.getDrawList(), currentView(screen.width)});
        for (const DrawCommand& command : director.getDrawList().commands()) {
            if (Texture* texture = Texture::findForUpload(command.quad.texture)) {
                keep.emplace_back(texture);
            }
        }
        return true;
    };
    do {
        director.step(float(FrameClock::kFrameSeconds));
    } while (driver.afterFrame(grab));
    return frames;
}

struct Cost {
    double wall = 0; // ms per draw
    double cpu = 0;  // ms per draw, every thread of the process (llvmpipe draws on several)
};

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

template <typename Draw>
Cost costPerDraw(int draws, Draw draw)
{
    for (int i = 0; i < kWarmupDraws; ++i) {
        draw();
    }
    const auto start = Clock::now();
    const double cpuStart = processCpuMilliseconds();
    for (int i = 0; i < draws; ++i) {
        draw();
    }
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count() / draws,
            (processCpuMilliseconds() - cpuStart) / draws};
}

int measure(const char* size, int draws)
{
    log::setMinimumLevel(LogLevel::Error);
    const ScreenProfile screen = *screenProfileNamed(size);
    const std::string data = bench::scratchFolder("bench-render");
    std::vector<Ref<Texture>> keep;
    const std::vector<Captured> frames = capture(screen, data, keep);
    std::filesystem::remove_all(data);
    if (frames.empty()) {
        std::fprintf(stderr, "bench_render: the game did not start at %s\n", size);
        return 1;
    }
    std::map<std::string, Cost> software, gl, peer;
    {
        WindowOptions options;
        options.profile = screen;
        options.headless = true;
        options.renderer = RendererChoice::Software;
        std::unique_ptr<SdlWindow> window = SdlWindow::open(options);
        if (!window) {
            return 1;
        }
        for (const Captured& frame : frames) {
            window->renderer().setViewTransform(frame.view);
            software[frame.name] = costPerDraw(draws, [&] {
                window->renderer().render(frame.list);
                window->present();
            });
        }
    }
    {
        std::unique_ptr<EglOffscreenContext> context = EglOffscreenContext::create(screen.width, screen.height);
        std::unique_ptr<Gles2Renderer> renderer =
            context ? Gles2Renderer::create(screen.width, screen.height) : nullptr;
        if (!renderer) {
            return 1;
        }
        renderer->setReleasePixels(false); // the peer uploads the same pictures after
        for (const Captured& frame : frames) {
            renderer->setViewTransform(frame.view);
            gl[frame.name] = costPerDraw(draws, [&] {
                renderer->render(frame.list);
                renderer->finish();
            });
        }
    }
    {
        std::unique_ptr<bench::SdlGeometryPeer> sdl = bench::SdlGeometryPeer::open(screen.width, screen.height);
        if (!sdl) {
            std::fprintf(stderr, "bench_render: no SDL OpenGL ES 2 renderer\n");
            return 1;
        }
        for (const Captured& frame : frames) {
            peer[frame.name] = costPerDraw(draws, [&] { sdl->draw(frame.list, frame.view); });
        }
    }
    for (const Captured& frame : frames) {
        const Cost ours = gl[frame.name];
        const Cost soft = software[frame.name];
        const Cost sdl = peer[frame.name];
        std::printf("%s %-6s %3zu commands | wall ms: software %6.2f, gl %6.2f, sdl-gles2 %6.2f; software/gl %.2f, "
                    "sdl-gles2/gl %.2f | cpu ms: software %6.2f, gl %6.2f, sdl-gles2 %6.2f; sdl-gles2/gl %.2f\n",
                    size, frame.name.c_str(), frame.list.commands().size(), soft.wall, ours.wall, sdl.wall,
                    soft.wall / ours.wall, sdl.wall / ours.wall, soft.cpu, ours.cpu, sdl.cpu, sdl.cpu / ours.cpu);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int draws = 40;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--frames") {
            draws = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    std::printf("bench_render: %d draws of each frame per renderer; GL is Mesa's llvmpipe without a GPU\n", draws);
    std::fflush(stdout);
    int status = 0;
    for (const char* size : kSizes) {
        const pid_t child = fork();
        if (child == 0) {
            std::_Exit(measure(size, draws));
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        status = status || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0;
    }
    return status;
}
