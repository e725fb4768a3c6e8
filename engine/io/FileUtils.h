// Resource lookup through ordered search paths, and the writable folder where the game keeps its files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zen {

class FileUtils {
public:
    // Search paths are folders tried in order (an art folder such as "HD" before the resource root).
    void setSearchPaths(std::vector<std::string> folders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of a resource name, or empty when no search path holds it. Names are relative;
    // an absolute name, or one with ".." that would leave its root, resolves to nothing.
    std::string fullPathForName(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Default: $XDG_DATA_HOME/zambora, else ~/.local/share/zambora. Created on first use.
    std::string writablePath() const;
    void setWritablePath(std::string folder);

    // Read a resource name or a full path.
    std::optional<std::string> readText(const std::string& nameOrPath) const;
    std::optional<std::string> readBytes(const std::string& nameOrPath) const;

    // Atomic replace: temp file in the same folder, flush, fsync, rename, fsync the folder.
    static bool writeBytesAtomically(const std::string& path, const std::string& bytes);

    static FileUtils& shared();

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace zen
