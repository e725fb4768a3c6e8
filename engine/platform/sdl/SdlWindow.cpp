#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/gles2/EglOffscreenContext.h"
#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlRawBatch.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace zen {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlRawBatch> rawBatch;
    // OpenGL ES 2: the window's own context, or an offscreen one when headless.
    SDL_GLContext glContext = nullptr;
    std::unique_ptr<EglOffscreenContext> offscreen;
    std::unique_ptr<Gles2Renderer> gl;
    SdlEventTranslator translator;
    float designWidth = 0;
    float designHeight = 0;

    ~Impl()
    {
        rawBatch.reset();
        renderer.reset();
        gl.reset();
        offscreen.reset();
        if (glContext) {
            SDL_GL_DeleteContext(glContext);
        }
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

SDL_Window* createWindow(const WindowOptions& options, WindowSize size, Uint32 flags)
{
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         flags | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
    if (!window) {
        log::error("window: cannot open a %dx%d window (%s)", size.width, size.height, SDL_GetError());
    }
    return window;
}

bool openSoftware(SdlWindow::Impl& impl, const WindowOptions& options, WindowSize size)
{
    impl.window = createWindow(options, size, 0);
    if (!impl.window) {
        return false;
    }
    impl.sdlRenderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl.sdlRenderer) {
        log::error("window: no renderer (%s)", SDL_GetError());
        return false;
    }
    impl.renderer = std::make_unique<SdlRenderer>(impl.sdlRenderer);
    impl.rawBatch = std::make_unique<SdlRawBatch>(impl.sdlRenderer, *impl.renderer);
    return true;
}

// False, leaving no window behind, when SDL gives no OpenGL ES 2 (or compatible) context.
bool openGlWindow(SdlWindow::Impl& impl, const WindowOptions& options, WindowSize size)
{
    // SDL's own choice of GLX (an ES 2 profile) or EGL: under X with Mesa, GLX shows a frame in two thirds of the
    // time EGL takes. The renderer's calls go through the GL dispatch library either way.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl.window = createWindow(options, size, SDL_WINDOW_OPENGL);
    if (impl.window) {
        impl.glContext = SDL_GL_CreateContext(impl.window);
    }
    if (impl.glContext) {
        // The frame loop paces itself at 60 Hz; a swap that waited for the display would pace it twice.
        SDL_GL_SetSwapInterval(0);
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(impl.window, &width, &height);
        impl.gl = Gles2Renderer::create(width, height);
    }
    if (impl.gl) {
        return true;
    }
    log::warning("window: no OpenGL ES 2 context (%s)", SDL_GetError());
    if (impl.glContext) {
        SDL_GL_DeleteContext(impl.glContext);
        impl.glContext = nullptr;
    }
    if (impl.window) {
        SDL_DestroyWindow(impl.window);
        impl.window = nullptr;
    }
    return false;
}

// A hidden window for the events, and the pictures drawn into an EGL pbuffer of the screen's size.
bool openOffscreenGl(SdlWindow::Impl& impl, const WindowOptions& options, WindowSize size)
{
    impl.offscreen = EglOffscreenContext::create(size.width, size.height);
    if (impl.offscreen) {
        impl.gl = Gles2Renderer::create(size.width, size.height);
    }
    if (!impl.gl) {
        impl.offscreen.reset();
        return false;
    }
    impl.window = createWindow(options, size, 0);
    return impl.window != nullptr;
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
    // SDL's software renderer draws the same pixels with or without a display.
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
    const bool wantsGl =
        options.renderer == RendererChoice::Gl || (options.renderer == RendererChoice::Automatic && !options.headless);
    if (wantsGl && !options.headless && openGlWindow(*impl, options, size)) {
        log::info("window: drawing with OpenGL ES 2");
    } else if (wantsGl && options.headless && openOffscreenGl(*impl, options, size)) {
        log::info("window: drawing with OpenGL ES 2 offscreen");
    } else if (options.renderer == RendererChoice::Gl) {
        log::error("window: no OpenGL ES 2 context; run with --renderer software");
        return nullptr;
    } else if (openSoftware(*impl, options, size)) {
        log::info("window: drawing with the software renderer");
    } else {
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(impl)));
    window->setVisibleDesignSize(float(window->pixelWidth()), float(window->pixelHeight()));
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindow::~SdlWindow() = default;

namespace {

void drawableSize(const SdlWindow::Impl& impl, int& width, int& height)
{
    if (impl.offscreen) {
        width = impl.offscreen->width();
        height = impl.offscreen->height();
    } else if (impl.glContext) {
        SDL_GL_GetDrawableSize(impl.window, &width, &height);
    } else {
        SDL_GetRendererOutputSize(impl.sdlRenderer, &width, &height);
    }
}

} // namespace

int SdlWindow::pixelWidth() const
{
    int width = 0;
    int height = 0;
    drawableSize(*impl_, width, height);
    return width;
}

int SdlWindow::pixelHeight() const
{
    int width = 0;
    int height = 0;
    drawableSize(*impl_, width, height);
    return height;
}

void SdlWindow::setVisibleDesignSize(float width, float height)
{
    impl_->designWidth = width;
    impl_->designHeight = height;
    ViewTransform view;
    view.scale = width > 0 ? float(pixelWidth()) / width : 1.0f;
    view.designHeight = height;
    if (impl_->gl) {
        impl_->gl->setSurfaceSize(pixelWidth(), pixelHeight());
    }
    renderer().setViewTransform(view);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
    impl_->translator.setMapping(windowWidth, windowHeight, width, height);
}

Renderer& SdlWindow::renderer()
{
    if (impl_->gl) {
        return *impl_->gl;
    }
    return *impl_->renderer;
}

bool SdlWindow::drawsWithGl() const
{
    return impl_->gl != nullptr;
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
    return impl_->gl ? impl_->gl->readPixels() : impl_->renderer->readPixels();
}

void SdlWindow::present()
{
    if (impl_->glContext) {
        SDL_GL_SwapWindow(impl_->window);
    } else if (impl_->offscreen) {
        impl_->gl->finish(); // nothing shows an offscreen frame; its work is done before the next one
    } else {
        SDL_RenderPresent(impl_->sdlRenderer);
    }
}

double SdlWindow::monotonicSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

} // namespace zen
