/*
 * Connects the Android host's surface, touch, key and lifecycle events to the game. The first
 * usable surface makes the renderer, the view and then the application; later surfaces keep all
 * three and only pass on the new surface and size. Each frame steps the director and draws its
 * list. Input is posted to the main thread queue, while pause, resume and low memory run at once
 * if already on the render thread and are posted otherwise.
 */
#include "engine/platform/android/HostSurface.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"

namespace zen::android {
namespace {

constexpr const char* kViewTitle = "My Game";

std::optional<TouchPhase> phaseOf(int action)
{
    // The first finger and further ones map to the same phases; the pointer id passed along with
    // the touch tells them apart. An unlisted action matches no case and gives nullopt.
    switch (static_cast<TouchAction>(action)) {
    case TouchAction::Down:
    case TouchAction::PointerDown: return TouchPhase::Began;
    case TouchAction::Move: return TouchPhase::Moved;
    case TouchAction::Up:
    case TouchAction::PointerUp: return TouchPhase::Ended;
    case TouchAction::Cancel: return TouchPhase::Cancelled;
    }
    return std::nullopt;
}

bool validSize(int width, int height)
{
    return width > 0 && height > 0;
}

} // namespace

HostSurface::HostSurface(MakeApplication makeApplication, MakeRenderer makeRenderer, DropCaches dropCaches) :
    makeApplication_(std::move(makeApplication)), makeRenderer_(std::move(makeRenderer)),
    dropCaches_(std::move(dropCaches))
{}

HostSurface::~HostSurface() = default;

void HostSurface::setFrameSize(int width, int height)
{
    Director& director = Director::shared();
    if (!director.getView()) {
        director.setView(View::create(kViewTitle, Size(float(width), float(height))));
    } else {
        director.getView()->setFrameSize(Size(float(width), float(height)));
    }
}

void HostSurface::surfaceCreated(int width, int height, float density, const SurfaceFolders& folders)
{
    if (!validSize(width, height)) {
        log::error("android: a surface of %dx%d pixels cannot be drawn on; ignored", width, height);
        return;
    }
    // Stored at each valid creation, so a surface made again on another thread replaces the old
    // id.
    renderThread_.store(std::this_thread::get_id());
    if (!renderer_) {
        renderer_ = makeRenderer_(width, height);
    }
    renderer_->surfaceCreated(width, height);
    // The view is set before the application is made, so launch code can already use it and its
    // size.
    setFrameSize(width, height);
    // An application that was made but failed to launch is not launched again. If makeApplication_
    // returned null, neither condition holds and the next surface tries again.
    if (launched_ || application_) {
        log::info("android: surface made again, %dx%d", width, height);
        return;
    }
    log::info("android: surface %dx%d at density %.2f, resources %s, data %s", width, height, double(density),
              folders.resources.c_str(), folders.writable.c_str());
    application_ = makeApplication_(folders);
    launched_ = application_ && application_->applicationDidFinishLaunching();
    if (!launched_) {
        log::error("android: the game did not launch");
    }
}

void HostSurface::surfaceChanged(int width, int height)
{
    if (!validSize(width, height)) {
        log::error("android: a surface of %dx%d pixels cannot be drawn on; ignored", width, height);
        return;
    }
    if (renderer_) {
        renderer_->surfaceChanged(width, height);
    }
    setFrameSize(width, height);
}

void HostSurface::drawFrame(float seconds)
{
    Director& director = Director::shared();
    View* view = director.getView();
    if (!view || !renderer_) {
        return; // no surface yet
    }
    // The step comes first, so the visible size, scale and draw list read below are those after
    // this frame's update.
    director.step(seconds);
    ViewTransform transform;
    const Size visible = director.getVisibleSize();
    transform.scale = view->getScale();
    transform.designHeight = visible.height;
    renderer_->draw(director.getDrawList(), transform);
}

void HostSurface::touch(int action, int pointerId, float x, float y)
{
    const std::optional<TouchPhase> phase = phaseOf(action);
    // NaN or infinite coordinates are dropped here, before they can reach the conversion to design
    // coordinates.
    if (!phase || !std::isfinite(x) || !std::isfinite(y)) {
        log::warning("android: touch action %d at (%g, %g) dropped", action, double(x), double(y));
        return;
    }
    MainThreadQueue::shared().post([phase = *phase, pointerId, x, y] {
        Director& director = Director::shared();
        // The view is looked up when the task runs, so the conversion uses the frame size of that
        // moment; without a view the touch is dropped.
        if (View* view = director.getView()) {
            director.getInputQueue().pushTouch(phase, pointerId, view->convertFrameToDesign(Vec2(x, y)));
        }
    });
}

void HostSurface::backKey()
{
    // The host reports one event, so press and release are pushed together in one task, in that
    // order.
    MainThreadQueue::shared().post([] {
        InputQueue& input = Director::shared().getInputQueue();
        input.pushKey(KeyCode::Back, true);
        input.pushKey(KeyCode::Back, false);
    });
}

void HostSurface::runOnRenderThread(std::function<void()> task)
{
    if (onRenderThread()) {
        task();
    } else {
        // The tasks of pause, resume and lowMemory capture this, so the object must still exist
        // when the queue runs them.
        MainThreadQueue::shared().post(std::move(task));
    }
}

void HostSurface::pause()
{
    runOnRenderThread([this] {
        // launched_ implies that application_ is set. paused_ turns repeated calls into one
        // notice, and is read and changed only inside these tasks.
        if (launched_ && !paused_) {
            paused_ = true;
            application_->applicationDidEnterBackground();
        }
    });
}

void HostSurface::resume()
{
    runOnRenderThread([this] {
        // A resume without an earlier pause does nothing, for example one that arrives at
        // start-up.
        if (launched_ && paused_) {
            paused_ = false;
            application_->applicationWillEnterForeground();
        }
    });
}

void HostSurface::lowMemory()
{
    runOnRenderThread([this] {
        log::info("android: low memory; unused caches dropped");
        // Calling an empty std::function would throw, so dropCaches may be left empty.
        if (dropCaches_) {
            dropCaches_();
        }
    });
}

} // namespace zen::android
