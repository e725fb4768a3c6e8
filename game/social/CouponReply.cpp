/*
 * Parses the coupon server's answer in one pass and stops at the first thing that does not fit. A
 * credit is built only after the whole body has been read, so a refused reply carries a reason and
 * zero amounts.
 */
#include "game/social/CouponReply.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr long kOk = 200;
constexpr std::string_view kRedeemFailed = "redeem failed";

CouponReply refused(std::string reason)
{
    CouponReply reply;
    reply.reason = std::move(reason);
    return reply;
}

std::string_view withoutLineBreak(std::string_view body)
{
    if (body.ends_with("\r\n")) {
        body.remove_suffix(2);
    } else if (body.ends_with('\n')) {
        body.remove_suffix(1);
    }
    return body;
}

} // namespace

CouponReply CouponReply::parse(long statusCode, std::string_view body)
{
    if (statusCode != kOk) {
        return refused("status " + std::to_string(statusCode));
    }
    body = withoutLineBreak(body);
    if (body == kRedeemFailed) {
        CouponReply reply;
        reply.kind = Kind::RedeemFailed;
        return reply;
    }
    // Zero-filled, so fields that are not sent count as 0: "100,5" gives 100 coins, 5 gems and
    // nothing else.
    std::array<int, kMostFields> values{};
    std::size_t fields = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = body.find(',', start);
        const std::string_view field = body.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // Checked before the field is stored, since a sixth one would be written past the array.
        if (fields == kMostFields) {
            return refused("more than " + std::to_string(kMostFields) + " fields");
        }
        // An empty field is refused too, so "5," fails at field 2.
        if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) {
            return refused("field " + std::to_string(fields + 1) + " is not a number of digits");
        }
        // The digits are known to be good here, so an error means overflow: 2147483648 does not
        // fit a 32-bit int.
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), values[fields]);
        if (error != std::errc() || end != field.data() + field.size()) {
            return refused("field " + std::to_string(fields + 1) + " is too large");
        }
        ++fields;
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    CouponReply reply;
    reply.kind = Kind::Credit;
    reply.coins = values[0];
    reply.gems = values[1];
    reply.lives = values[2];
    reply.code = values[3];
    reply.level = values[4];
    return reply;
}
