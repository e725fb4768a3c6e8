/*
 * Plays the phone's host for the game on the desktop. The game's requests arrive as method calls,
 * are written to the journal and are answered from the cloud file or from the local store, coupon
 * and social services; answers go through callback into the journal and then through HostEvents to
 * the game. Services are there only between start and stop. Social answers and settled orders come
 * later, guarded by weak handles to self_. The session and the friends' pictures learned from
 * those answers decide what later requests can do.
 */
#include "app/host/DesktopHost.h"

#include <filesystem>
#include <set>

#include "app/host/DesktopServices.h"
#include "app/host/ServiceSecret.h"
#include "app/host/SocialService.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/io/PropertyList.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoreProducts.h"
#include "game/meta/StoredNumber.h"
#include "game/social/HostEvents.h"

namespace {

std::string inFolder(const std::string& folder, const char* name)
{
    return (std::filesystem::path(folder) / name).string();
}

// Query values as a URL carries them: only unreserved characters stay as they are.
std::string encoded(const std::string& text)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be invalid for isalnum and would index
    // outside kHex.
    for (const unsigned char c : text) {
        // The comma stays as well, because lists of ids are joined with it: "a b,c" becomes
        // "a%20b,c".
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == ',') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::vector<std::string> stringsOf(const zen::ValueVector& values)
{
    std::vector<std::string> texts;
    for (const zen::Value& value : values) {
        texts.push_back(value.asString());
    }
    return texts;
}

// The larger of two level texts by the game's reading rule; "" when neither holds one.
std::string largerLevel(const std::string& a, const std::string& b)
{
    // With one text empty the other is the answer; with both empty the result is "".
    if (a.empty() || b.empty()) {
        return a.empty() ? b : a;
    }
    // Compared as numbers, not as text, and a wins a tie.
    return StoredNumber::parse(b) > StoredNumber::parse(a) ? b : a;
}

constexpr long kOk = 200;

} // namespace

// The journal goes into the writable folder; the cloud file does too, as cloud.plist, unless a
// path is given. self_ holds a pointer to the host, not the host itself: it is a token whose weak
// copies tell late answers whether they still count.
DesktopHost::DesktopHost(const std::string& writableFolder, const std::string& cloudFile) :
    cloud_(cloudFile.empty() ? inFolder(writableFolder, "cloud.plist") : cloudFile),
    analytics_(inFolder(writableFolder, "analytics.jsonl")), self_(std::make_shared<DesktopHost*>(this))
{}

DesktopHost::~DesktopHost()
{
    // Stops the store while the members its settled orders lead to still exist, and expires the
    // handles held by pending answers.
    stop();
}

// The result tells only whether the store opened. The prices and the session question go out
// either way, so the rest of the host works without a store.
bool DesktopHost::start(DesktopServices& services)
{
    // A second start begins afresh: answers still due from the first one hold the old handle and
    // are dropped.
    stop();
    services_ = &services;
    std::weak_ptr<DesktopHost*> weak = self_;
    const bool storeOpen = services_->store().start([weak](const StoreService::Order& order) {
        // From the store's thread to the main thread, where the host and the game live.
        zen::MainThreadQueue::shared().post([weak, order] {
            // Checked when the task runs on the main thread, not when the order settled: stop may
            // have come in between, and then the order is left unacknowledged.
            if (const auto self = weak.lock()) {
                (*self)->orderSettled(order);
            }
        });
    });
    // The game gets the prices at every start, before any answer from the social service can
    // matter.
    for (const StoreService::Product& product : StoreService::products()) {
        callback("callNativeMethodAndroidHandlePriceString", {product.price, product.id});
        HostEvents::priceString(product.price, product.id);
    }
    // Learns whether a session is open already; any status but 200 leaves the host logged out.
    ask(false, "/session", [this](long status, const zen::ValueMap& body) {
        if (status == kOk) {
            sessionAnswered(body);
        }
    });
    return storeOpen;
}

// Can be called repeatedly, also before the first start, since the store is touched only while
// services_ is set.
void DesktopHost::stop()
{
    if (services_) {
        services_->store().stop();
    }
    // From here ask sends nothing and currencyPurchase reports a failure at once.
    services_ = nullptr;
    sessionOpen_ = false;
    // A new token expires the weak pointers handed out before, so answers on their way are dropped
    // although the host itself lives on.
    self_ = std::make_shared<DesktopHost*>(this);
}

// Only records the call; the method that calls this does the work.
void DesktopHost::request(const char* call, const std::vector<std::string>& texts)
{
    analytics_.appendHostCall("request", call, texts);
}

// Writes to the journal and does not reach the game: the matching HostEvents call follows at the
// caller, with the texts unredacted, because the game needs the full picture addresses.
void DesktopHost::callback(const std::string& call, const std::vector<std::string>& texts)
{
    // Picture addresses carry the services' secret, which the journal never keeps.
    std::vector<std::string> kept;
    for (const std::string& text : texts) {
        kept.push_back(ServiceSecret::redact(text));
    }
    analytics_.appendHostCall("callback", call, kept);
}

// The answer runs for any HTTP status, with the parsed dictionary on 200 and an empty map
// otherwise, so callers check the status or expect missing keys. It never runs when the host is
// stopped or the service gives no response; nothing may depend on it being called.
void DesktopHost::ask(bool post, const std::string& path, Answer answer)
{
    if (!services_) {
        return;
    }
    zen::HttpRequest http;
    http.method = post ? zen::HttpRequest::Method::Post : zen::HttpRequest::Method::Get;
    http.url = services_->social().url(path);
    http.tag = "social " + path;
    std::weak_ptr<DesktopHost*> weak = self_;
    zen::HttpClient::shared().send(
        std::move(http), [weak, path, answer = std::move(answer)](const zen::HttpResponse& response) {
            // The answers passed in capture a bare this, and this check is what keeps them from
            // running on a host that is gone or stopped.
            if (!weak.lock()) {
                return;
            }
            if (!response.succeeded) {
                zen::log::warning("DesktopHost: the social service did not answer %s: %s", path.c_str(),
                                  response.error.c_str());
                return;
            }
            answer(response.statusCode, response.statusCode == kOk
                                            ? zen::plist::parseDictionary(response.body, "social " + path)
                                            : zen::ValueMap{});
        });
}

// Shared by the session question, the login and the logout, which all bring the same three fields.
void DesktopHost::sessionAnswered(const zen::ValueMap& body)
{
    const std::string status = zen::valueForKey(body, SocialApi::kStatus).asString();
    const std::string userId = zen::valueForKey(body, SocialApi::kUserId).asString();
    const std::string userName = zen::valueForKey(body, SocialApi::kUserName).asString();
    // Must be worked out before sessionOpen_ changes in the next statement. It is true only on the
    // step from closed to open; a second "opened" answer in a row gives false and does not deliver
    // the cloud data again.
    const bool opened = !sessionOpen_ && status == SocialApi::kOpened;
    sessionOpen_ = status == SocialApi::kOpened;
    // Outside a session both are empty, while the game below still gets the texts just as the
    // service sent them.
    userId_ = sessionOpen_ ? userId : std::string();
    userName_ = sessionOpen_ ? userName : std::string();
    callback("callNativeMethodFacebookSessionUpdate", {status, userId, userName});
    HostEvents::facebookSessionUpdate(status, userId, userName);
    // Once logged in, the player's cloud copy is delivered again, so that the game asks for the friends' data now
    // rather than at the next activation (the first may have come before the session was known).
    if (opened) {
        deliverCloudData();
    }
}

// An order that is placed brings no answer here; its outcome comes later through orderSettled.
void DesktopHost::currencyPurchase(const std::string& productId)
{
    request("androidIAB", {productId});
    zen::log::info("DesktopHost: purchase of \"%s\" requested", productId.c_str());
    // An order number of 0 means that the store took no order, so no settlement will follow and
    // the game must hear of the failure now.
    if (!services_ || services_->store().placeOrder(productId) == 0) {
        callback("callNativeMethodIABError", {productId});
        HostEvents::purchaseFailed(productId);
    }
}

void DesktopHost::orderSettled(const StoreService::Order& order)
{
    switch (order.outcome) {
    // Returns without acknowledging: deliverPurchase leaves that until the game has recorded the
    // credit.
    case StoreService::Outcome::Completed: deliverPurchase(order); return;
    case StoreService::Outcome::Cancelled:
        callback("purchaseCancelled", {order.productId});
        HostEvents::purchaseCancelled(order.productId);
        break;
    case StoreService::Outcome::Failed:
    // An order that arrives here still open is reported to the game as failed.
    case StoreService::Outcome::Open:
        callback("callNativeMethodIABError", {order.productId});
        HostEvents::purchaseFailed(order.productId);
        break;
    }
    // Nothing is credited for a cancelled or failed order, so the store can be told right away.
    if (services_) {
        services_->store().acknowledge(order.id);
    }
}

// The name worked out here is for the journal alone; the game gets the delivery id and the product
// id.
void DesktopHost::deliverPurchase(const StoreService::Order& order)
{
    const std::string& productId = order.productId;
    std::string call;
    // The starter pack is looked at first, and the loops fill in a name only while there is none,
    // so the first match wins.
    if (productId == kStarterPackProductId) {
        call = "callNativeMethodStarterPack";
    }
    for (const auto& [id, gems] : getAndroidHCInfo()) {
        if (call.empty() && id == productId) {
            // A product listed with 130 gems is journalled as "callNativeMethod130pearls".
            call = "callNativeMethod" + std::to_string(gems) + "pearls";
        }
    }
    for (const auto& [id, coins] : getAndroidSCInfo()) {
        if (call.empty() && id == productId) {
            call = "callNativeMethod" + std::to_string(coins) + "coins";
        }
    }
    // A product in none of the lists is marked in the journal but still goes to the game like the
    // others.
    callback(call.empty() ? "purchaseOfUnknownProduct" : call, {order.deliveryId});
    // The store is told only once the game has recorded the credit; a host gone by then leaves the order to be
    // called back for at the next start.
    std::weak_ptr<DesktopHost*> weak = self_;
    // The order's id is copied because the game may call this after the order is gone. It returns
    // true only when the store took the acknowledgement, and false once the host was stopped or
    // destroyed.
    HostEvents::orderCompleted(order.deliveryId, productId, [weak, id = order.id] {
        const auto self = weak.lock();
        return self && (*self)->services_ && (*self)->services_->store().acknowledge(id);
    });
}

void DesktopHost::promptSupportEmail()
{
    request("androidSupportEmail", {""});
    zen::log::info("DesktopHost: support mail prompt");
}

void DesktopHost::promptShare()
{
    request("androidShare", {""});
    zen::log::info("DesktopHost: share prompt");
}

// Answers the prompt in the player's place: with couponAnswer_ when one is set, else with the
// first unused code. Without services and without a set answer there is no code and the game hears
// nothing.
void DesktopHost::promptCoupon()
{
    request("androidCoupon", {""});
    std::string code = couponAnswer_.empty() && services_ ? services_->coupons().nextUnusedCode() : couponAnswer_;
    // A set answer serves one prompt; the next falls back to the service's codes.
    couponAnswer_.clear();
    if (code.empty()) {
        zen::log::info("DesktopHost: coupon prompt: no code to offer");
        return;
    }
    zen::log::info("DesktopHost: coupon prompt answered with %s", code.c_str());
    callback("callNativeMethodRedeemCoupon", {code});
    // Handing over the code does not redeem it, so an unredeemed code is offered again at the next
    // prompt.
    HostEvents::couponCodeEntered(code);
}

void DesktopHost::loadMopubAds()
{
    request("androidLoadMopubAds", {""});
    zen::log::info("DesktopHost: advertisement loaded");
}

void DesktopHost::showMopubAds()
{
    request("androidShowMopubAds", {""});
    zen::log::info("DesktopHost: advertisement shown");
}

void DesktopHost::showUpdatePrompt(const std::string& newestVersion)
{
    request("androidShowUpdatePrompt", {newestVersion});
    zen::log::info("DesktopHost: update prompt for version \"%s\"", newestVersion.c_str());
}

// Goes into the journal as an event line with its parameters, not as a host call.
void DesktopHost::flurryEvent(const std::string& eventName, const std::string& parameters)
{
    analytics_.append(eventName, parameters);
}

void DesktopHost::tapBackButton()
{
    request("androidTapBackButton", {""});
    zen::log::info("DesktopHost: back button");
}

void DesktopHost::attemptFacebookLogin()
{
    request("androidAttemptFacebookLogin", {""});
    zen::log::info("DesktopHost: Facebook login requested");
    // Until a 200 answer comes, the session stays as it was and the game is told nothing.
    ask(true, "/login", [this](long status, const zen::ValueMap& body) {
        if (status == kOk) {
            sessionAnswered(body);
        }
    });
}

void DesktopHost::facebookLogout()
{
    request("androidFacebookLogout", {""});
    zen::log::info("DesktopHost: Facebook logout requested");
    ask(true, "/logout", [this](long status, const zen::ValueMap& body) {
        if (status == kOk) {
            sessionAnswered(body);
        }
    });
}

void DesktopHost::promptRate(const std::string& title, const std::string& message, const std::string& acceptButton,
                             const std::string& declineButton)
{
    request("androidShowRatePrompt", {title, message, acceptButton, declineButton});
    zen::log::info("DesktopHost: rate prompt \"%s\" \"%s\" [%s] [%s]", title.c_str(), message.c_str(),
                   acceptButton.c_str(), declineButton.c_str());
}

void DesktopHost::sendDataToParse(const std::string& cloudKey, const std::string& value)
{
    request("androidSendDataToParse", {cloudKey, value});
    // Goes to the cloud file at once and needs neither services nor a session; deliverCloudData
    // reads it back.
    cloud_.setUserValue(cloudKey, value);
}

void DesktopHost::grabDataFromParse()
{
    request("androidGrabDataFromParse", {""});
    // Answered from the file before this returns, so the game's handlers run inside its own
    // request.
    deliverCloudData();
}

// Hands over the stored values in two calls: first the highest level under its key, then all the
// others as two parallel lists.
void DesktopHost::deliverCloudData()
{
    zen::ValueMap values = cloud_.userValues();
    zen::log::info("DesktopHost: cloud data requested; %zu values in %s", values.size(), cloud_.path().c_str());
    const std::string highest = zen::valueForKey(values, PersistKeys::kCloudHighestUnlockedLevel).asString();
    // Taken out of the local copy only, so that the level is not delivered a second time among the
    // star counts.
    values.erase(PersistKeys::kCloudHighestUnlockedLevel);
    callback("callNativeMethodAndroidHandleParseUserData", {PersistKeys::kCloudHighestUnlockedLevel, highest});
    HostEvents::parseUserData(PersistKeys::kCloudHighestUnlockedLevel, highest);
    // Everything else the game keeps in the cloud is under its star keys; the game checks each.
    std::vector<std::string> keys, counts;
    // Both lists grow together: counts[i] belongs to keys[i].
    for (const auto& [key, value] : values) {
        keys.push_back(key);
        counts.push_back(value.asString());
    }
    // The journal has one flat list, the keys followed by the counts: keys a and b with counts 3
    // and 1 are written as a, b, 3, 1. It is built before the lists are moved away below.
    std::vector<std::string> texts = keys;
    texts.insert(texts.end(), counts.begin(), counts.end());
    callback("callNativeMethodAndroidHandleStarCountParseUserData", texts);
    HostEvents::starCountParseUserData(std::move(keys), std::move(counts));
}

void DesktopHost::sendScoreToParse(const std::string& level, const std::string& score)
{
    request("androidSendScoreToParse", {level, score});
    cloud_.setScore(level, score);
}

void DesktopHost::sendHighestUnlockedLevelToParse(const std::string& level)
{
    request("androidSendHighestUnlockedLevelToParse", {level});
    cloud_.setHighestUnlockedLevel(level);
}

// Sends the address again from the last friends' answer; nothing is downloaded here. Before the
// first such answer no address is known.
void DesktopHost::retryFacebookImageDownload(const std::string& userId)
{
    request("androidRetryFacebookImageDownload", {userId});
    const auto found = pictures_.find(userId);
    if (found == pictures_.end()) {
        zen::log::info("DesktopHost: picture of friend %s requested again; no address known", userId.c_str());
        return;
    }
    callback("callNativeMethodAndroidHandleFacebookFriendsImageUrl", {found->second, userId});
    HostEvents::friendImageUrl(found->second, userId);
}

// Nothing reaches the game unless all three lists arrive with status 200, so it never gets friends
// without their scores.
void DesktopHost::requestFriendsData()
{
    request("androidRequestFriendsData", {""});
    if (!sessionOpen_) {
        zen::log::info("DesktopHost: friends' data requested while logged out; nothing to send");
        return;
    }
    // The three lists one after the other, as the phone's host gathers them before it answers.
    ask(false, "/friends", [this](long status, const zen::ValueMap& friends) {
        if (status != kOk) {
            return;
        }
        // The earlier answers are captured by value, since each body is only lent for the length
        // of its callback. Each step goes through ask, so a stop between two of them ends the
        // chain.
        ask(false, "/scores", [this, friends](long status, const zen::ValueMap& scores) {
            if (status != kOk) {
                return;
            }
            ask(false, "/inbox", [this, friends, scores](long status, const zen::ValueMap& inbox) {
                if (status == kOk) {
                    friendsAnswered(friends, scores, inbox);
                }
            });
        });
    });
}

// Merges the service's three answers with the player's own cloud data and delivers them in a fixed
// order: levels, scores level by level, pictures, then the inbox.
void DesktopHost::friendsAnswered(const zen::ValueMap& friendsAnswer, const zen::ValueMap& scoresAnswer,
                                  const zen::ValueMap& inboxAnswer)
{
    // The friends' highest levels and the player's own from the cloud.
    std::vector<std::string> levels, ids;
    // Built anew each time, so friends who left the list also drop out of picture retries and
    // gifts.
    pictures_.clear();
    for (const zen::Value& each : zen::valueForKey(friendsAnswer, SocialApi::kFriends).asValueVector()) {
        const zen::ValueMap& person = each.asValueMap();
        const std::string id = zen::valueForKey(person, SocialApi::kId).asString();
        levels.push_back(zen::valueForKey(person, SocialApi::kLevel).asString());
        ids.push_back(id);
        pictures_[id] = zen::valueForKey(person, SocialApi::kPicture).asString();
    }
    // The player's level may have been stored by sendHighestUnlockedLevelToParse or as a user
    // value by sendDataToParse; the larger one counts.
    const std::string ownLevel =
        largerLevel(cloud_.highestUnlockedLevel(),
                    zen::valueForKey(cloud_.userValues(), PersistKeys::kCloudHighestUnlockedLevel).asString());
    // Without a stored level the player is left out of both lists, which keeps them parallel.
    if (!ownLevel.empty()) {
        levels.push_back(ownLevel);
        ids.push_back(userId_);
    }
    // Levels, then ids, then the player's id once more: friends f1 at 12 and f2 at 7 with the
    // player me at 9 are journalled as 12, 7, 9, f1, f2, me, me.
    std::vector<std::string> texts = levels;
    texts.insert(texts.end(), ids.begin(), ids.end());
    texts.push_back(userId_);
    callback("callNativeMethodAndroidHandleFacebookFriendsHighestUnlockedLevelsData", texts);
    HostEvents::friendsHighestUnlockedLevels(levels, ids, userId_);

    // One list per level: the friends' best scores and the player's own from the cloud.
    const zen::ValueMap& friendScores = zen::valueForKey(scoresAnswer, SocialApi::kScores).asValueMap();
    const zen::ValueMap ownScores = cloud_.scores();
    // The set joins the levels of both sides, each once and in numeric order: friends' scores for
    // 3 and 10 with own scores for 9 and 10 give 3, 9, 10.
    std::set<int> levelNumbers;
    for (const auto& [level, list] : friendScores) {
        levelNumbers.insert(static_cast<int>(StoredNumber::parse(level)));
    }
    for (const auto& [level, score] : ownScores) {
        levelNumbers.insert(static_cast<int>(StoredNumber::parse(level)));
    }
    for (const int level : levelNumbers) {
        // The number becomes text again to look up both maps, so their keys must be plain decimals
        // such as "12".
        const std::string levelText = std::to_string(level);
        std::vector<std::string> names, scores, scoreIds;
        for (const zen::Value& each : zen::valueForKey(friendScores, levelText).asValueVector()) {
            const zen::ValueMap& record = each.asValueMap();
            names.push_back(zen::valueForKey(record, SocialApi::kName).asString());
            scores.push_back(zen::valueForKey(record, SocialApi::kScore).asString());
            scoreIds.push_back(zen::valueForKey(record, SocialApi::kId).asString());
        }
        // The player's entry comes after the friends' and only for levels with a score of their
        // own in the cloud.
        if (const zen::Value& own = zen::valueForKey(ownScores, levelText); !own.isNull()) {
            names.push_back(userName_);
            scores.push_back(own.asString());
            scoreIds.push_back(userId_);
        }
        // The journal notes just the level and the player's id; the score lists go to the game
        // alone.
        callback("callNativeMethodAndroidHandleFacebookFriendsScoresData", {levelText, userId_});
        HostEvents::friendsScores(std::move(names), std::move(scores), std::move(scoreIds), levelText, userId_);
    }

    for (const auto& [id, picture] : pictures_) {
        callback("callNativeMethodAndroidHandleFacebookFriendsImageUrl", {picture, id});
        HostEvents::friendImageUrl(picture, id);
    }

    // The player's inbox: three parallel pairs of request ids and senders.
    const struct {
        const char* list;
        const char* call;
        void (*deliver)(std::vector<std::string>, std::vector<std::string>);
    } inboxLists[] = {
        {SocialApi::kEnergyGifts, "callNativeMethodAndroidHandleEnergyGifts", &HostEvents::energyGifts},
        {SocialApi::kEnergyRequests, "callNativeMethodAndroidHandleEnergyRequests", &HostEvents::energyRequests},
        {SocialApi::kMovesGifts, "callNativeMethodAndroidHandleMovesGifts", &HostEvents::movesGifts},
    };
    // A list without entries is still delivered, as two empty vectors.
    for (const auto& each : inboxLists) {
        std::vector<std::string> requestIds, senderIds;
        for (const zen::Value& item : zen::valueForKey(inboxAnswer, each.list).asValueVector()) {
            requestIds.push_back(zen::valueForKey(item.asValueMap(), SocialApi::kId).asString());
            senderIds.push_back(zen::valueForKey(item.asValueMap(), SocialApi::kSender).asString());
        }
        // Copied for the journal first, because both vectors are moved into the game's handler
        // below.
        std::vector<std::string> texts = requestIds;
        texts.insert(texts.end(), senderIds.begin(), senderIds.end());
        callback(each.call, texts);
        each.deliver(std::move(requestIds), std::move(senderIds));
    }
}

// kind is kept as a bare pointer until the answer comes, so it must outlive the request, as the
// SocialApi constants passed by the callers do; what is used only during the call.
void DesktopHost::sendToAllFriends(const char* what, const char* kind, bool reportRecipients)
{
    zen::log::info("DesktopHost: %s", what);
    // The phone's host lets the player pick friends; the desktop offers the gift to every friend it knows, and
    // the service lets through those who had none of this kind today.
    std::string recipients;
    // The keys of pictures_ serve as the list of friends, so there is nobody to send to until
    // friendsAnswered has run.
    for (const auto& [id, picture] : pictures_) {
        recipients += (recipients.empty() ? "" : ",") + id;
    }
    if (recipients.empty()) {
        return;
    }
    ask(true, "/gifts?kind=" + encoded(kind) + "&to=" + encoded(recipients),
        [this, kind, reportRecipients](long status, const zen::ValueMap& body) {
            if (status != kOk) {
                return;
            }
            // The recipients the service accepted, which can be fewer than those asked for.
            const std::vector<std::string> sent = stringsOf(zen::valueForKey(body, SocialApi::kSent).asValueVector());
            zen::log::info("DesktopHost: %s sent to %zu friends", kind, sent.size());
            // Only gifts of lives are reported back to the game; for moves and requests for lives
            // the log line is the end of it.
            if (reportRecipients) {
                callback("callNativeMethodAndroidSentEnergyToUserIds", sent);
                HostEvents::sentEnergyToUserIds(sent);
            }
        });
}

void DesktopHost::sendEnergyToUserIds()
{
    request("androidSendEnergyToUserIds", {""});
    sendToAllFriends("send lives to friends", SocialApi::kLife, true);
}

void DesktopHost::sendMovesToUserIds()
{
    request("androidSendMovesToUserIds", {""});
    sendToAllFriends("send moves to friends", SocialApi::kMoves, false);
}

void DesktopHost::requestEnergyFromUserIds()
{
    request("androidRequestEnergyFromUserIds", {""});
    sendToAllFriends("ask friends for lives", SocialApi::kLifeRequest, false);
}

void DesktopHost::useEnergyGift(const std::string& giftId)
{
    request("androidUseEnergyGift", {giftId});
    zen::log::info("DesktopHost: lives gift %s used", giftId.c_str());
    // The status is not looked at, since any other than 200 comes with an empty map and so has no
    // confirmation either. The outcome is only logged, and the id is copied because the answer
    // comes after this call has returned.
    ask(true, "/requests/use?id=" + encoded(giftId), [giftId](long, const zen::ValueMap& body) {
        if (!zen::valueForKey(body, SocialApi::kDone).asBool()) {
            zen::log::info("DesktopHost: the social service had no lives gift %s", giftId.c_str());
        }
    });
}

void DesktopHost::useMovesGift(const std::string& giftId)
{
    request("androidUseMovesGift", {giftId});
    zen::log::info("DesktopHost: moves gift %s used", giftId.c_str());
    // The same route as for lives: the id alone tells the service which gift is meant.
    ask(true, "/requests/use?id=" + encoded(giftId), [giftId](long, const zen::ValueMap& body) {
        if (!zen::valueForKey(body, SocialApi::kDone).asBool()) {
            zen::log::info("DesktopHost: the social service had no moves gift %s", giftId.c_str());
        }
    });
}

void DesktopHost::acceptEnergyRequest(const std::string& requestId, const std::string& userId)
{
    request("androidAcceptEnergyRequest", {requestId, userId});
    zen::log::info("DesktopHost: lives request %s of friend %s accepted", requestId.c_str(), userId.c_str());
    // Only the request id goes to the service; the friend's id is for the journal and the log.
    ask(true, "/requests/accept?id=" + encoded(requestId), [requestId](long, const zen::ValueMap& body) {
        // Here the field is read as a yes or no, unlike the answer to /gifts, where it holds a
        // list of ids.
        if (!zen::valueForKey(body, SocialApi::kSent).asBool()) {
            zen::log::info("DesktopHost: lives request %s: no life went out", requestId.c_str());
        }
    });
}
