/*
 * Downloads a dictionary of level overrides and app versions, and answers lookups from it or from
 * the copy saved on disk. A fetch runs through handleResponse, the saver and finishSave, which
 * replaces both in-memory copies and then posts the arrival notification. Readers work in two
 * steps: a have... call checks the entry's kind and says where it was found, and the matching
 * get... call reads it from that place. The generation number ties each request to the state it
 * was sent under, so answers that arrive after reset() are ignored.
 */
#include "game/meta/RemoteData.h"

#include <new>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/PropertyList.h"

namespace {

constexpr const char* kAlternateLevels = "AlternateLevels";
constexpr const char* kPointThresholds = "PointThresholds";
constexpr const char* kInitialShotCounts = "InitialShotCounts";
constexpr const char* kAppVersion = "AppVersion";
constexpr const char* kAndroid = "Android";
constexpr const char* kIOS = "iOS";
constexpr const char* kBubbles = "Bubbles";

// Level 12 is looked up as "LevelNumber_12".
std::string levelKey(int level)
{
    return "LevelNumber_" + std::to_string(level);
}

// The shape an entry must have before a have... call reports it as present.
enum class Kind { Number, Array, Layout, Text };

bool isKind(const zen::Value& value, Kind kind)
{
    switch (kind) {
    case Kind::Number: return value.isNumber();
    case Kind::Array: return value.type() == zen::Value::Type::Vector;
    // A level entry with no bubbles to place would start an empty level that the first shot wins.
    case Kind::Layout: {
        if (value.type() != zen::Value::Type::Map) {
            return false;
        }
        const zen::Value& bubbles = zen::valueForKey(value.asValueMap(), kBubbles);
        return bubbles.type() == zen::Value::Type::Vector && !bubbles.asValueVector().empty();
    }
    case Kind::Text: return value.type() == zen::Value::Type::String;
    }
    return false;
}

// An absent category, or one that is not a dictionary, has no entries.
const zen::Value& entry(const zen::ValueMap& data, const char* category, const std::string& key)
{
    return zen::valueForKey(zen::valueForKey(data, category).asValueMap(), key);
}

// The choice is made per entry, not per dictionary: if level 12 has text where an array is
// expected in the fresh data but a proper array in the saved data, the answer is Persisted. A
// malformed entry therefore counts as missing.
RemoteData::RemoteDataLocation locate(const zen::ValueMap& fresh, const zen::ValueMap& saved, const char* category,
                                      const std::string& key, Kind kind)
{
    if (isKind(entry(fresh, category, key), kind)) {
        return RemoteData::Fresh;
    }
    if (isKind(entry(saved, category, key), kind)) {
        return RemoteData::Persisted;
    }
    return RemoteData::Nowhere;
}

// The whole 2xx range passes, so 204 is accepted here, while a redirect such as 304 is a failure.
bool hasStatusOfSuccess(long statusCode)
{
    return statusCode >= 200 && statusCode <= 299;
}

} // namespace

RemoteData::RemoteData() : saver_(zen::MainThreadQueue::shared()) {}

RemoteData* RemoteData::getInstance()
{
    static RemoteData* instance = nullptr;
    if (!instance) {
        // A failed allocation leaves the pointer null, so the next call tries again. Callers must
        // be ready for a null result.
        instance = new (std::nothrow) RemoteData();
        if (!instance) {
            zen::log::error("ERROR: Could not init RemoteData");
            return nullptr;
        }
        // Held for the whole process.
        instance->retain();
    }
    return instance;
}

void RemoteData::fetch()
{
    // Cleared before the address check, so the flag does not keep an earlier success when fetching
    // is switched off.
    lastFetchSucceeded_ = false;
    if (zen::Settings::remoteDataBaseUrl().empty()) {
        if (!toldFetchingOff_) {
            zen::log::info("RemoteData: no remoteDataBaseUrl is set; the remote configuration is not fetched");
            toldFetchingOff_ = true;
        }
        return;
    }
    // Each counted request is taken off once, in fail() or at the end of finishSave(). Answers of
    // an older generation skip this, because reset() has already set the count to 0.
    ++fetchesInFlight_;
    zen::HttpRequest request;
    request.url = remoteDataUrlString();
    // The Ref keeps this object alive until the answer arrives, and the generation is copied now
    // so that it can be compared with the current one then.
    zen::HttpClient::shared().send(std::move(request), [self = zen::Ref<RemoteData>(this),
                                                        generation = generation_](const zen::HttpResponse& response) {
        self->handleResponse(response, generation);
    });
}

void RemoteData::handleResponse(const zen::HttpResponse& response, std::uint64_t generation)
{
    zen::log::debug("RemoteData: response tag \"%s\", HTTP status %ld", response.tag.c_str(), response.statusCode);
    // Must come before any other handling: a late answer would otherwise lower a count that no
    // longer includes it.
    if (generation != generation_) {
        return;
    }
    if (!response.succeeded) {
        fail(response.error);
        return;
    }
    // A request can complete and still carry an error page, so the status is checked apart from
    // response.succeeded; otherwise the body of a 404 would go to the saver.
    if (!hasStatusOfSuccess(response.statusCode)) {
        fail("HTTP status " + std::to_string(response.statusCode));
        return;
    }
    // The instance is never destroyed, so the saver's callback may hold it by a plain pointer.
    saver_.save(response.body, persistedDataFilePath(),
                [this, generation](RemoteDataSaver::Outcome& outcome) { finishSave(outcome, generation); });
}

void RemoteData::finishSave(RemoteDataSaver::Outcome& outcome, std::uint64_t generation)
{
    // Checked a second time because reset() may have run while the data was being saved.
    if (generation != generation_) {
        return;
    }
    if (!outcome.accepted) {
        fail(outcome.failure);
        return;
    }
    lastFetchSucceeded_ = true;
    if (!outcome.saved) {
        fail(outcome.failure);
        return;
    }
    --fetchesInFlight_;
    // The data is moved out of the outcome, which is why that parameter is not const. Both copies
    // are in place before the notification is posted, so observers that read at once see the new
    // data.
    remoteData_ = std::move(outcome.data);
    // The saved copy now holds exactly these bytes: no need to parse them again on the main thread.
    persistedData_ = remoteData_;
    zen::log::debug("RemoteData: new remote data saved to %s", persistedDataFilePath().c_str());
    zen::NotificationCenter::shared().post(kArrivedNotification);
}

void RemoteData::fail(const std::string& reason)
{
    --fetchesInFlight_;
    zen::log::warning("RemoteData: failed... %s", reason.c_str());
}

// Reads the file on first use and keeps the result. A missing file is remembered as an empty
// dictionary, so the disk is not asked again until finishSave() replaces the copy or reset() drops
// it.
const zen::ValueMap& RemoteData::persisted() const
{
    if (!persistedData_) {
        const std::string path = persistedDataFilePath();
        persistedData_ =
            zen::FileUtils::shared().isFileExist(path) ? zen::plist::readDictionaryFile(path) : zen::ValueMap();
    }
    return *persistedData_;
}

// Everything but Fresh reads the saved copy, Nowhere included, so a get... call should be given
// the location its have... call returned.
const zen::ValueMap& RemoteData::dataAt(RemoteDataLocation location) const
{
    return location == Fresh ? remoteData_ : persisted();
}

// The saved copy is an argument here, so it is loaded even when the fresh data has the level. The
// first have... call can therefore read the file.
RemoteData::RemoteDataLocation RemoteData::haveAlternateLevel(int level) const
{
    return locate(remoteData_, persisted(), kAlternateLevels, levelKey(level), Kind::Layout);
}

RemoteData::RemoteDataLocation RemoteData::haveAlternatePoints(int level) const
{
    return locate(remoteData_, persisted(), kPointThresholds, levelKey(level), Kind::Array);
}

RemoteData::RemoteDataLocation RemoteData::haveAlternateShotCount(int level) const
{
    return locate(remoteData_, persisted(), kInitialShotCounts, levelKey(level), Kind::Number);
}

RemoteData::RemoteDataLocation RemoteData::haveAndroidAppVersion() const
{
    return locate(remoteData_, persisted(), kAppVersion, kAndroid, Kind::Text);
}

RemoteData::RemoteDataLocation RemoteData::haveiOSAppVersion() const
{
    return locate(remoteData_, persisted(), kAppVersion, kIOS, Kind::Text);
}

// Returns only the bubble list of the level's entry, as a copy that later fetches do not change.
zen::ValueVector RemoteData::getAlternateLevel(int level, RemoteDataLocation location) const
{
    const zen::Value& alternate = entry(dataAt(location), kAlternateLevels, levelKey(level));
    return zen::valueForKey(alternate.asValueMap(), kBubbles).asValueVector();
}

zen::ValueVector RemoteData::getAlternatePoints(int level, RemoteDataLocation location) const
{
    return entry(dataAt(location), kPointThresholds, levelKey(level)).asValueVector();
}

// The kind is not checked again here; haveAlternateShotCount() is what establishes that the entry
// is a number.
int RemoteData::getAlternateShotCount(int level, RemoteDataLocation location) const
{
    return entry(dataAt(location), kInitialShotCounts, levelKey(level)).asInt();
}

std::string RemoteData::getAndroidVersionNumber(RemoteDataLocation location) const
{
    return entry(dataAt(location), kAppVersion, kAndroid).asString();
}

std::string RemoteData::getiOSVersionNumber(RemoteDataLocation location) const
{
    return entry(dataAt(location), kAppVersion, kIOS).asString();
}

zen::ValueMap RemoteData::getPersistedData() const
{
    return persisted();
}

std::string RemoteData::persistedDataFilePath() const
{
    return zen::FileUtils::shared().writablePath() + kSavedFileName;
}

// The saved file stays on disk, so the next lookup loads it again. The generation is raised, not
// zeroed: a request sent under 0 finds 1 when it returns and is dropped.
void RemoteData::reset()
{
    remoteData_.clear();
    persistedData_.reset();
    lastFetchSucceeded_ = false;
    fetchesInFlight_ = 0;
    toldFetchingOff_ = false;
    ++generation_;
}

std::string remoteDataUrlString()
{
    // A base ending in "data" becomes "data/" before the file name is added, and "data/" is left
    // alone. An empty base gives the bare file name, which fetch() avoids by checking the setting
    // first.
    std::string base = zen::Settings::remoteDataBaseUrl();
    // A base written without its final slash still names the bucket folder.
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    return base + RemoteData::kFileName;
}
