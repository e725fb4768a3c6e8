/*
 * Runs a friends-and-gifts network over HTTP from the people in FriendRoster and a SQLite table of
 * requests. The constructor makes the tables and registers the routes; start() then opens the
 * server only if the database is open. Most handlers check the login first, then call small
 * methods that build a property list or change the tables, locking mutex_ for themselves where
 * they touch the database. A gift is a row that send() inserts as pending and close() marks used.
 * Used rows stay, because send() counts them for its once-a-day limit.
 */
#include "app/host/SocialService.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/host/FriendRoster.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/PropertyList.h"

namespace {

// The CHECK and the INSERT OR IGNORE hold the session table to the single row 1: the first run
// adds it logged out, later runs leave the stored login alone. That is why setLoggedIn() can be a
// plain UPDATE.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS session (id INTEGER PRIMARY KEY CHECK (id = 1), logged_in INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO session (id, logged_in) VALUES (1, 0);"
    // AUTOINCREMENT: an id is never handed out again, not even after the newest request was deleted.
    "CREATE TABLE IF NOT EXISTS requests (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,"
    " sender TEXT NOT NULL, recipient TEXT NOT NULL, created INTEGER NOT NULL, pending INTEGER NOT NULL);";

constexpr const char* kPropertyList = "application/xml";
constexpr int kUnauthorized = 401;
constexpr int kNotFound = 404;
constexpr int kBadRequest = 400;

const char* habitKind(RosterPerson::Habit habit)
{
    switch (habit) {
    case RosterPerson::Habit::GivesLife: return SocialApi::kLife;
    case RosterPerson::Habit::GivesMoves: return SocialApi::kMoves;
    case RosterPerson::Habit::AsksForLife: return SocialApi::kLifeRequest;
    }
    return SocialApi::kLife;
}

// Empty pieces are dropped, so "a,,b," gives a and b, and an empty text gives nothing. Duplicates
// stay in; send() turns the second one down.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> pieces;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, ',');) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

void answer(httplib::Response& response, const zen::ValueMap& body)
{
    response.set_content(zen::plist::write(zen::Value(body)), kPropertyList);
}

// The request id, 0 when it is not a number of digits; nothing when it is one that does not fit (400).
std::optional<std::int64_t> idParameter(const httplib::Request& request, httplib::Response& response)
{
    const std::string text = request.get_param_value(SocialApi::kId);
    // The digits are checked first because from_chars would read "12x" as 12 and take a minus
    // sign. The 0 matches no row, since AUTOINCREMENT ids start at 1, so the caller goes on and
    // answers that nothing was done.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    std::int64_t id = 0;
    // With digits only, the one failure left is overflow: 9223372036854775807 still fits,
    // 9223372036854775808 is answered with 400.
    if (std::from_chars(text.data(), text.data() + text.size(), id).ec != std::errc()) {
        response.status = kBadRequest;
        return std::nullopt;
    }
    return id;
}

} // namespace

SocialService::SocialService(const std::string& databasePath, std::string picturesFolder, Clock now) :
    picturesFolder_(std::move(picturesFolder)), now_(std::move(now)),
    database_(databasePath, SqliteFile::OnDamage::SetAside)
{
    // The tables must exist before a handler can run; the handlers registered next are not served
    // until start().
    database_.exec(kSchema);
    addRoutes();
}

bool SocialService::start()
{
    return database_.isOpen() && server_.start("social service");
}

void SocialService::stop()
{
    server_.stop();
}

// A missing row or a failed read counts as logged out. The lock is released on return, so a caller
// may go on to methods that lock mutex_ again.
bool SocialService::loggedIn() const
{
    std::lock_guard lock(mutex_);
    SqliteFile::Query query = database_.query("SELECT logged_in FROM session WHERE id = 1");
    return query.step() && query.number(0) != 0;
}

void SocialService::setLoggedIn(bool loggedIn)
{
    std::lock_guard lock(mutex_);
    // The temporary Query lives until the end of this statement, so run() can use the reference
    // that bind() returns.
    database_.run(database_.query("UPDATE session SET logged_in = ?1 WHERE id = 1").bind(loggedIn ? 1 : 0));
}

std::vector<SocialService::Request> SocialService::requests() const
{
    std::lock_guard lock(mutex_);
    std::vector<Request> all;
    SqliteFile::Query query =
        database_.query("SELECT id, kind, sender, recipient, created, pending FROM requests ORDER BY id");
    while (query.step()) {
        all.push_back(
            {query.number(0), query.text(1), query.text(2), query.text(3), query.number(4), query.number(5) != 0});
    }
    return all;
}

std::string SocialService::sessionAnswer() const
{
    // Read once, so that status, id and name agree even if another thread logs out meanwhile.
    // Logged out, the id and the name are sent as empty texts.
    const bool in = loggedIn();
    const RosterPerson& player = FriendRoster::player();
    return zen::plist::write(
        zen::Value(zen::ValueMap{{SocialApi::kStatus, in ? SocialApi::kOpened : SocialApi::kClosed},
                                 {SocialApi::kUserId, in ? player.id : std::string()},
                                 {SocialApi::kUserName, in ? player.name : std::string()}}));
}

// The count and the insert share one lock, so two calls at the same moment cannot both find no
// recent request. Since ids start at 1, 0 is free to mean that nothing was sent.
std::int64_t SocialService::send(const std::string& kind, const std::string& sender, const std::string& recipient)
{
    std::lock_guard lock(mutex_);
    const std::int64_t now = now_();
    // A request made at 1000 blocks the same one up to 87399 and lets it through at 87400. abs()
    // also covers a clock that was set back: a row dated more than a day ahead does not block.
    // Pending is not asked about, so a gift already used still counts.
    SqliteFile::Query recent = database_.query("SELECT COUNT(*) FROM requests WHERE kind = ?1 AND sender = ?2 AND"
                                               " recipient = ?3 AND abs(created - ?4) < ?5");
    recent.bind(kind).bind(sender).bind(recipient).bind(now).bind(kDaySeconds);
    // A count that cannot be read is treated like a gift already sent.
    if (!recent.step() || recent.number(0) > 0) {
        return 0;
    }
    if (!database_.run(database_
                           .query("INSERT INTO requests (kind, sender, recipient, created, pending)"
                                  " VALUES (?1, ?2, ?3, ?4, 1)")
                           .bind(kind)
                           .bind(sender)
                           .bind(recipient)
                           .bind(now))) {
        return 0;
    }
    return database_.lastInsertId();
}

// May be called as often as wanted: send() refuses each friend's request until a day has passed
// since the last one, and those refusals are ignored here.
void SocialService::friendsActToday()
{
    for (const RosterPerson& each : FriendRoster::friends()) {
        send(habitKind(each.habit), each.id, FriendRoster::player().id);
    }
}

// Needs no lock, as it reads the roster and the server's address but not the database.
std::string SocialService::friendsAnswer() const
{
    zen::ValueVector friends;
    for (const RosterPerson& each : FriendRoster::friends()) {
        friends.push_back(zen::ValueMap{{SocialApi::kId, each.id},
                                        {SocialApi::kName, each.name},
                                        {SocialApi::kLevel, each.highestLevel},
                                        {SocialApi::kPicture, url("/pictures/" + each.picture)}});
    }
    return zen::plist::write(zen::Value(zen::ValueMap{{SocialApi::kFriends, std::move(friends)}}));
}

std::string SocialService::scoresAnswer() const
{
    zen::ValueMap levels;
    for (const RosterPerson& each : FriendRoster::friends()) {
        // Turns the roster's order round, from the scores of each friend to the friends of each
        // level. Level numbers become texts to serve as map keys, and a level on which no friend
        // has a score is absent from the answer.
        for (const auto& [level, score] : each.scores) {
            levels[std::to_string(level)].asValueVector().push_back(
                zen::ValueMap{{SocialApi::kId, each.id}, {SocialApi::kName, each.name}, {SocialApi::kScore, score}});
        }
    }
    return zen::plist::write(zen::Value(zen::ValueMap{{SocialApi::kScores, std::move(levels)}}));
}

std::string SocialService::inboxAnswer() const
{
    std::lock_guard lock(mutex_);
    // The three lists are put in beforehand, so that an empty inbox still answers with each key.
    zen::ValueMap inbox{{SocialApi::kEnergyGifts, zen::ValueVector{}},
                        {SocialApi::kEnergyRequests, zen::ValueVector{}},
                        {SocialApi::kMovesGifts, zen::ValueVector{}}};
    SqliteFile::Query query =
        database_.query("SELECT id, kind, sender FROM requests WHERE recipient = ?1 AND pending = 1 ORDER BY id");
    query.bind(FriendRoster::player().id);
    while (query.step()) {
        const std::string kind = query.text(1);
        // What is neither a life nor moves lands among the energy requests. The kinds that reach
        // send() are limited to three by habitKind() and by the check in /gifts, so that is
        // lifeRequest.
        const char* list = kind == SocialApi::kLife    ? SocialApi::kEnergyGifts
                           : kind == SocialApi::kMoves ? SocialApi::kMovesGifts
                                                       : SocialApi::kEnergyRequests;
        inbox[list].asValueVector().push_back(
            zen::ValueMap{{SocialApi::kId, std::to_string(query.number(0))}, {SocialApi::kSender, query.text(2)}});
    }
    return zen::plist::write(zen::Value(std::move(inbox)));
}

// The lookup and the update share one lock, so of two calls for the same id only one returns true.
// The recipient must be the player, which keeps the gifts the player sent to friends from being
// used here. *sender is filled before the update, so it counts only when the result is true.
bool SocialService::close(std::int64_t id, const std::string& kind, std::string* sender)
{
    std::lock_guard lock(mutex_);
    SqliteFile::Query found =
        database_.query("SELECT sender FROM requests WHERE id = ?1 AND kind = ?2 AND recipient = ?3 AND pending = 1");
    found.bind(id).bind(kind).bind(FriendRoster::player().id);
    if (!found.step()) {
        return false;
    }
    if (sender) {
        *sender = found.text(0);
    }
    return database_.run(database_.query("UPDATE requests SET pending = 0 WHERE id = ?1").bind(id)) &&
           database_.changes() == 1;
}

void SocialService::addRoutes()
{
    httplib::Server& routes = server_.routes();
    // Everything but the session and the pictures needs a logged-in player.
    auto needsLogin = [this](auto handler) {
        // The handler is captured by copy because the wrapper outlives addRoutes(). The login is
        // looked up at each request, so a logout takes effect from the next one.
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            if (!loggedIn()) {
                response.status = kUnauthorized;
                return;
            }
            handler(request, response);
        };
    };
    routes.Get("/session", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(sessionAnswer(), kPropertyList);
    });
    routes.Post("/login", [this](const httplib::Request&, httplib::Response& response) {
        setLoggedIn(true);
        response.set_content(sessionAnswer(), kPropertyList);
    });
    routes.Post("/logout", [this](const httplib::Request&, httplib::Response& response) {
        setLoggedIn(false);
        response.set_content(sessionAnswer(), kPropertyList);
    });
    routes.Get("/friends", needsLogin([this](const httplib::Request&, httplib::Response& response) {
                   response.set_content(friendsAnswer(), kPropertyList);
               }));
    routes.Get("/scores", needsLogin([this](const httplib::Request&, httplib::Response& response) {
                   response.set_content(scoresAnswer(), kPropertyList);
               }));
    routes.Get("/inbox", needsLogin([this](const httplib::Request&, httplib::Response& response) {
                   // Friends act when the inbox is read, not on a timer. This must come before
                   // inboxAnswer(), or the new gifts would show only at the next look.
                   friendsActToday();
                   response.set_content(inboxAnswer(), kPropertyList);
               }));
    routes.Post("/gifts", needsLogin([this](const httplib::Request& request, httplib::Response& response) {
                    const std::string kind = request.get_param_value("kind");
                    // A missing kind arrives as an empty text and is refused too, before anything
                    // is sent.
                    if (kind != SocialApi::kLife && kind != SocialApi::kMoves && kind != SocialApi::kLifeRequest) {
                        response.status = kBadRequest;
                        return;
                    }
                    zen::ValueVector sent;
                    for (const std::string& recipient : splitAtCommas(request.get_param_value("to"))) {
                        const RosterPerson* person = FriendRoster::find(recipient);
                        // Unknown ids, the player's own id and friends who had this kind within
                        // the day are skipped without an error; the client sees who was served
                        // from the list in the answer.
                        if (person && person != &FriendRoster::player() &&
                            send(kind, FriendRoster::player().id, recipient) != 0) {
                            sent.push_back(recipient);
                        }
                    }
                    answer(response, {{SocialApi::kSent, std::move(sent)}});
                }));
    routes.Post("/requests/use", needsLogin([this](const httplib::Request& request, httplib::Response& response) {
                    const std::optional<std::int64_t> id = idParameter(request, response);
                    if (!id) {
                        return;
                    }
                    // The client sends only an id, so both gift kinds are tried; a row has one
                    // kind, so at most one call succeeds. The id of a life request matches neither
                    // and gives done = false.
                    const bool used = close(*id, SocialApi::kLife, nullptr) || close(*id, SocialApi::kMoves, nullptr);
                    answer(response, {{SocialApi::kDone, used}});
                }));
    routes.Post("/requests/accept", needsLogin([this](const httplib::Request& request, httplib::Response& response) {
                    const std::optional<std::int64_t> id = idParameter(request, response);
                    if (!id) {
                        return;
                    }
                    std::string requester;
                    const bool answered = close(*id, SocialApi::kLifeRequest, &requester);
                    // The life goes out only after the request was closed, so accepting the same
                    // id twice sends nothing the second time. If that friend already had a life
                    // from the player within the day, the answer is done = true with sent = false.
                    const bool sent = answered && send(SocialApi::kLife, FriendRoster::player().id, requester) != 0;
                    answer(response, {{SocialApi::kDone, answered}, {SocialApi::kSent, sent}});
                }));
    // The name may hold letters, digits, "_" and "-" before ".png". With no slash and no other dot
    // allowed, a name such as "../x.png" does not match the route.
    routes.Get(
        R"(/pictures/([A-Za-z0-9_-]+\.png))", [this](const httplib::Request& request, httplib::Response& response) {
            std::ifstream file(std::filesystem::path(picturesFolder_) / request.matches[1].str(), std::ios::binary);
            if (!file) {
                response.status = kNotFound;
                return;
            }
            response.set_content(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
                                 "image/png");
        });
}
