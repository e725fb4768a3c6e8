/*
 * Turns each value into base64 text for the key-value store and back, and decides when the cloud
 * hears of it. A write goes through persistData, which passes the cloud send to whenStored and
 * then stores the padded text; findData undoes the encoding and reports what it cannot decode. Two
 * function-local statics are shared by these paths: the set of keys found unreadable, which makes
 * the next write keep the old bytes, and the queue of cloud writes. Calls to holdCloudWrites and
 * releaseCloudWrites must pair up like brackets, because the queue treats them as a stack.
 */
#include "game/meta/PersistHelper.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "game/base/AndroidHostCalls.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"

namespace {

// Padding put in front of each value before it is encoded. These texts may never change once released:
// a changed one makes every value stored under its key unreadable.
const std::unordered_map<std::string, std::string>& paddingTable()
{
    using namespace PersistKeys;
    // Built on first use, so code that runs during static initialisation can already ask for a
    // padding.
    static const std::unordered_map<std::string, std::string> table = {
        {kHighestUnlockedLevel, "e9gghk9r6bvct6ce5768csvelq1"},
        {kStorageInitialised, "6bg5e3ab3nw0sqgdbtf7"},
        {kEnergyCount, "i2z49pyyzksq4k"},
        {kPearlCount, "u9aq1od2jecj5kpk6uuza271"},
        {kCoinCount, "9ke5k06i7oa926hqtl8kacd2ue"},
        {kStarterPackBought, "rfqbsbpunc3ywc0"},
        {kFirstPurchaseCompleted, "xz9gtiolkjm"},
        {kEnergyTimerSecondsLeft, "v3yjlw9kqigt10i3ngspf"},
        {kAppCloseTime, "8rop9ztmhpx9n"},
        {kMoneyPlants, "tcf2bbvqc1n2dm0evqv"},
        {kAimLineCount, "eiqetbkha6sol1"},
        {kTripleSwapCount, "eqf9g1t75kk3n"},
        {kExtraAmmoCount, "ox2grpxeikaopotcm4ukw"},
        {kRainbowCount, "kytguzweqtdu91s"},
        {kConieCount, "7a5ad4m1coqb"},
        {kKarlBoomCount, "j0peizlseqkka8v4eb6kesppq"},
        {kBoostPurchaseTutorialShown, "yppunujps6a3faq4b6sj2nk9jxh"},
        {kSoundOn, "gzcb9xo7hhmap6x0kyti2"},
        {kMusicOn, "vmf285a0k8z"},
        {kUserRatedApp, "5lnm65epki8tdetco55ielwa"},
        {kFacebookConnectedSeen, "gf4udo76i7us4oi"},
        {kLevelMapPosition, "v1tkohpbaci0b7tginjvua"},
        {kSendMovesLastSeen, "895ktro3a3v0teywao2r84"},
        {kInboxLastOpened, "wt8rumrx3y59lfk7ze6go5cgd"},
    };
    return table;
}

// Keys reported since launch or the last reset(). A successful persistData takes its key out
// again, so a later report of the same key is logged anew.
std::set<std::string>& unreadableKeys()
{
    static std::set<std::string> keys;
    return keys;
}

// Cloud writes waiting for open actions, in the order they were queued. The marks form a stack
// with one entry per open action; no marks means that nothing is held.
struct HeldCloudWrites {
    std::vector<std::function<void()>> writes;
    // Where each open action's writes begin.
    std::vector<std::size_t> marks;
};

HeldCloudWrites& heldCloudWrites()
{
    static HeldCloudWrites held;
    return held;
}

// Copies the stored text as it is, without decoding it. The caller opens a transaction first, so
// the copy is not left behind when the write over the original fails.
void keepUnreadableAside(zen::KeyValueStore& store, const std::string& key)
{
    const std::optional<std::string> old = store.get(key);
    if (!old) {
        return;
    }
    const std::string aside = key + ".unreadable-" + std::to_string(zen::Clock::current().wallSeconds());
    if (store.set(aside, *old)) {
        zen::log::warning("PersistHelper: kept the unreadable value of key \"%s\" under \"%s\" before storing over it",
                          key.c_str(), aside.c_str());
    }
}

} // namespace

std::string PersistHelper::getData(const std::string& key)
{
    return findData(key).value_or(std::string());
}

// An absent key gives nullopt but an undecodable one gives "", so a caller that must tell a
// damaged value from an empty one asks wasUnreadable() afterwards, as
// MoneyPlants::loadPersistedPlants does.
std::optional<std::string> PersistHelper::findData(const std::string& key)
{
    const std::optional<std::string> stored = zen::KeyValueStore::shared().get(key);
    if (!stored) {
        return std::nullopt;
    }
    std::optional<std::string> decoded = zen::base64::decode(*stored);
    if (!decoded) {
        reportUnreadable(key, "is not valid base64");
        return std::string();
    }
    std::string text = std::move(*decoded);
    const std::string pad = padding(key);
    if (!pad.empty()) {
        // Only the first occurrence is cut. persistData puts the padding in front, so a value that
        // happens to contain the same text keeps its own copy. Text without the padding is
        // returned whole.
        if (const size_t at = text.find(pad); at != std::string::npos) {
            text.erase(at, pad.size());
        }
    }
    return text;
}

void PersistHelper::persistData(const std::string& key, const std::string& value)
{
    persistData(key, value, false, true);
}

// Looks at presence alone: a value that is empty or cannot be decoded still counts as stored.
bool PersistHelper::isStored(const std::string& key)
{
    return zen::KeyValueStore::shared().get(key).has_value();
}

void PersistHelper::reportUnreadable(const std::string& key, const std::string& reason)
{
    // insert() says whether the key was new, which is what limits the warning to one per key.
    if (unreadableKeys().insert(key).second) {
        zen::log::warning("PersistHelper: the stored value of key \"%s\" %s; it counts as its default this run and "
                          "is kept as it is",
                          key.c_str(), reason.c_str());
    }
}

bool PersistHelper::wasUnreadable(const std::string& key)
{
    return unreadableKeys().contains(key);
}

void PersistHelper::whenStored(std::function<void()> cloudWrite)
{
    HeldCloudWrites& held = heldCloudWrites();
    if (held.marks.empty()) {
        cloudWrite();
        return;
    }
    held.writes.push_back(std::move(cloudWrite));
}

// The mark is the queue length at this moment, so everything from that index on belongs to this
// action or to one nested in it.
void PersistHelper::holdCloudWrites()
{
    HeldCloudWrites& held = heldCloudWrites();
    held.marks.push_back(held.writes.size());
}

// Example: an outer action marks 0 and queues two writes, then an inner one marks 2 and queues a
// third. Releasing the inner with false cuts the queue back to 2; releasing the outer with true
// then runs the first two in order. An inner release with true only drops its mark, leaving its
// writes to the outer action's fate.
void PersistHelper::releaseCloudWrites(bool stored)
{
    HeldCloudWrites& held = heldCloudWrites();
    // No mark is left when reset() ran while an action was open; its late release then has nothing
    // to do.
    if (held.marks.empty()) {
        return;
    }
    const std::size_t mark = held.marks.back();
    held.marks.pop_back();
    if (!stored) {
        held.writes.resize(mark);
    }
    if (!held.marks.empty()) {
        return;
    }
    // A write may store and mirror again; it then runs at once, since nothing is held any more.
    std::vector<std::function<void()>> writes = std::exchange(held.writes, {});
    for (const std::function<void()>& write : writes) {
        write();
    }
}

// Waiting cloud writes are dropped without being run. The stored values themselves are not
// touched.
void PersistHelper::reset()
{
    unreadableKeys().clear();
    heldCloudWrites() = {};
}

void PersistHelper::persistData(const std::string& key, const std::string& value, bool perLevel, bool sendToCloud)
{
    if (sendToCloud) {
        // Key and value are captured by copy because the send may run long after the caller's
        // strings are gone.
        whenStored([key, value, perLevel] { sendDataToParse(key, value, perLevel); });
    }
    zen::KeyValueStore& store = zen::KeyValueStore::shared();
    // Only a value kept aside needs a transaction of its own: its copy and the write over it land together.
    std::optional<zen::KeyValueStore::Transaction> transaction;
    if (unreadableKeys().contains(key)) {
        transaction.emplace(store);
        keepUnreadableAside(store, key);
    }
    // With a padding of "ab" and the value "7", the text "ab7" is stored as "YWI3". The commit is
    // tried only when the write succeeded. On failure the key stays marked unreadable, so the next
    // write tries again to keep the old bytes.
    if (!store.set(key, zen::base64::encode(padding(key) + value)) || (transaction && !transaction->commit())) {
        zen::log::warning("PersistHelper: could not store the value of key \"%s\"; it lasts this run only",
                          key.c_str());
        return;
    }
    // Readable again from now on.
    unreadableKeys().erase(key);
}

void PersistHelper::persistPerLevelData(const std::string& key, const std::string& value)
{
    persistData(key, value, true, true);
}

void PersistHelper::persistPerLevelData(const std::string& key, const std::string& value, bool sendToCloud)
{
    persistData(key, value, true, sendToCloud);
}

// The same lookup serves writing and reading, so giving a padding to a key that had none affects
// only new values: older ones lack the text and are read back whole.
std::string PersistHelper::padding(const std::string& key)
{
    const auto& table = paddingTable();
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

std::map<std::string, std::string> PersistHelper::parseKeyMap()
{
    return {{PersistKeys::kHighestUnlockedLevel, PersistKeys::kCloudHighestUnlockedLevel}};
}

// The empty result is a signal: sendDataToParse takes it as "not mirrored" and sends nothing under
// a cloud name.
std::string PersistHelper::parseKey(const std::string& key)
{
    const std::map<std::string, std::string> keys = parseKeyMap();
    const auto found = keys.find(key);
    return found == keys.end() ? std::string() : found->second;
}

void PersistHelper::sendDataToParse(const std::string& key, const std::string& value, bool perLevel)
{
    // This comes before the cloud-name check and in addition to it, so the highest unlocked level
    // goes out both as a number and as text under its cloud name.
    if (key == PersistKeys::kHighestUnlockedLevel) {
        Level::sendHighestUnlockedLevelToParse(std::atoi(value.c_str()));
    }
    const std::string cloudKey = perLevel ? key : parseKey(key);
    if (cloudKey.empty()) {
        return;
    }
    zen::log::debug("PersistHelper: sending %s = %s to the cloud", cloudKey.c_str(), value.c_str());
    AndroidSendDataToParseJNI(cloudKey.c_str(), value.c_str());
}

// Neither stores the value nor passes through whenStored, so it goes out at once even while an
// action is open.
void PersistHelper::updateParseWithLocalData(const std::string& key, const std::string& value, bool perLevel)
{
    sendDataToParse(key, value, perLevel);
}

void PersistHelper::initialize()
{
    // Any non-empty text counts as the marker. An unreadable marker reads as "", so the setup runs
    // again, and the max() below then keeps a level already reached: 12 stays 12, 0 becomes 1.
    if (!getData(PersistKeys::kStorageInitialised).empty()) {
        return;
    }
    // The marker with the level it promises: a start killed between them must not leave every level locked.
    zen::KeyValueStore::Transaction transaction;
    persistData(PersistKeys::kStorageInitialised, PersistKeys::kStorageInitialisedValue);
    // Kept local: the cloud copy has not been read yet, and a reinstall mirroring level 1 would overwrite the
    // player's progress there. The cloud sync sends the local level when the cloud holds less.
    persistData(PersistKeys::kHighestUnlockedLevel, std::to_string(std::max(Level::highestUnlockedLevel(), 1)), false,
                false);
    transaction.commit();
}
