// The desktop window: an SDL2 window of one of the screen profiles (scaled down to fit the display), its
// renderer, input as platform events, screenshots. A window draws with OpenGL ES 2 when SDL gives it such a
// context, else with SDL's software renderer. Headless runs use SDL's dummy driver and the software renderer
// (byte-identical screenshots), or OpenGL ES 2 in an offscreen EGL context when asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/PlatformEvent.h"
#include "engine/platform/sdl/ScreenProfile.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace zen {

class SdlRenderer;
class SdlRawBatch;

enum class RendererChoice {
    Automatic, // a window: OpenGL ES 2 if a context opens, else software; headless: software
    Gl,
    Software,
};

struct WindowOptions {
    ScreenProfile profile = defaultScreenProfile();
    bool headless = false;
    std::string title = "My Game";
    RendererChoice renderer = RendererChoice::Automatic;
};

class SdlWindow {
public:
    // Null, with a log line, when SDL cannot open a window, finds no display for one that is not headless, or
    // cannot give the OpenGL ES 2 context that was asked for.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The drawing surface in pixels (the frame size the director lays out against).
    int pixelWidth() const;
    int pixelHeight() const;
    // The design area the renderer and the touch mapping cover: the full design width and the visible height.
    void setVisibleDesignSize(float width, float height);

    Renderer& renderer();
    // True when the window draws with OpenGL ES 2.
    bool drawsWithGl() const;
    // SDL's renderer without the engine, for the benchmark's baseline; only with the software renderer.
    SdlRawBatch& rawBatch();
    void pollEvents(std::vector<PlatformEvent>& out);
    // The frame drawn so far; call before present.
    std::optional<Image> readPixels() const;
    void present();

    // Seconds from a monotonic clock, for the desktop frame loop.
    static double monotonicSeconds();

    struct Impl; // the SDL and GL handles, known only to the implementation

private:
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
