// The desktop's coupon server on 127.0.0.1: POST "coupon_code=CODE" to /redeem_coupon.php answers with what the
// code grants ("coins,gems,lives,code number,level") the first time, and "redeem failed" for a code it does not
// know or that was redeemed before. A request that also names an installation ("installation_id=ID") gets the
// same grant again when that installation redeemed the code (its first answer was lost); to anyone else the code
// stays used. The codes and their use are kept in a SQLite file. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/host/LocalHttpServer.h"
#include "app/host/SqliteFile.h"

class CouponService {
public:
    using Clock = std::function<std::int64_t()>;

    struct Coupon {
        std::string code;
        std::string reply;
    };
    static constexpr const char* kPath = "/redeem_coupon.php";

    // The codes a fresh database starts with: seven digits each, as the game sends them.
    static const std::vector<Coupon>& starterCoupons();

    CouponService(const std::string& databasePath, Clock now);

    bool start();
    void stop();
    // The address the game's coupon endpoint setting names.
    std::string endpoint() const { return server_.url(kPath); }
    bool running() const { return server_.running(); }

    // The reply for a code, marking it redeemed: "redeem failed" when unknown or used by another installation.
    std::string redeem(const std::string& code, const std::string& installation = {});
    // A code not redeemed yet, for the desktop's coupon prompt; "" when every code is used.
    std::string nextUnusedCode() const;

private:
    LocalHttpServer server_;
    Clock now_;
    mutable std::mutex mutex_;
    mutable SqliteFile database_;
};
