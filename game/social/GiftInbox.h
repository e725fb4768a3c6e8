// The gifts inbox as a model: the friends' pending lives, requests for lives and extra moves the host delivered,
// the rows the inbox dialog shows for them (with the notes that say why a row cannot be ticked), and accepting the
// ticked rows: lives and moves credited, requests answered, the host told. A request id is credited at most once,
// also when the host delivers it again in a later run. All static; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/social/InboxRowText.h"

struct InboxRow {
    InboxItemType type = EnergyGift;
    std::string requestId;
    std::string senderId;
    // The player: the destination of the gift or request.
    std::string receiverId;
    // "" when the friend is not in FriendNames.
    std::string senderName;
    // " (energy full)", " (gift sent)" or "".
    std::string note;
    bool checkable = true;
    InboxRowText text;
};

// What accepting did.
struct InboxAcceptance {
    int livesAdded = 0;
    int movesAdded = 0;
    int requestsAnswered = 0;
    // Ticked rows left in the inbox: lives full, a life already sent to that friend today, or already accepted.
    int rowsSkipped = 0;
};

class GiftInbox {
public:
    static constexpr const char* kEnergyFullNote = " (energy full)";
    static constexpr const char* kGiftSentNote = " (gift sent)";

    // Request id to sender id.
    using Requests = std::map<std::string, std::string>;

    GiftInbox() = delete;

    // From the host: parallel lists, read up to the shorter; an existing request id takes the new sender. A request
    // accepted before is dropped (a gift is reported used again, so the host stops delivering it).
    static void setEnergyGiftsData(const std::vector<std::string>& requestIds,
                                   const std::vector<std::string>& senderIds);
    static void setEnergyRequestsData(const std::vector<std::string>& requestIds,
                                      const std::vector<std::string>& senderIds);
    static void setMovesGiftsData(const std::vector<std::string>& requestIds,
                                  const std::vector<std::string>& senderIds);

    static bool haveData();
    static const Requests& energyGifts() { return energyGiftRequests; }
    static const Requests& energyRequests() { return energyRequestRequests; }
    static const Requests& movesGifts() { return movesGiftRequests; }

    // The rows in the order the dialog lists them: lives (request-id order), requests, moves; the rows that
    // cannot be ticked last. A life gift beyond the room left under the lives cap cannot be ticked, nor can a
    // request from a friend who got a life from the player less than a day ago.
    static std::vector<InboxRow> rows();
    // Accepts the ticked rows in their order, each checked again against the rules and the pending requests, so a
    // stale or repeated row never credits twice.
    static InboxAcceptance accept(const std::vector<InboxRow>& tickedRows);

    // Forgets the pending requests (a fresh launch, another user).
    static void clear();

private:
    static void merge(Requests& into, const std::vector<std::string>& requestIds,
                      const std::vector<std::string>& senderIds, InboxItemType type);
    static bool acceptOne(const InboxRow& row, InboxAcceptance& done);

    static Requests energyGiftRequests;
    static Requests energyRequestRequests;
    static Requests movesGiftRequests;
};
