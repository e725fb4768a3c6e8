// Redeeming a coupon code with the coupon server: the code the host delivered is cleaned (its first seven
// characters, each that is not a digit turned into 1), posted as "coupon_code=" + code to the coupon endpoint (a
// setting), and the reply credits coins, gems and lives (up to the cap) and may open levels. Only a reply that
// CouponReply accepts changes anything. A request is journaled (CreditJournal) before it is sent and carries
// the installation's id; its grant is paid once under the code; a request an earlier run sent without an
// answer is sent again at start. All static; main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/social/CouponReply.h"

namespace zen {
struct HttpResponse;
}

class CouponRedeemer {
public:
    static constexpr std::size_t kCodeLength = 7;

    struct Limits {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 20000;
        std::size_t maxBodyBytes = 4096;
    };

    CouponRedeemer() = delete;

    // The "attemptToRedeemCouponNotification" handler: an empty code is ignored; any other is cleaned and redeemed.
    // False when nothing was sent.
    static bool attemptToRedeem(const std::string& code);
    static std::string cleanCode(const std::string& code);
    // Sends the code as it is.
    static void redeemCoupon(const std::string& code);
    // A request journaled under `id` by an earlier run, sent again.
    static void resend(const std::string& id, const std::string& code);
    // Logs the answer and returns it parsed; nothing when the request itself failed.
    static std::optional<CouponReply> handleCouponRedeemResponse(const zen::HttpResponse& response);
    // A parsed reply to the request journaled under `id`: a grant is paid once (however often it comes back) and
    // told to the player; anything else pays nothing. False when the store could not take it (kept for later).
    static bool credit(const std::string& id, const CouponReply& reply);
    // The delivery id of a code's grant.
    static std::string deliveryId(const std::string& code);
    // This installation's id, made on first use and kept in the store; the coupon server may use it to answer a
    // repeated request with the same grant.
    static std::string installationId();

    // Requests not yet answered.
    static int pending() { return requestsInFlight; }
    static void setLimits(const Limits& limits) { limits_ = limits; }
    // Back to launch: default limits; answers to earlier requests still arrive but change nothing.
    static void reset();

private:
    static void send(const std::string& id, const std::string& code);
    // The reply to the request journaled under `id`: paid once, then the journal entry goes (kept when the
    // server could not be reached, for the next start).
    static void answered(const std::string& id, const zen::HttpResponse& response);

    static Limits limits_;
    static int requestsInFlight;
    static unsigned generation;
};
