// The desktop window: an SDL2 window of one of the screen profiles (scaled down to fit the display), its
// renderer, input as platform events, screenshots. Headless runs use SDL's dummy driver; both use the
// software renderer, so a window and a headless run show the same picture.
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

struct WindowOptions {
    ScreenProfile profile = defaultScreenProfile();
    bool headless = false;
    std::string title = "My Game";
};

class SdlWindow {
public:
    // Null, with a log line, when SDL cannot open a window, or finds no display for one that is not headless.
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
    SdlRawBatch& rawBatch();
    void pollEvents(std::vector<PlatformEvent>& out);
    // The frame drawn so far; call before present.
    std::optional<Image> readPixels() const;
    void present();

    // Seconds from a monotonic clock, for the desktop frame loop.
    static double monotonicSeconds();

private:
    struct Impl;
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
