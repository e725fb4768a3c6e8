// The coupon reply comes from the network: whatever it holds, only "redeem failed" or one to five fields of digits
// that fit an int are accepted, and each accepted number is what the text says. The entered code comes from the
// host: its cleaned form is at most seven digits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "game/social/CouponRedeemer.h"
#include "game/social/CouponReply.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// The accepted form, checked the slow and obvious way.
bool wellFormed(std::string_view body, std::vector<long long>& numbers)
{
    if (body.ends_with("\r\n")) {
        body.remove_suffix(2);
    } else if (body.ends_with('\n')) {
        body.remove_suffix(1);
    }
    // Values past the int range are held just past it, which is all the check needs.
    constexpr long long kPastInt = 2147483648LL;
    long long value = 0;
    bool digits = false;
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == ',') {
            if (!digits) {
                return false;
            }
            numbers.push_back(value);
            value = 0;
            digits = false;
        } else if (body[i] >= '0' && body[i] <= '9') {
            value = std::min(value * 10 + (body[i] - '0'), kPastInt);
            digits = true;
        } else {
            return false;
        }
    }
    return numbers.size() <= CouponReply::kMostFields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        zen::log::setSink([](zen::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the status: mostly 200, sometimes another.
    const long status = data[0] < 200 ? 200 : 100 + data[0];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    const CouponReply reply = CouponReply::parse(status, body);

    std::vector<long long> numbers;
    const bool form = status == 200 && wellFormed(body, numbers);
    switch (reply.kind) {
    case CouponReply::Kind::RedeemFailed: require(status == 200); break;
    case CouponReply::Kind::Credit: {
        require(form);
        const int fields[] = {reply.coins, reply.gems, reply.lives, reply.code, reply.level};
        for (std::size_t i = 0; i < CouponReply::kMostFields; ++i) {
            require(fields[i] == (i < numbers.size() ? numbers[i] : 0));
        }
        break;
    }
    case CouponReply::Kind::Refused: {
        bool fits = form;
        for (const long long number : numbers) {
            fits = fits && number <= 2147483647LL;
        }
        require(!fits);
        require(!reply.reason.empty());
        break;
    }
    }

    const std::string code = CouponRedeemer::cleanCode(std::string(body));
    require(code.size() <= CouponRedeemer::kCodeLength);
    for (const char c : code) {
        require(c >= '0' && c <= '9');
    }
    return 0;
}
