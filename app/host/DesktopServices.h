// The partners of the desktop host, each a small real service the desktop program starts: the social network,
// the coupon server and the remote-configuration bucket (HTTP on 127.0.0.1, ports the system picks), and the
// store with its ledger. Their files live in the data folder. start() and stop() bracket the program's run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host/CouponService.h"
#include "app/host/RemoteDataService.h"
#include "app/host/SocialService.h"
#include "app/host/StoreService.h"

class DesktopServices {
public:
    struct Options {
        // The store's ledger, the social service's and the coupon server's databases.
        std::string dataFolder;
        // The friends' pictures (the resource tree's "Friends" folder).
        std::string picturesFolder;
        StoreService::Mode storeMode = StoreService::Mode::Complete;
        // Seconds since 1970, read from the services' threads; the system clock when empty.
        std::function<std::int64_t()> now;
        // The remote configuration the bucket serves (the resource tree's ConfigData/ZRRemoteData.plist, or the
        // file of "--set remoteData=FILE").
        std::string remoteDataFile;
    };

    explicit DesktopServices(Options options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The HTTP services, each on its own: one whose database cannot be opened or that cannot listen is off this
    // run, with a log line, and the others go on. False when none could start. The store starts with the host,
    // which receives its callbacks (DesktopHost::start), whatever became of these.
    bool start();
    void stop();

    SocialService& social() { return *social_; }
    CouponService& coupons() { return *coupons_; }
    RemoteDataService& remoteData() { return *remoteData_; }
    StoreService& store() { return *store_; }

    bool couponsRunning() const;
    // The settings flags that point the game at these services, the program's defaults under the player's own
    // settings: {"--set", "couponEndpoint=http://127.0.0.1:PORT/redeem_coupon.php", "--set",
    // "remoteDataBaseUrl=http://127.0.0.1:PORT/"}; none for a service that is off.
    std::vector<std::string> settingsArguments() const;
    // Takes "--set store=complete|fail|cancel" out of a program's arguments; the others are returned in order.
    // A value that is no mode is logged and leaves `mode` as it was.
    static std::vector<std::string> takeStoreMode(const std::vector<std::string>& arguments, StoreService::Mode& mode);
    // Takes "--set remoteData=FILE" out of a program's arguments the same way; the last one given wins.
    static std::vector<std::string> takeRemoteDataFile(const std::vector<std::string>& arguments, std::string& file);

private:
    Options options_;
    std::unique_ptr<SocialService> social_;
    std::unique_ptr<CouponService> coupons_;
    std::unique_ptr<StoreService> store_;
    std::unique_ptr<RemoteDataService> remoteData_;
};
