/*
 * Checks which form bodies the coupon service pays for, what it answers, and what it remembers in
 * its database. Most requests go over real HTTP: the fixture starts the service on a scratch
 * database, and redeem posts a body to its endpoint and returns the answer's text. The scratch
 * folder outlives the service within a test, so dropping the service and opening it again acts as
 * a restart with the same redeemed codes.
 */
#include "app/host/CouponService.h"

#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/host/ServiceSecret.h"
#include "engine/io/HttpClient.h"
#include "tests/engine/io/ScratchFolder.h"

namespace {

class CouponServiceTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    void open()
    {
        service = std::make_unique<CouponService>(scratch.path("coupons.sqlite"), [] { return std::int64_t{42}; });
        ASSERT_TRUE(service->start());
    }
    std::string redeem(const std::string& body)
    {
        // The endpoint's text ends with the path, which is cut off because the client takes only
        // the scheme, host and port. The path is then posted with the secret added.
        const std::string endpoint = zen::loggableUrl(service->endpoint());
        httplib::Client client(endpoint.substr(0, endpoint.size() - std::string(CouponService::kPath).size()));
        const httplib::Result result =
            client.Post(ServiceSecret::addTo(CouponService::kPath), body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(result);
        return result ? result->body : std::string();
    }

    zen::testing::ScratchFolder scratch;
    std::unique_ptr<CouponService> service;
};

} // namespace

TEST_F(CouponServiceTest, ACodeGrantsItsRewardOnceEvenAcrossARestart)
{
    EXPECT_EQ(redeem("coupon_code=5000020"), "500,0,2");
    EXPECT_EQ(redeem("coupon_code=5000020"), "redeem failed");
    // The old service is destroyed first; open alone would build the new one on the same database
    // while the old one still ran.
    service.reset();
    open();
    EXPECT_EQ(redeem("coupon_code=5000020"), "redeem failed");
    EXPECT_EQ(redeem("coupon_code=7700015"), "0,0,0,77,15");
}

TEST_F(CouponServiceTest, UnknownCodesAndOtherBodiesFail)
{
    for (const char* body : {"coupon_code=1234567", "coupon_code=", "", "code=5000020", "x=1&coupon_code=5000020",
                             "coupon_code=5000020 ", "coupon_code=5000020' OR '1'='1"}) {
        EXPECT_EQ(redeem(body), "redeem failed") << body;
    }
    // The code still pays in full, so none of the refused bodies used it up.
    EXPECT_EQ(redeem("coupon_code=5000020"), "500,0,2");
}

TEST_F(CouponServiceTest, ThePromptOffersTheCodesNotRedeemedYet)
{
    const auto& coupons = CouponService::starterCoupons();
    EXPECT_EQ(service->nextUnusedCode(), coupons[0].code);
    redeem("coupon_code=" + coupons[0].code);
    EXPECT_EQ(service->nextUnusedCode(), coupons[1].code);
    for (const CouponService::Coupon& coupon : coupons) {
        service->redeem(coupon.code);
        EXPECT_EQ(coupon.code.size(), 7u);
    }
    EXPECT_EQ(service->nextUnusedCode(), "");
}

TEST_F(CouponServiceTest, TheInstallationThatRedeemedACodeGetsTheSameGrantAgainAndNoOneElse)
{
    EXPECT_EQ(redeem("coupon_code=5000020&installation_id=aa11"), "500,0,2");
    // Its answer was lost: asked again, even after a restart, the same grant.
    EXPECT_EQ(redeem("coupon_code=5000020&installation_id=aa11"), "500,0,2");
    service.reset();
    open();
    EXPECT_EQ(redeem("coupon_code=5000020&installation_id=aa11"), "500,0,2");
    // Another installation, no installation, an empty one and a misnamed field are all refused
    // alike.
    for (const char* body : {"coupon_code=5000020&installation_id=bb22", "coupon_code=5000020",
                             "coupon_code=5000020&installation_id=", "coupon_code=5000020&x=aa11"}) {
        EXPECT_EQ(redeem(body), "redeem failed") << body;
    }
    EXPECT_EQ(redeem("coupon_code=2500001&installation_id=bb22"), "0,25");
}
