#include "app/host/DesktopHost.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace {

std::string inFolder(const std::string& folder, const char* name)
{
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

DesktopHost::DesktopHost(const std::string& writableFolder, const std::string& cloudFile) :
    cloud_(cloudFile.empty() ? inFolder(writableFolder, "cloud.plist") : cloudFile),
    analytics_(inFolder(writableFolder, "analytics.jsonl"))
{}

void DesktopHost::currencyPurchase(const std::string& productId)
{
    zen::log::info("DesktopHost: purchase of \"%s\" requested", productId.c_str());
}

void DesktopHost::promptSupportEmail()
{
    zen::log::info("DesktopHost: support mail prompt");
}
void DesktopHost::promptShare()
{
    zen::log::info("DesktopHost: share prompt");
}
void DesktopHost::promptCoupon()
{
    zen::log::info("DesktopHost: coupon prompt");
}
void DesktopHost::loadMopubAds()
{
    zen::log::info("DesktopHost: advertisement loaded");
}
void DesktopHost::showMopubAds()
{
    zen::log::info("DesktopHost: advertisement shown");
}

void DesktopHost::showUpdatePrompt(const std::string& newestVersion)
{
    zen::log::info("DesktopHost: update prompt for version \"%s\"", newestVersion.c_str());
}

void DesktopHost::flurryEvent(const std::string& eventName, const std::string& parameters)
{
    analytics_.append(eventName, parameters);
}

void DesktopHost::tapBackButton()
{
    zen::log::info("DesktopHost: back button");
}
void DesktopHost::attemptFacebookLogin()
{
    zen::log::info("DesktopHost: Facebook login requested");
}
void DesktopHost::facebookLogout()
{
    zen::log::info("DesktopHost: Facebook logout requested");
}

void DesktopHost::promptRate(const std::string& title, const std::string& message, const std::string& acceptButton,
                             const std::string& declineButton)
{
    zen::log::info("DesktopHost: rate prompt \"%s\" \"%s\" [%s] [%s]", title.c_str(), message.c_str(),
                   acceptButton.c_str(), declineButton.c_str());
}

void DesktopHost::sendDataToParse(const std::string& cloudKey, const std::string& value)
{
    cloud_.setUserValue(cloudKey, value);
}

void DesktopHost::grabDataFromParse()
{
    zen::log::info("DesktopHost: cloud data requested; %zu values in %s", cloud_.userValues().size(),
                   cloud_.path().c_str());
}

void DesktopHost::sendScoreToParse(const std::string& level, const std::string& score)
{
    cloud_.setScore(level, score);
}

void DesktopHost::sendHighestUnlockedLevelToParse(const std::string& level)
{
    cloud_.setHighestUnlockedLevel(level);
}

void DesktopHost::retryFacebookImageDownload(const std::string& userId)
{
    zen::log::info("DesktopHost: picture of friend %s requested again", userId.c_str());
}

void DesktopHost::requestFriendsData()
{
    zen::log::info("DesktopHost: friends' data requested");
}
void DesktopHost::sendEnergyToUserIds()
{
    zen::log::info("DesktopHost: send lives to friends");
}
void DesktopHost::sendMovesToUserIds()
{
    zen::log::info("DesktopHost: send moves to friends");
}
void DesktopHost::requestEnergyFromUserIds()
{
    zen::log::info("DesktopHost: ask friends for lives");
}

void DesktopHost::useEnergyGift(const std::string& giftId)
{
    zen::log::info("DesktopHost: lives gift %s used", giftId.c_str());
}

void DesktopHost::useMovesGift(const std::string& giftId)
{
    zen::log::info("DesktopHost: moves gift %s used", giftId.c_str());
}

void DesktopHost::acceptEnergyRequest(const std::string& requestId, const std::string& userId)
{
    zen::log::info("DesktopHost: lives request %s of friend %s accepted", requestId.c_str(), userId.c_str());
}
