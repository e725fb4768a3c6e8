// Every value the game keeps between runs: text under a fixed key (PersistKeys) in the engine's key-value
// store, stored as base64 of the key's padding followed by the value; and which writes the cloud mirrors.
// Main thread only. Numbers are stored as decimal text; an absent value reads as "".
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

class PersistHelper {
public:
    // "" for an absent key and for a value that is not valid base64 (reported once, see reportUnreadable).
    static std::string getData(const std::string& key);
    // The stored text, or nothing when the key is absent.
    static std::optional<std::string> findData(const std::string& key);
    static bool isStored(const std::string& key);

    // A stored value the game cannot use (not base64, not a number, out of range): logged once per key and run
    // with the reason, read as its default for this run and left as it is. The first write over it this run
    // keeps the old bytes under the key followed by ".unreadable-<seconds>", so nothing the player had is lost.
    static void reportUnreadable(const std::string& key, const std::string& reason);
    static bool wasUnreadable(const std::string& key);

    // A general value, offered to the cloud: persistData(key, value, false, true).
    static void persistData(const std::string& key, const std::string& value);
    // Offers the write to the cloud first when sendToCloud, then stores it. A store that cannot be written
    // is logged and the game goes on.
    static void persistData(const std::string& key, const std::string& value, bool perLevel, bool sendToCloud);
    static void persistPerLevelData(const std::string& key, const std::string& value);
    static void persistPerLevelData(const std::string& key, const std::string& value, bool sendToCloud);

    // Empty for a key without padding (per-level and per-friend keys, the undo count).
    static std::string padding(const std::string& key);

    // Local key to cloud name, for the general values the cloud mirrors.
    static std::map<std::string, std::string> parseKeyMap();
    static std::string parseKey(const std::string& key);

    // The highest unlocked level also goes out as a level number; other general values only when they have a
    // cloud name; per-level values under their own key.
    static void sendDataToParse(const std::string& key, const std::string& value, bool perLevel);
    // The cloud sync's way of pushing a local value that beats the cloud's.
    static void updateParseWithLocalData(const std::string& key, const std::string& value, bool perLevel);

    // First run: sets the marker and makes the highest unlocked level at least 1, stored locally only. Later runs
    // change nothing.
    static void initialize();

    // What goes to the cloud about a stored value waits while an action is open (holdCloudWrites), so that the
    // cloud never hears of a change the store then takes back: runs now when none is, else when the outermost
    // action is stored; dropped when the action that queued it is taken back.
    static void whenStored(std::function<void()> cloudWrite);
    static void holdCloudWrites();
    static void releaseCloudWrites(bool stored);

    // Back to a fresh launch: no value reported unreadable, no cloud write waiting.
    static void reset();
};
