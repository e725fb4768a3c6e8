// What the social and money side tells the game scene: the scene redraws, counts down to the inbox and shows the
// purchase-complete dialog. One listener, installed through SocialEvents; every call is on the main thread.
#pragma once

#include <map>
#include <string>

#include "game/meta/CurrencyInfo.h"

class ISocialEvents {
public:
    virtual ~ISocialEvents() = default;

    // The friend's picture is in FriendPictures now: the panels and the map redraw.
    virtual void friendPictureArrived(const std::string& userId) = 0;
    // The cloud raised the player's levels or stars: the map redraws.
    virtual void progressChangedByCloud() = 0;
    // The cloud's copy of the progress was handled and the friends' data requested (the inbox countdown starts).
    virtual void cloudUserDataHandled() = 0;
    // The friends' highest unlocked levels, each held to the existing levels, the player's own id included.
    virtual void friendsMapProgressArrived(const std::map<std::string, int>& levelByUserId) = 0;
    // A bought pack was credited and reported; the scene shows the purchase-complete dialog a second later.
    virtual void purchaseCredited(CurrencyInfo::CurrencyType type, int count) = 0;
    // A coupon raised the highest unlocked level: the map redraws.
    virtual void levelsUnlockedViaCoupon() = 0;
    // A coupon's reply was credited (after its levels, if any, were opened): the player is told what it gave.
    virtual void couponCredited(int coins, int gems, int lives, int level)
    {
        (void)coins, (void)gems, (void)lives, (void)level;
    }
};
