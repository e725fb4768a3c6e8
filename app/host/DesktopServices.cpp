/*
 * Creates the social, coupon, store and remote-data services from one set of options and starts
 * and stops them for the program. The store is built and stopped here, but start() leaves starting
 * it to others. Once start() has run, settingsArguments() turns the addresses of the running
 * coupon and remote-data services into flags for the game. The two static take functions need no
 * object, so their results can go into the Options the constructor receives.
 */
#include "app/host/DesktopServices.h"

#include <ctime>
#include <filesystem>
#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace {

std::string inFolder(const std::string& folder, const char* name)
{
    return (std::filesystem::path(folder) / name).string();
}

constexpr const char* kStoreFlag = "store=";
constexpr const char* kRemoteDataFlag = "remoteData=";

// Takes every "--set PREFIXvalue" out of the arguments (the program name first stays), handing each value on.
std::vector<std::string> takeSetting(const std::vector<std::string>& arguments, const char* prefix,
                                     const std::function<void(const std::string&)>& take)
{
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A "--set" that comes last or carries another prefix is kept, so other settings pass
        // through untouched.
        const bool ours =
            i > 0 && arguments[i] == "--set" && i + 1 < arguments.size() && arguments[i + 1].rfind(prefix, 0) == 0;
        if (!ours) {
            rest.push_back(arguments[i]);
            continue;
        }
        // The extra step of i drops the value together with its flag. With prefix "store=", the
        // pair "--set", "store=fail" loses its first six characters and hands on "fail".
        take(arguments[++i].substr(std::char_traits<char>::length(prefix)));
    }
    return rest;
}

} // namespace

DesktopServices::DesktopServices(Options options) : options_(std::move(options))
{
    // Filled in before the services are built, because three of them are handed this function and
    // calling an empty std::function throws.
    if (!options_.now) {
        options_.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    }
    social_ = std::make_unique<SocialService>(inFolder(options_.dataFolder, "social.sqlite"), options_.picturesFolder,
                                              options_.now);
    coupons_ = std::make_unique<CouponService>(inFolder(options_.dataFolder, "coupons.sqlite"), options_.now);
    store_ = std::make_unique<StoreService>(inFolder(options_.dataFolder, "store-ledger.sqlite"), options_.storeMode,
                                            options_.now);
    remoteData_ = std::make_unique<RemoteDataService>(options_.remoteDataFile);
}

DesktopServices::~DesktopServices()
{
    // Covers an owner that never called stop() itself.
    stop();
}

bool DesktopServices::start()
{
    // Each on its own: a service whose file cannot be opened is off this run and the others go on.
    const bool social = social_->start();
    const bool coupons = coupons_->start();
    const bool remoteData = remoteData_->start();
    if (!social) {
        zen::log::warning("DesktopServices: the social service is off this run");
    }
    if (!coupons) {
        zen::log::warning("DesktopServices: the coupon service is off this run");
    }
    if (!remoteData) {
        zen::log::warning("DesktopServices: the remote-data service is off this run");
    }
    // The results were gathered first because || skips its right side after a success, which would
    // leave later services unstarted.
    return social || coupons || remoteData;
}

bool DesktopServices::couponsRunning() const
{
    return coupons_->running();
}

void DesktopServices::stop()
{
    // Stopped here too, although start() above does not start it.
    store_->stop();
    remoteData_->stop();
    coupons_->stop();
    social_->stop();
}

// Call this after start(): the remote-data port is known only while its server runs.
std::vector<std::string> DesktopServices::settingsArguments() const
{
    std::vector<std::string> arguments;
    if (couponsRunning()) {
        arguments.insert(arguments.end(),
                         {"--set", std::string(zen::Settings::kCouponEndpoint) + "=" + coupons_->endpoint()});
    }
    if (remoteData_->running()) {
        arguments.insert(arguments.end(),
                         {"--set", std::string(zen::Settings::kRemoteDataBaseUrl) + "=" + remoteData_->baseUrl()});
    }
    return arguments;
}

std::vector<std::string> DesktopServices::takeStoreMode(const std::vector<std::string>& arguments,
                                                        StoreService::Mode& mode)
{
    return takeSetting(arguments, kStoreFlag, [&mode](const std::string& value) {
        // Flags are handled in order, so the last valid mode wins, and an invalid one is still
        // removed from the arguments.
        if (const std::optional<StoreService::Mode> chosen = StoreService::modeFromText(value)) {
            mode = *chosen;
        } else {
            zen::log::warning("DesktopServices: \"--set store=%s\": the store is complete, fail or cancel; ignored",
                              value.c_str());
        }
    });
}

std::vector<std::string> DesktopServices::takeRemoteDataFile(const std::vector<std::string>& arguments,
                                                             std::string& file)
{
    // The name is not checked here; whether the file can be read shows when it is served.
    return takeSetting(arguments, kRemoteDataFlag, [&file](const std::string& value) { file = value; });
}
