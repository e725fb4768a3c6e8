/*
 * Passes each social event on within the caller's own call to the one listener held in a file-wide
 * pointer, and drops it when none is installed.
 */
#include "game/social/SocialEvents.h"

#include "game/social/ISocialEvents.h"

namespace {

ISocialEvents* gListener = nullptr;

template <typename Call>
void tell(Call call)
{
    // The pointer is read when the event happens and nothing is queued, so an event told before
    // install() is not delivered later.
    if (gListener) {
        call(*gListener);
    }
}

} // namespace

void SocialEvents::install(ISocialEvents* listener)
{
    // Replaces the former listener without telling it. A listener must be uninstalled before it is
    // destroyed, because tell() calls through this pointer.
    gListener = listener;
}

ISocialEvents* SocialEvents::installed()
{
    return gListener;
}

void SocialEvents::friendPictureArrived(const std::string& userId)
{
    tell([&](ISocialEvents& l) { l.friendPictureArrived(userId); });
}

void SocialEvents::progressChangedByCloud()
{
    tell([](ISocialEvents& l) { l.progressChangedByCloud(); });
}

void SocialEvents::cloudUserDataHandled()
{
    tell([](ISocialEvents& l) { l.cloudUserDataHandled(); });
}

void SocialEvents::friendsMapProgressArrived(const std::map<std::string, int>& levelByUserId)
{
    tell([&](ISocialEvents& l) { l.friendsMapProgressArrived(levelByUserId); });
}

void SocialEvents::purchaseCredited(CurrencyInfo::CurrencyType type, int count)
{
    tell([&](ISocialEvents& l) { l.purchaseCredited(type, count); });
}

void SocialEvents::levelsUnlockedViaCoupon()
{
    tell([](ISocialEvents& l) { l.levelsUnlockedViaCoupon(); });
}

void SocialEvents::couponCredited(int coins, int gems, int lives, int level)
{
    tell([=](ISocialEvents& l) { l.couponCredited(coins, gems, lives, level); });
}
