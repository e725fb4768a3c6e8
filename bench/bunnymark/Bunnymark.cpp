// Bunnymark: how much the engine costs over drawing the same sprites by hand. For each N, the engine scene
// (N sprites of one sheet, each running a move and a spin through actions, drawn through the scene graph,
// the draw list and our SDL_RenderGeometry renderer) and a raw loop (the same N quads moved and spun in plain
// arrays, one SDL_RenderGeometry call) run the same frames on the same offscreen software renderer.
// Usage: bench_bunnymark [--frames N] [--counts 1000,5000,20000]; Google Benchmark flags are ignored.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/sdl/SdlRawBatch.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using namespace zen;
using Clock = std::chrono::steady_clock;

constexpr float kTick = 1.0f / 60;
constexpr float kDesignWidth = 320;
constexpr float kSpinSeconds = 2;  // one full turn
constexpr float kSwingSeconds = 1; // out, then back
constexpr float kSwingPoints = 40;
constexpr int kWarmupFrames = 10;
constexpr int kMinFrames = 15;
constexpr int kReferenceCount = 1000;
constexpr const char* kFrames[] = {"red.png", "blue.png", "turned.png", "checker.png"};

struct Options {
    int frames = 120; // for 1000 sprites; larger counts run proportionally fewer, at least kMinFrames
    std::vector<int> counts = {1000, 5000, 20000};
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--counts" && i + 1 < argc) {
            options.counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) {
                options.counts.push_back(std::max(1, std::atoi(item.c_str())));
            }
        }
    }
    return options;
}

Vec2 randomPoint(Random& random, Size area)
{
    return Vec2(float(random.nextUnit()) * area.width, float(random.nextUnit()) * area.height);
}

template <typename Frame>
double millisecondsPerFrame(int frames, Frame&& frame)
{
    for (int i = 0; i < kWarmupFrames; ++i) {
        frame();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

struct EngineFigures {
    double frame = 0; // ms per frame, all included
    double step = 0;  // of which the director's step: actions and the draw list
};

// The engine: sprites with actions in a scene, stepped by the director and drawn by the renderer.
EngineFigures engineRun(SdlWindow& window, int count, int frames)
{
    Director& director = Director::shared();
    Ref<Scene> scene = Scene::create();
    SeededRandom random(1);
    const Size area = director.getVisibleSize();
    for (int i = 0; i < count; ++i) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(kFrames[i % std::size(kFrames)]);
        sprite->setPosition(randomPoint(random, area));
        const Vec2 swing(kSwingPoints * float(random.nextUnit() - 0.5), kSwingPoints * float(random.nextUnit() - 0.5));
        sprite->runAction(RepeatForever::create(RotateBy::create(kSpinSeconds, 360)));
        sprite->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(kSwingSeconds / 2, swing), MoveBy::create(kSwingSeconds / 2, -swing)})));
        scene->addChild(sprite);
    }
    director.replaceScene(scene);
    Clock::duration stepping{};
    int steps = 0;
    EngineFigures figures;
    figures.frame = millisecondsPerFrame(frames, [&] {
        const Clock::time_point start = Clock::now();
        director.step(kTick);
        stepping += Clock::now() - start;
        ++steps;
        window.renderer().render(director.getDrawList());
        window.present();
    });
    figures.step = std::chrono::duration<double, std::milli>(stepping).count() / steps;
    director.replaceScene(Scene::create());
    director.step(0);
    return figures;
}

// The raw loop: the same quads in plain arrays, one geometry call.
double rawRun(SdlWindow& window, int count, int frames)
{
    struct Bunny {
        Vec2 base, swing;
        float phase;
        int frame;
    };
    SeededRandom random(1);
    const Size area = Director::shared().getVisibleSize();
    const float scale = float(window.pixelWidth()) / kDesignWidth;
    std::vector<Bunny> bunnies(static_cast<std::size_t>(count));
    for (Bunny& bunny : bunnies) {
        bunny.base = randomPoint(random, area);
        bunny.swing =
            Vec2(kSwingPoints * float(random.nextUnit() - 0.5), kSwingPoints * float(random.nextUnit() - 0.5));
        bunny.phase = 0;
        bunny.frame = static_cast<int>(&bunny - bunnies.data()) % int(std::size(kFrames));
    }
    struct FrameUv {
        float left, right, top, bottom, halfWidth, halfHeight;
    };
    std::vector<FrameUv> uvs;
    TextureId texture = 0;
    for (const char* name : kFrames) {
        const SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
        const Texture* sheet = frame->getTexture();
        texture = sheet->id();
        const Rect r = frame->getRectInPixels();
        uvs.push_back({r.origin.x / sheet->pixelsWide(), (r.origin.x + r.size.width) / sheet->pixelsWide(),
                       r.origin.y / sheet->pixelsHigh(), (r.origin.y + r.size.height) / sheet->pixelsHigh(),
                       r.size.width / 2 * scale, r.size.height / 2 * scale});
    }
    std::vector<RawVertex> vertices(bunnies.size() * 4);
    std::vector<int> indices(bunnies.size() * 6);
    for (std::size_t i = 0; i < bunnies.size(); ++i) {
        const int base = static_cast<int>(i * 4);
        const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    float time = 0;
    return millisecondsPerFrame(frames, [&] {
        time += kTick;
        const float spin = -time / kSpinSeconds * 2 * std::numbers::pi_v<float>;
        const float cosine = std::cos(spin);
        const float sine = std::sin(spin);
        const float swingPart = std::fmod(time, kSwingSeconds) / kSwingSeconds;
        const float swing = swingPart < 0.5f ? swingPart * 2 : 2 - swingPart * 2;
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            const Bunny& bunny = bunnies[i];
            const FrameUv& uv = uvs[static_cast<std::size_t>(bunny.frame)];
            const float x = (bunny.base.x + bunny.swing.x * swing) * scale;
            const float y = (area.height - bunny.base.y - bunny.swing.y * swing) * scale;
            const float corners[4][2] = {{-uv.halfWidth, uv.halfHeight},
                                         {uv.halfWidth, uv.halfHeight},
                                         {uv.halfWidth, -uv.halfHeight},
                                         {-uv.halfWidth, -uv.halfHeight}};
            const float us[4] = {uv.left, uv.right, uv.right, uv.left};
            const float vs[4] = {uv.bottom, uv.bottom, uv.top, uv.top};
            RawVertex* v = &vertices[i * 4];
            for (int c = 0; c < 4; ++c) {
                v[c] = RawVertex{x + corners[c][0] * cosine - corners[c][1] * sine,
                                 y + corners[c][0] * sine + corners[c][1] * cosine,
                                 255,
                                 255,
                                 255,
                                 255,
                                 us[c],
                                 vs[c]};
            }
        }
        window.rawBatch().clear();
        window.rawBatch().draw(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        window.present();
    });
}

// Draw calls of a frame with sprites of one sheet and a bitmap-font label.
int sheetAndFontDrawCalls(SdlWindow& window)
{
    Director& director = Director::shared();
    Ref<Scene> scene = Scene::create();
    SeededRandom random(2);
    for (int i = 0; i < 200; ++i) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(kFrames[i % std::size(kFrames)]);
        sprite->setPosition(randomPoint(random, director.getVisibleSize()));
        scene->addChild(sprite);
    }
    Ref<BitmapLabel> label = BitmapLabel::create("Pi\xc3\xb1"
                                                 "atas 12345",
                                                 "other-tools/sdf.fnt");
    label->setPosition(160, 400);
    scene->addChild(label, 1);
    director.replaceScene(scene);
    director.step(kTick);
    window.renderer().render(director.getDrawList());
    window.present();
    const int calls = window.renderer().lastFrameStats().drawCalls;
    director.replaceScene(Scene::create());
    director.step(0);
    return calls;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    WindowOptions windowOptions;
    windowOptions.headless = true;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(windowOptions);
    if (!window) {
        return 1;
    }
    Director& director = Director::shared();
    director.setView(View::create("bunnymark", Size(float(window->pixelWidth()), float(window->pixelHeight()))));
    director.getView()->setDesignResolutionSize(kDesignWidth, 480, ResolutionPolicy::FixedWidth);
    window->setVisibleDesignSize(director.getVisibleSize().width, director.getVisibleSize().height);
    FileUtils::shared().setSearchPaths({ZEN_BENCH_RESOURCES});
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist")) {
        return 1;
    }
    std::printf("bunnymark: %dx%d offscreen software renderer, 32-pixel sprites\n", window->pixelWidth(),
                window->pixelHeight());
    director.runWithScene(Scene::create());
    for (const int count : options.counts) {
        const int frames = std::max(kMinFrames, int(std::lround(double(options.frames) * kReferenceCount / count)));
        const EngineFigures engine = engineRun(*window, count, frames);
        const double raw = rawRun(*window, count, frames);
        std::printf("N=%d engine %.2f ms/frame (director step %.2f), raw %.2f ms/frame, ratio %.2f (%d frames)\n",
                    count, engine.frame, engine.step, raw, engine.frame / raw, frames);
        std::fflush(stdout);
    }
    std::printf("draw calls per frame, one sheet plus one font: %d\n", sheetAndFontDrawCalls(*window));
    director.reset();
    SpriteFrameCache::shared().clear();
    TextureCache::shared().removeAllTextures();
    return 0;
}
