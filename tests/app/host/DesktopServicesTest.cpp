/*
 * Checks how the store mode is taken out of the program's arguments and how the services start,
 * report their local addresses and stop.
 */
#include "app/host/DesktopServices.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/io/ScratchFolder.h"

using Arguments = std::vector<std::string>;

TEST(DesktopServices, TheStoreModeFlagIsTakenOutOfTheArguments)
{
    struct Case {
        Arguments arguments;
        StoreService::Mode mode;
        Arguments rest;
    };
    // An unknown mode such as "later" is still taken out but leaves the mode at Complete. A --set
    // without a value stays, and so does one in first place, where the program name belongs.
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
        StoreService::Mode mode = StoreService::Mode::Complete;
        EXPECT_EQ(DesktopServices::takeStoreMode(c.arguments, mode), c.rest);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST(DesktopServices, StartedServicesListenOn127001AndPointTheGameAtTheCouponServer)
{
    zen::testing::ScratchFolder scratch;
    DesktopServices services({scratch.path("data"), scratch.path("pictures"), StoreService::Mode::Complete, {}});
    ASSERT_TRUE(services.start());
    // A position of 0 from rfind means the address starts with this text; the port after the colon
    // is left open.
    EXPECT_EQ(services.social().url("/session").rfind("http://127.0.0.1:", 0), 0u);
    const Arguments arguments = services.settingsArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "--set");
    EXPECT_EQ(arguments[1], "couponEndpoint=" + services.coupons().endpoint());
    EXPECT_NE(services.coupons().endpoint().find("/redeem_coupon.php"), std::string::npos);
    services.stop();
    // A repeated stop has to be accepted.
    services.stop();
}
