// Where the social events go: the one listener the game scene installs, or nowhere (then the events only change
// the stored state). Main thread only.
#pragma once

#include <map>
#include <string>

#include "game/meta/CurrencyInfo.h"

class ISocialEvents;

class SocialEvents {
public:
    SocialEvents() = delete;

    // Not owned; null uninstalls.
    static void install(ISocialEvents* listener);
    static ISocialEvents* installed();
    static void reset() { install(nullptr); }

    // Each forwards to the installed listener, if any.
    static void friendPictureArrived(const std::string& userId);
    static void progressChangedByCloud();
    static void cloudUserDataHandled();
    static void friendsMapProgressArrived(const std::map<std::string, int>& levelByUserId);
    static void purchaseCredited(CurrencyInfo::CurrencyType type, int count);
    static void levelsUnlockedViaCoupon();
    static void couponCredited(int coins, int gems, int lives, int level);
};
