// The desktop's social network, a small HTTP service on 127.0.0.1 that plays the part Facebook plays for the
// phone's host: the player's login, the friends with their levels, scores and pictures, and the gifts between
// them. Each friend gives a life, gives extra moves or asks for a life once a day; nobody sends the same kind of
// gift to the same friend twice within a day; request ids are never reused. Answers are property lists (keys in
// SocialApi). State lives in a SQLite file, so a login and the day's gifts survive a restart. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/host/LocalHttpServer.h"
#include "app/host/SqliteFile.h"

namespace SocialApi {

inline constexpr const char* kStatus = "status";
inline constexpr const char* kUserId = "userId";
inline constexpr const char* kUserName = "userName";
inline constexpr const char* kOpened = "OPENED";
inline constexpr const char* kClosed = "CLOSED";
inline constexpr const char* kFriends = "friends";
inline constexpr const char* kId = "id";
inline constexpr const char* kName = "name";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kPicture = "picture";
inline constexpr const char* kScores = "scores";
inline constexpr const char* kScore = "score";
inline constexpr const char* kSender = "sender";
inline constexpr const char* kEnergyGifts = "energyGifts";
inline constexpr const char* kEnergyRequests = "energyRequests";
inline constexpr const char* kMovesGifts = "movesGifts";
inline constexpr const char* kSent = "sent";
inline constexpr const char* kDone = "done";

// Request kinds, as the "kind" parameter of POST /gifts names them.
inline constexpr const char* kLife = "life";
inline constexpr const char* kMoves = "moves";
inline constexpr const char* kLifeRequest = "lifeRequest";

} // namespace SocialApi

class SocialService {
public:
    using Clock = std::function<std::int64_t()>;
    static constexpr std::int64_t kDaySeconds = 86400;

    struct Request {
        std::int64_t id = 0;
        std::string kind;
        std::string sender;
        std::string recipient;
        std::int64_t created = 0;
        bool pending = true;
        bool operator==(const Request&) const = default;
    };

    // now: seconds since 1970, called from the server's threads.
    SocialService(const std::string& databasePath, std::string picturesFolder, Clock now);

    bool start();
    void stop();
    std::string url(const std::string& path) const { return server_.url(path); }

    bool loggedIn() const;
    std::vector<Request> requests() const;

private:
    void addRoutes();
    std::string sessionAnswer() const;
    void setLoggedIn(bool loggedIn);
    // Creates the request unless the sender sent that kind to that recipient within a day; its id or 0.
    std::int64_t send(const std::string& kind, const std::string& sender, const std::string& recipient);
    void friendsActToday();
    std::string friendsAnswer() const;
    std::string scoresAnswer() const;
    std::string inboxAnswer() const;
    // Marks a pending request to the player used; false when there is none with that id and kind.
    bool close(std::int64_t id, const std::string& kind, std::string* sender = nullptr);

    LocalHttpServer server_;
    std::string picturesFolder_;
    Clock now_;
    mutable std::mutex mutex_;
    mutable SqliteFile database_;
};
