// The garden: every finished or failed level plants a money plant that ripens after a time set by its kind and
// can then be collected for its coins. Ticked once a second; saved when the app goes to the background and
// restored, with the time it was closed taken off, when it comes back. All static; main thread only.
#pragma once

#include <string>
#include <vector>

class MoneyPlants {
public:
    enum MoneyPlantType : int {
        GoldenSeaweed = 0,
        GoldenSponge = 1,
        GoldenAnemone = 2,
        GoldenCoral = 3,
    };
    enum MoneyPlantState : int {
        Growing = 0,
        Ready = 1,
    };

    struct MoneyPlant {
        // A "ready" notice is still owed for a plant that ripened while the app was closed.
        bool readyPending = false;
        int coins = 0;
        int id = 0;
        int remaining = 0;
        MoneyPlantState state = Growing;
        MoneyPlantType type = GoldenSeaweed;

        // One second: posts "moneyPlantTimerTickedNotification" or "moneyPlantReadyNotification".
        void update();
    };

    MoneyPlants() = delete;

    // A growing plant of this kind with a fresh id.
    static MoneyPlant addPlant(int coins, MoneyPlantType type);
    // Appended exactly as given; posts "moneyPlantAddedNotification".
    static MoneyPlant addPlant(int coins, int remaining, int id, MoneyPlantState state, MoneyPlantType type);
    static int getUniqueID();

    // 0 and an empty title for a kind outside 0 to 3.
    static int timeForPlantType(MoneyPlantType type);
    static std::string displayTitle(MoneyPlantType type);
    static std::string spriteName(bool ripe);

    static int plantCount();
    // Clamped to the plants there are; the unknown plant when there are none.
    static MoneyPlant getMoneyPlant(int index);
    // Id −1, 0 coins, ready, for an id no plant has.
    static MoneyPlant getMoneyPlantByID(int id);
    // False for an id no plant has.
    static bool plantIsReady(int id);
    static int availablePlantsCount();
    // Posts "moneyPlantRemovedNotification" whether or not a plant had the id.
    static void removePlantByID(int id);

    static void update();
    // False when nothing was stored: the garden could not be written, or the stored one could not be read this
    // run (it is never saved over).
    static bool persistPlants();
    static void loadPersistedPlants();
    // What a transaction takes back when its commit fails.
    static std::vector<MoneyPlant> allPlants() { return plants; }
    static void restorePlants(std::vector<MoneyPlant> kept);

    // Back to a fresh launch: no plants.
    static void clear();

private:
    static MoneyPlant unknownPlant();

    static std::vector<MoneyPlant> plants;
    static bool storedGardenUnreadable;
};
