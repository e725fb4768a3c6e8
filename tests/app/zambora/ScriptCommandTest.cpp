/*
 * Checks how one line of a script is read, without running a game. readScriptLine() gives one of
 * three things: nothing for a blank line, a ScriptCommand, or a ScriptLineError with its reason.
 * The tests go through tables of lines and expected results; those of good lines unwrap the
 * command with commandOf(), the others look at the result themselves. Reasons are compared word
 * for word, so new wording in the reader needs the same change here.
 */
#include "app/zambora/ScriptCommand.h"

#include <gtest/gtest.h>

namespace {

using Op = ScriptCommand::Op;

// For a line that gives no command this records a failure and returns a default command, so the
// caller's table goes on to its next line.
ScriptCommand commandOf(const std::string& line)
{
    const ScriptLine read = readScriptLine(line);
    const auto* command = std::get_if<ScriptCommand>(&read);
    if (!command) {
        ADD_FAILURE() << "not a command: " << line;
        return {};
    }
    return *command;
}

} // namespace

TEST(ScriptCommand, CommandsReadTheirArguments)
{
    struct Case {
        const char* line;
        Op op;
        int frames;
        zen::Vec2 at;
        zen::Vec2 to;
        int steps;
        double seconds;
        const char* text;
    };
    // Fields a command does not use must stay zero or empty. A wait becomes frames at 60 a second:
    // 0.5 gives 30, and 0.01, which is 0.6 of a frame, still gives 1, while 0 gives none. The
    // carriage return after quit is what a script with Windows line ends leaves on each line.
    const Case cases[] = {
        {"frames 12", Op::Frames, 12, {}, {}, 0, 0, ""},
        {"  frames\t3  # three more", Op::Frames, 3, {}, {}, 0, 0, ""},
        {"wait 0.5", Op::Frames, 30, {}, {}, 0, 0, ""},
        {"wait 0.01", Op::Frames, 1, {}, {}, 0, 0, ""},
        {"wait 0", Op::Frames, 0, {}, {}, 0, 0, ""},
        {"press 0.25 0.75", Op::Press, 0, {0.25f, 0.75f}, {}, 0, 0, ""},
        {"move 0 1", Op::Move, 0, {0, 1}, {}, 0, 0, ""},
        {"release 1 0", Op::Release, 0, {1, 0}, {}, 0, 0, ""},
        {"tap .5 .5", Op::Tap, 0, {0.5f, 0.5f}, {}, 0, 0, ""},
        {"drag 0.1 0.2 0.3 0.4", Op::Drag, 0, {0.1f, 0.2f}, {0.3f, 0.4f}, ScriptCommand::kDefaultDragSteps, 0, ""},
        {"drag 0.1 0.2 0.3 0.4 20", Op::Drag, 0, {0.1f, 0.2f}, {0.3f, 0.4f}, 20, 0, ""},
        {"tap-target levelButton12", Op::TapTarget, 0, {}, {}, 0, 0, "levelButton12"},
        {"back", Op::Back, 0, {}, {}, 0, 0, ""},
        {"background", Op::Background, 0, {}, {}, 0, 0, ""},
        {"foreground", Op::Foreground, 0, {}, {}, 0, 0, ""},
        {"clock 1800.5", Op::Clock, 0, {}, {}, 0, 1800.5, ""},
        {"screenshot shots/a.png", Op::Screenshot, 0, {}, {}, 0, 0, "shots/a.png"},
        {"state", Op::State, 0, {}, {}, 0, 0, ""},
        {"quit\r", Op::Quit, 0, {}, {}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptCommand command = commandOf(c.line);
        EXPECT_EQ(command.op, c.op);
        EXPECT_EQ(command.frames, c.frames);
        EXPECT_EQ(command.at, c.at);
        EXPECT_EQ(command.to, c.to);
        EXPECT_EQ(command.steps, c.steps);
        EXPECT_EQ(command.seconds, c.seconds);
        EXPECT_EQ(command.text, c.text);
    }
}

TEST(ScriptCommand, BlankLinesAndCommentsAreNoCommand)
{
    // These must not come back as errors either, or the comments in a script would each print one.
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(readScriptLine(line))) << line;
    }
}

TEST(ScriptCommand, BadLinesSayWhatIsWrong)
{
    // A wrong count of arguments and a wrong value have different reasons: "tap 0.5" lacks its Y,
    // while "move x y" has both but neither is a number. The limit on wait fits the one on frames:
    // 16666 seconds are 999960 frames, and one second more would pass 1000000. The nan line
    // matters because nan is neither below 0 nor above a limit.
    const std::pair<const char*, const char*> cases[] = {
        {"jump", "unknown command \"jump\""},
        {"Frames 2", "unknown command \"Frames\""},
        {"frames", "frames takes one whole number of frames"},
        {"frames 1 2", "frames takes one whole number of frames"},
        {"frames -1", "frames takes a whole number from 0 to 1000000"},
        {"frames 2.5", "frames takes a whole number from 0 to 1000000"},
        {"frames 1000001", "frames takes a whole number from 0 to 1000000"},
        {"frames 99999999999999999999", "frames takes a whole number from 0 to 1000000"},
        {"wait soon", "wait takes a number of seconds from 0 to 16666"},
        {"wait nan", "wait takes a number of seconds from 0 to 16666"},
        {"wait -1", "wait takes a number of seconds from 0 to 16666"},
        {"tap 0.5", "tap takes a position X Y"},
        {"tap 1.5 0.5", "positions are fractions of the screen from 0 to 1"},
        {"press 0.5 -0.1", "positions are fractions of the screen from 0 to 1"},
        {"move x y", "positions are fractions of the screen from 0 to 1"},
        {"drag 0 0 1", "drag takes two positions X1 Y1 X2 Y2 and maybe a number of steps"},
        {"drag 0 0 1 1 0", "drag takes from 1 to 1000 steps"},
        {"drag 0 0 1 2", "positions are fractions of the screen from 0 to 1"},
        {"clock -5", "clock takes a number of seconds from 0 to 1000000000"},
        {"clock inf", "clock takes a number of seconds from 0 to 1000000000"},
        {"screenshot", "screenshot takes one file name"},
        {"screenshot a b", "screenshot takes one file name"},
        {"state now", "state takes nothing"},
        {"tap-target", "tap-target takes the id of a target"},
        {"autoplay player", "autoplay takes nothing, or \"level\" and maybe \"player\""},
        {"autoplay level clever", "autoplay takes nothing, or \"level\" and maybe \"player\""},
        {"autoplay level player now", "autoplay takes nothing, or \"level\" and maybe \"player\""},
    };
    for (const auto& [line, reason] : cases) {
        const ScriptLine read = readScriptLine(line);
        const auto* error = std::get_if<ScriptLineError>(&read);
        // The pointer is null unless the line was refused, so the test stops here before reading a
        // reason.
        ASSERT_TRUE(error) << line;
        EXPECT_EQ(error->reason, reason) << line;
    }
}

TEST(ScriptCommand, AutoplayLevelPlayerAsksForThePlayerStrategy)
{
    struct Case {
        const char* line;
        const char* text;
        bool asPlayer;
    };
    // The word player sets the flag and leaves the text at "level".
    const Case cases[] = {
        {"autoplay", "", false},
        {"autoplay level", "level", false},
        {"autoplay level player", "level", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptCommand command = commandOf(c.line);
        EXPECT_EQ(command.op, ScriptCommand::Op::Autoplay);
        EXPECT_EQ(command.text, c.text);
        EXPECT_EQ(command.asPlayer, c.asPlayer);
    }
}
