#include "app/host/DesktopServices.h"

#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace {

std::string inFolder(const std::string& folder, const char* name)
{
    return (std::filesystem::path(folder) / name).string();
}

constexpr const char* kStoreFlag = "store=";

} // namespace

DesktopServices::DesktopServices(Options options) : options_(std::move(options))
{
    if (!options_.now) {
        options_.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    }
    social_ = std::make_unique<SocialService>(inFolder(options_.dataFolder, "social.sqlite"), options_.picturesFolder,
                                              options_.now);
    coupons_ = std::make_unique<CouponService>(inFolder(options_.dataFolder, "coupons.sqlite"), options_.now);
    store_ = std::make_unique<StoreService>(inFolder(options_.dataFolder, "store-ledger.sqlite"), options_.storeMode,
                                            options_.now);
}

DesktopServices::~DesktopServices()
{
    stop();
}

bool DesktopServices::start()
{
    // Each on its own: a service whose file cannot be opened is off this run and the others go on.
    const bool social = social_->start();
    const bool coupons = coupons_->start();
    if (!social) {
        zen::log::warning("DesktopServices: the social service is off this run");
    }
    if (!coupons) {
        zen::log::warning("DesktopServices: the coupon service is off this run");
    }
    return social || coupons;
}

bool DesktopServices::couponsRunning() const
{
    return coupons_->running();
}

void DesktopServices::stop()
{
    store_->stop();
    coupons_->stop();
    social_->stop();
}

std::vector<std::string> DesktopServices::settingsArguments() const
{
    if (!couponsRunning()) {
        return {};
    }
    return {"--set", std::string(zen::Settings::kCouponEndpoint) + "=" + coupons_->endpoint()};
}

std::vector<std::string> DesktopServices::takeStoreMode(const std::vector<std::string>& arguments,
                                                        StoreService::Mode& mode)
{
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool storeFlag =
            i > 0 && arguments[i] == "--set" && i + 1 < arguments.size() && arguments[i + 1].rfind(kStoreFlag, 0) == 0;
        if (!storeFlag) {
            rest.push_back(arguments[i]);
            continue;
        }
        const std::string value = arguments[++i].substr(std::char_traits<char>::length(kStoreFlag));
        if (const std::optional<StoreService::Mode> chosen = StoreService::modeFromText(value)) {
            mode = *chosen;
        } else {
            zen::log::warning("DesktopServices: \"--set store=%s\": the store is complete, fail or cancel; ignored",
                              value.c_str());
        }
    }
    return rest;
}
