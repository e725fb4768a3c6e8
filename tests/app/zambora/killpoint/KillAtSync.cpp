// Preloaded into the game program by the kill-point test: counts the durable writes (fsync and fdatasync) of the
// files whose path holds ZAMBORA_SYNC_MATCH, ends the process with SIGKILL just before the Nth when
// ZAMBORA_KILL_AT_SYNC=N, and writes the number it saw to ZAMBORA_SYNC_COUNT_FILE when the process ends normally.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using SyncFunction = int (*)(int);

std::atomic<long> syncsSeen{0};

bool matches(int fd)
{
    const char* match = std::getenv("ZAMBORA_SYNC_MATCH");
    if (!match || !*match) {
        return true;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    return std::strstr(path, match) != nullptr;
}

void countOrKill(int fd)
{
    if (!matches(fd)) {
        return;
    }
    const long seen = ++syncsSeen;
    const char* killAt = std::getenv("ZAMBORA_KILL_AT_SYNC");
    if (killAt && std::atol(killAt) == seen) {
        ::kill(::getpid(), SIGKILL);
    }
}

SyncFunction next(const char* name)
{
    return reinterpret_cast<SyncFunction>(::dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void reportCount()
{
    const char* file = std::getenv("ZAMBORA_SYNC_COUNT_FILE");
    if (!file || !*file) {
        return;
    }
    const std::string text = std::to_string(syncsSeen.load()) + "\n";
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
        ::close(fd);
    }
}

} // namespace

extern "C" int fsync(int fd)
{
    countOrKill(fd);
    static const SyncFunction real = next("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    countOrKill(fd);
    static const SyncFunction real = next("fdatasync");
    return real(fd);
}
