/*
 * Runs small scripts against the launched game and checks what the driver prints and which touches
 * and keys reach the scene, in which frame. A test launches a level, gives script text to run()
 * and gets the printed lines back; a TouchRecorder in the scene notes the input, and a TargetNode
 * offers a button to tap by its id. launchAndShow() has to come before anything is added to the
 * running scene. The driver takes up its script after a drawn frame, so the script starts after
 * frame 1 following launch(), and after frame 2 following launchAndShow().
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/base/ScriptTarget.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

// Claims every touch on the screen and writes down what arrives in which frame: "began 80 120 @" + at(2).
class TouchRecorder : public Node {
public:
    // Puts a recorder in the scene and registers its touch and key listeners. The lambdas hold a
    // plain pointer, which does not keep the node alive; the returned Ref does, so a test can read
    // what was seen after the run.
    static Ref<TouchRecorder> addTo(Scene* scene)
    {
        Ref<TouchRecorder> recorder = makeRef<TouchRecorder>();
        scene->addChild(recorder, 100);
        auto listener = TouchListener::create();
        listener->setSwallowTouches(true);
        TouchRecorder* self = recorder.get();
        // Returning true claims the touch, so that its moves and its end are noted too.
        listener->onTouchBegan = [self](const Touch& touch, TouchEvent&) {
            self->note("began", touch);
            return true;
        };
        listener->onTouchMoved = [self](const Touch& touch, TouchEvent&) { self->note("moved", touch); };
        listener->onTouchEnded = [self](const Touch& touch, TouchEvent&) { self->note("ended", touch); };
        Director::shared().getEventDispatcher().addTouchListener(listener, recorder.get());
        auto keys = KeyListener::create();
        // Key entries carry no frame number, so a test can check their order but not their frame.
        keys->onKeyPressed = [self](KeyCode key, KeyEvent&) {
            self->seen.push_back(key == KeyCode::Back ? "back pressed" : "key");
        };
        keys->onKeyReleased = [self](KeyCode key, KeyEvent&) {
            self->seen.push_back(key == KeyCode::Back ? "back released" : "key");
        };
        Director::shared().getEventDispatcher().addKeyListener(keys, recorder.get());
        return recorder;
    }

    void note(const char* phase, const Touch& touch)
    {
        // The total counts the frames already finished, so one more names the frame the touch
        // arrives in. Rounding keeps small float errors of the screen fractions out of the
        // expected text.
        seen.push_back(std::string(phase) + " " + std::to_string(std::lround(touch.location.x)) + " " +
                       std::to_string(std::lround(touch.location.y)) + " @" +
                       std::to_string(Director::shared().getTotalFrames() + 1));
    }

    std::vector<std::string> seen;
};

// A button as a screen reports it to the script driver.
class TargetNode : public Node, public IScriptTargetSource {
public:
    TargetNode(std::string id, Vec2 centre) : id_(std::move(id)), centre_(centre) {}
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override
    {
        // The driver prints the property values as they stand, as JSON, so the label brings its
        // own quotes and true has none.
        targets.push_back({id_, centre_, {{"label", "\"" + id_ + "\""}, {"enabled", "true"}}});
    }

private:
    std::string id_;
    Vec2 centre_;
};

class ScriptDriverTest : public zen::testing::GameRun {
protected:
    static Scene* runningScene() { return Director::shared().getRunningScene(); }
    // A frame of the script, counted after the splash's.
    std::string at(int frame) const { return std::to_string(splashFrames + frame); }

    // Launches and runs one frame, so that the level's scene is running and a test can add to it.
    void launchAndShow(int level = 1, const char* profile = "phone")
    {
        launch(level, profile);
        stepFrame();
        ASSERT_TRUE(runningScene());
    }
};

// The last line end adds no empty entry and empty output gives an empty list, so the size is the
// number of lines printed.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST_F(ScriptDriverTest, TheStateLineReportsTheLevelFromTheModel)
{
    launch(30);
    const std::vector<int> thresholds = HighScores::pointInfo(30);
    // The scores below index all three thresholds.
    ASSERT_EQ(thresholds.size(), 3u);
    const int goals = BubbleGrid::largeBubbleCount();
    ASSERT_GT(goals, 0);
    const std::string goalsText = std::to_string(goals);
    const std::string shotsText = std::to_string(ShotQueue::getRemainingShotCount());
    const std::string loadedText = std::to_string(ShotQueue::getLoadedType());
    // rfind() from position 0 matches at the very start or not at all, which makes this a check of
    // the prefix. It ends at mapY, so that value and what follows it are left open.
    EXPECT_EQ(run("state\n").rfind("{\"op\":\"state\",\"frame\":" + at(1) +
                                       ",\"scene\":\"level\",\"level\":30,\"score\":0,\"stars\":0,\"goalsLeft\":" +
                                       goalsText + ",\"shots\":" + shotsText + ",\"loaded\":" + loadedText +
                                       ",\"levelState\":\"playing\",\"boosts\":{\"AimLine\":0,\"TripleSwap\":0,"
                                       "\"UndoLastMove\":0,\"ExtraAmmo\":0,\"Rainbow\":0,\"Conie\":0,\"KarlBoom\":0},"
                                       "\"aim\":null,\"mapY\":",
                                   0),
              0u);

    // The stars are those of this attempt's score alone.
    const std::pair<int, int> scores[] = {
        {thresholds[0] - 1, 0}, {thresholds[0], 1}, {thresholds[1], 2}, {thresholds[2] + 1000, 3}};
    // increment() adds to the score, so each round needs the reset first. Reaching a threshold
    // earns its star and one point less does not; the goals left stay as they were, since points
    // alone clear none.
    for (const auto& [score, stars] : scores) {
        PointsTracker::reset();
        PointsTracker::increment(score);
        EXPECT_NE(run("state\n").find("\"score\":" + std::to_string(score) + ",\"stars\":" + std::to_string(stars) +
                                      ",\"goalsLeft\":" + goalsText),
                  std::string::npos)
            << score;
    }
}

TEST_F(ScriptDriverTest, FramesRunAsTheScriptCounts)
{
    launch();
    const std::vector<std::string> lines = linesOf(run("state\n"
                                                       "frames 10\nstate\n"
                                                       "wait 0.5\nstate\n"
                                                       "wait 0.01\nstate\n"
                                                       "frames 0\n# nothing\n\nstate\n"
                                                       "tap 0.5 0.5\nstate\n"
                                                       "drag 0.1 0.1 0.9 0.9 4\nstate\n"));
    // The first state comes after frame 1. Then 10 frames give 11, half a second adds 30 for 41,
    // and the shortest wait adds 1 for 42. Zero frames, comments and blank lines add nothing. A
    // tap takes 2 frames, down and up, for 44, and a drag of 4 steps takes 6, down, four moves and
    // up, for 50.
    const int expected[] = {1, 11, 41, 42, 42, 44, 50};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The comma closes the number; without it an expected 4 would also match 42.
        EXPECT_NE(lines[i].find("\"frame\":" + std::to_string(splashFrames + expected[i]) + ","), std::string::npos)
            << lines[i];
    }
}

TEST_F(ScriptDriverTest, TouchesArriveAtScreenFractionsFromTheTopLeft)
{
    launchAndShow();
    Ref<TouchRecorder> recorder = TouchRecorder::addTo(runningScene());
    // Frame 1 is drawn already; the script starts after frame 2. The phone shows 320 x 480 points.
    run("press 0.25 0.75\nframes 1\n"
        "move 0.5 0.5\nmove 0.75 0.25\nframes 1\n"
        "release 1 0\nframes 1\n"
        "tap 0.5 0.5\n"
        "drag 0 1 1 0 2\n"
        "back\nframes 1\n");
    // Scripts count y from the top and the scene from the bottom: 0.25 0.75 becomes x = 0.25 * 320
    // = 80 and y = (1 - 0.75) * 480 = 120. Press, move and release take no frame themselves, so
    // the frames lines set them apart, while tap and drag run their own. The drag of 2 steps fills
    // frames 8 to 11.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{
                                  "began 80 120 @" + at(3),
                                  "moved 240 360 @" + at(4), // two moves in one frame come as the last
                                  "ended 320 480 @" + at(5),
                                  "began 160 240 @" + at(6),
                                  "ended 160 240 @" + at(7),
                                  "began 0 0 @" + at(8),
                                  "moved 160 240 @" + at(9),
                                  "moved 320 480 @" + at(10),
                                  "ended 320 480 @" + at(11),
                                  "back pressed",
                                  "back released",
                              }));
}

TEST_F(ScriptDriverTest, TargetsAreListedAsScreenFractionsAndTappedById)
{
    launchAndShow();
    Ref<TouchRecorder> recorder = TouchRecorder::addTo(runningScene());
    runningScene()->addChild(makeRef<TargetNode>("play", Vec2(80, 360)));
    // The button itself stays visible and only its parent is hidden, which must be enough to keep
    // it from being tapped.
    Ref<Node> hiddenDialog = Node::create();
    hiddenDialog->setVisible(false);
    hiddenDialog->addChild(makeRef<TargetNode>("close", Vec2(160, 240)));
    runningScene()->addChild(hiddenDialog);

    const std::vector<std::string> lines = linesOf(run("state\ntap-target play\ntap-target close\n"));
    ASSERT_EQ(lines.size(), 2u);
    // The target at 80, 360 is 80 / 320 = 0.25 from the left and 1 - 360 / 480 = 0.25 from the
    // top.
    EXPECT_NE(lines[0].find("{\"id\":\"play\",\"x\":0.2500,\"y\":0.2500,\"label\":\"play\",\"enabled\":true}"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], "{\"op\":\"error\",\"line\":3,\"reason\":\"no target \\\"close\\\" on screen\"}");
    // The failed tap on close sends no touch at all, so the one tap on play is all there is.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"began 80 360 @" + at(3), "ended 80 360 @" + at(4)}));
}

TEST_F(ScriptDriverTest, BadLinesPrintAnErrorEachAndTheScriptGoesOn)
{
    launch();
    const std::string out = run("# a script with mistakes\n"
                                "jump 3\n"
                                "frames ten\n"
                                "move 0.5 0.5\n"
                                "press 0.5 0.5\n"
                                "press 0.5 0.5\n"
                                "tap 0.2 0.2\n"
                                "release 0.5 0.5\n"
                                "foreground\n"
                                "background\n"
                                "background\n"
                                "foreground\n"
                                "state\n");
    const std::vector<std::string> lines = linesOf(out);
    const std::vector<std::string> expected = {
        R"({"op":"error","line":2,"reason":"unknown command \"jump\""})",
        R"({"op":"error","line":3,"reason":"frames takes a whole number from 0 to 1000000"})",
        R"({"op":"error","line":4,"reason":"no finger is down; press first"})",
        R"({"op":"error","line":6,"reason":"a finger is already down; release it first"})",
        R"({"op":"error","line":7,"reason":"a finger is already down; release it first"})",
        R"({"op":"error","line":9,"reason":"the game is not in the background"})",
        R"({"op":"error","line":11,"reason":"the game is already in the background"})",
    };
    ASSERT_GE(lines.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]);
    }
    // Still frame 1: no valid line here runs a frame, and the refused tap does not use its two.
    EXPECT_EQ(lines.back().rfind("{\"op\":\"state\",\"frame\":" + at(1) + ",", 0), 0u) << lines.back();
}

TEST_F(ScriptDriverTest, ScreenshotsAreTheFrameJustDrawn)
{
    launch(12, "tablet");
    const std::string shot = scratch.path("shots/level12.png");
    const std::string blocked = scratch.path("blocked");
    // The temporary stream closes at the end of this statement, so the file is there before the
    // script runs. A path that goes through a plain file cannot be created, which makes the second
    // screenshot fail.
    std::ofstream(blocked) << "a file where a folder should be";
    const std::vector<std::string> lines =
        linesOf(run("frames 3\nscreenshot " + shot + "\nscreenshot " + blocked + "/shot.png\n"));
    ASSERT_EQ(lines.size(), 1u) << lines[0];
    EXPECT_EQ(lines[0], "{\"op\":\"error\",\"line\":3,\"reason\":\"cannot write the screenshot \\\"" + blocked +
                            "/shot.png\\\"\"}");
    const std::optional<std::string> bytes = FileUtils::shared().readBytes(shot);
    ASSERT_TRUE(bytes);
    const std::optional<Image> picture = decodeImage(*bytes, shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 768);
    EXPECT_EQ(picture->height, 1024);
    // The renderer is asked for its picture again after the run, and the decoded pixels are
    // compared, so how the PNG was packed does not matter.
    const std::optional<Image> drawn = renderer.screenshot(768, 1024);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(picture->pixels, drawn->pixels);
}

// The script is taken up after frame splashFrames + 1, so 59 - splashFrames more frames bring the
// total to 60. The close time is then the clock's start plus 1 second of frames plus the 3600 of
// the jump, while processor time shows the 1 second alone.
TEST_F(ScriptDriverTest, BackgroundForegroundAndClosedTimeGoThroughTheApplication)
{
    launch();
    // 60 frames, the splash's included, are a second of the frame clock; the jump adds an hour while the app is
    // closed.
    EXPECT_EQ(run("frames " + std::to_string(59 - splashFrames) + "\nclock 3600\nbackground\n"), "");
    EXPECT_TRUE(Director::shared().isPaused());
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kAppCloseTime), std::to_string(kClockStart + 1 + 3600));
    EXPECT_EQ(Clock::current().processorSeconds(), 1.0) << "closed time is no processor time";
}

TEST_F(ScriptDriverTest, QuitEndsTheRunAndNothingAfterItIsRead)
{
    launch();
    EXPECT_EQ(linesOf(run("state\nquit\nstate\n")).size(), 1u);
    // False tells the loop to stop, and it stays false when asked again after the quit.
    EXPECT_FALSE(driver->afterFrame([](const std::string&) { return true; }));
}

TEST_F(ScriptDriverTest, AWindowKeepsRunningAfterTheLastLine)
{
    launch();
    std::istringstream script("frames 2\n");
    std::ostringstream output;
    // The last argument makes this a driver for a window; it is called by hand below instead of
    // through run().
    ScriptDriver windowed(script, output, *application, game, *clock, true);
    const FrameDriver::Screenshot noPicture = [](const std::string&) { return false; };
    // The two frames of the script are used up early in these ten, so the later rounds check that
    // a script at its end does not stop the window.
    for (int frame = 0; frame < 10; ++frame) {
        stepFrame();
        EXPECT_TRUE(windowed.afterFrame(noPicture)) << frame;
    }
}
