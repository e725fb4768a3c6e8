// Seeded random local and cloud progress, garbage included, merged by whole sync rounds against a cloud that keeps
// the larger number: nothing ever goes down, a second round sends nothing, and two clouds merged in either order
// leave the same progress.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"
#include "game/model/Level.h"
#include "game/social/CloudSync.h"
#include "game/social/HostNumbers.h"
#include "tests/game/social/SocialTest.h"

namespace {

// Levels 5, 7 and 8 have star thresholds in the test configuration.
const std::vector<int> kLevels = {1, 2, 5, 7, 8, 100, 184};
// Fixed seeds make a failure repeatable, and the trace names the one that failed.
constexpr int kSeeds = 60;

using Texts = std::map<int, std::string>;

// An absent entry means the key is not stored at all, which is a different case from a stored
// empty text.
struct Progress {
    std::optional<std::string> highest;
    Texts stars;
    Texts scores;
};

// The cloud's side as raw texts. The player's own level is held twice, under its key and as
// ownLevel in the friends' list, and the two may disagree.
struct Cloud {
    std::string highest;
    std::string ownLevel;
    Texts stars;
    Texts scores;
    // Values under keys that are no level's star key.
    std::map<std::string, std::string> junk;

    // As a server guarding progress keeps values: the larger number stays. `held` is how the game reads the
    // value it replaces; the game must never offer less than that.
    static void keepLarger(std::string& slot, const std::string& offered, std::optional<std::int64_t> held)
    {
        // Without a held value the offer is not judged, but the larger number is still the one
        // kept.
        if (held) {
            EXPECT_GE(StoredNumber::parse(offered), *held) << "offered " << offered << " over " << slot;
        }
        // An empty slot takes any offer. Otherwise "7" replaces "5", while an equal or smaller
        // number leaves the old text in place.
        if (slot.empty() || StoredNumber::parse(offered) > StoredNumber::parse(slot)) {
            slot = offered;
        }
    }
    static std::int64_t heldLevel(const std::string& text) { return text.empty() ? 0 : HostNumbers::level(text); }
    // Anything outside 0 to 3 reads as -1, so a slot holding "7" stars makes no demand on a valid
    // offer.
    static std::int64_t heldStars(const std::string& text)
    {
        const std::int64_t stars = StoredNumber::parse(text);
        return stars >= 0 && stars <= 3 ? stars : -1;
    }
    // Plays the writes of one round into the cloud, which the next round then reads. Levels and
    // scores for the friends' lists have operations of their own; any other write is told apart by
    // its key.
    void apply(const std::vector<HostCall>& writes)
    {
        for (const HostCall& write : writes) {
            if (write.operation == "sendHighestUnlockedLevelToParse") {
                // Taking a cloud level over mirrors it as a level number before the round's friends' list, which
                // holds this copy, has arrived; so this copy may be offered less than it holds, and keeps its own.
                keepLarger(ownLevel, write.texts[0], std::nullopt);
            } else if (write.operation == "sendScoreToParse") {
                // operator[] creates an empty slot for a level the cloud has no score for, and
                // keepLarger() then fills it.
                std::string& slot = scores[static_cast<int>(StoredNumber::parse(write.texts[0]))];
                keepLarger(slot, write.texts[1], HostNumbers::count(slot));
            } else if (write.texts[0] == PersistKeys::kCloudHighestUnlockedLevel) {
                keepLarger(highest, write.texts[1], heldLevel(highest));
            } else if (const int level = CloudSync::levelOfStarKey(write.texts[0]); level > 0) {
                keepLarger(stars[level], write.texts[1], heldStars(stars[level]));
            } else {
                // Reached by a write under a key that is neither the highest level nor a level's
                // stars, such as the pearl count from the junk.
                ADD_FAILURE() << "unexpected cloud key " << write.texts[0];
            }
        }
    }
};

// What the game reads back, with its own saturating readers.
struct Snapshot {
    int highest = 0;
    std::map<int, int> stars;
    std::map<int, int> scores;
    // Compares all three members, so two snapshots are equal only if each level matches.
    bool operator==(const Snapshot&) const = default;
};

// All random texts of a seed come from one generator, so an added or moved draw changes everything
// drawn after it.
class TextSource {
public:
    explicit TextSource(std::uint64_t seed) : random_(seed) {}

    std::uint32_t below(std::uint32_t bound) { return random_.below(bound); }
    bool chance(std::uint32_t percent) { return below(100) < percent; }

    std::string number(int low, int high)
    {
        // Both ends are included: number(1, 20) adds 0 to 19 to 1. It needs low <= high, because
        // the difference is cast to unsigned.
        return std::to_string(low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1))));
    }
    std::string garbage()
    {
        // Empty and partly numeric texts, numbers too big for 64 bits in both directions, and a
        // byte that is not valid UTF-8. "7" is a proper number and a possible level, but too many
        // stars.
        static const char* const kGarbage[] = {"",    "abc",  "12abc", " 7",   "99999999999999999999",  "-5",
                                               "3.5", "0x10", "+2",    "\xff", "-99999999999999999999", "7"};
        return kGarbage[below(std::size(kGarbage))];
    }
    // 15 % garbage, then a tenth of the rest, 8.5 %, the last level, otherwise 1 to 20.
    std::string level() { return chance(15) ? garbage() : chance(10) ? "184" : number(1, 20); }
    std::string stars() { return chance(15) ? garbage() : number(0, 3); }
    std::string score() { return chance(15) ? garbage() : number(0, 2000); }

private:
    zen::SeededRandom random_;
};

class CloudSyncProperty : public SocialTest {
protected:
    // About one player in ten has no highest level stored, and each level lacks its stars or its
    // score in 40 % of the cases.
    Progress randomProgress(TextSource& source)
    {
        Progress progress;
        if (!source.chance(10)) {
            progress.highest = source.level();
        }
        for (const int level : kLevels) {
            if (source.chance(60)) {
                progress.stars[level] = source.stars();
            }
            if (source.chance(60)) {
                progress.scores[level] = source.score();
            }
        }
        return progress;
    }

    Cloud randomCloud(TextSource& source)
    {
        Cloud cloud;
        cloud.highest = source.chance(10) ? "" : source.level();
        cloud.ownLevel = source.chance(20) ? "" : source.level();
        for (const int level : kLevels) {
            if (source.chance(60)) {
                cloud.stars[level] = source.stars();
            }
            if (source.chance(60)) {
                cloud.scores[level] = source.score();
            }
        }
        // Mixed in among the star counts by round(): a foreign key and stars for 185, one past the
        // last level.
        if (source.chance(30)) {
            cloud.junk[PersistKeys::kPearlCount] = "3";
            cloud.junk[Level::starCountLevelKey(185)] = "2";
        }
        return cloud;
    }

    static void store(const std::string& key, const std::string& value)
    {
        PersistHelper::persistData(key, value, false, false);
    }

    static void writeLocal(const Progress& progress)
    {
        if (progress.highest) {
            store(PersistKeys::kHighestUnlockedLevel, *progress.highest);
        }
        for (const auto& [level, text] : progress.stars) {
            store(Level::starCountLevelKey(level), text);
        }
        for (const auto& [level, text] : progress.scores) {
            store(Level::highScoreLevelKey(level), text);
        }
    }

    // Reads through the game's own accessors, so garbage counts as whatever the game makes of it
    // and not as its raw text.
    static Snapshot snapshot()
    {
        Snapshot s;
        s.highest = Level::highestUnlockedLevel();
        for (const int level : kLevels) {
            s.stars[level] = Level::starCountForLevel(level);
            s.scores[level] = Level::highScoreForLevel(level);
        }
        return s;
    }

    // One round as the host delivers it: the highest level, the star counts, the friends' levels, the scores.
    std::vector<HostCall> round(const Cloud& cloud)
    {
        // Cleared so that the writes returned at the end belong to this round alone.
        host.calls.clear();
        CloudSync::handleParseUserData(PersistKeys::kCloudHighestUnlockedLevel, cloud.highest);
        std::vector<std::string> keys, values;
        for (const auto& [level, text] : cloud.stars) {
            keys.push_back(Level::starCountLevelKey(level));
            values.push_back(text);
        }
        for (const auto& [key, text] : cloud.junk) {
            keys.push_back(key);
            values.push_back(text);
        }
        CloudSync::handleStarCountParseUserData(keys, values);
        // A friend at level 40 is in each list, so the player's own entry has to be found by its
        // id, "me", and the friend's number must not be taken over.
        std::vector<std::string> levels{"40"}, ids{"friend"};
        if (!cloud.ownLevel.empty()) {
            levels.push_back(cloud.ownLevel);
            ids.push_back("me");
        }
        CloudSync::handleFacebookHighestUnlockedLevels(levels, ids, "me");
        for (const int level : kLevels) {
            // Each level gets its call, even if the cloud has no score of the player's; the list
            // then holds just the friend's 321.
            std::vector<std::string> names{"Friend"}, scores{"321"}, scoreIds{"friend"};
            if (const auto own = cloud.scores.find(level); own != cloud.scores.end()) {
                names.push_back("Me");
                scores.push_back(own->second);
                scoreIds.push_back("me");
            }
            CloudSync::handleFacebookHighScores(names, scores, scoreIds, std::to_string(level), "me");
        }
        return cloudWrites();
    }

    static void expectNothingLower(const Snapshot& before, const Snapshot& after)
    {
        EXPECT_GE(after.highest, before.highest);
        for (const int level : kLevels) {
            EXPECT_GE(after.stars.at(level), before.stars.at(level)) << "stars of level " << level;
            EXPECT_GE(after.scores.at(level), before.scores.at(level)) << "score of level " << level;
        }
    }
};

} // namespace

// The first round may raise local progress and send what the cloud lacks. Once the cloud has taken
// that in, both sides agree, so a second round must neither send nor change anything.
TEST_F(CloudSyncProperty, NothingGoesDownAndASecondRoundSendsNothing)
{
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The fixture is set up once for the whole loop, so each seed needs a fresh store or it
        // would inherit the previous seed's progress.
        zen::KeyValueStore::resetShared(scratch.path("seed-" + std::to_string(seed) + ".sqlite"));
        TextSource source(static_cast<std::uint64_t>(seed));
        writeLocal(randomProgress(source));
        Cloud cloud = randomCloud(source);

        const Snapshot before = snapshot();
        const std::vector<HostCall> writes = round(cloud);
        expectNothingLower(before, snapshot());
        // Without this the cloud would still be behind and the second round would have reason to
        // send again.
        cloud.apply(writes);

        const Snapshot afterFirst = snapshot();
        EXPECT_EQ(round(cloud), std::vector<HostCall>{});
        EXPECT_EQ(snapshot(), afterFirst);
    }
}

// Merging keeps the larger number, and that does not depend on the order. The writes are not
// applied to the clouds here; only the local result is compared.
TEST_F(CloudSyncProperty, TwoCloudsMergedInEitherOrderLeaveTheSameProgress)
{
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeds 1001 to 1060 give this test other data than the one above.
        TextSource source(static_cast<std::uint64_t>(1000 + seed));
        const Progress local = randomProgress(source);
        const Cloud first = randomCloud(source);
        // Everything is drawn before the first merge, so both orders work on identical data.
        const Cloud second = randomCloud(source);

        zen::KeyValueStore::resetShared(scratch.path("forward-" + std::to_string(seed) + ".sqlite"));
        writeLocal(local);
        round(first);
        round(second);
        const Snapshot forward = snapshot();

        // The second order starts from its own empty store and the same local progress, untouched
        // by the forward merge.
        zen::KeyValueStore::resetShared(scratch.path("backward-" + std::to_string(seed) + ".sqlite"));
        writeLocal(local);
        round(second);
        round(first);
        EXPECT_EQ(snapshot(), forward);
    }
}
