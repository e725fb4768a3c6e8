/*
 * Drives the game one frame per step call and holds both the running scene and the one due to
 * replace it. Scene requests only fill next_; takePendingScene does the swap after timers, actions
 * and input, so a scene is not torn down in the middle of its own callbacks. Pausing skips just
 * the timers and actions, and resume leaves a flag that the next step consumes.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Scene.h"

namespace zen {

Director& Director::shared()
{
    static Director director;
    return director;
}

Director::Director()
{
    // reset() reaches these at exit too: made first, they are destroyed after the director.
    MainThreadQueue::shared();
    TextureCache::shared();
    // Nodes of the running scene unregister from it as the director lets them go at exit (a host that exits
    // with the game on screen).
    NotificationCenter::shared();
}

Director::~Director()
{
    reset();
}

void Director::reset()
{
    next_ = nullptr;
    // The scene leaves before the services below are cleared, so its exit and cleanup still find
    // their timers, actions and listeners registered. A scene waiting in next_ was never entered
    // and is just let go.
    if (Ref<Scene> scene = std::move(running_)) {
        scene->onExit();
        scene->cleanup();
    }
    actionManager_.clear();
    scheduler_.clear();
    eventDispatcher_.clear();
    inputQueue_.clear();
    MainThreadQueue::shared().clear();
    TextureCache::shared().dropPendingCallbacks();
    drawList_.clear();
    view_ = nullptr;
    paused_ = false;
    resumed_ = false;
    contentScaleFactor_ = 1;
    TextureCache::shared().setContentScaleFactor(1);
    displayStats_ = false;
    animationInterval_ = kDefaultAnimationInterval;
    totalFrames_ = 0;
    deltaTime_ = 0;
}

void Director::runWithScene(Ref<Scene> scene)
{
    if (running_ || next_) {
        log::warning("Director: a scene is already running; replacing it");
    }
    replaceScene(std::move(scene));
}

void Director::replaceScene(Ref<Scene> scene)
{
    if (!scene) {
        log::warning("Director: no scene to run");
        return;
    }
    next_ = std::move(scene);
}

void Director::takePendingScene()
{
    if (!next_) {
        return;
    }
    // Without this test, asking for the scene already on screen would exit, clean up and re-enter
    // it.
    if (next_ == running_) {
        next_ = nullptr;
        return;
    }
    // The old scene stays held until the new one has entered. A replaceScene called from onExit or
    // onEnter fills next_ again and waits for the next frame.
    Ref<Scene> old = std::move(running_);
    running_ = std::move(next_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    if (!paused_) {
        return;
    }
    paused_ = false;
    resumed_ = true;
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const
{
    return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::setContentScaleFactor(float factor)
{
    // NaN passes the <= 0 test, so isfinite has to catch it. A refused factor leaves the old one
    // in force.
    if (!std::isfinite(factor) || factor <= 0) {
        log::warning("Director: content scale factor %g refused", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
    // Textures loaded from now on measure their pixels in this factor's points.
    TextureCache::shared().setContentScaleFactor(factor);
}

void Director::setAnimationInterval(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0) {
        log::warning("Director: animation interval %g refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::step(float dt)
{
    if (!std::isfinite(dt) || dt < 0) {
        log::warning("Director: frame time %g refused, using 0", static_cast<double>(dt));
        dt = 0;
    }
    // After 300 seconds away a dt of 300 becomes 0, and the following frame uses its own dt again.
    if (resumed_) {
        resumed_ = false;
        dt = 0;
    }
    deltaTime_ = dt;
    MainThreadQueue::shared().drain();
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    // Runs before the swap, so input queued for this frame still goes to the old scene; before the
    // first swap the scene passed is null.
    inputQueue_.dispatch(eventDispatcher_, running_.get());
    // Swapped just before drawing, so a scene asked for during the frame is the one this frame shows.
    takePendingScene();
    draw();
    ++totalFrames_;
}

void Director::draw()
{
    // Cleared ahead of the scene test, so a frame without a scene leaves an empty list and not the
    // previous frame's drawing.
    drawList_.clear();
    if (!running_) {
        return;
    }
    DrawContext context{drawList_, {}, {}};
    if (view_) {
        const Vec2 origin = getVisibleOrigin();
        const Size size = getVisibleSize();
        context.visible = ClipRect{origin.x, origin.y, size.width, size.height, true};
    }
    running_->visit(context, AffineTransform::identity());
}

} // namespace zen
