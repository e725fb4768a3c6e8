// Live play written by the recorder replays through the driver to the same state line and the same picture.
#include "app/zambora/PlayRecorder.h"

#include <fstream>
#include <iterator>

#include "GameRun.h"

namespace zen::testing {
namespace {

class PlayRecorderTest : public GameRun {
protected:
    // One frame of the runner's loop: the window's events reach the recorder, then the game; step, draw.
    void liveFrame(PlayRecorder& recorder, const std::vector<PlatformEvent>& events)
    {
        for (const PlatformEvent& event : events) {
            recorder.record(event);
            InputQueue& input = Director::shared().getInputQueue();
            switch (event.kind) {
            case PlatformEvent::Kind::TouchBegan: input.pushTouch(TouchPhase::Began, 0, {event.x, event.y}); break;
            case PlatformEvent::Kind::TouchMoved: input.pushTouch(TouchPhase::Moved, 0, {event.x, event.y}); break;
            case PlatformEvent::Kind::TouchEnded: input.pushTouch(TouchPhase::Ended, 0, {event.x, event.y}); break;
            case PlatformEvent::Kind::TouchCancelled:
                input.pushTouch(TouchPhase::Cancelled, 0, {event.x, event.y});
                break;
            case PlatformEvent::Kind::BackKey:
                input.pushKey(KeyCode::Back, true);
                input.pushKey(KeyCode::Back, false);
                break;
            case PlatformEvent::Kind::Background: application->applicationDidEnterBackground(); break;
            case PlatformEvent::Kind::Foreground: application->applicationWillEnterForeground(); break;
            case PlatformEvent::Kind::Quit: break;
            }
        }
        stepFrame();
        recorder.afterFrame([](const std::string&) { return false; });
    }

    // A point of the visible screen, from its bottom-left corner, in design points.
    static PlatformEvent at(PlatformEvent::Kind kind, float fx, float fy)
    {
        const Size visible = Director::shared().getVisibleSize();
        const Vec2 origin = Director::shared().getVisibleOrigin();
        return {kind, origin.x + fx * visible.width, origin.y + fy * visible.height};
    }

    static std::string bytesOf(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(PlayRecorderTest, RecordedLivePlayReplaysToTheSameStateAndPicture)
{
    using Kind = PlatformEvent::Kind;
    launch(10);
    std::ostringstream script;
    {
        PlayRecorder recorder(script, "--level 10");
        for (int frame = 0; frame < 30; ++frame) {
            liveFrame(recorder, {});
        }
        // Two shots aimed by dragging (moves faster than frames on the second), the back key, and a trip to
        // the background between them; then a touch the system takes away.
        for (const float end : {0.625f, 0.25f}) {
            liveFrame(recorder, {at(Kind::TouchBegan, 0.5f, 0.5f)});
            for (int step = 1; step <= 8; ++step) {
                const float x = 0.5f + (end - 0.5f) * static_cast<float>(step) / 8;
                liveFrame(recorder, {at(Kind::TouchMoved, x, 0.5f), at(Kind::TouchMoved, x, 0.5625f)});
            }
            liveFrame(recorder, {at(Kind::TouchEnded, end, 0.5625f)});
            for (int frame = 0; frame < 70; ++frame) {
                liveFrame(recorder,
                          frame == 20 ? std::vector<PlatformEvent>{{Kind::BackKey}} : std::vector<PlatformEvent>{});
            }
            liveFrame(recorder, {{Kind::Background}});
            liveFrame(recorder, {});
            liveFrame(recorder, {{Kind::Foreground}});
        }
        liveFrame(recorder, {at(Kind::TouchBegan, 0.4f, 0.6f), at(Kind::TouchMoved, 0.42f, 0.6f)});
        liveFrame(recorder, {at(Kind::TouchCancelled, 0.42f, 0.6f)});
        for (int frame = 0; frame < 20; ++frame) {
            liveFrame(recorder, {});
        }
    }
    const std::string live = run("state\nscreenshot " + scratch.path("live.png") + "\n");
    ASSERT_NE(live.find("\"levelState\""), std::string::npos) << live;
    EXPECT_NE(live.find("\"shots\":"), std::string::npos);
    EXPECT_NE(script.str().find("cancel "), std::string::npos) << script.str();
    EXPECT_NE(script.str().find("background\n"), std::string::npos);

    // Replayed from the data folder as it was before the play.
    TearDown();
    std::filesystem::remove_all(scratch.path("data"));
    SetUp();
    launch(10);
    const std::string replayed = run(script.str() + "frames 1\nstate\nscreenshot " + scratch.path("replay.png") + "\n");
    EXPECT_EQ(replayed.find("\"op\":\"error\""), std::string::npos) << replayed;
    const std::string lastState = replayed.substr(replayed.rfind("{\"op\":\"state\""));
    EXPECT_EQ(lastState, live) << script.str();
    const std::string picture = bytesOf(scratch.path("live.png"));
    EXPECT_FALSE(picture.empty());
    EXPECT_TRUE(bytesOf(scratch.path("replay.png")) == picture) << "the replay draws another picture";
}

} // namespace
} // namespace zen::testing
