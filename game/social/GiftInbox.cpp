/*
 * Keeps the pending requests in three maps, one per kind, which merge() fills from the host's
 * lists and acceptOne() empties. rows() builds a snapshot for display from the maps, the lives
 * count and the gift times; accept() takes such rows back and tests each against the current
 * state, since it may have changed meanwhile. Ids already accepted are remembered in the key-value
 * store, outside these maps, so clearing the inbox does not make a request acceptable again.
 */
#include "game/social/GiftInbox.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/model/BubbleGrid.h"
#include "game/social/AcceptedGiftRequests.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/FriendNames.h"

GiftInbox::Requests GiftInbox::energyGiftRequests;
GiftInbox::Requests GiftInbox::energyRequestRequests;
GiftInbox::Requests GiftInbox::movesGiftRequests;

namespace {

// Copies the player's id and the friend's name as known now; a name delivered later appears only
// when the rows are built again.
InboxRow makeRow(InboxItemType type, const std::string& requestId, const std::string& senderId)
{
    InboxRow row;
    row.type = type;
    row.requestId = requestId;
    row.senderId = senderId;
    row.receiverId = FacebookSharingHelper::currentUserId();
    row.senderName = FriendNames::nameForId(senderId);
    return row;
}

} // namespace

void GiftInbox::merge(Requests& into, const std::vector<std::string>& requestIds,
                      const std::vector<std::string>& senderIds, InboxItemType type)
{
    const std::size_t count = std::min(requestIds.size(), senderIds.size());
    if (requestIds.size() != senderIds.size()) {
        zen::log::warning("Inbox: %zu request ids and %zu senders; reading %zu", requestIds.size(), senderIds.size(),
                          count);
    }
    // Read once for the whole delivery, not once per id.
    const std::unordered_set<std::string> accepted = AcceptedGiftRequests::all();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& requestId = requestIds[i];
        if (requestId.empty()) {
            continue;
        }
        // An accepted id never enters the map. Gifts are reported used once more, while an
        // accepted request for lives is dropped without a call to the host.
        if (AcceptedGiftRequests::contains(accepted, requestId)) {
            zen::log::info("Inbox: request %s was accepted already; not shown again", requestId.c_str());
            if (type == EnergyGift) {
                FacebookSharingHelper::useEnergyGift(requestId);
            } else if (type == MovesGift) {
                FacebookSharingHelper::useMovesGift(requestId);
            }
            continue;
        }
        into[requestId] = senderIds[i];
    }
}

void GiftInbox::setEnergyGiftsData(const std::vector<std::string>& requestIds,
                                   const std::vector<std::string>& senderIds)
{
    merge(energyGiftRequests, requestIds, senderIds, EnergyGift);
}

void GiftInbox::setEnergyRequestsData(const std::vector<std::string>& requestIds,
                                      const std::vector<std::string>& senderIds)
{
    merge(energyRequestRequests, requestIds, senderIds, EnergyRequest);
}

void GiftInbox::setMovesGiftsData(const std::vector<std::string>& requestIds, const std::vector<std::string>& senderIds)
{
    merge(movesGiftRequests, requestIds, senderIds, MovesGift);
}

bool GiftInbox::haveData()
{
    return !energyGiftRequests.empty() || !energyRequestRequests.empty() || !movesGiftRequests.empty();
}

std::vector<InboxRow> GiftInbox::rows()
{
    std::vector<InboxRow> rows;
    // Counts down per gift, so only as many are tickable as there are lives missing. With a cap of
    // 5 and 3 lives, room is 2: the first two gifts can be ticked, and the third finds 0 and gets
    // the note.
    int room = Economy::maxEnergyCount() - Economy::getEnergyCount();
    for (const auto& [requestId, senderId] : energyGiftRequests) {
        InboxRow row = makeRow(EnergyGift, requestId, senderId);
        if (room < 1) {
            row.note = kEnergyFullNote;
            row.checkable = false;
        }
        --room;
        rows.push_back(std::move(row));
    }
    for (const auto& [requestId, senderId] : energyRequestRequests) {
        InboxRow row = makeRow(EnergyRequest, requestId, senderId);
        if (FacebookSharingHelper::alreadySentEnergyGiftToday(senderId)) {
            row.note = kGiftSentNote;
            row.checkable = false;
        }
        rows.push_back(std::move(row));
    }
    for (const auto& [requestId, senderId] : movesGiftRequests) {
        rows.push_back(makeRow(MovesGift, requestId, senderId));
    }
    // Waits until the notes are set, because the text is made from them.
    for (InboxRow& row : rows) {
        row.text = InboxRowText::make(row.type, row.senderName, row.note);
    }
    // Stable, so lives, requests and moves keep their order within both the tickable and the other
    // rows.
    std::stable_partition(rows.begin(), rows.end(), [](const InboxRow& row) { return row.checkable; });
    return rows;
}

// Works in a fixed order: check, remember and credit in one transaction, count, erase, tell the
// host. Each false return comes before the count and the erase, so the request stays pending if it
// was.
bool GiftInbox::acceptOne(const InboxRow& row, InboxAcceptance& done)
{
    Requests* pending = nullptr;
    switch (row.type) {
    case EnergyGift: pending = &energyGiftRequests; break;
    case EnergyRequest: pending = &energyRequestRequests; break;
    case MovesGift: pending = &movesGiftRequests; break;
    case MovesRequest: return false;
    }
    // A row repeated in the same batch ends here, because its first pass erased the request from
    // the map.
    const auto found = pending->find(row.requestId);
    if (found == pending->end() || AcceptedGiftRequests::contains(row.requestId)) {
        return false;
    }
    // A copy, because the erase below destroys the map's string and the host call after it still
    // needs the sender. It comes from the map, not the row, so a sender updated since the row was
    // built is the one used.
    const std::string senderId = found->second;
    switch (row.type) {
    case EnergyGift:
        // Asked anew for each row, since gifts accepted earlier in the batch may have filled the
        // lives.
        if (Economy::fullEnergy()) {
            return false;
        }
        break;
    case EnergyRequest:
        if (FacebookSharingHelper::alreadySentEnergyGiftToday(senderId)) {
            return false;
        }
        break;
    case MovesGift: break;
    case MovesRequest: return false;
    }
    // The id is remembered and the gift credited in one transaction, before the host hears of it: a crash can
    // only lose a "used" report, and a request delivered again is never credited twice.
    zen::KeyValueStore& store = zen::KeyValueStore::shared();
    zen::KeyValueStore::Transaction transaction(store);
    // A persistent store must really have a transaction open before anything is written. The test
    // comes first, so remember() is not even called when it fails.
    if ((store.isPersistent() && !store.inTransaction()) || !AcceptedGiftRequests::remember(row.requestId)) {
        zen::log::warning("Inbox: request %s could not be accepted now; it stays in the inbox", row.requestId.c_str());
        return false;
    }
    // A request for lives credits the player nothing; answering it is left to the host call at the
    // end.
    if (row.type == EnergyGift) {
        Economy::incrementEnergyCount(1);
    } else if (row.type == MovesGift) {
        BoostInventory::addBoosts(BubbleGrid::ExtraAmmo, 1);
    }
    // A failed commit counts as a refusal only when the store is persistent; otherwise there was
    // nothing durable to lose and the acceptance goes on.
    if (!transaction.commit() && store.isPersistent()) {
        zen::log::warning("Inbox: request %s could not be accepted durably; it stays in the inbox",
                          row.requestId.c_str());
        return false;
    }
    switch (row.type) {
    case EnergyGift: ++done.livesAdded; break;
    case EnergyRequest: ++done.requestsAnswered; break;
    case MovesGift: ++done.movesAdded; break;
    case MovesRequest: break;
    }
    // found is invalid after this, so the calls below use the row's id and the copied sender.
    pending->erase(found);
    switch (row.type) {
    case EnergyGift: FacebookSharingHelper::useEnergyGift(row.requestId); break;
    case EnergyRequest: FacebookSharingHelper::acceptEnergyRequest(row.requestId, senderId); break;
    case MovesGift: FacebookSharingHelper::useMovesGift(row.requestId); break;
    case MovesRequest: break;
    }
    return true;
}

// A refused row does not stop the ones after it. With one life missing and two life gifts ticked,
// the first gives livesAdded 1 and the second rowsSkipped 1.
InboxAcceptance GiftInbox::accept(const std::vector<InboxRow>& tickedRows)
{
    InboxAcceptance done;
    for (const InboxRow& row : tickedRows) {
        if (!acceptOne(row, done)) {
            zen::log::info("Inbox: request %s of %s left in the inbox", row.requestId.c_str(), row.senderId.c_str());
            ++done.rowsSkipped;
        }
    }
    return done;
}

// Leaves the remembered ids alone, so a request accepted earlier is still recognised when the host
// delivers it again.
void GiftInbox::clear()
{
    energyGiftRequests.clear();
    energyRequestRequests.clear();
    movesGiftRequests.clear();
}
