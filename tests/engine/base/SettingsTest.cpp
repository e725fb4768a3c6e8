/*
 * Checks how Settings combines its layers: compiled-in defaults lie lowest, then program defaults,
 * the settings file, the environment and the command-line flags. Precedence belongs to the layer
 * and not to the order of the calls. Both Settings and the environment are process-wide, so the
 * fixture clears them before and after each test. It also captures the log, because input that is
 * ignored has to leave a line there.
 */
#include "engine/base/Settings.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/io/ScratchFolder.h"

namespace zen {
namespace {

// Has to name each variable that a test here sets. One left out would carry over into later tests,
// and a value inherited from the shell could override what a test sets up.
const char* const kEnvironmentVariables[] = {"ZAMBORA_REMOTE_DATA_BASE_URL", "ZAMBORA_COUPON_ENDPOINT",
                                             "ZAMBORA_HOST_ACTIVITY_CLASS"};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kEnvironmentVariables) {
            unsetenv(name);
        }
        Settings::reset();
    }
    void TearDown() override
    {
        for (const char* name : kEnvironmentVariables) {
            unsetenv(name);
        }
        Settings::reset();
    }

    std::string writeFile(const std::string& name, const std::string& text) { return scratch.write(name, text); }

    // Wraps ready-made key and value elements in a property list with a dictionary at its root.
    // The entries are pasted in unescaped, so they must already be valid XML.
    static std::string dictionary(const std::string& entries)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
               "</dict>\n</plist>\n";
    }

    // Declared before logLines, which refers into it: members are initialised in the order of
    // their declaration.
    testing::LogCapture log;
    std::vector<std::string>& logLines = log.lines;
    testing::ScratchFolder scratch;
};

// No program reaches outside the machine unless a setting asks it to: the addresses name nothing by default.
TEST_F(SettingsTest, DefaultsAreCompiledIn)
{
    EXPECT_EQ(Settings::remoteDataBaseUrl(), "");
    EXPECT_EQ(Settings::couponEndpoint(), "");
    EXPECT_EQ(Settings::hostActivityClass(), "net/zambora/game/ZamboraActivity");
    EXPECT_EQ(Settings::value("noSuchSetting"), "");
}

TEST_F(SettingsTest, FileThenEnvironmentThenFlagsTakePrecedenceWhateverTheLoadOrder)
{
    // The URL is given by the file alone, the coupon address by file and environment, the host
    // class by all three layers. Each expectation below therefore names the highest layer that
    // holds the setting.
    const std::string file =
        writeFile("s.plist", dictionary("<key>remoteDataBaseUrl</key><string>file-url/</string>\n"
                                        "<key>couponEndpoint</key><string>file-coupon</string>\n"
                                        "<key>hostActivityClass</key><string>file/Host</string>\n"));
    setenv("ZAMBORA_COUPON_ENDPOINT", "env-coupon", 1);
    setenv("ZAMBORA_HOST_ACTIVITY_CLASS", "env/Host", 1);
    const char* argv[] = {"zambora", "--set", "hostActivityClass=flag/Host"};
    // The layers are applied from the highest to the lowest. If a later call simply overwrote
    // earlier values, the file would win everywhere.
    Settings::applyArguments(3, argv);
    Settings::loadEnvironment();
    ASSERT_TRUE(Settings::loadFile(file));

    EXPECT_EQ(Settings::remoteDataBaseUrl(), "file-url/");
    EXPECT_EQ(Settings::couponEndpoint(), "env-coupon");
    EXPECT_EQ(Settings::hostActivityClass(), "flag/Host");
}

TEST_F(SettingsTest, EmptyEnvironmentVariableCountsAsUnset)
{
    const char* program[] = {"zambora", "--set", "remoteDataBaseUrl=http://127.0.0.1:1/"};
    Settings::applyProgramDefaults(3, program);
    // The variable exists but holds no text. It must not hide the program default beneath it,
    // whereas an empty flag does count as a value.
    setenv("ZAMBORA_REMOTE_DATA_BASE_URL", "", 1);
    Settings::loadEnvironment();
    EXPECT_EQ(Settings::remoteDataBaseUrl(), "http://127.0.0.1:1/");
}

// The desktop program's local services give their addresses as its own defaults: every other layer wins over
// them, an empty flag too (which turns the remote configuration off).
TEST_F(SettingsTest, ProgramDefaultsLieUnderTheFileTheEnvironmentAndTheFlags)
{
    const char* program[] = {"zambora",
                             "--set",
                             "remoteDataBaseUrl=http://127.0.0.1:7/",
                             "--set",
                             "couponEndpoint=http://127.0.0.1:8/redeem_coupon.php",
                             "--headless"};
    Settings::applyProgramDefaults(6, program);
    EXPECT_EQ(Settings::remoteDataBaseUrl(), "http://127.0.0.1:7/");
    EXPECT_EQ(Settings::couponEndpoint(), "http://127.0.0.1:8/redeem_coupon.php");

    // The layers stay in place from one round to the next, so each entry has to win over those
    // before it: file over program defaults, environment over file, flag over environment.
    // Reordering the table would break the test.
    const struct {
        const char* name;
        std::function<void()> apply;
        std::string expected;
    } layers[] = {
        {"file",
         [this] {
             // A failing ASSERT_TRUE returns from the lambda only, so the loop goes on to the
             // comparisons.
             ASSERT_TRUE(Settings::loadFile(
                 writeFile("s.plist", dictionary("<key>remoteDataBaseUrl</key><string>file/</string>\n"))));
         },
         "file/"},
        {"environment",
         [] {
             setenv("ZAMBORA_REMOTE_DATA_BASE_URL", "env/", 1);
             Settings::loadEnvironment();
         },
         "env/"},
        {"empty flag",
         [] {
             const char* argv[] = {"zambora", "--set", "remoteDataBaseUrl="};
             Settings::applyArguments(3, argv);
         },
         ""},
    };
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.name);
        layer.apply();
        EXPECT_EQ(Settings::remoteDataBaseUrl(), layer.expected);
        // None of the layers sets the coupon address, so the program default must still show
        // through: layers are combined setting by setting and not swapped as a whole.
        EXPECT_EQ(Settings::couponEndpoint(), "http://127.0.0.1:8/redeem_coupon.php");
    }
}

TEST_F(SettingsTest, ConfigureConsumesItsFlagsAndReturnsTheRestInOrder)
{
    const std::string file = writeFile("s.plist", dictionary("<key>couponEndpoint</key><string>from-file</string>\n"));
    setenv("ZAMBORA_REMOTE_DATA_BASE_URL", "env-url/", 1);
    // The settings flags stand between other arguments, which shows that each flag takes its value
    // with it and leaves its neighbours alone.
    const std::vector<std::string> args = {
        "zambora", "--size", "phone", "--settings", file, "--set", "remoteDataBaseUrl=flag-url/", "--headless"};
    std::vector<const char*> argv;
    // Taken by reference, because argv keeps the c_str() pointers: a pointer into a loop copy
    // would dangle after its round.
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    const std::vector<std::string> rest = Settings::configure(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(rest, (std::vector<std::string>{"zambora", "--size", "phone", "--headless"}));
    EXPECT_EQ(Settings::couponEndpoint(), "from-file");
    EXPECT_EQ(Settings::remoteDataBaseUrl(), "flag-url/");
}

TEST_F(SettingsTest, BadFlagsAreLoggedAndIgnored)
{
    struct Case {
        std::vector<const char*> argv;
    };
    // In turn: a key that no setting has, a pair without an equals sign, and two flags at the end
    // of the command line that lack their value.
    const Case cases[] = {
        {{"zambora", "--set", "unknownKey=x"}},
        {{"zambora", "--set", "couponEndpoint"}},
        {{"zambora", "--set"}},
        {{"zambora", "--settings"}},
    };
    for (const Case& c : cases) {
        logLines.clear();
        const auto rest = Settings::applyArguments(static_cast<int>(c.argv.size()), c.argv.data());
        // A bad flag is still consumed together with its value, so only the program name is left
        // over.
        EXPECT_EQ(rest, std::vector<std::string>{"zambora"});
        EXPECT_EQ(logLines.size(), 1U) << c.argv.back();
        EXPECT_EQ(Settings::couponEndpoint(), "");
    }
}

TEST_F(SettingsTest, FileEntriesThatAreUnknownOrNotStringsAreSkipped)
{
    // A known key with an integer and an unknown key with a string come first. The good entry
    // stands last, so it is reached only if the loader carries on past the others.
    const std::string file =
        writeFile("s.plist", dictionary("<key>couponEndpoint</key><integer>12</integer>\n"
                                        "<key>somethingElse</key><string>x</string>\n"
                                        "<key>hostActivityClass</key><string>com/example/Host</string>\n"));
    ASSERT_TRUE(Settings::loadFile(file));
    EXPECT_EQ(Settings::couponEndpoint(), "");
    EXPECT_EQ(Settings::hostActivityClass(), "com/example/Host");
    EXPECT_EQ(logLines.size(), 2U);
}

TEST_F(SettingsTest, UnreadableOrMalformedFileKeepsTheEarlierValues)
{
    const std::string good = writeFile("good.plist", dictionary("<key>couponEndpoint</key><string>kept</string>\n"));
    ASSERT_TRUE(Settings::loadFile(good));
    EXPECT_FALSE(Settings::loadFile(scratch.path("missing.plist")));
    EXPECT_FALSE(Settings::loadFile(writeFile("bad.plist", "not a property list")));
    EXPECT_EQ(Settings::couponEndpoint(), "kept");
}

TEST_F(SettingsTest, AnyPathButAReadablePropertyListFileIsLoggedAndKeepsTheEarlierValues)
{
    ASSERT_TRUE(
        Settings::loadFile(writeFile("good.plist", dictionary("<key>couponEndpoint</key><string>kept</string>\n"))));
    // write() creates the parent folders, and the folder itself is what the first case needs.
    writeFile("folder/inside.plist", dictionary(""));
    // Some of these can be opened and read without trouble: /dev/null gives no bytes, and
    // array.plist is a property list whose root is not a dictionary.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"a folder", scratch.path("folder")},
        {"a missing file", scratch.path("missing.plist")},
        {"an empty file", writeFile("empty.plist", "")},
        {"not a property list", writeFile("bad.plist", "not a property list")},
        {"an array", writeFile("array.plist", "<plist version=\"1.0\"><array/></plist>")},
        {"a device", "/dev/null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied in each round, or a line from an earlier case would satisfy the check.
        logLines.clear();
        EXPECT_FALSE(Settings::loadFile(c.path));
        EXPECT_FALSE(logLines.empty());
        EXPECT_EQ(Settings::couponEndpoint(), "kept");
    }
}

TEST_F(SettingsTest, ASecondFileReplacesTheFirst)
{
    ASSERT_TRUE(Settings::loadFile(writeFile("a.plist", dictionary("<key>couponEndpoint</key><string>a</string>\n"))));
    ASSERT_TRUE(
        Settings::loadFile(writeFile("b.plist", dictionary("<key>hostActivityClass</key><string>b</string>\n"))));
    // The second file does not mention the coupon address, and the first file's value must go all
    // the same: a successful load replaces the file layer as a whole.
    EXPECT_EQ(Settings::couponEndpoint(), "");
    EXPECT_EQ(Settings::hostActivityClass(), "b");
}

} // namespace
} // namespace zen
