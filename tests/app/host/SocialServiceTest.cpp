/*
 * Drives the desktop's social service over HTTP the way the game does and compares its answers
 * with the friend roster and the stored requests. The fixture starts the service on a scratch
 * database with a clock the tests can move, and its helpers add the run's secret to the path and
 * turn a good answer into a dictionary. Most tests log in first, because the friend list is
 * refused without a login. Fetching the inbox is more than a read: it is what makes the friends
 * send their gifts and requests, so tests that need pending requests fetch it beforehand.
 */
#include "app/host/SocialService.h"

#include "app/host/ServiceSecret.h"
#include "engine/io/HttpClient.h"

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/host/FriendRoster.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/io/ScratchFolder.h"

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

// Holds one service, its files and its clock. Only the first friend of the roster gets a picture
// file, so the second can serve as the friend without one.
class SocialServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch.write("pictures/" + FriendRoster::friends()[0].picture, "\x89PNG picture of Mia");
        open();
    }

    void open()
    {
        // Opens a service on the same database path each time, which lets a test restart it and
        // find the earlier state. The clock is a callback into this fixture, so changing the
        // member takes effect without a restart.
        service = std::make_unique<SocialService>(scratch.path("social.sqlite"), scratch.path("pictures"),
                                                  [this] { return now.load(); });
        ASSERT_TRUE(service->start());
    }

    // As the program asks: the path with the run's secret.
    httplib::Result get(const std::string& path)
    {
        httplib::Client client(zen::loggableUrl(service->url("")));
        return client.Get(ServiceSecret::addTo(path));
    }
    httplib::Result post(const std::string& path)
    {
        // The client gets the bare server address, without the secret, and the secret is added to
        // the path instead.
        httplib::Client client(zen::loggableUrl(service->url("")));
        return client.Post(ServiceSecret::addTo(path));
    }
    zen::ValueMap answer(const httplib::Result& result)
    {
        // Fatal checks are not possible in a function that returns a value, so a missing answer is
        // recorded as a failure and gives an empty dictionary. Tests also call this without using
        // the result, simply to insist on status 200.
        EXPECT_TRUE(result);
        if (!result) {
            return {};
        }
        EXPECT_EQ(result->status, 200) << result->body;
        return zen::plist::parseDictionary(result->body);
    }
    // Reads the service's own list instead of asking over HTTP, so looking does not make the
    // friends act. Requests already used or accepted stay in that list and are left out here by
    // their pending mark.
    std::vector<SocialService::Request> pendingToPlayer() const
    {
        std::vector<SocialService::Request> pending;
        for (const SocialService::Request& request : service->requests()) {
            if (request.pending && request.recipient == FriendRoster::player().id) {
                pending.push_back(request);
            }
        }
        return pending;
    }

    zen::testing::ScratchFolder scratch;
    // Atomic because the service answers on another thread while the test changes the time. It
    // stands before the service so that it outlives the callback that reads it.
    std::atomic<std::int64_t> now = kNow;
    std::unique_ptr<SocialService> service;
};

} // namespace

TEST_F(SocialServiceTest, TheLoginIsKeptAcrossARestart)
{
    EXPECT_EQ(zen::valueForKey(answer(get("/session")), SocialApi::kStatus).asString(), "CLOSED");
    // The secret was right but nobody is logged in: that is 401, whereas a wrong secret gives 403.
    EXPECT_EQ(get("/friends")->status, 401);
    const zen::ValueMap session = answer(post("/login"));
    EXPECT_EQ(zen::valueForKey(session, SocialApi::kStatus).asString(), "OPENED");
    EXPECT_EQ(zen::valueForKey(session, SocialApi::kUserId).asString(), FriendRoster::player().id);
    EXPECT_EQ(zen::valueForKey(session, SocialApi::kUserName).asString(), FriendRoster::player().name);
    // The old service is destroyed first. Assigning the new one directly would have both open on
    // the same database for a moment.
    service.reset();
    open();
    EXPECT_TRUE(service->loggedIn());
    EXPECT_EQ(zen::valueForKey(answer(post("/logout")), SocialApi::kUserId).asString(), "");
    EXPECT_FALSE(service->loggedIn());
}

TEST_F(SocialServiceTest, FriendsComeWithTheirLevelsScoresAndPictures)
{
    answer(post("/login"));
    const zen::ValueVector friends = zen::valueForKey(answer(get("/friends")), SocialApi::kFriends).asValueVector();
    ASSERT_EQ(friends.size(), 4u);
    std::set<std::string> names;
    for (const zen::Value& each : friends) {
        names.insert(zen::valueForKey(each.asValueMap(), SocialApi::kName).asString());
    }
    // The name is UTF-8 and is cut in two on purpose. The letters "b" and "e" are hexadecimal
    // digits, so in one piece they would be read as part of the escape before them.
    EXPECT_EQ(names.count("J\xC3\xB6rg \xC3\x85"
                          "berg"),
              1u);
    const zen::ValueMap& mia = friends[0].asValueMap();
    EXPECT_EQ(zen::valueForKey(mia, SocialApi::kLevel).asInt(), 23);
    const std::string picture = zen::valueForKey(mia, SocialApi::kPicture).asString();
    // The address as given, secret and all.
    const std::string base = zen::loggableUrl(service->url(""));
    httplib::Client client(base);
    // Cutting off the server address leaves a path that already has the secret, so the client is
    // used directly and not through the helper, which would add it again.
    const httplib::Result bytes = client.Get(picture.substr(base.size()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->body, "\x89PNG picture of Mia");

    // A friend without a picture file, and names that try to leave the folder.
    const std::string missing = "/pictures/" + FriendRoster::friends()[1].picture;
    // The last two paths point at the database beside the picture folder, once with plain dots and
    // once percent-encoded. That file does exist, so 404 means that the service refuses to go
    // there, not that nothing was found.
    for (const std::string& path :
         {missing, std::string("/pictures/../social.sqlite"), std::string("/pictures/%2e%2e%2fsocial.sqlite")}) {
        EXPECT_EQ(get(path)->status, 404) << path;
    }

    const zen::ValueMap scores = zen::valueForKey(answer(get("/scores")), SocialApi::kScores).asValueMap();
    EXPECT_EQ(zen::valueForKey(scores, "1").asValueVector().size(), 4u);
    EXPECT_EQ(zen::valueForKey(scores, "30").asValueVector().size(), 1u);
    // A level without scores is missing from the answer altogether, not present with an empty
    // list.
    EXPECT_TRUE(zen::valueForKey(scores, "41").isNull());
}

TEST_F(SocialServiceTest, EachFriendActsOnceADayAndRequestIdsAreNeverReused)
{
    answer(post("/login"));
    const zen::ValueMap inbox = answer(get("/inbox"));
    // Two life gifts, one life request and one moves gift make four, one for each friend.
    EXPECT_EQ(zen::valueForKey(inbox, SocialApi::kEnergyGifts).asValueVector().size(), 2u);
    EXPECT_EQ(zen::valueForKey(inbox, SocialApi::kEnergyRequests).asValueVector().size(), 1u);
    EXPECT_EQ(zen::valueForKey(inbox, SocialApi::kMovesGifts).asValueVector().size(), 1u);
    answer(get("/inbox"));
    // After 23 hours nothing is added and the count stays at 4. Two hours later, 25 hours after
    // the first visit, a second round brings it to 8.
    now += 23 * 3600;
    answer(get("/inbox"));
    EXPECT_EQ(pendingToPlayer().size(), 4u);

    now += 2 * 3600;
    answer(get("/inbox"));
    const std::vector<SocialService::Request> all = service->requests();
    EXPECT_EQ(all.size(), 8u);
    std::set<std::int64_t> ids;
    for (const SocialService::Request& request : all) {
        EXPECT_TRUE(ids.insert(request.id).second);
    }
    // A clock set back by days is not a new day either.
    now = kNow - 3 * 86400;
    answer(get("/inbox"));
    // The count goes from 8 to 12: after the jump back the friends act once more, and do not wait
    // until the old time is reached again.
    EXPECT_EQ(service->requests().size(), 12u);
}

TEST_F(SocialServiceTest, GiftsToFriendsGoOutOnceADayPerFriend)
{
    answer(post("/login"));
    const std::string everyone = "100000002,100000003,100000004,100000005,999,100000001";
    zen::ValueVector sent =
        zen::valueForKey(answer(post("/gifts?kind=life&to=" + everyone)), SocialApi::kSent).asValueVector();
    // Six ids go in and four gifts go out; the two that are not friends are passed over without
    // failing the call.
    EXPECT_EQ(sent.size(), 4u);
    sent = zen::valueForKey(answer(post("/gifts?kind=life&to=" + everyone)), SocialApi::kSent).asValueVector();
    EXPECT_TRUE(sent.empty());
    // Another kind is another gift.
    sent = zen::valueForKey(answer(post("/gifts?kind=moves&to=100000002")), SocialApi::kSent).asValueVector();
    EXPECT_EQ(sent.size(), 1u);
    // An unknown kind is an error, unlike an unknown recipient.
    EXPECT_EQ(post("/gifts?kind=gems&to=100000002")->status, 400);
    // Exactly 86400 seconds are enough for the next gift to the same friend.
    now += 86400;
    sent = zen::valueForKey(answer(post("/gifts?kind=life&to=100000002")), SocialApi::kSent).asValueVector();
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SocialServiceTest, GiftsAreUsedOnceAndARequestIsAnsweredWithALife)
{
    answer(post("/login"));
    answer(get("/inbox"));
    std::int64_t lifeGift = 0, lifeRequest = 0;
    std::string requester;
    for (const SocialService::Request& request : pendingToPlayer()) {
        // Two life gifts are waiting, and the zero check keeps the first. Zero stands for "none
        // found yet".
        if (request.kind == SocialApi::kLife && lifeGift == 0) {
            lifeGift = request.id;
        }
        if (request.kind == SocialApi::kLifeRequest) {
            lifeRequest = request.id;
            requester = request.sender;
        }
    }
    const std::string gift = "/requests/use?id=" + std::to_string(lifeGift);
    EXPECT_TRUE(zen::valueForKey(answer(post(gift)), SocialApi::kDone).asBool());
    // Using the gift again is answered normally with status 200, but reports that nothing was
    // done.
    EXPECT_FALSE(zen::valueForKey(answer(post(gift)), SocialApi::kDone).asBool());
    // A request is not a gift to use, and a gift is no request to accept.
    EXPECT_FALSE(
        zen::valueForKey(answer(post("/requests/use?id=" + std::to_string(lifeRequest))), SocialApi::kDone).asBool());
    EXPECT_FALSE(
        zen::valueForKey(answer(post("/requests/accept?id=" + std::to_string(lifeGift))), SocialApi::kDone).asBool());

    // The same request was just refused as a gift, so that attempt must have left it pending.
    // Accepting it does two things: it closes the request and sends a life to the friend who
    // asked.
    const zen::ValueMap accepted = answer(post("/requests/accept?id=" + std::to_string(lifeRequest)));
    EXPECT_TRUE(zen::valueForKey(accepted, SocialApi::kDone).asBool());
    EXPECT_TRUE(zen::valueForKey(accepted, SocialApi::kSent).asBool());
    // The life just sent must be the newest entry, at the end of the list.
    const SocialService::Request life = service->requests().back();
    EXPECT_EQ(life.kind, SocialApi::kLife);
    EXPECT_EQ(life.sender, FriendRoster::player().id);
    EXPECT_EQ(life.recipient, requester);
    // Of the four, one gift was used and one request accepted, which leaves two. The life sent out
    // is addressed to the friend and does not count.
    EXPECT_EQ(pendingToPlayer().size(), 2u);
    EXPECT_FALSE(zen::valueForKey(answer(post("/requests/use?id=garbage")), SocialApi::kDone).asBool());
}

TEST_F(SocialServiceTest, OnlyRequestsWithTheRunsSecretGetInAndAnIdThatDoesNotFitIsABadRequest)
{
    // A plain client, since the helpers would add the right secret by themselves.
    httplib::Client client(zen::loggableUrl(service->url("")));
    const std::string wrong(ServiceSecret::value().size(), '0');
    // No key, an empty one, a wrong one of the right length, and the right one with a character
    // too many: the key has to match as a whole, not just in length or at its beginning.
    for (const std::string& path : std::vector<std::string>{"/session", "/session?key=", "/session?key=" + wrong,
                                                            "/session?key=" + ServiceSecret::value() + "0"}) {
        const httplib::Result result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 403) << path;
    }
    EXPECT_EQ(client.Post("/login")->status, 403);
    // Logs in first, so that the statuses below depend on the id and not on a missing login.
    answer(post("/login"));
    for (const char* route : {"/requests/use", "/requests/accept"}) {
        // The 23 digits do not fit a 64-bit id, which must be reported as a bad request and not be
        // cut down to some other id. Text without digits, as in the test above, gets 200 with
        // nothing done.
        const httplib::Result result = post(std::string(route) + "?id=99999999999999999999999");
        ASSERT_TRUE(result) << route;
        EXPECT_EQ(result->status, 400) << route;
    }
    // An id that fits gets 200, even though this test never fetched an inbox.
    EXPECT_EQ(post("/requests/use?id=12")->status, 200);
}
