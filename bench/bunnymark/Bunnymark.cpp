// Bunnymark: how much the engine costs over drawing the same sprites by hand. For each N, the engine scene
// (N sprites of one sheet, each running a move and a spin through actions, drawn through the scene graph,
// the draw list and our SDL_RenderGeometry renderer) and a raw loop (the same N quads moved and spun in plain
// arrays, one SDL_RenderGeometry call) run the same frames on the same offscreen software renderer, one frame of
// each in turn, so that both see the same load of a shared machine.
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

// Each frame advances by this fixed step whatever time it really took, so a slow machine draws the
// same pictures as a fast one.
constexpr float kTick = 1.0f / 60;
constexpr float kDesignWidth = 320;
constexpr float kSpinSeconds = 2;  // one full turn
constexpr float kSwingSeconds = 1; // out, then back
// Multiplied by a random value less 0.5, this gives a swing of up to 20 points either way on each
// axis.
constexpr float kSwingPoints = 40;
// These frames run before the clock starts, so first-use costs stay out of the figures.
constexpr int kWarmupFrames = 10;
constexpr int kMinFrames = 15;
constexpr int kReferenceCount = 1000;
// All of these must lie on one sheet, because the raw loop draws everything with a single texture.
constexpr const char* kFrames[] = {"red.png", "blue.png", "turned.png", "checker.png"};

struct Options {
    int frames = 120; // for 1000 sprites; larger counts run proportionally fewer, at least kMinFrames
    std::vector<int> counts = {1000, 5000, 20000};
};

// Unknown arguments are skipped, and so is a flag that comes last without its value. Text that is
// not a number reads as 0 and is raised to 1.
Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--counts" && i + 1 < argc) {
            // A given list replaces the default counts instead of adding to them: "500,x,2000"
            // gives 500, 1 and 2000.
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

// The engine: sprites with actions in a scene, stepped by the director and drawn by the renderer.
class EngineBunnies {
public:
    EngineBunnies(SdlWindow& window, int count) : window_(window)
    {
        Director& director = Director::shared();
        Ref<Scene> scene = Scene::create();
        // The raw loop uses the same seed and also draws a point, then a swing, for each bunny, so
        // both sides lay out the same picture.
        SeededRandom random(1);
        const Size area = director.getVisibleSize();
        for (int i = 0; i < count; ++i) {
            // The frames repeat in turn: with four names, bunny 5 gets index 1, "blue.png".
            Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(kFrames[i % std::size(kFrames)]);
            sprite->setPosition(randomPoint(random, area));
            const Vec2 swing(kSwingPoints * float(random.nextUnit() - 0.5),
                             kSwingPoints * float(random.nextUnit() - 0.5));
            sprite->runAction(RepeatForever::create(RotateBy::create(kSpinSeconds, 360)));
            // Half the time goes out and half goes back by the opposite vector, so the sprite ends
            // each round where it began and does not drift.
            sprite->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(kSwingSeconds / 2, swing), MoveBy::create(kSwingSeconds / 2, -swing)})));
            scene->addChild(sprite);
        }
        director.replaceScene(scene);
        // A step of no time lets the director take up the new scene before any frame is timed,
        // without moving the actions.
        director.step(0);
    }
    ~EngineBunnies()
    {
        // An empty scene takes the place of the sprites, so they do not burden the next count.
        Director::shared().replaceScene(Scene::create());
        Director::shared().step(0);
    }

    // Returns the time the director's step took.
    Clock::duration frame()
    {
        // Only the step is timed here; rendering and presenting show up in the caller's total for
        // the whole frame.
        const Clock::time_point start = Clock::now();
        Director::shared().step(kTick);
        const Clock::duration step = Clock::now() - start;
        window_.renderer().render(Director::shared().getDrawList());
        window_.present();
        return step;
    }

private:
    SdlWindow& window_;
};

// The raw loop: the same quads moved and spun in plain arrays, one geometry call.
class RawBunnies {
public:
    // The scale turns design points into window pixels: a window 640 pixels wide gives 2.
    RawBunnies(SdlWindow& window, int count) : window_(window), scale_(float(window.pixelWidth()) / kDesignWidth)
    {
        SeededRandom random(1);
        area_ = Director::shared().getVisibleSize();
        bunnies_.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < bunnies_.size(); ++i) {
            Bunny& bunny = bunnies_[i];
            bunny.base = randomPoint(random, area_);
            bunny.swing =
                Vec2(kSwingPoints * float(random.nextUnit() - 0.5), kSwingPoints * float(random.nextUnit() - 0.5));
            bunny.frame = static_cast<int>(i % std::size(kFrames));
        }
        for (const char* name : kFrames) {
            const SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
            const Texture* sheet = frame->getTexture();
            // Each pass overwrites the texture, so the last frame's sheet is the one used for all.
            texture_ = sheet->id();
            const Rect r = frame->getRectInPixels();
            // Pixel edges are divided by the sheet's size to give texture coordinates from 0 to 1.
            // The half sizes are in window pixels: a frame 32 wide at scale 2 gets a half width of
            // 32.
            uvs_.push_back({r.origin.x / sheet->pixelsWide(), (r.origin.x + r.size.width) / sheet->pixelsWide(),
                            r.origin.y / sheet->pixelsHigh(), (r.origin.y + r.size.height) / sheet->pixelsHigh(),
                            r.size.width / 2 * scale_, r.size.height / 2 * scale_});
        }
        vertices_.resize(bunnies_.size() * 4);
        // A quad is two triangles, so six indices share four vertices. The indices never change
        // and are filled once here, while the vertices are rewritten every frame.
        indices_.resize(bunnies_.size() * 6);
        for (std::size_t i = 0; i < bunnies_.size(); ++i) {
            const int base = static_cast<int>(i * 4);
            // Bunny 2 starts at vertex 8 and gets 8, 9, 10 and 8, 10, 11; the two triangles share
            // the diagonal from 8 to 10.
            const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), indices_.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
    }

    void frame()
    {
        time_ += kTick;
        // All bunnies share one angle, so sine and cosine are worked out once per frame. After
        // half a second the angle has the size of a quarter turn.
        const float spin = -time_ / kSpinSeconds * 2 * std::numbers::pi_v<float>;
        const float cosine = std::cos(spin);
        const float sine = std::sin(spin);
        const float swingPart = std::fmod(time_, kSwingSeconds) / kSwingSeconds;
        // A triangle wave that matches the engine's two moves: at 0.25 s it is 0.5, at 0.5 s it
        // peaks at 1, and at 0.75 s it is back to 0.5.
        const float swing = swingPart < 0.5f ? swingPart * 2 : 2 - swingPart * 2;
        for (std::size_t i = 0; i < bunnies_.size(); ++i) {
            const Bunny& bunny = bunnies_[i];
            const FrameUv& uv = uvs_[static_cast<std::size_t>(bunny.frame)];
            const float x = (bunny.base.x + bunny.swing.x * swing) * scale_;
            // Design y grows upwards and window y downwards, hence the subtraction: with a height
            // of 480 and a scale of 2, y 100 lands at pixel 760.
            const float y = (area_.height - bunny.base.y - bunny.swing.y * swing) * scale_;
            // The corners run bottom left, bottom right, top right, top left. The texture
            // coordinates below and the index pattern rely on this same order.
            const float corners[4][2] = {{-uv.halfWidth, uv.halfHeight},
                                         {uv.halfWidth, uv.halfHeight},
                                         {uv.halfWidth, -uv.halfHeight},
                                         {-uv.halfWidth, -uv.halfHeight}};
            const float us[4] = {uv.left, uv.right, uv.right, uv.left};
            const float vs[4] = {uv.bottom, uv.bottom, uv.top, uv.top};
            RawVertex* v = &vertices_[i * 4];
            for (int c = 0; c < 4; ++c) {
                // The corner is turned about the quad's own centre first and moved to its place
                // afterwards; the other way round it would circle the window's origin.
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
        // The batch is emptied first, so that it holds just this frame's one draw.
        window_.rawBatch().clear();
        window_.rawBatch().draw(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                                static_cast<int>(indices_.size()));
        window_.present();
    }

private:
    struct Bunny {
        // The resting place and the farthest offset from it, both in design points.
        Vec2 base, swing;
        int frame = 0;
    };
    struct FrameUv {
        // Edges are fractions of the sheet, while the half sizes are window pixels with the scale
        // already applied.
        float left, right, top, bottom, halfWidth, halfHeight;
    };

    SdlWindow& window_;
    float scale_;
    Size area_;
    float time_ = 0;
    std::vector<Bunny> bunnies_;
    std::vector<FrameUv> uvs_;
    TextureId texture_ = 0;
    std::vector<RawVertex> vertices_;
    std::vector<int> indices_;
};

struct Figures {
    double engine = 0; // ms per frame, all included
    double step = 0;   // of which the director's step: actions and the draw list
    double raw = 0;
};

// Engine and raw frames alternate, so both see the same machine load.
Figures compare(SdlWindow& window, int count, int frames)
{
    // Both sides are built before any frame runs, so neither set-up is timed.
    EngineBunnies engine(window, count);
    RawBunnies raw(window, count);
    for (int i = 0; i < kWarmupFrames; ++i) {
        engine.frame();
        raw.frame();
    }
    Clock::duration engineTime{}, stepTime{}, rawTime{};
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        stepTime += engine.frame();
        // This one reading ends the engine's share and starts the raw loop's, so no time between
        // the two is lost or counted twice.
        const Clock::time_point middle = Clock::now();
        raw.frame();
        engineTime += middle - start;
        rawTime += Clock::now() - middle;
    }
    const auto perFrame = [frames](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / frames;
    };
    return Figures{perFrame(engineTime), perFrame(stepTime), perFrame(rawTime)};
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
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // "a" of "atas" would be read as part of the escape.
    Ref<BitmapLabel> label = BitmapLabel::create("Pi\xc3\xb1"
                                                 "atas 12345",
                                                 "other-tools/sdf.fnt");
    label->setPosition(160, 400);
    // The higher z-order draws the label after all the sprites, so it does not break up their run
    // on one texture.
    scene->addChild(label, 1);
    director.replaceScene(scene);
    director.step(kTick);
    window.renderer().render(director.getDrawList());
    window.present();
    // The count belongs to the latest render, so it is read before anything else is drawn.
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
    // The width has to be the constant that the raw loop divides by, or the two sides would draw
    // at different scales.
    director.getView()->setDesignResolutionSize(kDesignWidth, 480, ResolutionPolicy::FixedWidth);
    window->setVisibleDesignSize(director.getVisibleSize().width, director.getVisibleSize().height);
    FileUtils::shared().setSearchPaths({ZEN_BENCH_RESOURCES});
    // Both sides look their frames up by name, so nothing can be measured without this sheet.
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist")) {
        return 1;
    }
    std::printf("bunnymark: %dx%d offscreen software renderer, 32-pixel sprites\n", window->pixelWidth(),
                window->pixelHeight());
    // A first scene must be running before the rounds, which only replace the current one.
    director.runWithScene(Scene::create());
    for (const int count : options.counts) {
        // Larger counts get fewer frames, to keep the work per round similar: with the default
        // 120, a count of 5000 runs 24 frames, while 20000 would run 6 and is raised to 15.
        const int frames = std::max(kMinFrames, int(std::lround(double(options.frames) * kReferenceCount / count)));
        const Figures figures = compare(*window, count, frames);
        // A ratio above 1 means the engine takes longer than the raw loop.
        std::printf("N=%d engine %.2f ms/frame (director step %.2f), raw %.2f ms/frame, ratio %.2f (%d frames)\n",
                    count, figures.engine, figures.step, figures.raw, figures.engine / figures.raw, frames);
        // Each result is pushed out at once, so it can be read while a longer round is still
        // running.
        std::fflush(stdout);
    }
    std::printf("draw calls per frame, one sheet plus one font: %d\n", sheetAndFontDrawCalls(*window));
    // Users go before what they use: the director lets go of its scene, then the frames are
    // dropped, then the textures, all while the window is still open.
    director.reset();
    SpriteFrameCache::shared().clear();
    TextureCache::shared().removeAllTextures();
    return 0;
}
