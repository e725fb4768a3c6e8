// The coupon server's answer, read strictly: with status 200, either exactly "redeem failed", or one to five
// comma-separated fields of decimal digits (coins, gems, lives, the code's number, a level), a missing field
// counting as 0; one trailing line break is allowed. Anything else (an error page, a sign, a number past the int
// range, a sixth field) is refused with the reason, so it changes no balance.
#pragma once

#include <string>
#include <string_view>

struct CouponReply {
    enum class Kind { Credit, RedeemFailed, Refused };

    static constexpr std::size_t kMostFields = 5;

    Kind kind = Kind::Refused;
    int coins = 0;
    int gems = 0;
    int lives = 0;
    int code = 0;
    int level = 0;
    // Why a reply was refused.
    std::string reason;

    static CouponReply parse(long statusCode, std::string_view body);
};
