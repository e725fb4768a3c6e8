// One program at a time on a data folder: an exclusive lock on "zambora.lock" inside it, held for the run and
// released by the system when the program ends, however it ends.
#pragma once

#include <string>

class DataFolderLock {
public:
    // False when another program holds the folder (or the lock file cannot be opened); `error` says which.
    bool acquire(const std::string& folder, std::string& error);
    ~DataFolderLock();

private:
    int fd_ = -1;
};
