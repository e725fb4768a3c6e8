#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlRawBatch.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace zen {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlRawBatch> rawBatch;
    SdlEventTranslator translator;
    float designWidth = 0;
    float designHeight = 0;

    ~Impl()
    {
        rawBatch.reset();
        renderer.reset();
        if (sdlRenderer) {
            SDL_DestroyRenderer(sdlRenderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

namespace {

// True unless SDL chose a driver without a display that nobody asked for by name.
bool driverShowsWindows(const char* driver)
{
    const std::string name = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return (name != "offscreen" && name != "dummy" && name != "evdev") || (asked && *asked);
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options)
{
    if (options.headless) {
        // The software renderer draws into the dummy driver's plain framebuffer; the offscreen driver would also
        // bring up EGL and a software GL stack (some 90 MB resident) that nothing here draws with.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // an earlier headless window's choice is not this one's
    }
    // The software renderer is the fastest here and draws the same pixels with or without a display.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("window: SDL video does not start (%s)", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Without a display SDL falls back to drivers that draw nowhere: a window nobody sees would run for ever.
    if (!options.headless && !driverShowsWindows(SDL_GetCurrentVideoDriver())) {
        log::error("window: no display to open a window on; run with --headless --frames N to draw without one");
        return nullptr;
    }
    WindowSize size{options.profile.width, options.profile.height};
    SDL_Rect usable;
    if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = fitWindow(options.profile, usable.w, usable.h);
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                    size.height, options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (!impl->window) {
        log::error("window: cannot open a %dx%d window (%s)", size.width, size.height, SDL_GetError());
        return nullptr;
    }
    impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->sdlRenderer) {
        log::error("window: no renderer (%s)", SDL_GetError());
        return nullptr;
    }
    impl->renderer = std::make_unique<SdlRenderer>(impl->sdlRenderer);
    impl->rawBatch = std::make_unique<SdlRawBatch>(impl->sdlRenderer, *impl->renderer);
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(impl)));
    window->setVisibleDesignSize(float(window->pixelWidth()), float(window->pixelHeight()));
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindow::~SdlWindow() = default;

int SdlWindow::pixelWidth() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(impl_->sdlRenderer, &width, &height);
    return width;
}

int SdlWindow::pixelHeight() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(impl_->sdlRenderer, &width, &height);
    return height;
}

void SdlWindow::setVisibleDesignSize(float width, float height)
{
    impl_->designWidth = width;
    impl_->designHeight = height;
    ViewTransform view;
    view.scale = width > 0 ? float(pixelWidth()) / width : 1.0f;
    view.designHeight = height;
    impl_->renderer->setViewTransform(view);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
    impl_->translator.setMapping(windowWidth, windowHeight, width, height);
}

Renderer& SdlWindow::renderer()
{
    return *impl_->renderer;
}

SdlRawBatch& SdlWindow::rawBatch()
{
    return *impl_->rawBatch;
}

void SdlWindow::pollEvents(std::vector<PlatformEvent>& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        impl_->translator.translate(event, out);
    }
}

std::optional<Image> SdlWindow::readPixels() const
{
    return impl_->renderer->readPixels();
}

void SdlWindow::present()
{
    SDL_RenderPresent(impl_->sdlRenderer);
}

double SdlWindow::monotonicSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

} // namespace zen
