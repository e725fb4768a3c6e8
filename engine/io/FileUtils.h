// Resource lookup through ordered search paths, and the writable folder where the game keeps its files.
// Configure (search paths, writable folder) on the main thread at start-up; reads are safe from any thread after.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class FileUtils {
public:
    // Larger files are refused, so a stray huge file cannot exhaust memory.
    static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

    // Folders tried in order (an art folder such as "HD" before the resource root); absolute or relative to the
    // working folder.
    void setSearchPaths(std::vector<std::string> folders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of the first regular file that a search path holds under this name, or empty. Names are relative;
    // an empty or absolute name, one holding a NUL, or one whose ".." would leave its folder resolves to nothing.
    std::string fullPathForName(const std::string& name) const;
    // A resource name, or an absolute path to a regular file.
    bool isFileExist(const std::string& nameOrPath) const;

    // Descriptions (sheets, fonts, emitters) name their pictures relative to their own folder: the folder part of
    // a path, ending in "/", or empty for a bare name.
    static std::string folderOf(const std::string& path);
    // Whether a name read from such a description stays inside that folder: not empty, not absolute, and without
    // "..", backslashes or NUL, so that outside files cannot point at any other file.
    static bool staysInFolder(std::string_view name);

    // The folder for the game's own files, ending in "/". Default: $XDG_DATA_HOME/zambora when that variable holds
    // an absolute path, else $HOME/.local/share/zambora. Created (with its parents) when asked for.
    std::string writablePath() const;
    // Empty restores the default.
    void setWritablePath(std::string folder);

    // A resource name (through the search paths) or an absolute path. Nothing, with one log line, when the file is
    // missing, unreadable, not a regular file or larger than maxBytes. readText also drops a leading UTF-8 BOM.
    std::optional<std::string> readText(const std::string& nameOrPath) const;
    std::optional<std::string> readBytes(const std::string& nameOrPath, std::size_t maxBytes = kMaxReadBytes) const;

    // Who may read a file the game writes: the player's data stays with its owner; screenshots are for anyone.
    enum class Access { OwnerOnly, Everyone };
    // Atomic replace: a temp file in the same folder, written, fsynced, renamed over path, then the folder fsynced.
    // After a crash the file holds either the old or the new bytes. The folder must exist.
    // Refuses (false, one log line) a path that holds something other than a regular file: a FIFO, a device or
    // a folder is never written to or replaced.
    static bool writeBytesAtomically(const std::string& path, const std::string& bytes,
                                     Access access = Access::OwnerOnly);
    // Appends to a regular file, made if missing (owner only). Never blocks on a FIFO and never writes to a
    // device or a folder: those are refused with one log line.
    static bool appendBytes(const std::string& path, const std::string& bytes);

    static FileUtils& shared();
    // Back to no search paths and the default writable folder.
    void reset();

private:
    std::string pathForReading(const std::string& nameOrPath) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace zen
