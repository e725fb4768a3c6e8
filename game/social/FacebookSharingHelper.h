// The Facebook side as the game knows it: the session the host reports (logged in only while the status is
// "OPENED"), the requests to log in and out, and the timing rules of gifts and invitations (once a day per friend,
// once a day for the inbox and the send-moves invitation), with the host requests to send and use gifts.
// All static; main thread only. Times are whole seconds of the engine's wall clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FacebookSharingHelper {
public:
    static constexpr const char* kOpenedStatus = "OPENED";
    static constexpr const char* kInitialStatus = "none";
    static constexpr std::int64_t kDaySeconds = 86400;

    FacebookSharingHelper() = delete;

    // The session as last reported: "none", "" and "" at launch.
    static const std::string& sessionStatus() { return currentFBsessionStatus; }
    static const std::string& currentUserId() { return currentFBuserId; }
    static const std::string& currentUserName() { return currentFBusername; }
    static bool userIsLoggedIntoFacebook() { return currentFBsessionStatus == kOpenedStatus; }

    // The host's report. The player's own best scores join the friends' table. When a different user than the
    // last one logs in, that user's friends' scores, names and pending gifts are forgotten first. Logged out or
    // another user, the level map shows no friends until the cloud delivers the friends' levels again.
    static void updateFacebookSessionStatus(std::string status, std::string userId, std::string userName);
    // Asks the host to log in when the last remote-data download succeeded (the network is up) and returns true;
    // false means the login button should offer a retry.
    static bool attemptLogin();
    // Forgets that the connected dialog was seen, so the next login shows it again, and asks the host to log out.
    static void logout();
    // A new best of the player's joins the friends' table while both a user name and a user id are known.
    static void newHighScoreEarnedForLevel(int points, int level);

    // The time stored under key is less than a day old. An absent time, or one more than a day ahead of the
    // clock (set back, or edited), is not.
    static bool lessThanDayHasPassed(const std::string& key);
    static bool isWithinDay(std::int64_t time, std::int64_t now);
    static void seenSentMovesDialog();
    static bool alreadySeenSendMovesDialogToday();
    static void autoDisplayedInboxDialog();
    static bool alreadyAutoDisplayedInboxDialogToday();
    static std::string energyGiftSendTimeKeyForRecipient(const std::string& userId);
    static void energyGiftSent(const std::string& userId);
    static bool alreadySentEnergyGiftToday(const std::string& userId);
    // The host's report after the player sent lives: each recipient got one now.
    static void sentEnergyToUserIds(const std::vector<std::string>& userIds);

    // The host lets the player pick friends for these; no ids go out.
    static void sendEnergyTo();
    static void sendMovesTo();
    static void requestEnergyFrom();
    static void useEnergyGift(const std::string& requestId);
    static void useMovesGift(const std::string& requestId);
    // Records the gift time for the friend, then tells the host.
    static void acceptEnergyRequest(const std::string& requestId, const std::string& senderId);

    // Back to launch: no session, no user seen.
    static void reset();

private:
    static void stampNow(const std::string& key);

    static std::string currentFBsessionStatus;
    static std::string currentFBuserId;
    static std::string currentFBusername;
    // The last non-empty user id, so that logging out and in again keeps the friends' data.
    static std::string lastUserId;
};

// The host callback's name for the session report.
void updateFacebookSessionStatus(std::string status, std::string userId, std::string userName);
