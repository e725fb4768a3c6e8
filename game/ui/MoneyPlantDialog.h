// A money plant's sheet: its picture, the coins it pays and the time until it can be collected. Shown after a
// level that earned a plant ("OKAY!") and from a growing pot of the garden bar ("WAIT").
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/meta/MoneyPlants.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/DialogStyle.h"

class MoneyPlantDialog : public BubbleDialog {
public:
    static constexpr const char* kTitle = "Money Pi\xC3\xB1"
                                          "ata Earned";
    // A plant opened from its pot was planted earlier: it is named, not announced.
    static constexpr const char* kGardenTitle = "Money Plant";
    static constexpr const char* kWaitingText = "...";

    MoneyPlantDialog();
    ~MoneyPlantDialog() override;

    void setMoneyPlant(const MoneyPlants::MoneyPlant& plant) { plant_ = plant; }
    const MoneyPlants::MoneyPlant& getMoneyPlant() const { return plant_; }
    void setDisplayedFromGardenHUD(bool fromGarden) { displayedFromGardenHUD_ = fromGarden; }
    void layoutDialog(int levelNumber) override;
    void timerTicked(const zen::RefCounted* notification);
    void plantReady(const zen::RefCounted* notification);
    // The time (or "..." at 0) beside its label, the pair centred 0.2 h below the centre.
    void updateAndLayoutTimeLabel(int seconds);
    void tapDismiss() { dismissDialog(); }

    std::string timeText() const;
    std::string coinsText() const;
    zen::MenuItem* getOkayButton() const { return okay_; }
    zen::MenuItem* getWaitButton() const { return wait_; }
    std::string titleText() const { return DialogStyle::textOf(title_.get()); }

private:
    void layoutRow(float y, std::initializer_list<zen::Node*> parts);

    MoneyPlants::MoneyPlant plant_;
    bool displayedFromGardenHUD_ = false;
    zen::Ref<zen::Node> title_;
    float titleRoom_ = 0;
    zen::Ref<zen::Sprite> picture_;
    zen::Ref<zen::SystemLabel> coinsCaption_;
    zen::Ref<zen::Sprite> coin_;
    zen::Ref<zen::Node> coins_;
    zen::Ref<zen::SystemLabel> timeCaption_;
    zen::Ref<zen::Node> time_;
    zen::MenuItem* okay_ = nullptr;
    zen::MenuItem* wait_ = nullptr;
};
