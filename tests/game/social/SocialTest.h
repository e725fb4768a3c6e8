// A clean start for the social and money side: the progress fixture (own store, recording host bridge, the test
// configuration tables) plus a manual wall clock, a recording scene listener, and every static part of the social
// side, the economy and the main-thread queue back at their launch state.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "game/base/Helpers.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PriceTexts.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/FriendNames.h"
#include "game/social/FriendPictures.h"
#include "game/social/GiftInbox.h"
#include "game/social/ISocialEvents.h"
#include "game/social/SocialEvents.h"
#include "tests/game/meta/ProgressTest.h"

// Remembers what the game told the scene, one line per event.
class RecordingSocialEvents : public ISocialEvents {
public:
    std::vector<std::string> events;
    std::map<std::string, int> friendLevels;

    void friendPictureArrived(const std::string& userId) override { events.push_back("picture " + userId); }
    void progressChangedByCloud() override { events.push_back("progress"); }
    void cloudUserDataHandled() override { events.push_back("cloud handled"); }
    void friendsMapProgressArrived(const std::map<std::string, int>& levelByUserId) override
    {
        friendLevels = levelByUserId;
        events.push_back("friends' levels");
    }
    void purchaseCredited(CurrencyInfo::CurrencyType type, int count) override
    {
        events.push_back("credited " + std::to_string(static_cast<int>(type)) + " " + std::to_string(count));
    }
    void levelsUnlockedViaCoupon() override { events.push_back("coupon levels"); }
};

class SocialTest : public ProgressTest {
protected:
    static constexpr std::int64_t kNow = 1'700'000'000;

    void SetUp() override
    {
        ProgressTest::SetUp();
        auto manual = std::make_unique<zen::ManualClock>(kNow);
        clock = manual.get();
        previousClock = zen::Clock::install(std::move(manual));
        resetStatics();
        SocialEvents::install(&scene);
    }
    void TearDown() override
    {
        resetStatics();
        zen::Clock::install(std::move(previousClock));
        ProgressTest::TearDown();
    }

    static void resetStatics()
    {
        SocialEvents::reset();
        FacebookSharingHelper::reset();
        FriendNames::clear();
        FriendPictures::clear();
        GiftInbox::clear();
        Economy::reset();
        BoostInventory::reset();
        Helpers::clearAndroidPriceStrings();
        zen::NotificationCenter::shared().clear();
        zen::MainThreadQueue::shared().clear();
    }

    // Only the calls that write to the cloud.
    std::vector<HostCall> cloudWrites() const
    {
        std::vector<HostCall> writes;
        for (const HostCall& call : host.calls) {
            if (call.operation == "sendDataToParse" || call.operation == "sendScoreToParse" ||
                call.operation == "sendHighestUnlockedLevelToParse") {
                writes.push_back(call);
            }
        }
        return writes;
    }

    zen::ManualClock* clock = nullptr;
    RecordingSocialEvents scene;

private:
    std::unique_ptr<zen::Clock> previousClock;
};
