// One pot of the garden bar: empty, or a money plant with its countdown, or a ripe plant with "COLLECT!".
// Anchored at its bottom-left corner; taps come through the bar's menu.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/meta/MoneyPlants.h"

namespace zen {
class RefCounted;
}

class IGardenHUDItem {
public:
    virtual void tapFinishedPlant(int plantId, zen::Vec2 point, zen::Node* plantNode) = 0;
    virtual void tapInProgressPlant(int plantId) = 0;

protected:
    ~IGardenHUDItem() = default;
};

class GardenHUDItem : public zen::MenuItem {
public:
    static constexpr const char* kBackFrame = "buttonPlantBack.png";
    static constexpr const char* kCollectFrame = "buttonCollect_up.png";
    static constexpr const char* kCollectText = "COLLECT!";
    static constexpr const char* kWaitingText = "...";
    static constexpr float kCollectionSeconds = 1.2f;
    static constexpr float kCollectionRise = 4; // own heights

    // An empty pot.
    GardenHUDItem();
    explicit GardenHUDItem(const MoneyPlants::MoneyPlant& plant);

    // The plant id and seconds of a timer notification; false when it carries no such entries.
    static bool readPlantNotice(const zen::RefCounted* notification, int& plantId, int& seconds);
    // The size of the pot's back picture.
    static zen::Size itemSize();

    void setDelegate(IGardenHUDItem* delegate) { delegate_ = delegate; }
    // Shows the countdown when the notification is about this pot's plant.
    void timerTicked(const zen::RefCounted* notification);
    void setLabelToCollect();
    void tap();
    // Coins and "+n" that rise and fade over 1.2 s from wherever they are put, then leave the scene.
    zen::Ref<zen::Node> collectionAnimationNode() const;

    bool isEmpty() const { return empty_; }
    int getPlantId() const { return plant_.id; }
    std::string labelText() const;
    zen::Node* getLabel() const { return label_; }
    bool showsCollectButton() const { return collectButton_ && collectButton_->isVisible(); }

private:
    void build();
    void showLabel(const std::string& text);

    IGardenHUDItem* delegate_ = nullptr;
    MoneyPlants::MoneyPlant plant_;
    bool empty_ = true;
    zen::Ref<zen::Sprite> collectButton_;
    zen::Node* label_ = nullptr;
    // The scale the widest time fits at, measured once: every text starts from it.
    float timeScale_ = 1;
};
