/*
 * Plays a script between frames: afterFrame runs the queued steps, then autoplay, then reads lines
 * until something needs frames to pass. execute() carries out a command at once or, for a gesture,
 * queues touches and waits in steps_, which runSteps() feeds to the input queue. framesLeft_ is
 * the one countdown that commands, steps and autoplay share, so whoever sets it must also return
 * RunFrames. Replies and errors are JSON lines, and an error does not end the script.
 */
#include "app/zambora/ScriptDriver.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "engine/scene/Director.h"

namespace {

using Op = ScriptCommand::Op;

// One id for all touches: the driver plays a single finger, hence the checks on fingerDown_ in
// execute().
constexpr int kTouchId = 0;
constexpr const char* kFingerDown = "a finger is already down; release it first";
constexpr const char* kFingerUp = "no finger is down; press first";

zen::InputQueue& input()
{
    return zen::Director::shared().getInputQueue();
}

// The inverse of designPoint: y is flipped, so with a visible height of 1000 from origin 0 a
// centre at 250 gives 0.75. A printed position can thus be used in a script command.
std::string targetsJson(const std::vector<ScriptTarget>& targets)
{
    const zen::Size visible = zen::Director::shared().getVisibleSize();
    const zen::Vec2 origin = zen::Director::shared().getVisibleOrigin();
    std::string list = "[";
    for (const ScriptTarget& target : targets) {
        JsonFields fields;
        fields.addText("id", target.id)
            .addFraction("x", (target.centre.x - origin.x) / visible.width)
            .addFraction("y", 1.0 - (target.centre.y - origin.y) / visible.height);
        for (const auto& [key, json] : target.facts) {
            fields.addJson(key, json);
        }
        // The list starts as "[" alone, so a size above 1 means that an entry is already there.
        list += (list.size() > 1 ? "," : "") + fields.text();
    }
    return list + "]";
}

} // namespace

ScriptDriver::ScriptDriver(std::istream& script, std::ostream& output, zen::Application& application, IScriptGame& game,
                           FrameClock& clock, bool keepRunning) :
    script_(script),
    output_(output), application_(application), game_(game), clock_(clock), keepRunning_(keepRunning)
{}

// Reaching the end leaves the stream's eof and fail bits set, and getline would keep failing until
// they are cleared. The next afterFrame that gets as far as the script then reads on.
void ScriptDriver::scriptGrew()
{
    script_.clear();
    scriptEnded_ = false;
}

bool ScriptDriver::afterFrame(const Screenshot& screenshot)
{
    if (quit_) {
        return false;
    }
    // With 3 frames left, two calls return here and the third goes on to the script, so exactly 3
    // frames run between the commands.
    if (framesLeft_ > 0 && --framesLeft_ > 0) {
        return true;
    }
    while (true) {
        // Queued steps come before autoplay and autoplay before the next line: a gesture is
        // finished before a new move is chosen, and the script waits until autoplay is off.
        if (runSteps() == Outcome::RunFrames) {
            return true;
        }
        if (autoplay_ != Autoplay::Off && stepAutoplay() == Outcome::RunFrames) {
            return true;
        }
        // Tested after steps and autoplay, so that what the last line began still runs to its end.
        if (scriptEnded_) {
            return keepRunning_;
        }
        std::string line;
        if (!std::getline(script_, line)) {
            scriptEnded_ = true;
            continue;
        }
        // Counts blank and bad lines too, so that errors name the line as it stands in the script.
        ++lineNumber_;
        const ScriptLine read = readScriptLine(line);
        if (const auto* error = std::get_if<ScriptLineError>(&read)) {
            printError(error->reason);
            continue;
        }
        const auto* command = std::get_if<ScriptCommand>(&read);
        if (!command) {
            continue;
        }
        switch (execute(*command, screenshot)) {
        case Outcome::Next: break;
        case Outcome::RunFrames: return true;
        case Outcome::Quit: quit_ = true; return false;
        }
    }
}

// Each step is taken off before it acts, so after a wait the next call resumes with the one behind
// it. Next means that the queue is empty.
ScriptDriver::Outcome ScriptDriver::runSteps()
{
    while (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        if (step.frames > 0) {
            framesLeft_ = step.frames;
            return Outcome::RunFrames;
        }
        input().pushTouch(step.phase, kTouchId, step.at);
    }
    return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::execute(const ScriptCommand& command, const Screenshot& screenshot)
{
    // Autoplay counts as starting a touch because its taps and shots press the same finger. Only
    // press leaves fingerDown_ set; tap, drag and autoplay queue their own release.
    const bool startsTouch = command.op == Op::Press || command.op == Op::Tap || command.op == Op::Drag ||
                             command.op == Op::TapTarget || command.op == Op::Autoplay;
    const bool needsTouch = command.op == Op::Move || command.op == Op::Release || command.op == Op::Cancel;
    if (startsTouch && fingerDown_) {
        printError(kFingerDown);
        return Outcome::Next;
    }
    if (needsTouch && !fingerDown_) {
        printError(kFingerUp);
        return Outcome::Next;
    }
    switch (command.op) {
    case Op::Frames:
        // Returning RunFrames here would still let one frame run.
        if (command.frames == 0) {
            return Outcome::Next;
        }
        framesLeft_ = command.frames;
        return Outcome::RunFrames;
    case Op::Press:
        fingerDown_ = true;
        input().pushTouch(zen::TouchPhase::Began, kTouchId, designPoint(command.at));
        return Outcome::Next;
    case Op::Move: input().pushTouch(zen::TouchPhase::Moved, kTouchId, designPoint(command.at)); return Outcome::Next;
    case Op::Release:
        fingerDown_ = false;
        input().pushTouch(zen::TouchPhase::Ended, kTouchId, designPoint(command.at));
        return Outcome::Next;
    case Op::Cancel:
        fingerDown_ = false;
        input().pushTouch(zen::TouchPhase::Cancelled, kTouchId, designPoint(command.at));
        return Outcome::Next;
    case Op::Tap: queueTap(designPoint(command.at)); return runSteps();
    case Op::Drag: {
        const zen::Vec2 from = designPoint(command.at);
        const zen::Vec2 to = designPoint(command.to);
        queueTouch(zen::TouchPhase::Began, from);
        // t ends at 1, so the last move is at the end point: 4 steps give 0.25, 0.5, 0.75 and 1.
        // With the press and the release, 8 steps make 10 touches and take 10 frames.
        for (int i = 1; i <= command.steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(command.steps);
            queueTouch(zen::TouchPhase::Moved, from + (to - from) * t);
        }
        queueTouch(zen::TouchPhase::Ended, to);
        return runSteps();
    }
    case Op::TapTarget: {
        // Asked for afresh, since targets can change from frame to frame. Their centres are in
        // design space already and skip designPoint.
        std::vector<ScriptTarget> targets;
        game_.appendTargets(targets);
        const auto found = std::find_if(targets.begin(), targets.end(),
                                        [&command](const ScriptTarget& target) { return target.id == command.text; });
        if (found == targets.end()) {
            printError("no target \"" + command.text + "\" on screen");
            return Outcome::Next;
        }
        queueTap(found->centre);
        return runSteps();
    }
    case Op::Back:
        input().pushKey(zen::KeyCode::Back, true);
        input().pushKey(zen::KeyCode::Back, false);
        return Outcome::Next;
    case Op::Background:
        if (inBackground_) {
            printError("the game is already in the background");
            return Outcome::Next;
        }
        inBackground_ = true;
        application_.applicationDidEnterBackground();
        return Outcome::Next;
    case Op::Foreground:
        if (!inBackground_) {
            printError("the game is not in the background");
            return Outcome::Next;
        }
        inBackground_ = false;
        application_.applicationWillEnterForeground();
        return Outcome::Next;
    case Op::Clock: clock_.moveWallClock(command.seconds); return Outcome::Next;
    case Op::Screenshot:
        if (!screenshot(command.text)) {
            printError("cannot write the screenshot \"" + command.text + "\"");
        }
        return Outcome::Next;
    case Op::State: printState(); return Outcome::Next;
    case Op::Quit: return Outcome::Quit;
    case Op::Autoplay:
        // The state of an earlier autoplay is reset: a leftover autoplayFired_ would end a single
        // shot before it was fired.
        autoplay_ = command.text == "level" ? Autoplay::Level : Autoplay::OneShot;
        game_.autoplayAsPlayer(command.asPlayer);
        autoplayFired_ = false;
        autoplayWaited_ = 0;
        return stepAutoplay();
    }
    return Outcome::Next;
}

// Makes one move per call. afterFrame calls again once the move's steps have run, so the next
// choice sees the game as the last one left it.
ScriptDriver::Outcome ScriptDriver::stepAutoplay()
{
    const AutoplayMove move = game_.nextAutoplayMove();
    // A blocker is not asked about once the game reports Done, so autoplay then ends without an
    // error.
    if (move.kind != AutoplayMove::Kind::Done) {
        if (const std::string blocker = game_.autoplayBlocker(); !blocker.empty()) {
            printError("autoplay: " + blocker + "; the bot stops");
            autoplay_ = Autoplay::Off;
            return Outcome::Next;
        }
    }
    switch (move.kind) {
    case AutoplayMove::Kind::Done: autoplay_ = Autoplay::Off; return Outcome::Next;
    case AutoplayMove::Kind::Wait:
        // Counts the single-frame waits since the last shot or the autoplay command; taps in
        // between do not reset it.
        if (++autoplayWaited_ > kAutoplayPatienceFrames) {
            printError("autoplay: the level stayed busy; the bot stops");
            autoplay_ = Autoplay::Off;
            return Outcome::Next;
        }
        framesLeft_ = 1;
        return Outcome::RunFrames;
    case AutoplayMove::Kind::Tap: queueTap(move.at); return runSteps();
    case AutoplayMove::Kind::Shoot:
        // A single shot ends when the game offers the next one, not when the first is fired, so
        // the waits and taps that follow the shot belong to the command.
        if (autoplay_ == Autoplay::OneShot && autoplayFired_) {
            autoplay_ = Autoplay::Off;
            return Outcome::Next;
        }
        autoplayFired_ = true;
        autoplayWaited_ = 0;
        queueTouch(zen::TouchPhase::Began, move.from);
        for (int i = 1; i <= kAutoplayDragSteps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kAutoplayDragSteps);
            queueTouch(zen::TouchPhase::Moved, move.from + (move.at - move.from) * t);
        }
        // Holds the finger at the aim before the release. runSteps only waits for a step with
        // frames and ignores its phase and position.
        steps_.push_back(Step{kAutoplayAimFrames, zen::TouchPhase::Moved, move.at});
        queueTouch(zen::TouchPhase::Ended, move.at);
        return runSteps();
    }
    return Outcome::Next;
}

void ScriptDriver::queueTap(zen::Vec2 at)
{
    queueTouch(zen::TouchPhase::Began, at);
    queueTouch(zen::TouchPhase::Ended, at);
}

// Two steps, the touch and then one frame, so that successive touches of a gesture fall in
// different frames. A tap therefore takes 2 frames.
void ScriptDriver::queueTouch(zen::TouchPhase phase, zen::Vec2 at)
{
    steps_.push_back(Step{0, phase, at});
    steps_.push_back(Step{1, phase, at});
}

void ScriptDriver::printState()
{
    JsonFields line;
    line.addText("op", "state").addNumber("frame", static_cast<long long>(zen::Director::shared().getTotalFrames()));
    game_.appendState(line);
    std::vector<ScriptTarget> targets;
    game_.appendTargets(targets);
    line.addJson("targets", targetsJson(targets));
    // Flushed line by line so that a program reading the output gets the reply while the game runs
    // on.
    output_ << line.text() << '\n' << std::flush;
}

// The number is that of the last line read, so a failing autoplay is reported under the line that
// started it.
void ScriptDriver::printError(const std::string& reason)
{
    JsonFields line;
    line.addText("op", "error").addNumber("line", lineNumber_).addText("reason", reason);
    output_ << line.text() << '\n' << std::flush;
}

// Scripts measure y down from the top, design space up from the bottom: with origin (0, 20) and a
// visible size of 400 by 600, (0.5, 0.25) becomes (200, 470).
zen::Vec2 ScriptDriver::designPoint(zen::Vec2 fraction)
{
    const zen::Size visible = zen::Director::shared().getVisibleSize();
    const zen::Vec2 origin = zen::Director::shared().getVisibleOrigin();
    return {origin.x + fraction.x * visible.width, origin.y + (1 - fraction.y) * visible.height};
}
