// The host's callbacks hand over texts and arrays the library does not control: lists of unequal length, empty
// and wild texts, numbers past every range. Whatever arrives, the game must keep its rules: nothing crashes, the
// highest level a cloud or friend list can give stays within the levels, star counts stay 0 to 3, scores never go
// below 0, and every inbox row is a request the host delivered.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/social/FriendNames.h"
#include "game/social/GiftInbox.h"
#include "game/social/HostEvents.h"
#include "game/ui/HighScoresPanel.h"

namespace {

std::filesystem::path folder;

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// The input as texts separated by NUL bytes; arrays take consecutive texts, their lengths from a selector text.
class Texts {
public:
    Texts(const std::uint8_t* data, std::size_t size)
    {
        std::string current;
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == 0) {
                texts_.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(data[i]);
            }
        }
        texts_.push_back(current);
    }
    std::string next() { return at_ < texts_.size() ? texts_[at_++] : std::string(); }
    std::vector<std::string> array(std::size_t length)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < length; ++i) {
            out.push_back(next());
        }
        return out;
    }
    // A small length read from the selector's byte.
    std::size_t length(const std::string& selector, std::size_t index) const
    {
        return index < selector.size() ? static_cast<unsigned char>(selector[index]) % 6 : 0;
    }

private:
    std::vector<std::string> texts_;
    std::size_t at_ = 0;
};

std::string starKeyOrText(const std::string& text)
{
    // Most keys are real star keys, so the comparison itself is reached.
    if (!text.empty() && text[0] == 's') {
        return Level::starCountLevelKey(static_cast<unsigned char>(text.size() > 1 ? text[1] : 1) % 186);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::log::setSink([](zen::LogLevel, const std::string&) {});
    // A store under a path that cannot be a folder keeps its values in memory: every input starts from a fresh
    // player without touching the disk.
    folder = std::filesystem::temp_directory_path() / ("zambora-fuzz-host-" + std::to_string(::getpid()));
    std::ofstream(folder.string()) << "not a folder";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zen::KeyValueStore::resetShared((folder / "settings.sqlite").string());
    Texts texts(data, size);
    const std::string selector = texts.next();
    const int before = Level::highestUnlockedLevel();

    HostEvents::parseUserData(PersistKeys::kCloudHighestUnlockedLevel, texts.next());
    std::vector<std::string> starKeys = texts.array(texts.length(selector, 0));
    for (std::string& key : starKeys) {
        key = starKeyOrText(key);
    }
    HostEvents::starCountParseUserData(starKeys, texts.array(texts.length(selector, 1)));
    HostEvents::friendsHighestUnlockedLevels(texts.array(texts.length(selector, 2)),
                                             texts.array(texts.length(selector, 3)), texts.next());
    HostEvents::friendsScores(texts.array(texts.length(selector, 4)), texts.array(texts.length(selector, 5)),
                              texts.array(texts.length(selector, 6)), texts.next(), texts.next());
    const std::vector<std::string> giftIds = texts.array(texts.length(selector, 7));
    const std::vector<std::string> senders = texts.array(texts.length(selector, 8));
    HostEvents::energyGifts(giftIds, senders);
    HostEvents::energyRequests(texts.array(texts.length(selector, 9)), senders);
    HostEvents::movesGifts(giftIds, texts.array(texts.length(selector, 10)));
    HostEvents::sentEnergyToUserIds(texts.array(texts.length(selector, 11)));
    HostEvents::facebookSessionUpdate(texts.next(), texts.next(), texts.next());
    zen::MainThreadQueue::shared().drain();

    const int after = Level::highestUnlockedLevel();
    require(after >= before);
    require(after <= Level::kLastLevel || after == before);
    for (int level = 1; level <= Level::kLastLevel; ++level) {
        const int stars = Level::starCountForLevel(level);
        require(stars >= 0 && stars <= 3);
        require(Level::highScoreForLevel(level) >= 0);
        if (const std::vector<ScoreData>* scores = HighScoresPanel::scoresForLevel(level)) {
            for (const ScoreData& record : *scores) {
                require(record.score >= 0);
            }
        }
    }
    for (const InboxRow& row : GiftInbox::rows()) {
        require(!row.requestId.empty());
    }
    GiftInbox::accept(GiftInbox::rows());

    GiftInbox::clear();
    HighScoresPanel::clear();
    FriendNames::clear();
    return 0;
}
