// The built game program run headless on a data folder of its own, offline and seeded, with a script from a file
// and extra environment variables (a preloaded library, its settings); what it printed, logged and returned.
#pragma once

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/io/FileUtils.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/io/http/RefusingPort.h"

namespace zen::testing {

struct GameProgramRun {
    // The exit status, or -1 for a program ended by a signal.
    int status = -1;
    bool killed = false;
    std::string out;
    std::string err;
};

class GameProgram {
public:
    explicit GameProgram(const ScratchFolder& scratch) : scratch_(scratch) {}

    // Leak checks off (the program opens SDL); a preloaded library may come before the sanitizer's runtime.
    GameProgramRun run(const std::string& flags, const std::string& script, const std::string& environment = {})
    {
        const std::string name = "program-run-" + std::to_string(++runs_);
        const std::string scriptFile = scratch_.write(name + ".script", script);
        const std::string command = "env ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "
                                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    environment + " \"" + ZAMBORA_EXECUTABLE +
                                    "\" --headless --set remoteDataBaseUrl=" + offline_.url() + " " + flags +
                                    " --script \"" + scriptFile + "\" >\"" + scratch_.path(name + ".out") + "\" 2>\"" +
                                    scratch_.path(name + ".err") + "\"";
        GameProgramRun result;
        const int status = std::system(command.c_str());
        // The shell reports a child ended by signal n as exit status 128 + n, unless it ran it in its own place.
        result.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                        (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
        result.status = WIFEXITED(status) && !result.killed ? WEXITSTATUS(status) : -1;
        result.out = FileUtils::shared().readText(scratch_.path(name + ".out")).value_or("");
        result.err = FileUtils::shared().readText(scratch_.path(name + ".err")).value_or("");
        return result;
    }

private:
    const ScratchFolder& scratch_;
    RefusingPort offline_;
    int runs_ = 0;
};

} // namespace zen::testing
