/*
 * Locks a folder through an flock on a file inside it: the open descriptor in fd_ is the lock, so
 * it stays open until the destructor closes it.
 */
#include "app/zambora/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool DataFolderLock::acquire(const std::string& folder, std::string& error)
{
    const std::string path = (std::filesystem::path(folder) / "zambora.lock").string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        error = "cannot open the lock file of the data folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB fails at once with EWOULDBLOCK instead of waiting for the holder to end.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by another zambora"
                                     : "cannot lock the data folder " + folder + ": " + std::strerror(errno);
        ::close(fd_);
        // Keeps the destructor from closing the descriptor a second time.
        fd_ = -1;
        return false;
    }
    return true;
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}
