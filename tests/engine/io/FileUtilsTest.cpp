/*
 * Checks how FileUtils finds, reads and writes files. Resource names are looked up through the
 * search paths in order and confined to them. Failed reads and writes give nullopt or false with
 * one log line, and a failed write leaves what was there untouched. Each test that needs files
 * works in a ScratchFolder of its own, and changes to the environment go through ScopedEnv, which
 * undoes them.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/ScratchFolder.h"

using zen::FileUtils;
using zen::testing::LogCapture;
using zen::testing::ScratchFolder;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old text is copied before the change, because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable did not exist and is unset again; a variable that
    // existed with empty text is restored as such.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// The order of a directory_iterator is unspecified, so comparing the result as a list works only
// where at most one entry is expected, as in the tests here. Dot files are listed too.
std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

} // namespace

TEST(FileUtils, SearchPathsAreTriedInOrder)
{
    ScratchFolder root;
    const std::string hdSheet = root.write("res/HD/sheet.png", "hd");
    root.write("res/sheet.png", "base");
    const std::string baseOnly = root.write("res/Levels/level1.plist", "level");
    FileUtils files;
    files.setSearchPaths({root.path("res/HD"), root.path("res")});

    EXPECT_EQ(files.fullPathForName("sheet.png"), hdSheet);
    EXPECT_EQ(files.fullPathForName("Levels/level1.plist"), baseOnly);
    EXPECT_EQ(files.fullPathForName("missing.png"), "");
    EXPECT_EQ(files.fullPathForName("Levels"), "") << "a folder is not a resource";
    EXPECT_TRUE(files.isFileExist("sheet.png"));
    EXPECT_FALSE(files.isFileExist("missing.png"));
}

TEST(FileUtils, ResourceNamesNeverLeaveTheirRoot)
{
    ScratchFolder root;
    root.write("secret.txt", "outside");
    root.write("res/inner/secret.txt", "inside");
    FileUtils files;
    files.setSearchPaths({root.path("res/inner"), root.path("res")});

    // Seen from res, inner/../../secret.txt resolves to the secret.txt beside res, which exists,
    // so a mere check for existence would find it. The absolute path is refused here although
    // readBytes() accepts one. The last name needs the s suffix, or the literal would end at its
    // NUL.
    const std::string rejected[] = {
        "", "../secret.txt", "inner/../../secret.txt", "./../secret.txt", root.path("secret.txt"), "secret.txt\0.png"s,
    };
    for (const std::string& name : rejected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathForName(name), "");
    }
    // ".." that stays inside the folder is fine.
    EXPECT_EQ(files.readText("inner/../inner/secret.txt"), "inside");
}

TEST(FileUtils, ReadsBytesTextAndAbsolutePaths)
{
    ScratchFolder root;
    // Holds a NUL, a byte that is not valid UTF-8 and a CR LF pair, each of which text handling
    // could cut, reject or convert.
    const std::string binary = "\x00\x01\xff\r\n"s;
    const std::string binaryPath = root.write("res/blob.bin", binary);
    root.write("res/bom.txt", "\xEF\xBB\xBFhello");
    FileUtils files;
    files.setSearchPaths({root.path("res")});

    EXPECT_EQ(files.readBytes("blob.bin"), binary);
    EXPECT_EQ(files.readBytes(binaryPath), binary);
    // readText() drops a leading UTF-8 byte order mark, while readBytes() returns it with the
    // rest.
    EXPECT_EQ(files.readText("bom.txt"), "hello");
    EXPECT_EQ(files.readBytes("bom.txt"), "\xEF\xBB\xBFhello");
    EXPECT_TRUE(files.isFileExist(binaryPath));
}

TEST(FileUtils, FailedReadsGiveNothingAndOneLogLine)
{
    ScratchFolder root;
    root.write("res/five.txt", "12345");
    FileUtils files;
    files.setSearchPaths({root.path("res")});

    struct Case {
        std::string name;
        std::size_t maxBytes;
    };
    const Case cases[] = {
        {"missing.txt", FileUtils::kMaxReadBytes},
        {root.path("res"), FileUtils::kMaxReadBytes},
        {"five.txt", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count belongs to this one read.
        LogCapture log;
        EXPECT_EQ(files.readBytes(c.name, c.maxBytes), std::nullopt);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // The limit is inclusive: 5 bytes pass with a maximum of 5, while a maximum of 4 fails above
    // instead of returning the first four.
    EXPECT_EQ(files.readBytes("five.txt", 5), "12345");
}

TEST(FileUtils, WritableFolderDefaultsToTheUsersDataFolder)
{
    ScratchFolder root;
    {
        // The block ends this override before the HOME part starts. The string from root.path()
        // lives only to the end of the statement, which is enough because setenv copies it.
        ScopedEnv dataHome("XDG_DATA_HOME", root.path("xdg").c_str());
        EXPECT_EQ(FileUtils().writablePath(), root.path("xdg/zambora/"));
        EXPECT_TRUE(fs::is_directory(root.path("xdg/zambora")));
    }
    ScopedEnv home("HOME", root.path("home").c_str());
    // Unset, empty and relative values must all fall back to the folder under HOME. The cast gives
    // the list a single element type, which a bare nullptr would prevent.
    for (const char* dataHome : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        SCOPED_TRACE(dataHome ? dataHome : "unset");
        ScopedEnv unusable("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(FileUtils().writablePath(), root.path("home/.local/share/zambora/"));
    }
    EXPECT_TRUE(fs::is_directory(root.path("home/.local/share/zambora")));
}

TEST(FileUtils, WritableFolderCanBeOverridden)
{
    ScratchFolder root;
    FileUtils files;
    files.setWritablePath(root.path("custom/data"));
    EXPECT_EQ(files.writablePath(), root.path("custom/data/"));
    EXPECT_TRUE(fs::is_directory(root.path("custom/data")));

    ScopedEnv dataHome("XDG_DATA_HOME", root.path("xdg").c_str());
    // An empty path removes the override. The default then follows XDG_DATA_HOME as it is now,
    // although the variable was set after files was created.
    files.setWritablePath("");
    EXPECT_EQ(files.writablePath(), root.path("xdg/zambora/"));
}

TEST(FileUtils, WriteBytesAtomicallyReplacesTheFileAndLeavesNoTemp)
{
    ScratchFolder root;
    const std::string path = root.path("state.bin");
    ASSERT_TRUE(FileUtils::writeBytesAtomically(path, "first"));
    ASSERT_TRUE(FileUtils::writeBytesAtomically(path, "second\0bytes"s));
    EXPECT_EQ(FileUtils().readBytes(path), "second\0bytes"s);
    // Writing no bytes is a valid write: the file remains with length 0 and reads back as an empty
    // string, not as nullopt.
    ASSERT_TRUE(FileUtils::writeBytesAtomically(path, ""));
    EXPECT_EQ(FileUtils().readBytes(path), "");
    // A temporary file left by one of the three writes would appear as a second entry.
    EXPECT_EQ(folderEntries(root.path()), std::vector<std::string>{"state.bin"});
}

TEST(FileUtils, AtomicWritesKeepThePlayersDataToTheOwner)
{
    ScratchFolder root;
    ASSERT_TRUE(FileUtils::writeBytesAtomically(root.path("state.bin"), "saved"));
    ASSERT_TRUE(FileUtils::writeBytesAtomically(root.path("shot.png"), "picture", FileUtils::Access::Everyone));
    const auto othersMayRead = [&](const char* name) {
        return (fs::status(root.path(name)).permissions() & fs::perms::others_read) != fs::perms::none;
    };
    EXPECT_FALSE(othersMayRead("state.bin"));
    EXPECT_TRUE(othersMayRead("shot.png"));
}

TEST(FileUtils, FailedAtomicWriteKeepsWhatWasThere)
{
    ScratchFolder root;
    fs::create_directories(root.path("occupied"));
    root.write("occupied/keep.txt", "kept");

    // A folder with something in it, a path whose parent folders do not exist, and an empty path.
    const std::string cases[] = {root.path("occupied"), root.path("no/such/folder/file.bin"), ""};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(FileUtils::writeBytesAtomically(path, "new"));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(FileUtils().readText(root.path("occupied/keep.txt")), "kept");
    // Shows two things at once: no temporary file is left, and the missing parent folder was not
    // created.
    EXPECT_EQ(folderEntries(root.path()), std::vector<std::string>{"occupied"});
}

TEST(FileUtils, NamesInDescriptionsStayInTheDescriptionsFolder)
{
    EXPECT_EQ(FileUtils::folderOf("HD/sheets/pinatas.plist"), "HD/sheets/");
    EXPECT_EQ(FileUtils::folderOf("pinatas.plist"), "");

    // a/../../b.png goes down one level and up two, so it ends outside. The backslash and the
    // embedded NUL are refused as well, even though neither name climbs out of the folder on a
    // POSIX system.
    const struct {
        std::string name;
        bool stays;
    } cases[] = {
        {"pinatas.pvr.ccz", true},  {"pages/font_0.png", true}, {"", false},
        {"/etc/passwd", false},     {"../secret.png", false},   {"a/../../b.png", false},
        {"textures\\a.png", false}, {"a.png\0.txt"s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::staysInFolder(c.name), c.stays) << c.name;
    }
}

TEST(FileUtils, FilesFoundThroughARelativeSearchPathCanBeRead)
{
    ScratchFolder root;
    root.write("res/HD/sheet.plist", "frames");
    FileUtils files;
    // With a relative search path the path found may be relative too, and it must still be
    // readable when handed back to readText().
    files.setSearchPaths({fs::relative(root.path("res/HD"), fs::current_path()).string()});
    const std::string found = files.fullPathForName("sheet.plist");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(files.readText(found), "frames");
    EXPECT_EQ(files.readText("sheet.plist"), "frames");
}

TEST(FileUtils, WritesRefuseFifosDevicesAndFoldersAtOnce)
{
    ScratchFolder root;
    // Mode 0600 lets the test's own user open the FIFO, so a refusal comes from the kind of file
    // and not from its permissions.
    ASSERT_EQ(::mkfifo(root.path("pipe").c_str(), 0600), 0);
    fs::create_directories(root.path("folder"));
    // A FIFO without a reader would block an append that opened it for writing.
    for (const std::string& path : {root.path("pipe"), root.path("folder"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        {
            // A capture takes over the one log sink and its destructor clears it, so the first has
            // to end before the second begins.
            LogCapture log;
            EXPECT_FALSE(FileUtils::appendBytes(path, "line\n"));
            EXPECT_EQ(log.lines.size(), 1u);
        }
        LogCapture log;
        EXPECT_FALSE(FileUtils::writeBytesAtomically(path, "bytes"));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // A write that finished by renaming over the path would have left a regular file in place of
    // the FIFO.
    EXPECT_TRUE(fs::is_fifo(root.path("pipe")));
    EXPECT_TRUE(fs::is_directory(root.path("folder")));
}

TEST(FileUtils, AppendsMakeTheFileForItsOwnerAndAddToIt)
{
    ScratchFolder root;
    const std::string path = root.path("journal.jsonl");
    EXPECT_TRUE(FileUtils::appendBytes(path, "one\n"));
    EXPECT_TRUE(FileUtils::appendBytes(path, "two\n"));
    EXPECT_EQ(FileUtils().readText(path), "one\ntwo\n");
    // perms::all keeps the nine permission bits, so this asks for mode 0600 exactly.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}
