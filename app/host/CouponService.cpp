#include "app/host/CouponService.h"

#include "engine/base/Log.h"

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS coupons (code TEXT PRIMARY KEY NOT NULL, reply TEXT NOT NULL,"
    " redeemed INTEGER NOT NULL DEFAULT 0)";
constexpr const char* kFailed = "redeem failed";
constexpr const char* kField = "coupon_code=";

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
        database_.run(database_.query("INSERT OR IGNORE INTO coupons (code, reply) VALUES (?1, ?2)")
                          .bind(coupon.code)
                          .bind(coupon.reply));
    }
    server_.routes().Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
        // The game sends exactly one field and no other.
        const std::string code =
            request.body.rfind(kField, 0) == 0 ? request.body.substr(std::char_traits<char>::length(kField)) : "";
        response.set_content(redeem(code), "text/plain");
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

std::string CouponService::redeem(const std::string& code)
{
    std::lock_guard lock(mutex_);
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
        return kFailed;
    }
    zen::log::info("CouponService: %s redeemed for %s", code.c_str(), reply.c_str());
    return reply;
}

std::string CouponService::nextUnusedCode() const
{
    std::lock_guard lock(mutex_);
    SqliteFile::Query query = database_.query("SELECT code FROM coupons WHERE redeemed = 0 ORDER BY rowid LIMIT 1");
    return query.step() ? query.text(0) : std::string();
}
