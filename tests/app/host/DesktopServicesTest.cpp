/*
 * Checks the group of local services behind the desktop program, from its command line to its
 * shutdown. Two flags meant for the services are first taken out of the arguments, leaving the
 * rest for the game. The services are then started together, and the settings arguments they
 * produce point the game at the coupon server and the remote data bucket. Further tests start them
 * over damaged or unusable database files and expect the remaining services to work. Those
 * settings only make sense after a start, since they carry the addresses the services were given.
 */
#include "app/host/DesktopServices.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/ScratchFolder.h"

using Arguments = std::vector<std::string>;

TEST(DesktopServices, TheStoreModeFlagIsTakenOutOfTheArguments)
{
    struct Case {
        Arguments arguments;
        StoreService::Mode mode;
        Arguments rest;
    };
    // The flag and its value are removed as a pair. An unknown value such as "later" is still
    // removed but leaves the mode at Complete. A lone "--set" at the end has no value and stays.
    // In the last row "--set" stands in the place of the program name, so it is not read as a
    // flag.
    const Case cases[] = {
        {{"zambora", "--set", "store=fail", "--headless"}, StoreService::Mode::Fail, {"zambora", "--headless"}},
        {{"zambora", "--set", "store=cancel"}, StoreService::Mode::Cancel, {"zambora"}},
        {{"zambora", "--set", "store=later", "--set", "couponEndpoint=x"},
         StoreService::Mode::Complete,
         {"zambora", "--set", "couponEndpoint=x"}},
        {{"zambora", "--set"}, StoreService::Mode::Complete, {"zambora", "--set"}},
        {{"--set", "store=fail"}, StoreService::Mode::Complete, {"--set", "store=fail"}},
    };
    for (const Case& c : cases) {
        // The mode is an output that starts at the default, so rows without a usable flag show
        // that it was left alone.
        StoreService::Mode mode = StoreService::Mode::Complete;
        EXPECT_EQ(DesktopServices::takeStoreMode(c.arguments, mode), c.rest);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST(DesktopServices, TheRemoteDataFileFlagIsTakenOutOfTheArguments)
{
    const struct {
        Arguments arguments;
        std::string file;
        Arguments rest;
    } cases[] = {
        {{"zambora", "--headless"}, "", {"zambora", "--headless"}},
        {{"zambora", "--set", "remoteData=my.plist", "--headless"}, "my.plist", {"zambora", "--headless"}},
        {{"zambora", "--set", "remoteData=a", "--set", "remoteData=b"}, "b", {"zambora"}},
        // The bucket's address is a setting of the game and stays.
        {{"zambora", "--set", "remoteDataBaseUrl="}, "", {"zambora", "--set", "remoteDataBaseUrl="}},
    };
    for (const auto& c : cases) {
        std::string file;
        EXPECT_EQ(DesktopServices::takeRemoteDataFile(c.arguments, file), c.rest);
        EXPECT_EQ(file, c.file);
    }
}

TEST(DesktopServices, StartedServicesListenOn127001AndPointTheGameAtTheCouponServerAndTheBucket)
{
    zen::testing::ScratchFolder scratch;
    DesktopServices services(
        {scratch.path("data"), scratch.path("pictures"), StoreService::Mode::Complete, {}, scratch.path("remote")});
    ASSERT_TRUE(services.start());
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(services.social().url("/session").rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(services.remoteData().baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    const Arguments arguments = services.settingsArguments();
    // Two settings, each as a "--set" and a "name=value" argument, in the form the game's own
    // command line takes. The fatal check protects the indexed reads below.
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[0], "--set");
    EXPECT_EQ(arguments[1], "couponEndpoint=" + services.coupons().endpoint());
    EXPECT_EQ(arguments[2], "--set");
    EXPECT_EQ(arguments[3], "remoteDataBaseUrl=" + services.remoteData().baseUrl());
    EXPECT_NE(services.coupons().endpoint().find("/redeem_coupon.php"), std::string::npos);
    services.stop();
    // Stopping a second time must do no harm.
    services.stop();
}

TEST(DesktopServices, DamagedSocialAndCouponDatabasesAreSetAsideAndStartedFresh)
{
    zen::testing::ScratchFolder scratch;
    // 4096 equal bytes do not form an SQLite database, so both files exist but cannot be used as
    // they are.
    const std::string garbage(4096, 'x');
    scratch.write("data/social.sqlite", garbage);
    scratch.write("data/coupons.sqlite", garbage);
    zen::testing::LogCapture log;
    DesktopServices services({scratch.path("data"), scratch.path("pictures"), StoreService::Mode::Complete, {}, {}});
    ASSERT_TRUE(services.start());
    EXPECT_TRUE(services.couponsRunning());
    // A fresh coupon table: the starter codes work again.
    EXPECT_EQ(services.coupons().redeem("2500001"), "0,25");
    // Both old files must still be there under a new name containing ".damaged-", byte for byte as
    // they were. Starting fresh may not cost the player the old data, and the count of 2 shows
    // that neither file was simply deleted or overwritten.
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path("data"))) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) {
            EXPECT_EQ(zen::FileUtils().readBytes(entry.path().string()), garbage) << name;
            ++setAside;
        }
    }
    EXPECT_EQ(setAside, 2);
    EXPECT_TRUE(log.contains("was damaged"));
    services.stop();
}

TEST(DesktopServices, AServiceWhoseDatabaseCannotBeOpenedLeavesTheOthersAndTheStoreRunning)
{
    zen::testing::ScratchFolder scratch;
    // A folder in the place of the database file can't be opened as a database. Unlike the garbage
    // above, this keeps the social service's storage from opening.
    std::filesystem::create_directories(scratch.path("data/social.sqlite"));
    DesktopServices services({scratch.path("data"), scratch.path("pictures"), StoreService::Mode::Complete, {}, {}});
    // One failed service does not make the whole start fail. Coupons run, both settings are still
    // handed out and the store accepts its callback.
    EXPECT_TRUE(services.start());
    EXPECT_TRUE(services.couponsRunning());
    EXPECT_EQ(services.settingsArguments().size(), 4u);
    EXPECT_TRUE(services.store().start([](const StoreService::Order&) {}));
    services.stop();
}

// No run of the desktop program (nor any other, which starts from the compiled-in values) names a host outside
// this machine unless the player's own settings do.
TEST(DesktopServices, EveryDefaultSettingOfTheProgramsNamesOnlyThisMachineOrNothing)
{
    zen::testing::ScratchFolder scratch;
    DesktopServices services(
        {scratch.path("data"), scratch.path("pictures"), StoreService::Mode::Complete, {}, scratch.path("remote")});
    ASSERT_TRUE(services.start());
    const char* keys[] = {zen::Settings::kRemoteDataBaseUrl, zen::Settings::kCouponEndpoint,
                          zen::Settings::kHostActivityClass};
    // A value passes if it has no "://" in it, which covers an empty one, or if it starts with the
    // loopback address. The colon after the address belongs to the prefix, so a longer host name
    // that merely begins the same way is refused.
    const auto local = [](const std::string& value) {
        return value.find("://") == std::string::npos || value.rfind("http://127.0.0.1:", 0) == 0;
    };
    // The settings are shared by the whole process. The reset makes the first round look at the
    // compiled-in values and not at leftovers from another test.
    zen::Settings::reset();
    for (const char* key : keys) {
        EXPECT_TRUE(local(zen::Settings::value(key))) << "compiled in: " << key << " = " << zen::Settings::value(key);
    }
    std::vector<const char*> argv{"zambora"};
    // The argument list below borrows the characters of these strings, so they must stay alive and
    // unchanged until the defaults have been applied.
    const Arguments arguments = services.settingsArguments();
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    zen::Settings::applyProgramDefaults(static_cast<int>(argv.size()), argv.data());
    for (const char* key : keys) {
        EXPECT_TRUE(local(zen::Settings::value(key))) << "desktop: " << key << " = " << zen::Settings::value(key);
    }
    // An empty value would have passed the check above, so these two lines make sure that the
    // service addresses really arrived in the settings.
    EXPECT_FALSE(zen::Settings::remoteDataBaseUrl().empty());
    EXPECT_FALSE(zen::Settings::couponEndpoint().empty());
    // Puts the compiled-in values back, as the addresses set here belong to services that end with
    // this test.
    zen::Settings::reset();
}
