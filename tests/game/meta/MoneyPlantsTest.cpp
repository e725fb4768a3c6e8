/*
 * Follows money plants from planting to collecting: they count down one second per update,
 * announce each step by notification, and are saved to storage and restored with the closed time
 * taken off. The fixture advances the clock and calls update, a recorder or observer captures the
 * posts, and closeApp and reopenApp stand for leaving and restarting the game. Plants are added
 * either by kind, with a drawn id and a full ripening time, or with all values given, which lets a
 * test start from a chosen state.
 */
#include "game/meta/MoneyPlants.h"

#include <gtest/gtest.h>

#include "engine/io/PropertyList.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/meta/ScratchPlayer.h"
#include "tests/game/meta/ScriptedRandom.h"

namespace {

// The removal notice is in the list as well, so a test that counts all posts also catches a
// removal it did not expect.
const std::vector<std::string> kPlantNotifications = {"moneyPlantAddedNotification", "moneyPlantRemovedNotification",
                                                      "moneyPlantTimerTickedNotification",
                                                      "moneyPlantReadyNotification"};

// Payload of a tick or ready notice. The time is what remained before that tick took its second
// off, so the first notice of a two-hour plant carries 7200 and its last carries 1.
zen::Value notice(int id, int time)
{
    return zen::Value(zen::ValueMap{{"idKey", zen::Value(id)}, {"timeKey", zen::Value(time)}});
}

class MoneyPlantsTest : public ScratchPlayer {
protected:
    // Each round is one second and one update, so tick(n) gives a growing plant n chances to post.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i) {
            clock->advance(1);
            MoneyPlants::update();
        }
    }
};

} // namespace

TEST_F(MoneyPlantsTest, KindsTitlesTimesAndPictures)
{
    struct Case {
        int type;
        const char* title;
        int seconds;
    };
    const Case cases[] = {
        {0, "Golden Seaweed", 7200},
        {1, "Golden Sponge", 14400},
        {2, "Golden Anemone", 43200},
        {3, "Golden Coral", 64800},
        {4, "", 0},
        {-1, "", 0},
    };
    for (const Case& c : cases) {
        // The cast lets 4 and -1 through, which are no kinds; they must give an empty title and
        // zero seconds.
        const auto type = static_cast<MoneyPlants::MoneyPlantType>(c.type);
        EXPECT_EQ(MoneyPlants::displayTitle(type), c.title) << c.type;
        EXPECT_EQ(MoneyPlants::timeForPlantType(type), c.seconds) << c.type;
    }
    EXPECT_EQ(MoneyPlants::spriteName(true), "iconMoneyDivize.png");
    EXPECT_EQ(MoneyPlants::spriteName(false), "iconMoneyDivize-baby.png");
}

TEST_F(MoneyPlantsTest, ASeaweedRipensAfterTwoHoursOfTicks)
{
    NotificationRecorder recorder(kPlantNotifications);
    const MoneyPlants::MoneyPlant plant = MoneyPlants::addPlant(300, MoneyPlants::GoldenSeaweed);
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"moneyPlantAddedNotification"});
    // The added notice carries no id or time, so an observer has to look the new plant up itself.
    EXPECT_EQ(recorder.posts[0].payload, zen::Value());
    // Dropping the added notice makes the indexes below count ticks from zero.
    recorder.posts.clear();

    tick(7200);
    ASSERT_EQ(recorder.posts.size(), 7200u);
    EXPECT_EQ(recorder.posts.front().payload, notice(plant.id, 7200));
    // Index 7198 is the 7199th tick, with 7200 - 7198 = 2 seconds left before it. The tick after
    // it posts the ready notice in place of a ticked one, so 7200 ticks give 7200 posts.
    EXPECT_EQ(recorder.posts[7198].name, "moneyPlantTimerTickedNotification");
    EXPECT_EQ(recorder.posts[7198].payload, notice(plant.id, 2));
    EXPECT_EQ(recorder.posts.back().name, "moneyPlantReadyNotification");
    EXPECT_EQ(recorder.posts.back().payload, notice(plant.id, 1));
    EXPECT_TRUE(MoneyPlants::plantIsReady(plant.id));
    EXPECT_EQ(MoneyPlants::availablePlantsCount(), 1);

    // A ripe plant whose ready notice is out stays silent, or observers would be told of it each
    // second.
    tick(10);
    EXPECT_EQ(recorder.posts.size(), 7200u);
}

// An observer may remove a plant while update is still going through the garden. Whichever plant
// goes, the others must each lose one second and post one notice on that tick.
TEST_F(MoneyPlantsTest, CollectingAPlantFromInsideANoticeSkipsNoOtherPlantsTick)
{
    // Plant 40 is ripe, 41 ripens on this tick, 42 and 43 keep growing.
    const struct {
        const char* what;
        const char* notice;
        // The notice about this plant triggers the removal; the next field names the plant
        // removed, which need not be the same one.
        int noticedPlant;
        int collected;
    } cases[] = {
        {"the plant that ripens, on its own ready notice", "moneyPlantReadyNotification", 41, 41},
        {"a ripe plant before it, on a growing plant's tick", "moneyPlantTimerTickedNotification", 42, 40},
        {"a ripe plant before it, on the ripening plant's notice", "moneyPlantReadyNotification", 41, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoneyPlants::clear();
        // Plant 40 stands first, so removing it moves the later ones forward. In the second case a
        // walk by plain index would be at position 2 for plant 42, find 43 moved into that
        // position, and go on to 3 without ticking it.
        MoneyPlants::addPlant(100, 0, 40, MoneyPlants::Ready, MoneyPlants::GoldenSeaweed);
        MoneyPlants::addPlant(100, 1, 41, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
        MoneyPlants::addPlant(100, 50, 42, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
        MoneyPlants::addPlant(100, 60, 43, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
        std::vector<int> noticed;
        // Runs inside update, at the moment of the post, so the removal happens in the middle of
        // the walk.
        const auto collector = [&](zen::RefCounted* object) {
            const int id = zen::valueForKey(zen::BoxedValue::valueOf(object).asValueMap(), "idKey").asInt();
            noticed.push_back(id);
            if (id == c.noticedPlant) {
                MoneyPlants::removePlantByID(c.collected);
            }
        };
        // Only the address matters: both observers are registered under it, so a single call
        // removes them.
        int observer = 0;
        zen::NotificationCenter::shared().addObserver(&observer, "moneyPlantReadyNotification", collector);
        zen::NotificationCenter::shared().addObserver(&observer, "moneyPlantTimerTickedNotification", collector);

        tick(1);
        // The collector refers to locals of this round, so it must be gone before the round ends.
        zen::NotificationCenter::shared().removeAllObservers(&observer);
        // Plant 40 is missing because a plant added as Ready has no ready notice due. The others
        // appear once and in garden order.
        EXPECT_EQ(noticed, (std::vector<int>{41, 42, 43}));
        // 50 - 1 = 49 shows the plant was neither skipped nor ticked twice.
        EXPECT_EQ(MoneyPlants::getMoneyPlantByID(42).remaining, 49);
        EXPECT_EQ(MoneyPlants::getMoneyPlantByID(43).remaining, 59);
        EXPECT_EQ(MoneyPlants::plantCount(), 3);
    }
}

TEST_F(MoneyPlantsTest, IdsAreFreshPositiveDraws)
{
    // 0 is not an id, 2147483647 reduces to 0, and 5 is taken, also as 2147483652: the fifth draw is the id.
    MoneyPlants::addPlant(10, 60, 5, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
    // The taken id returns in disguise: 2147483652 - 2147483647 = 5.
    auto script = std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{0, 2147483647u, 5, 2147483652u, 9});
    // This reference must be taken before the next line moves the script into Random and leaves
    // the local pointer empty. It keeps the draw count readable afterwards.
    const ScriptedRandom& draws = *script;
    zen::Random::installRules(std::move(script));
    EXPECT_EQ(MoneyPlants::getUniqueID(), 9);
    EXPECT_EQ(draws.draws, 5);
}

TEST_F(MoneyPlantsTest, LookupsOfUnknownPlantsAndRemoval)
{
    NotificationRecorder recorder({"moneyPlantRemovedNotification"});
    const MoneyPlants::MoneyPlant unknown = MoneyPlants::getMoneyPlantByID(42);
    EXPECT_EQ(unknown.id, -1);
    EXPECT_EQ(unknown.coins, 0);
    EXPECT_EQ(unknown.remaining, 0);
    // The placeholder for an unknown plant has the state Ready, so callers must check the id or
    // ask plantIsReady, which answers false for it.
    EXPECT_EQ(unknown.state, MoneyPlants::Ready);
    EXPECT_FALSE(MoneyPlants::plantIsReady(42));
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).id, -1);

    // Removing an unknown id still posts the removed notice, so the notice is no proof that a
    // plant went away.
    MoneyPlants::removePlantByID(42);
    EXPECT_EQ(recorder.posts.size(), 1u);

    MoneyPlants::addPlant(10, 60, 7, MoneyPlants::Growing, MoneyPlants::GoldenSponge);
    MoneyPlants::addPlant(20, 0, 8, MoneyPlants::Ready, MoneyPlants::GoldenCoral);
    // Positions outside the garden are pulled to the nearest end: 5 gives the last plant and -3
    // the first. Only an empty garden gives the placeholder with id -1.
    EXPECT_EQ(MoneyPlants::getMoneyPlant(5).id, 8);
    EXPECT_EQ(MoneyPlants::getMoneyPlant(-3).id, 7);
    MoneyPlants::removePlantByID(7);
    EXPECT_EQ(MoneyPlants::plantCount(), 1);
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).coins, 20);
    EXPECT_EQ(recorder.posts.size(), 2u);
}

TEST_F(MoneyPlantsTest, TheGardenIsSavedAsAPropertyListOfPlantsByID)
{
    MoneyPlants::addPlant(240, 7000, 11, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
    MoneyPlants::addPlant(190, 0, 12, MoneyPlants::Ready, MoneyPlants::GoldenCoral);
    MoneyPlants::persistPlants();
    const zen::ValueMap saved = zen::plist::parseDictionary(PersistHelper::getData(PersistKeys::kMoneyPlants));
    // Each plant is filed under its id as text, with three numbers: coins, remaining seconds and
    // kind. The state has no entry of its own, and these keys must stay the same for stored
    // gardens to remain readable.
    const zen::ValueMap expected = {
        {"11", zen::Value(zen::ValueMap{{"4hjfs90hjfsdfsd", zen::Value(240)},
                                        {"0jklnmjk7hhjk", zen::Value(7000)},
                                        {"uejsd9fn4vibhdnslcifh", zen::Value(0)}})},
        {"12", zen::Value(zen::ValueMap{{"4hjfs90hjfsdfsd", zen::Value(190)},
                                        {"0jklnmjk7hhjk", zen::Value(0)},
                                        {"uejsd9fn4vibhdnslcifh", zen::Value(3)}})},
    };
    EXPECT_EQ(zen::Value(saved), zen::Value(expected));
    // Saving writes this file too, beside the copy in the key-value storage read above.
    EXPECT_TRUE(std::filesystem::exists(folder / "893jhf5349090.plist"));
}

TEST_F(MoneyPlantsTest, ACollectedPlantStaysCollectedWhenTheScratchFileCannotBeWritten)
{
    MoneyPlants::addPlant(240, 0, 11, MoneyPlants::Ready, MoneyPlants::GoldenSeaweed);
    MoneyPlants::addPlant(190, 900, 12, MoneyPlants::Growing, MoneyPlants::GoldenCoral);
    MoneyPlants::persistPlants();
    // A folder in the scratch file's place: the file cannot be replaced.
    std::filesystem::remove(folder / "893jhf5349090.plist");
    // The inner folder keeps the outer one from being empty, so it cannot simply be deleted or
    // replaced by a file.
    std::filesystem::create_directories(folder / "893jhf5349090.plist" / "taken");
    // No persistPlants call follows, so the removal itself must reach storage. If it did not,
    // plant 11 would return after the restart and could be collected again.
    MoneyPlants::removePlantByID(11);
    closeApp();
    reopenApp();
    ASSERT_EQ(MoneyPlants::plantCount(), 1);
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).id, 12);
    // The clock did not move while closed, so no time is taken off.
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).remaining, 900);
}

TEST_F(MoneyPlantsTest, ReopeningTakesTheClosedTimeOffEveryPlant)
{
    MoneyPlants::addPlant(100, 300, 21, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
    MoneyPlants::addPlant(200, 5000, 22, MoneyPlants::Growing, MoneyPlants::GoldenSponge);
    MoneyPlants::addPlant(300, 0, 23, MoneyPlants::Ready, MoneyPlants::GoldenCoral);
    closeApp();
    clock->advance(500);
    // Created after the plants were added, so their added notices stay out of the record.
    NotificationRecorder recorder(kPlantNotifications);
    reopenApp();
    // Restoring is silent even for a plant that ripened meanwhile; readyPending holds its notice
    // back until the first update.
    EXPECT_TRUE(recorder.posts.empty());
    ASSERT_EQ(MoneyPlants::plantCount(), 3);

    const MoneyPlants::MoneyPlant ripe = MoneyPlants::getMoneyPlantByID(21);
    // 300 - 500 would be negative, so the time stops at 0 and the plant turns Ready. Plant 22 has
    // 5000 - 500 = 4500 left and keeps growing.
    EXPECT_EQ(ripe.remaining, 0);
    EXPECT_EQ(ripe.state, MoneyPlants::Ready);
    EXPECT_TRUE(ripe.readyPending);
    EXPECT_EQ(ripe.coins, 100);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(22).remaining, 4500);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(22).state, MoneyPlants::Growing);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(23).type, MoneyPlants::GoldenCoral);

    tick(1);
    // The two plants that ripened while closed post their ready notice once, the growing one ticks.
    std::map<int, std::string> byPlant;
    for (const RecordedNotification& post : recorder.posts) {
        // The map makes the check independent of the order of plants after loading. A second post
        // for one id would be hidden by it, which is why the total is checked below.
        byPlant[zen::valueForKey(post.payload.asValueMap(), "idKey").asInt()] = post.name;
    }
    EXPECT_EQ(byPlant, (std::map<int, std::string>{{21, "moneyPlantReadyNotification"},
                                                   {22, "moneyPlantTimerTickedNotification"},
                                                   {23, "moneyPlantReadyNotification"}}));
    tick(1);
    // Three posts on the first tick and one on the second, from plant 22 alone: the pending ready
    // notices were used up.
    EXPECT_EQ(recorder.posts.size(), 4u);
}

TEST_F(MoneyPlantsTest, AClockMovedBackNeverMakesAPlantWaitLongerThanItsRipeningTime)
{
    MoneyPlants::addPlant(100, 7000, 31, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
    MoneyPlants::addPlant(100, 300, 32, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
    closeApp();
    clock->setWallSeconds(clock->wallSeconds() - 3600);
    reopenApp();
    // Going back an hour adds 3600 s. 7000 + 3600 = 10600 is cut to the seaweed's full 7200, while
    // 300 + 3600 = 3900 stays below that limit.
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(31).remaining, 7200);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(32).remaining, 3900);
}

TEST_F(MoneyPlantsTest, AGardenThatDoesNotParseRestoresEmptyAndStaysStoredUntilTheNextSave)
{
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"nothing stored", ""},
        {"not a property list", "<plist><dict><key>5</key>"},
        {"a root that is no dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PersistHelper::persistData(PersistKeys::kMoneyPlants, c.text);
        // A plant is in memory before the load, so the count of 0 proves that a failed load clears
        // the garden and does not just leave it alone.
        MoneyPlants::addPlant(1, 1, 1, MoneyPlants::Growing, MoneyPlants::GoldenSeaweed);
        MoneyPlants::loadPersistedPlants();
        EXPECT_EQ(MoneyPlants::plantCount(), 0);
        // Loading must not write the empty garden back, or the unreadable text would be lost by
        // the mere attempt.
        EXPECT_EQ(PersistHelper::getData(PersistKeys::kMoneyPlants), c.text);
    }
}

TEST_F(MoneyPlantsTest, EntriesThatAreNotPlantsAreSkipped)
{
    // With the close time set to now, no seconds are taken off and plant 8 keeps its 60.
    PersistHelper::persistData(PersistKeys::kAppCloseTime, std::to_string(clock->wallSeconds()));
    PersistHelper::persistData(PersistKeys::kMoneyPlants,
                               zen::plist::write(zen::Value(zen::ValueMap{
                                   {"7", zen::Value("a text")},
                                   {"8", zen::Value(zen::ValueMap{{"4hjfs90hjfsdfsd", zen::Value(55)},
                                                                  {"0jklnmjk7hhjk", zen::Value(60)},
                                                                  {"uejsd9fn4vibhdnslcifh", zen::Value(1)}})},
                               })));
    MoneyPlants::loadPersistedPlants();
    ASSERT_EQ(MoneyPlants::plantCount(), 1);
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).id, 8);
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).coins, 55);
    EXPECT_EQ(MoneyPlants::getMoneyPlant(0).remaining, 60);
}
