// The engine inside a host's surface: the host's render thread creates the surface, draws the frames and is the
// engine's main thread. The first surface creation makes and launches the application; a later one (the surface
// made again after a pause) only hands the renderer its new surface. Touches and the back key may come from any
// thread (the host's UI thread): they are queued to the next frame. Pause, resume and low memory run at once on
// the render thread and are queued to it from any other. No JNI here: the natives translate and call in.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/android/SurfaceRenderer.h"
#include "engine/scene/Application.h"

namespace zen::android {

// Touch actions as the host's motion events number them (their masked actions).
enum class TouchAction : int { Down = 0, Up = 1, Move = 2, Cancel = 3, PointerDown = 5, PointerUp = 6 };

struct SurfaceFolders {
    std::string resources; // the art folders SD, HD, HDR and the shared files, as the host unpacked them
    std::string writable;  // the player's store and the game's files
};

class HostSurface {
public:
    using MakeApplication = std::function<std::unique_ptr<Application>(const SurfaceFolders&)>;
    // What draws on the first surface, made on the render thread with the host's context current.
    using MakeRenderer = std::function<std::unique_ptr<SurfaceRenderer>(int width, int height)>;
    // Drops what can be loaded again when the host runs short of memory.
    using DropCaches = std::function<void()>;

    HostSurface(MakeApplication makeApplication, MakeRenderer makeRenderer, DropCaches dropCaches);
    ~HostSurface();
    HostSurface(const HostSurface&) = delete;
    HostSurface& operator=(const HostSurface&) = delete;

    // Sizes in pixels; a size that is not positive is refused with a log line (nothing launches).
    void surfaceCreated(int width, int height, float density, const SurfaceFolders& folders);
    void surfaceChanged(int width, int height);
    // Steps the director by the seconds since the last frame and draws the frame.
    void drawFrame(float seconds);

    // Any thread. Positions in surface pixels, origin top-left; an unknown action is logged and dropped.
    void touch(int action, int pointerId, float x, float y);
    void backKey();
    // The render thread, or queued to it.
    void pause();
    void resume();
    void lowMemory();

    // Null until the first surface creation launched it (or when the launch failed).
    Application* application() const { return application_.get(); }
    // Null before the first surface.
    const SurfaceRenderer* renderer() const { return renderer_.get(); }
    bool launched() const { return launched_; }

private:
    bool onRenderThread() const { return renderThread_.load() == std::this_thread::get_id(); }
    void runOnRenderThread(std::function<void()> task);
    void setFrameSize(int width, int height);

    MakeApplication makeApplication_;
    MakeRenderer makeRenderer_;
    std::unique_ptr<SurfaceRenderer> renderer_;
    DropCaches dropCaches_;
    std::unique_ptr<Application> application_;
    std::atomic<std::thread::id> renderThread_{};
    bool launched_ = false;
    bool paused_ = false;
};

} // namespace zen::android
