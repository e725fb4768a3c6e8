/*
 * Turns resource names into regular files under the search folders, reads them whole up to a size
 * limit, and writes the game's own files. Both read functions and the existence test go through
 * pathForReading, which takes an absolute path as it is and hands a relative name to the search.
 * The write functions are static and use neither the search folders nor the writable folder, so
 * their callers pass the complete path. The two members have no lock, so they must not change
 * while another thread reads.
 */
#include "engine/io/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace zen {
namespace {

constexpr char kAppFolder[] = "zambora";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
// Size of a stack buffer in readBytes, so it has to fit the stack of whichever thread reads.
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;
constexpr mode_t kReadableByEveryone = 0644;
// Used when appendBytes creates a file; the temp files of writeBytesAtomically get the same mode
// from mkostemp.
constexpr mode_t kOwnerOnly = 0600;

// What stands at path when it is not a regular file, or null (also when nothing is there yet).
const char* notRegularFile(const std::string& path)
{
    struct stat info {};
    // stat follows symlinks, so a link to a regular file passes. Any stat error also gives null
    // and is left for the later file calls to report.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        return "a folder";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a FIFO";
    }
    return "a device or special file";
}

bool isSafeResourceName(const std::string& name)
{
    // A NUL would cut the path short once it is passed on as a C string, so the name checked and
    // the file opened would differ.
    if (name.empty() || name.find('\0') != std::string::npos || name.front() == '/') {
        return false;
    }
    // Works on the text alone, without touching the disk: "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused.
    const fs::path normal = fs::path(name).lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return home;
    }
    // Reached when HOME is unset or not absolute. The entry lives in storage owned by libc, so the
    // folder is copied into the returned string at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/') {
        return entry->pw_dir;
    }
    return {};
}

// No branch returns an empty string; writablePath relies on that when it looks at the last
// character.
std::string defaultWritableFolder()
{
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/') {
        return (fs::path(dataHome) / kAppFolder).string();
    }
    const std::string home = homeFolder();
    if (home.empty()) {
        log::warning("files: no home folder, keeping data in ./%s", kAppFolder);
        return kAppFolder;
    }
    return (fs::path(home) / ".local" / "share" / kAppFolder).string();
}

// write may take fewer bytes than offered, so each round continues at written: if 60 of 100 bytes
// were taken, the next call offers the last 40. On false, errno still holds the reason, which the
// callers log.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder's entries rather than the file's data, so the file's own fsync does
// not cover it.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

void FileUtils::setSearchPaths(std::vector<std::string> folders)
{
    // Resolved paths are read again as paths, so a relative folder is anchored to the working folder now;
    // left relative, its files would be looked up under the search paths a second time and not found.
    for (std::string& folder : folders) {
        std::error_code error;
        const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), error);
        // When the working folder cannot be determined, the entry stays as it was given.
        if (!error) {
            folder = absolute.lexically_normal().string();
        }
    }
    searchPaths_ = std::move(folders);
}

std::string FileUtils::fullPathForName(const std::string& name) const
{
    if (!isSafeResourceName(name)) {
        return {};
    }
    for (const std::string& folder : searchPaths_) {
        // Joining an absolute name would replace the folder altogether; the check above has
        // already ruled that out.
        std::string candidate = (fs::path(folder) / name).string();
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/main.png" gives "ui/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileUtils::staysInFolder(std::string_view name)
{
    // Searches the text instead of path parts, so it is stricter than isSafeResourceName: "a/../b"
    // and even "a..b" are refused here.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const
{
    return !pathForReading(nameOrPath).empty();
}

std::string FileUtils::pathForReading(const std::string& nameOrPath) const
{
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        const bool usable = nameOrPath.find('\0') == std::string::npos && isRegularFile(nameOrPath);
        return usable ? nameOrPath : std::string();
    }
    return fullPathForName(nameOrPath);
}

std::string FileUtils::writablePath() const
{
    std::string folder = writablePath_.empty() ? defaultWritableFolder() : writablePath_;
    std::error_code error;
    // A failure to create the folder is only logged. The path is returned all the same, and a
    // later write into it reports its own error.
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            log::warning("files: cannot create the writable folder %s: %s", folder.c_str(), error.message().c_str());
        }
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void FileUtils::setWritablePath(std::string folder)
{
    writablePath_ = std::move(folder);
}

std::optional<std::string> FileUtils::readText(const std::string& nameOrPath) const
{
    std::optional<std::string> text = readBytes(nameOrPath);
    if (text && text->starts_with(kUtf8Bom)) {
        text->erase(0, std::strlen(kUtf8Bom));
    }
    return text;
}

std::optional<std::string> FileUtils::readBytes(const std::string& nameOrPath, std::size_t maxBytes) const
{
    const std::string path = pathForReading(nameOrPath);
    if (path.empty()) {
        log::warning("files: %s: not found", nameOrPath.c_str());
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log::warning("files: %s: cannot open: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes;
    char chunk[kReadChunk];
    const char* failure = nullptr;
    // The size is counted as bytes arrive instead of being asked for beforehand, so a file that
    // grows during the read still meets the limit. A file of exactly maxBytes is accepted.
    while (!failure) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            failure = std::strerror(errno);
        } else if (n == 0) {
            break;
        } else if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            failure = "larger than the limit";
        } else {
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (failure) {
        log::warning("files: %s: cannot read: %s (limit %zu bytes)", path.c_str(), failure, maxBytes);
        return std::nullopt;
    }
    return bytes;
}

bool FileUtils::writeBytesAtomically(const std::string& path, const std::string& bytes, Access access)
{
    if (path.empty() || path.find('\0') != std::string::npos) {
        log::warning("files: cannot write to an empty or invalid path");
        return false;
    }
    if (const char* what = notRegularFile(path)) {
        log::warning("files: %s: not written, it is %s", path.c_str(), what);
        return false;
    }
    const std::string folder = fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
    // The temp file sits beside the target because rename cannot cross file systems. mkostemp
    // overwrites the six X's in place, so temp then holds the real name.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        log::warning("files: %s: cannot create a temp file: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::string failure;
    // Copies the error text at the failing step, because the later close and unlink may change
    // errno.
    const auto fail = [&failure](const char* step) { failure = std::string(step) + ": " + std::strerror(errno); };
    // The chain stops at the first failure. fsync has to come before the rename below, or a crash
    // could leave the final name pointing at data that never reached the disk. fchmod is used
    // because, unlike a mode given at creation, it is not reduced by the umask.
    if (access == Access::Everyone && ::fchmod(fd, kReadableByEveryone) != 0) {
        fail("chmod");
    } else if (!writeAll(fd, bytes)) {
        fail("write");
    } else if (::fsync(fd) != 0) {
        fail("fsync");
    }
    // Runs after a failed step too, so the descriptor is released; the earlier error is the one
    // kept for the log.
    if (::close(fd) != 0 && failure.empty()) {
        fail("close");
    }
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        fail("rename");
    }
    if (!failure.empty()) {
        log::warning("files: %s: cannot write: %s", path.c_str(), failure.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncFolder(folder)) {
        // The rename is done; only its durability across a power cut is in doubt.
        log::warning("files: %s: cannot fsync the folder: %s", path.c_str(), std::strerror(errno));
    }
    return true;
}

bool FileUtils::appendBytes(const std::string& path, const std::string& bytes)
{
    if (path.empty() || path.find('\0') != std::string::npos) {
        log::warning("files: cannot append to an empty or invalid path");
        return false;
    }
    // Non-blocking, so that opening a FIFO without a reader fails at once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        log::warning("files: %s: cannot open for appending: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info {};
    bool written = false;
    // Asks the open descriptor, not the path, so the file tested is the very one written to.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log::warning("files: %s: not appended to, it is not a regular file", path.c_str());
    } else {
        written = writeAll(fd, bytes);
        if (!written) {
            log::warning("files: %s: cannot append: %s", path.c_str(), std::strerror(errno));
        }
    }
    // Some file systems report a failed write only at close, so that counts as a failed append.
    if (::close(fd) != 0) {
        written = false;
    }
    return written;
}

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::reset()
{
    searchPaths_.clear();
    writablePath_.clear();
}

} // namespace zen
