/*
 * Turns a typed code into at most one payment. A code is cleaned, journaled under a delivery id
 * built from it, and posted to the coupon endpoint. The answer comes back through a callback, is
 * parsed by CouponReply and paid through CreditJournal, and the journal entry is dropped once
 * nothing is left to do for it. An entry that stays behind can be sent again under the same id,
 * which takes the same path from the posting on.
 */
#include "game/social/CouponRedeemer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/base/Utf8.h"
#include "engine/io/HttpClient.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/social/CreditJournal.h"
#include "game/social/SocialEvents.h"

CouponRedeemer::Limits CouponRedeemer::limits_;
int CouponRedeemer::requestsInFlight = 0;
// Each request remembers the value it was sent under. A reset raises it, so a late answer can be
// told apart and does not pull the zeroed request counter below 0.
unsigned CouponRedeemer::generation = 0;

std::string CouponRedeemer::cleanCode(const std::string& code)
{
    std::u32string characters = zen::utf8::decode(code);
    // Decoding first makes the length count characters, not bytes, so a character of several bytes
    // becomes a single 1. For example "12a4é6789" is cut to "12a4é67" and comes out as "1214167".
    // A shorter code keeps its length.
    characters.resize(std::min(characters.size(), kCodeLength));
    std::string cleaned;
    for (const char32_t c : characters) {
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
    redeemCoupon(cleanCode(code));
    return true;
}

// The same code gives the same id, so a code entered twice shares one journal entry and one
// payment marker.
std::string CouponRedeemer::deliveryId(const std::string& code)
{
    return "coupon:" + code;
}

std::string CouponRedeemer::installationId()
{
    std::string id = PersistHelper::getData(PersistKeys::kInstallationId);
    if (id.empty()) {
        id = zen::randomHex(CreditJournal::kIdDigits);
        PersistHelper::persistData(PersistKeys::kInstallationId, id, false, false);
    }
    return id;
}

void CouponRedeemer::redeemCoupon(const std::string& code)
{
    const std::string id = deliveryId(code);
    // A failed journal write costs only the chance to send the request again after a restart. The
    // grant is still paid once, because the marker is written when it is applied.
    if (!CreditJournal::journalCoupon(id, code)) {
        zen::log::warning("Coupons: the request for %s could not be journaled; sent anyway", code.c_str());
    }
    send(id, code);
}

void CouponRedeemer::resend(const std::string& id, const std::string& code)
{
    zen::log::info("Coupons: the request for %s of an earlier run is sent again", code.c_str());
    send(id, code);
}

void CouponRedeemer::send(const std::string& id, const std::string& code)
{
    const std::string endpoint = zen::Settings::couponEndpoint();
    zen::log::info("Coupons: redeeming %s at %s", code.c_str(), zen::loggableUrl(endpoint).c_str());
    zen::HttpRequest request;
    request.method = zen::HttpRequest::Method::Post;
    request.url = endpoint;
    request.body = "coupon_code=" + code + "&installation_id=" + installationId();
    request.tag = "coupon " + code;
    request.connectTimeoutMs = limits_.connectTimeoutMs;
    request.totalTimeoutMs = limits_.totalTimeoutMs;
    request.maxBodyBytes = limits_.maxBodyBytes;
    // Counted before the request is handed over, so the callback's decrement has its increment
    // whenever the answer comes.
    ++requestsInFlight;
    zen::HttpClient::shared().send(std::move(request), [id, sent = generation](const zen::HttpResponse& response) {
        if (sent != generation) {
            return;
        }
        --requestsInFlight;
        answered(id, response);
    });
}

void CouponRedeemer::answered(const std::string& id, const zen::HttpResponse& response)
{
    const std::optional<CouponReply> reply = handleCouponRedeemResponse(response);
    if (!reply) {
        return; // asked again at the next start
    }
    // The payment could not be stored, so the entry has to stay in the journal for another try.
    if (!credit(id, *reply)) {
        return;
    }
    // The marker stays: a code is paid once, however often its grant comes back.
    CreditJournal::drop(id);
}

bool CouponRedeemer::credit(const std::string& id, const CouponReply& reply)
{
    // A refused or failed redemption has nothing to pay and counts as settled: true lets the
    // caller drop the entry.
    if (reply.kind != CouponReply::Kind::Credit) {
        return true;
    }
    CreditJournal::Credit credit;
    // This method can be called with a reply that did not come from the parser, so negative
    // amounts are raised to 0 here.
    credit.coins = std::max(reply.coins, 0);
    credit.gems = std::max(reply.gems, 0);
    credit.lives = std::max(reply.lives, 0);
    credit.level = std::max(reply.level, 0);
    const CreditJournal::Applied applied = CreditJournal::apply(id, credit);
    if (applied == CreditJournal::Applied::Failed) {
        return false;
    }
    // A grant that was paid before skips the messages but still returns true, so its journal entry
    // goes.
    if (applied == CreditJournal::Applied::Now) {
        if (reply.level > 0) {
            SocialEvents::levelsUnlockedViaCoupon();
        }
        // The player is told the level that was really opened: the payment holds the number to the
        // last level in the same way.
        SocialEvents::couponCredited(credit.coins, credit.gems, credit.lives,
                                     std::min(credit.level, Level::kLastLevel));
    }
    return true;
}

std::optional<CouponReply> CouponRedeemer::handleCouponRedeemResponse(const zen::HttpResponse& response)
{
    zen::log::info("Coupons: %s answered with status %ld", response.tag.c_str(), response.statusCode);
    if (!response.succeeded) {
        zen::log::warning("Coupons: failed... %s", response.error.c_str());
        // An empty result means that no answer came and keeps the request journaled, unlike a
        // refused reply, which settles it.
        return std::nullopt;
    }
    zen::log::info("Coupons: reply \"%s\"", response.body.c_str());
    const CouponReply reply = CouponReply::parse(response.statusCode, response.body);
    switch (reply.kind) {
    case CouponReply::Kind::Refused:
        zen::log::warning("Coupons: reply refused (%s); nothing credited", reply.reason.c_str());
        return reply;
    case CouponReply::Kind::RedeemFailed: zen::log::info("Coupons: redeem failed"); return reply;
    case CouponReply::Kind::Credit: break;
    }
    zen::log::info("Coupons: received %d coins, %d pearls, %d energy, %d level number (for code: %d)", reply.coins,
                   reply.gems, reply.lives, reply.level, reply.code);
    return reply;
}

void CouponRedeemer::reset()
{
    limits_ = Limits{};
    requestsInFlight = 0;
    ++generation;
}
