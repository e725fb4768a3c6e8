/*
 * Spreads the tasks over forked worker processes and collects their results through one pipe per
 * worker. After the fork each worker has its own copy of memory, so static game state cannot clash
 * between games running at once. A worker sends each result as a line of text led by the task's
 * index, and the parent stores it under that index, so results follow the order of the tasks, not
 * of finishing. One failed worker or lost result makes the whole run give nothing.
 */
#include "ParallelGames.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// decode must read the same fields in the same order. A field added to GameResult has to go into
// both, or it comes back with its default value.
std::string encode(std::size_t index, const GameResult& r)
{
    std::ostringstream line;
    line << index << ' ' << r.level << ' ' << r.seed << ' ' << r.shots << ' ' << (r.won ? 1 : 0) << ' ' << r.shotsLeft
         << ' ' << r.shotsFired << ' ' << r.score << ' ' << r.stars;
    for (std::size_t b = 0; b < AimTally::bounceKinds; ++b) {
        for (std::size_t d = 0; d < AimTally::distances; ++d) {
            line << ' ' << r.aims.meant[b][d] << ' ' << r.aims.landed[b][d];
        }
    }
    line << '\n';
    return line.str();
}

bool decode(const std::string& line, std::size_t& index, GameResult& r)
{
    std::istringstream fields(line);
    int won = 0;
    fields >> index >> r.level >> r.seed >> r.shots >> won >> r.shotsLeft >> r.shotsFired >> r.score >> r.stars;
    for (std::size_t b = 0; b < AimTally::bounceKinds; ++b) {
        for (std::size_t d = 0; d < AimTally::distances; ++d) {
            fields >> r.aims.meant[b][d] >> r.aims.landed[b][d];
        }
    }
    r.won = won != 0;
    return !fields.fail();
}

// write may take only part of the text or be interrupted by a signal, so it goes on from where it
// stopped until all is written.
bool writeAll(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Takes every stride-th task: first 1 and stride 4 play tasks 1, 5, 9 and so on, so no two workers
// share one.
[[noreturn]] void work(int descriptor, std::size_t first, std::size_t stride, const std::vector<GameTask>& tasks,
                       const std::function<GameResult(const GameTask&)>& play)
{
    for (std::size_t i = first; i < tasks.size(); i += stride) {
        if (!writeAll(descriptor, encode(i, play(tasks[i])))) {
            ::_exit(1);
        }
    }
    ::close(descriptor);
    // No destructors: the parent owns the scratch folder and the streams.
    ::_exit(0);
}

} // namespace

namespace ParallelGames {

int availableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&cores));
}

std::optional<std::vector<GameResult>> run(const std::vector<GameTask>& tasks, int workers,
                                           const std::function<GameResult(const GameTask&)>& play)
{
    // No more workers than tasks, but at least one: 8 workers for 3 tasks become 3.
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1,
                                                      std::max<std::size_t>(tasks.size(), 1));
    // Text still buffered at the fork would be copied into the children and could be printed
    // twice.
    std::cout.flush();
    std::cerr.flush();
    std::vector<int> pipes;
    std::vector<pid_t> children;
    for (std::size_t w = 0; w < count; ++w) {
        int ends[2];
        if (::pipe(ends) != 0) {
            break;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            // Read ends inherited from earlier workers are closed, so that only the parent holds
            // them.
            for (const int other : pipes) {
                ::close(other);
            }
            work(ends[1], w, count, tasks, play);
        }
        ::close(ends[1]);
        // With the parent's write end closed, read reports the end once the worker is done; an
        // open copy would keep the loop below waiting.
        if (child < 0) {
            ::close(ends[0]);
            break;
        }
        children.push_back(child);
        pipes.push_back(ends[0]);
    }

    std::vector<GameResult> results(tasks.size());
    std::vector<bool> received(tasks.size(), false);
    // If a pipe or fork failed, the workers already started are still read and waited for.
    bool failed = children.size() != count;
    // Every worker's pipe is read as it fills, so that none waits on a full pipe.
    std::vector<std::string> pending(pipes.size());
    std::vector<pollfd> watched;
    for (const int descriptor : pipes) {
        watched.push_back({descriptor, POLLIN, 0});
    }
    std::size_t open = watched.size();
    char buffer[4096];
    while (open > 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed = true;
            break;
        }
        for (std::size_t w = 0; w < watched.size(); ++w) {
            if (watched[w].fd < 0 || watched[w].revents == 0) {
                continue;
            }
            const ssize_t n = ::read(watched[w].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ::close(watched[w].fd);
                // poll skips negative descriptors, so the entry can stay and the indexes still
                // match pending.
                watched[w].fd = -1;
                --open;
                continue;
            }
            pending[w].append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            // A read can stop in the middle of a line; the rest waits in pending for the next one.
            while ((end = pending[w].find('\n')) != std::string::npos) {
                std::size_t index = 0;
                GameResult result;
                // A line that cannot be used is dropped, which leaves its task unreceived and
                // fails the run below.
                if (decode(pending[w].substr(0, end), index, result) && index < results.size()) {
                    results[index] = result;
                    received[index] = true;
                }
                pending[w].erase(0, end + 1);
            }
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A worker ended by a signal counts as failed, as does a non-zero exit status.
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    failed = failed || std::find(received.begin(), received.end(), false) != received.end();
    if (failed) {
        return std::nullopt;
    }
    return results;
}

} // namespace ParallelGames
