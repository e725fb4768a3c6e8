// The friends on the level map: their pictures in photo frames beside the buttons of their highest levels.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/social/CloudSync.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/FriendPictures.h"
#include "game/social/FriendsMapProgress.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/game/scene/LevelMapTest.h"

namespace {

using Strings = std::vector<std::string>;

constexpr float kFrameSide = 44;
constexpr int kRefreshFrames = 160; // the 2 s refresh and its bands 0.1 s apart

// Adds friends to the map fixture: art for the photo frame, a logged-in player "me", and helpers
// that hand over a picture or read the frames back from the map's sections. Friends are set
// through static calls and reach the buttons when the refresh comes round to their band, so a test
// steps kRefreshFrames between changing the friends and looking at the map.
class LevelMapFriendsTest : public LevelMapTest {
protected:
    void SetUp() override
    {
        LevelMapTest::SetUp();
        testing_frames::addFrame(FriendPhotoFrame::kFrame, static_cast<int>(kFrameSide), static_cast<int>(kFrameSide));
        FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me Myself");
    }

    void TearDown() override
    {
        // Pictures, login and panel data are static and would carry over into the next test. They
        // go before the base fixture forgets the textures.
        FriendPictures::clear();
        FacebookSharingHelper::reset();
        HighScoresPanel::clear();
        LevelMapTest::TearDown();
    }

    // The friend's downloaded picture, as the downloader hands it over.
    static zen::Texture* givePicture(const std::string& userId)
    {
        // The user id is part of the name, so each friend has a texture of their own to compare
        // against. The pointer is returned for tests that watch its reference count.
        zen::Texture* picture = testing_frames::addPicture("picture-" + userId, 100, 100);
        FriendPictures::add(picture, userId);
        return picture;
    }

    // The frames on show anywhere on the map: user id -> the level of the button it stands beside.
    std::map<std::string, int> framesShown() const
    {
        // An id found in two sections would appear once, with the level of the later section.
        std::map<std::string, int> shown;
        for (const auto& [first, section] : map->getSections()) {
            for (const auto& [userId, frame] : section->getFriendPictures()) {
                shown[userId] = frame->getLevel();
            }
        }
        return shown;
    }

    const FriendPhotoFrame* frameOf(const std::string& userId) const
    {
        // Looks through the sections until one has a frame for the user; null when none has. The
        // pointer does not own the frame, so it is fetched again after each refresh.
        for (const auto& [first, section] : map->getSections()) {
            if (const auto found = section->getFriendPictures().find(userId);
                found != section->getFriendPictures().end()) {
                return found->second.get();
            }
        }
        return nullptr;
    }
};

TEST_F(LevelMapFriendsTest, EachFriendShowsBesideTheButtonOfTheirLevel)
{
    // Entry i of levels belongs to entry i of ids; shown is what the map must hold after a
    // refresh.
    struct Case {
        const char* name;
        Strings levels;
        Strings ids;
        std::map<std::string, int> shown;
    };
    // A button shows at most three friends, and the one left out of four is "d", though it comes
    // first in the list. Levels below 1, above 184 or not a number give no frame, so "9" alone
    // survives of five. With three levels and two ids, the third level has no friend and is
    // dropped.
    const Case cases[] = {
        {"none", {}, {}, {}},
        {"one", {"12"}, {"ana"}, {{"ana", 12}}},
        {"two levels", {"3", "17"}, {"ana", "bo"}, {{"ana", 3}, {"bo", 17}}},
        {"four on one level: three fan out",
         {"7", "7", "7", "7"},
         {"d", "c", "b", "a"},
         {{"a", 7}, {"b", 7}, {"c", 7}}},
        {"outside 1 to 184", {"0", "185", "-3", "x", "9"}, {"a", "b", "c", "d", "e"}, {{"e", 9}}},
        {"the player's own entry", {"7", "8"}, {"me", "ana"}, {{"ana", 8}}},
        {"no user id", {"5", "6"}, {"", "ana"}, {{"ana", 6}}},
        {"lists of different lengths", {"4", "5", "6"}, {"ana", "bo"}, {{"ana", 4}, {"bo", 5}}},
    };
    // Everyone gets a picture, "me" included, so a frame that is absent was left out because of
    // the list and not for want of a picture.
    for (const char* id : {"me", "ana", "bo", "a", "b", "c", "d", "e"}) {
        givePicture(id);
    }
    unlockUpTo(19);
    makeMap().scrollToLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new list replaces the one before on the same map: "ana" has to move from level 12 to
        // level 3 between the second and third cases.
        LevelSelectNode::updateFriendsMapProgress(c.levels, c.ids);
        steps(kRefreshFrames);
        EXPECT_EQ(framesShown(), c.shown);
        for (const auto& [userId, level] : c.shown) {
            const FriendPhotoFrame* frame = frameOf(userId);
            EXPECT_EQ(frame->getPicture(), FriendPictures::textureForUserId(userId));
            // Beside its button, not on it, and whole on the screen.
            const zen::Rect box = frame->getBoundingBox();
            // Only the corner is converted to world space. The size is used as it stands, which
            // holds as long as no parent of the frame is scaled.
            const zen::Rect onScreen(frame->getParent()->convertToWorldSpace(box.origin), box.size);
            // The two positions are compared unconverted, so frame and button must share one
            // coordinate space. With a 56-point button the distance has to lie between 28 and 112
            // points.
            const float apart = frame->getPosition().distance(map->buttonForLevel(level)->getPosition());
            EXPECT_GT(apart, kButtonSide / 2) << userId;
            EXPECT_LT(apart, kButtonSide * 2) << userId;
            EXPECT_GE(onScreen.minX(), 0) << userId;
            EXPECT_LE(onScreen.maxX(), 320) << userId;
        }
    }
}

TEST_F(LevelMapFriendsTest, AFriendIsFoundBetweenLevelsExactlyWhenTheListOfThemIsNotEmpty)
{
    FriendsMapProgress::setData({"5", "12"}, {"ana", "bo"});
    struct Case {
        int first;
        int last;
        bool any;
    };
    // Both ends of the range count: 1..5 and 5..5 find the friend on level 5, while 6..11 falls
    // between the two friends. A range that runs backwards, 9..2, holds nobody.
    for (const Case c : {Case{1, 4, false}, Case{1, 5, true}, Case{5, 5, true}, Case{6, 11, false}, Case{12, 20, true},
                         Case{13, 184, false}, Case{9, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        EXPECT_EQ(FriendsMapProgress::anyBetween(c.first, c.last), c.any);
        EXPECT_EQ(FriendsMapProgress::anyBetween(c.first, c.last),
                  !FriendsMapProgress::friendsBetween(c.first, c.last).empty());
    }
    FriendsMapProgress::clear();
    EXPECT_FALSE(FriendsMapProgress::anyBetween(1, 184));
}

TEST_F(LevelMapFriendsTest, FriendsOnOneLevelFanOutSoEachIsSeen)
{
    for (const char* id : {"a", "b", "c"}) {
        givePicture(id);
    }
    makeMap().scrollToLevel(1);
    for (int level : {2, 4, 12, 15}) { // buttons on both sides of the path
        SCOPED_TRACE(level);
        const std::string text = Helpers::itos(level);
        LevelSelectNode::updateFriendsMapProgress({text, text, text}, {"a", "b", "c"});
        steps(kRefreshFrames);
        const float width = frameOf("a")->getBoundingBox().size.width;
        // The set sorts the positions and merges equal ones, so a size of three means that no two
        // frames share an x. The gaps are then measured from left to right, whichever side the fan
        // opens to.
        std::set<float> xs;
        for (const char* id : {"a", "b", "c"}) {
            xs.insert(frameOf(id)->getPositionX());
        }
        ASSERT_EQ(xs.size(), 3u);
        // Each frame shows at least a third of its width beside the one on top of it.
        EXPECT_GE(*std::next(xs.begin()) - *xs.begin(), width / 3);
        EXPECT_GE(*xs.rbegin() - *std::next(xs.begin()), width / 3);
        // The first friend lies on top.
        EXPECT_GT(frameOf("a")->getLocalZOrder(), frameOf("b")->getLocalZOrder());
        EXPECT_GT(frameOf("b")->getLocalZOrder(), frameOf("c")->getLocalZOrder());
    }
}

// The scene marks the map for redrawing when a picture arrives; the friend's band then shows it.
TEST_F(LevelMapFriendsTest, APictureThatArrivesLaterShowsAtTheNextRefresh)
{
    makeMap().scrollToLevel(1);
    LevelSelectNode::updateFriendsMapProgress({"12", "3"}, {"ana", "bo"});
    steps(kRefreshFrames);
    // Both friends are known to the map by now, but a friend without a picture gets no frame.
    EXPECT_TRUE(framesShown().empty());

    // Only one of the two pictures arrives, so "bo" must stay off the map after the refresh.
    givePicture("ana");
    LevelSelectNode::setNeedsUpdate();
    steps(kRefreshFrames);
    EXPECT_EQ(framesShown(), (std::map<std::string, int>{{"ana", 12}}));
}

TEST_F(LevelMapFriendsTest, ABandFarFromTheScreenHoldsNoFriendsTexture)
{
    zen::Texture* picture = givePicture("ana");
    // Taken before there is a map, so the count covers the holders outside it and any rise comes
    // from a frame on the map.
    const std::uint32_t held = picture->referenceCount();
    makeMap().scrollToLevel(1);
    // As the host delivers it: through the cloud sync.
    CloudSync::handleFacebookHighestUnlockedLevels({"150", "3"}, {"ana", "me"}, "me");
    steps(kRefreshFrames);
    // The section knows its friend while it is far away; only the frame, and with it the hold on
    // the texture, waits until the band comes near.
    EXPECT_TRUE(map->sectionForLevel(150)->hasFriends());
    EXPECT_TRUE(framesShown().empty());
    EXPECT_EQ(picture->referenceCount(), held);

    map->scrollToLevel(150);
    // One frame is enough here, without a full refresh, because the section already has its
    // friend.
    frame();
    EXPECT_EQ(framesShown(), (std::map<std::string, int>{{"ana", 150}}));
    EXPECT_GT(picture->referenceCount(), held);

    map->scrollToLevel(1);
    frame();
    EXPECT_TRUE(framesShown().empty());
    EXPECT_EQ(picture->referenceCount(), held);
}

TEST_F(LevelMapFriendsTest, FriendsLeaveTheMapWhenClearedLoggedOutOrAnotherUserLogsIn)
{
    struct Case {
        const char* name;
        void (*leave)();
    };
    // In the last case "bo" moves to level 40, which is on screen neither at level 1 nor at level
    // 150, so no frame is expected there either.
    const Case cases[] = {
        {"cleared", [] { LevelSelectNode::clearFriendsMapProgress(); }},
        {"logged out", [] { FacebookSharingHelper::updateFacebookSessionStatus("CLOSED", "", ""); }},
        {"another user", [] { FacebookSharingHelper::updateFacebookSessionStatus("OPENED", "you", "You"); }},
        {"a new list without them", [] { LevelSelectNode::updateFriendsMapProgress({"40"}, {"bo"}); }},
    };
    givePicture("ana");
    givePicture("bo");
    unlockUpTo(4);
    makeMap().scrollToLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have logged the player out or changed the user. The login comes
        // ahead of the list because a change of user clears the friends.
        FacebookSharingHelper::updateFacebookSessionStatus("OPENED", "me", "Me Myself");
        // Level 150 lies far past the levels the refresh reaches for stars and locks.
        LevelSelectNode::updateFriendsMapProgress({"2", "150"}, {"ana", "bo"});
        steps(kRefreshFrames);
        ASSERT_EQ(framesShown(), (std::map<std::string, int>{{"ana", 2}}));
        c.leave();
        steps(kRefreshFrames);
        EXPECT_TRUE(framesShown().empty());
        EXPECT_FALSE(map->sectionForLevel(2)->hasFriends());
        EXPECT_FALSE(map->sectionForLevel(150)->hasFriends());
        // A friend that the far section still remembered would show up only on scrolling there.
        // The map then goes back to level 1, where the next case expects to start.
        map->scrollToLevel(150);
        frame();
        EXPECT_TRUE(framesShown().empty());
        map->scrollToLevel(1);
        frame();
    }
}

} // namespace
