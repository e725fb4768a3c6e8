// A key-value store and a writable folder of its own for a tool's run, in a fresh private folder that goes when
// the run ends: an undone boost shot returns to an inventory, and no player's store or saved remote configuration
// may take part.
#pragma once

#include <string>

class ScratchFolder {
public:
    // tool names the folder and the one line printed when no folder can be made (the store then lives in memory).
    explicit ScratchFolder(const std::string& tool);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::string folder;
};
