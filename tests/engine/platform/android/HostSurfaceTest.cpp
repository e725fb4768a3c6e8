// The engine inside a host's surface: launch on the first surface only, frames drawn with the surface's view,
// touches and the back key queued from other threads, pause and resume once each, low memory.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/android/HostSurface.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zen::android {
namespace {

constexpr float kFrame = 1.0f / 60;

// Records what the surface asks of the game; lays itself out 320 points wide, as the game does.
class RecordingApplication : public Application {
public:
    // The application, the renderer and the fixture's callbacks append to one shared log, so a
    // single comparison checks the order of events across all of them.
    explicit RecordingApplication(std::vector<std::string>& log) : log_(log) {}
    bool applicationDidFinishLaunching() override
    {
        log_.push_back("launch");
        Director& director = Director::shared();
        // With the width fixed at 320 points, the height follows the surface: 640x1136 pixels give
        // a scale of 2 and 568 points, not the 480 passed here.
        director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { log_.push_back("background"); }
    void applicationWillEnterForeground() override { log_.push_back("foreground"); }

    // Holds the scene so that listen() can attach its listeners to it after launch.
    Ref<Scene> scene;

private:
    std::vector<std::string>& log_;
};

class RecordingRenderer : public SurfaceRenderer {
public:
    explicit RecordingRenderer(std::vector<std::string>& log) : log_(log) {}
    void surfaceCreated(int width, int height) override
    {
        log_.push_back("surface " + std::to_string(width) + "x" + std::to_string(height));
    }
    void surfaceChanged(int width, int height) override
    {
        log_.push_back("changed " + std::to_string(width) + "x" + std::to_string(height));
    }
    // Keeps the view for the scale and height checks; the draw list is ignored, so no graphics
    // context is needed.
    void draw(const DrawList&, const ViewTransform& view) override { lastView = view; }
    std::optional<Image> readPixels() const override { return std::nullopt; }

    ViewTransform lastView;

private:
    std::vector<std::string>& log_;
};

// Builds a HostSurface from three recording callbacks: one makes the application, one makes the
// renderer, one stands for dropping caches. Tests call the surface as a host would, either on the
// test's own thread, which plays the render thread, or through fromAnotherThread, and then compare
// the log.
class HostSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The director is shared by the whole process, so a scene or view left by another test
        // must go before the surface is built.
        Director::shared().reset();
        surface = std::make_unique<HostSurface>(
            [this](const SurfaceFolders& given) {
                folders = given;
                auto made = std::make_unique<RecordingApplication>(log);
                // The raw pointer is taken before ownership passes to the surface. It stays null
                // until a surface with pixels launches the game.
                application = made.get();
                return made;
            },
            [this](int width, int height) {
                // Logged when a renderer is made, apart from the "surface" entry the renderer
                // writes itself, so the log tells a new renderer from a renewed one.
                log.push_back("renderer " + std::to_string(width) + "x" + std::to_string(height));
                auto made = std::make_unique<RecordingRenderer>(log);
                renderer = made.get();
                return made;
            },
            [this] { log.push_back("drop caches"); });
    }

    void TearDown() override
    {
        // Must be destroyed here: log is declared after surface, so the fixture's destructor would
        // destroy the log first, while the application and renderer still refer to it.
        surface.reset();
        // Work still waiting in the shared queue would otherwise run in a later test, after this
        // surface is gone.
        MainThreadQueue::shared().clear();
        Director::shared().reset();
    }

    // The default 640x960 pixels make two pixels to a point at the 320-point design width.
    void create(int width = 640, int height = 960) { surface->surfaceCreated(width, height, 2.0f, {"res", "data"}); }

    // A claiming listener on the scene that logs every touch as "began 1 at 160,240".
    void listen()
    {
        auto touches = TouchListener::create();
        // The callbacks below copy this lambda, because they run after listen() has returned and a
        // reference to it would dangle. Coordinates are cut to whole points.
        auto note = [this](const char* phase, const Touch& touch) {
            log.push_back(std::string(phase) + " " + std::to_string(touch.id) + " at " +
                          std::to_string(int(touch.location.x)) + "," + std::to_string(int(touch.location.y)));
        };
        touches->onTouchBegan = [note](const Touch& touch, TouchEvent&) {
            note("began", touch);
            return true;
        };
        touches->onTouchMoved = [note](const Touch& touch, TouchEvent&) { note("moved", touch); };
        touches->onTouchEnded = [note](const Touch& touch, TouchEvent&) { note("ended", touch); };
        // Needs create() to have launched the game first, since application is null until then.
        Director::shared().getEventDispatcher().addTouchListener(touches, application->scene.get());
        auto keys = KeyListener::create();
        keys->onKeyReleased = [this](KeyCode key, KeyEvent&) {
            log.push_back(key == KeyCode::Back ? "back" : "other key");
        };
        Director::shared().getEventDispatcher().addKeyListener(keys, application->scene.get());
        // Comes last, so the log holds input alone and not the entries from launching.
        log.clear();
    }

    // Runs work on a thread of its own, as the host's UI thread would, and waits for it.
    static void fromAnotherThread(const std::function<void()>& work)
    {
        std::thread other(work);
        // Waiting here means the calls have returned before the test looks at the log. An empty
        // log then shows that they were queued, not that they were still running.
        other.join();
    }

    std::unique_ptr<HostSurface> surface;
    // Owned by the surface, as is the renderer; both pointers are invalid once the surface is
    // reset.
    RecordingApplication* application = nullptr;
    RecordingRenderer* renderer = nullptr;
    SurfaceFolders folders;
    std::vector<std::string> log;
};

TEST_F(HostSurfaceTest, TheFirstSurfaceLaunchesTheGameAndALaterOneOnlyRenewsTheRenderer)
{
    create();
    EXPECT_EQ(folders.resources, "res");
    EXPECT_EQ(folders.writable, "data");
    create();
    surface->surfaceChanged(640, 1136);
    // The second create() adds "surface 640x960" without another "renderer" or "launch": the same
    // renderer is told to set itself up again and the running game is kept.
    EXPECT_EQ(log, (std::vector<std::string>{"renderer 640x960", "surface 640x960", "launch", "surface 640x960",
                                             "changed 640x1136"}));
    EXPECT_TRUE(surface->launched());
    EXPECT_EQ(Director::shared().getView()->getFrameSize().height, 1136);
}

TEST_F(HostSurfaceTest, ASurfaceWithoutPixelsLaunchesNothing)
{
    // One size is zero and the other negative. The empty log shows that not even the renderer is
    // made, and drawing a frame without a game does no harm.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 960}, {640, -1}}) {
        create(width, height);
        surface->drawFrame(kFrame);
        EXPECT_FALSE(surface->launched());
        EXPECT_EQ(surface->application(), nullptr);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(HostSurfaceTest, AFrameStepsTheGameAndDrawsItInTheSurfacesPixels)
{
    create(640, 1136);
    const std::uint64_t before = Director::shared().getTotalFrames();
    surface->drawFrame(kFrame);
    EXPECT_EQ(Director::shared().getTotalFrames(), before + 1);
    // 640 pixels over 320 points is a scale of 2, and 1136 / 2 gives the 568 points of height.
    EXPECT_FLOAT_EQ(renderer->lastView.scale, 2.0f);
    EXPECT_FLOAT_EQ(renderer->lastView.designHeight, 568.0f);
}

TEST_F(HostSurfaceTest, TouchesFromAnotherThreadArriveInTheNextFrameInDesignPoints)
{
    // On 640x960 pixels a touch at (320, 480) becomes x = 320 / 2 = 160 and y = (960 - 480) / 2 =
    // 240; (100, 900) becomes (50, 30).
    create();
    surface->drawFrame(kFrame);
    listen();
    // Pixels from the top-left, points from the bottom-left. The game follows one finger at a time: a second one
    // that goes down while the first is held is not its touch; once the first is up, the next finger's is.
    fromAnotherThread([this] {
        surface->touch(int(TouchAction::Down), 0, 320, 480);
        // Finger 1 goes down while finger 0 is held, so neither this nor its PointerUp in the next
        // batch appears in the log.
        surface->touch(int(TouchAction::PointerDown), 1, 100, 900);
        surface->touch(int(TouchAction::Move), 0, 340, 480);
    });
    EXPECT_TRUE(log.empty());
    surface->drawFrame(kFrame);
    fromAnotherThread([this] {
        surface->touch(int(TouchAction::PointerUp), 1, 100, 900);
        // A cancel also ends the touch, and the listener hears it as "ended 0". That frees the
        // game to follow finger 1 in the batch after it.
        surface->touch(int(TouchAction::Cancel), 0, 340, 480);
    });
    surface->drawFrame(kFrame);
    fromAnotherThread([this] {
        // Down and up are queued before one frame, and both must arrive, in that order.
        surface->touch(int(TouchAction::Down), 1, 100, 900);
        surface->touch(int(TouchAction::Up), 1, 100, 900);
    });
    surface->drawFrame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 at 160,240", "moved 0 at 170,240", "ended 0 at 170,240",
                                             "began 1 at 50,30", "ended 1 at 50,30"}));
}

TEST_F(HostSurfaceTest, AnUnknownTouchActionOrPlaceIsDropped)
{
    create();
    surface->drawFrame(kFrame);
    listen();
    surface->touch(4, 0, 10, 10); // outside: not a finger of the screen
    // A NaN that got through would reach the int conversion in listen(), which is undefined for
    // it.
    surface->touch(int(TouchAction::Down), 0, std::numeric_limits<float>::quiet_NaN(), 10);
    surface->drawFrame(kFrame);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MainThreadQueue::shared().pending(), 0u);
}

TEST_F(HostSurfaceTest, TheBackKeyIsPressedAndReleasedInTheNextFrame)
{
    create();
    surface->drawFrame(kFrame);
    listen();
    fromAnotherThread([this] { surface->backKey(); });
    EXPECT_TRUE(log.empty());
    surface->drawFrame(kFrame);
    // The listener logs releases, so one entry after one frame shows that the release does not
    // wait for a second frame.
    EXPECT_EQ(log, std::vector<std::string>{"back"});
}

TEST_F(HostSurfaceTest, PauseAndResumeReachTheGameOnceEach)
{
    create();
    log.clear();
    // Called on the thread that created the surface, so it takes effect at once; no frame is drawn
    // before the log is checked.
    surface->pause();
    surface->pause();
    surface->resume();
    surface->resume();
    EXPECT_EQ(log, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(HostSurfaceTest, PauseFromAnotherThreadWaitsForTheRenderThread)
{
    create();
    log.clear();
    fromAnotherThread([this] {
        surface->pause();
        surface->lowMemory();
    });
    EXPECT_TRUE(log.empty());
    surface->drawFrame(kFrame);
    // The queued calls run in the order they were made, the pause before the caches are dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"background", "drop caches"}));
}

TEST_F(HostSurfaceTest, PauseAndResumeBeforeTheFirstSurfaceWaitForItsFirstFrame)
{
    // There is no application to tell yet. The pair is kept rather than dropped, and reaches the
    // game in order after "launch".
    surface->pause();
    surface->resume();
    create();
    surface->drawFrame(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"renderer 640x960", "surface 640x960", "launch", "background", "foreground"}));
}

} // namespace
} // namespace zen::android
