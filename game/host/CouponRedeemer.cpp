/*
 * Posts a coupon code to the configured endpoint and credits what the reply grants.
 * attemptToRedeem() cleans the entered text and passes it to redeemCoupon(); the response callback
 * then leads through handleCouponRedeemResponse() and CouponReply::parse to apply(), where
 * balances and the unlocked level change. The limits, the in-flight count and the generation are
 * static and shared by the requests.
 */
#include "game/host/CouponRedeemer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/Utf8.h"
#include "engine/io/HttpClient.h"
#include "game/host/SocialEvents.h"
#include "game/meta/Economy.h"
#include "game/model/Level.h"

CouponRedeemer::Limits CouponRedeemer::limits_;
int CouponRedeemer::requestsInFlight = 0;
unsigned CouponRedeemer::generation = 0;

std::string CouponRedeemer::cleanCode(const std::string& code)
{
    // Decoded first so that the length limit counts characters rather than bytes, and a multi-byte
    // character turns into a single '1'. The min only ever shortens the text, so a short code is
    // not padded.
    std::u32string characters = zen::utf8::decode(code);
    characters.resize(std::min(characters.size(), kCodeLength));
    std::string cleaned;
    for (const char32_t c : characters) {
        // Anything but an ASCII digit becomes '1': "12a4" turns into "1214". The result is plain
        // digits, so it can go into the form body without escaping.
        cleaned += c >= U'0' && c <= U'9' ? static_cast<char>(c) : '1';
    }
    return cleaned;
}

bool CouponRedeemer::attemptToRedeem(const std::string& code)
{
    if (code.empty()) {
        zen::log::info("Coupons: no code entered");
        return false;
    }
    // The true returned after this means only that a request was handed over; the outcome arrives
    // later in the callback.
    redeemCoupon(cleanCode(code));
    return true;
}

void CouponRedeemer::redeemCoupon(const std::string& code)
{
    const std::string endpoint = zen::Settings::couponEndpoint();
    zen::log::info("Coupons: redeeming %s at %s", code.c_str(), endpoint.c_str());
    zen::HttpRequest request;
    request.method = zen::HttpRequest::Method::Post;
    request.url = endpoint;
    request.body = "coupon_code=" + code;
    request.tag = "coupon " + code;
    request.connectTimeoutMs = limits_.connectTimeoutMs;
    request.totalTimeoutMs = limits_.totalTimeoutMs;
    request.maxBodyBytes = limits_.maxBodyBytes;
    ++requestsInFlight;
    // The generation is captured by value at sending time. A reply that outlives a reset() must
    // neither lower the count that was zeroed there nor credit anything.
    zen::HttpClient::shared().send(std::move(request), [sent = generation](const zen::HttpResponse& response) {
        if (sent != generation) {
            return;
        }
        --requestsInFlight;
        handleCouponRedeemResponse(response);
    });
}

void CouponRedeemer::handleCouponRedeemResponse(const zen::HttpResponse& response)
{
    zen::log::info("Coupons: %s answered with status %ld", response.tag.c_str(), response.statusCode);
    if (!response.succeeded) {
        zen::log::warning("Coupons: failed... %s", response.error.c_str());
        return;
    }
    zen::log::info("Coupons: reply \"%s\"", response.body.c_str());
    apply(CouponReply::parse(response.statusCode, response.body));
}

void CouponRedeemer::apply(const CouponReply& reply)
{
    switch (reply.kind) {
    case CouponReply::Kind::Refused:
        zen::log::warning("Coupons: reply refused (%s); nothing credited", reply.reason.c_str());
        return;
    case CouponReply::Kind::RedeemFailed: zen::log::info("Coupons: redeem failed"); return;
    case CouponReply::Kind::Credit: break;
    }
    zen::log::info("Coupons: received %d coins, %d pearls, %d energy, %d level number (for code: %d)", reply.coins,
                   reply.gems, reply.lives, reply.level, reply.code);
    // Amounts of 0 are skipped, so a balance the coupon does not touch gets no store write and no
    // ledger entry.
    if (reply.coins != 0) {
        Economy::incrementSoftCurrencyCount(reply.coins);
    }
    if (reply.gems != 0) {
        Economy::incrementHardCurrencyCount(reply.gems);
    }
    if (reply.lives != 0) {
        Economy::incrementEnergyCount(reply.lives);
    }
    if (reply.level > 0) {
        // A number past the last level is capped, here and in the event below; 0 or less unlocks
        // nothing.
        Level::handleCouponLevelNumber(std::min(reply.level, Level::kLastLevel));
        SocialEvents::levelsUnlockedViaCoupon();
    }
    SocialEvents::couponCredited(reply.coins, reply.gems, reply.lives, std::min(reply.level, Level::kLastLevel));
}

void CouponRedeemer::reset()
{
    limits_ = Limits{};
    requestsInFlight = 0;
    // Requests already sent are not cancelled; their callbacks find a newer generation and return
    // at once.
    ++generation;
}
