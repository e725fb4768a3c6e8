// The remote configuration: a property list downloaded each time the app becomes active, kept on the device
// as the last good copy, that can replace a level's bubbles, star thresholds and shot count and announce the
// newest app version. One instance, made on first use and never destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "game/meta/RemoteDataSaver.h"

namespace zen {
struct HttpResponse;
}

class RemoteData : public zen::RefCounted {
public:
    // Where a value was found: in this run's download, in the saved copy, or in neither.
    enum RemoteDataLocation : std::int32_t { Fresh = 0, Persisted = 1, Nowhere = 2 };

    static constexpr const char* kArrivedNotification = "remoteDataArrivedNotification";
    static constexpr const char* kFileName = "ZRRemoteData.plist";
    static constexpr const char* kSavedFileName = "persistedRemoteData.plist";

    // Null, with a log line, when the instance cannot be made.
    static RemoteData* getInstance();

    // Starts one download. Only a 2xx response whose body is a property-list dictionary replaces the saved
    // copy and this run's data; then "remoteDataArrivedNotification" is posted. Anything else is logged as
    // "RemoteData: failed..." and changes nothing.
    void fetch();
    // True from the start of a fetch until its response has been handled.
    bool isFetching() const { return fetchesInFlight_ > 0; }
    // An accepted file arrived in the latest fetch; false again when the next one starts.
    bool lastFetchSucceeded() const { return lastFetchSucceeded_; }

    // An entry of the wrong kind (a shot count that is not a number, thresholds that are not an array, a level
    // that is not a dictionary holding a non-empty "Bubbles" array, a version that is not text) counts as no
    // entry.
    RemoteDataLocation haveAlternateLevel(int level) const;
    RemoteDataLocation haveAlternatePoints(int level) const;
    RemoteDataLocation haveAlternateShotCount(int level) const;
    RemoteDataLocation haveAndroidAppVersion() const;
    RemoteDataLocation haveiOSAppVersion() const;

    // Fresh reads this run's download, any other location the saved copy. Pass what the matching lookup gave.
    zen::ValueVector getAlternateLevel(int level, RemoteDataLocation location) const;
    zen::ValueVector getAlternatePoints(int level, RemoteDataLocation location) const;
    int getAlternateShotCount(int level, RemoteDataLocation location) const;
    std::string getAndroidVersionNumber(RemoteDataLocation location) const;
    std::string getiOSVersionNumber(RemoteDataLocation location) const;

    // The saved copy, read from its file on first use; an accepted download replaces it.
    zen::ValueMap getPersistedData() const;
    std::string persistedDataFilePath() const;

    // Forgets this run's download and the cached saved copy; a response to an earlier fetch is then ignored.
    // For tests and the headless runner.
    void reset();

private:
    RemoteData();

    void handleResponse(const zen::HttpResponse& response, std::uint64_t generation);
    void finishSave(RemoteDataSaver::Outcome& outcome, std::uint64_t generation);
    void fail(const std::string& reason);
    const zen::ValueMap& persisted() const;
    const zen::ValueMap& dataAt(RemoteDataLocation location) const;

    zen::ValueMap remoteData_;
    mutable std::optional<zen::ValueMap> persistedData_;
    bool lastFetchSucceeded_ = false;
    int fetchesInFlight_ = 0;
    // Fetching off (no base address) is logged once a run, not at every activation.
    bool toldFetchingOff_ = false;
    std::uint64_t generation_ = 0;
    RemoteDataSaver saver_;
};

// The remote-data base address (a setting) followed by the file name.
std::string remoteDataUrlString();
