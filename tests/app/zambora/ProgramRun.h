// The built program run headless from a test: flags, standard input, and what it printed; offline, its leak checks
// off (it opens SDL).
#pragma once

#include <cstdlib>
#include <string>

#include "engine/io/FileUtils.h"
#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/io/http/RefusingPort.h"

namespace zen::testing {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ProgramRunner {
public:
    ProgramRunner(const ScratchFolder& scratch, const RefusingPort& offline) : scratch_(scratch), offline_(offline) {}

    // Offline unless the program may use its own local remote-data bucket.
    ProgramRun operator()(const std::string& flags, const std::string& input = {}, bool ownRemoteData = false)
    {
        const std::string remote = ownRemoteData ? "" : " --set remoteDataBaseUrl=" + offline_.url();
        const std::string name = "run" + std::to_string(++runs_);
        const std::string in = scratch_.write(name + ".in", input);
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" +
                                    std::string(ZAMBORA_EXECUTABLE) + "\"" + remote + " " + flags + " <\"" + in +
                                    "\" >\"" + scratch_.path(name + ".out") + "\" 2>\"" + scratch_.path(name + ".err") +
                                    "\"";
        ProgramRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = FileUtils::shared().readText(scratch_.path(name + ".out")).value_or("");
        run.err = FileUtils::shared().readText(scratch_.path(name + ".err")).value_or("");
        return run;
    }

private:
    const ScratchFolder& scratch_;
    const RefusingPort& offline_;
    int runs_ = 0;
};

} // namespace zen::testing
