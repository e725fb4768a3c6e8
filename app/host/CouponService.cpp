/*
 * Grants each coupon's reply once, and repeats it for the installation recorded as its redeemer.
 * The constructor prepares the tables and the POST route, start opens the server, and each
 * request's body goes through fieldsOf to redeem. Requests and the desktop's own calls share one
 * database, so redeem and nextUnusedCode hold the mutex for their whole run.
 */
#include "app/host/CouponService.h"

#include <string_view>

#include "engine/base/Log.h"

namespace {

// coupons.redeemed is 0 while a code is unused and the time of redemption after that; redeem
// stores at least 1, since a clock at 0 would leave the code looking unused. redemptions is keyed
// by code, so a code has one redeemer at most.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS coupons (code TEXT PRIMARY KEY NOT NULL, reply TEXT NOT NULL,"
    " redeemed INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS redemptions (code TEXT PRIMARY KEY NOT NULL, installation TEXT NOT NULL)";
constexpr const char* kFailed = "redeem failed";
constexpr std::string_view kCodeField = "coupon_code=";
constexpr std::string_view kInstallationField = "installation_id=";

// The game sends the code first and at most the installation after it; any other body names no code.
struct Fields {
    std::string code;
    std::string installation;
};
// "coupon_code=5000020&installation_id=ab" gives "5000020" and "ab"; "coupon_code=5000020" leaves
// the installation empty; "coupon_code=5000020&x=1" gives two empty texts. Values are taken as
// sent, without URL decoding.
Fields fieldsOf(std::string_view body)
{
    if (!body.starts_with(kCodeField)) {
        return {};
    }
    body.remove_prefix(kCodeField.size());
    const std::size_t more = body.find('&');
    if (more == std::string_view::npos) {
        return {std::string(body), {}};
    }
    const std::string_view rest = body.substr(more + 1);
    if (!rest.starts_with(kInstallationField)) {
        return {};
    }
    return {std::string(body.substr(0, more)), std::string(rest.substr(kInstallationField.size()))};
}

} // namespace

const std::vector<CouponService::Coupon>& CouponService::starterCoupons()
{
    static const std::vector<Coupon> coupons = {
        {"5000020", "500,0,2"},          // coins and lives
        {"2500001", "0,25"},             // gems
        {"7700015", "0,0,0,77,15"},      // opens the map up to level 15
        {"1010101", "10000,10,5,101,0"}, // a bit of everything
    };
    return coupons;
}

CouponService::CouponService(const std::string& databasePath, Clock now) :
    now_(std::move(now)), database_(databasePath, SqliteFile::OnDamage::SetAside)
{
    database_.exec(kSchema);
    for (const Coupon& coupon : starterCoupons()) {
        // OR IGNORE leaves a code already in the file as it is, so a restart does not make a used
        // coupon fresh again.
        database_.run(database_.query("INSERT OR IGNORE INTO coupons (code, reply) VALUES (?1, ?2)")
                          .bind(coupon.code)
                          .bind(coupon.reply));
    }
    server_.routes().Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
        const Fields fields = fieldsOf(request.body);
        response.set_content(redeem(fields.code, fields.installation), "text/plain");
    });
}

bool CouponService::start()
{
    return database_.isOpen() && server_.start("coupon service");
}

void CouponService::stop()
{
    server_.stop();
}

std::string CouponService::redeem(const std::string& code, const std::string& installation)
{
    // Held from the first look to the last write, so that changes() below counts the rows of this
    // call's own update.
    std::lock_guard lock(mutex_);
    if (!installation.empty()) {
        // The same installation asking again (its answer was lost): the same grant.
        SqliteFile::Query again = database_.query("SELECT reply FROM coupons JOIN redemptions USING (code) WHERE "
                                                  "code = ?1 AND installation = ?2 AND redeemed != 0");
        again.bind(code).bind(installation);
        if (again.step()) {
            zen::log::info("CouponService: %s asked again by the installation that redeemed it", code.c_str());
            return again.text(0);
        }
    }
    SqliteFile::Query found = database_.query("SELECT reply FROM coupons WHERE code = ?1 AND redeemed = 0");
    found.bind(code);
    if (!found.step()) {
        zen::log::info("CouponService: \"%s\" is unknown or used", code.c_str());
        return kFailed;
    }
    const std::string reply = found.text(0);
    // Single use: only the request that turns the code used gets its reply.
    if (!database_.run(database_.query("UPDATE coupons SET redeemed = ?1 WHERE code = ?2 AND redeemed = 0")
                           .bind(std::max<std::int64_t>(now_(), 1))
                           .bind(code)) ||
        database_.changes() != 1) {
        // The update failed or found no unused row, so nothing was granted and the reply read
        // above must not go out.
        return kFailed;
    }
    // A request without an installation leaves no record, so its reply cannot be had a second
    // time.
    if (!installation.empty()) {
        database_.run(database_.query("INSERT OR REPLACE INTO redemptions (code, installation) VALUES (?1, ?2)")
                          .bind(code)
                          .bind(installation));
    }
    zen::log::info("CouponService: %s redeemed for %s", code.c_str(), reply.c_str());
    return reply;
}

std::string CouponService::nextUnusedCode() const
{
    std::lock_guard lock(mutex_);
    // Oldest row first: a fresh file offers "5000020". The code is not reserved, so the same one
    // comes back until redeem marks it.
    SqliteFile::Query query = database_.query("SELECT code FROM coupons WHERE redeemed = 0 ORDER BY rowid LIMIT 1");
    return query.step() ? query.text(0) : std::string();
}
