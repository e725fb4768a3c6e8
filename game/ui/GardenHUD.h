// The garden bar along the bottom of the map: a row of pots filling the visible width, the plants first,
// nearest to ripe first, then empty pots; a badge counts the ripe plants. A ripe pot collects (the scene
// credits the coins and removes the plant; the bar then saves the garden at once), a growing one asks for the
// plant's dialog.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/base/ScriptTarget.h"
#include "game/ui/GardenHUDItem.h"

class IGardenHUD {
public:
    virtual void collectPlant(int plantId, zen::Vec2 point, zen::Node* plantNode) = 0;
    virtual void showPlantProgressDialog(int plantId) = 0;

protected:
    ~IGardenHUD() = default;
};

class GardenHUD : public zen::Node, public IGardenHUDItem, public IScriptTargetSource {
public:
    static constexpr const char* kBadgeFrame = "iconCollectBadge.png";
    static constexpr float kPotOverlap = 0.06f;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kSlideEaseRate = 2;
    static constexpr float kHiddenHeights = 1.5f;

    static zen::Ref<GardenHUD> create();
    GardenHUD();
    ~GardenHUD() override;

    // The height of the row as drawn: the pots are scaled to fill the visible width.
    static float shownHeight();

    void setDelegate(IGardenHUD* delegate) { delegate_ = delegate; }
    void show();
    void hide();
    void repopulate();
    void refreshCollectBadge();
    // Every activation: the next timer notification rebuilds the row from the restored garden.
    static void persistedPlantsAdded() { plantsAddedFromStorage = true; }
    static bool hasPersistedPlantsPending() { return plantsAddedFromStorage; }
    void timerTicked(const zen::RefCounted* notification);

    void tapFinishedPlant(int plantId, zen::Vec2 point, zen::Node* plantNode) override;
    void tapInProgressPlant(int plantId) override;

    const std::vector<zen::Ref<GardenHUDItem>>& getPots() const { return pots_; }
    zen::Node* getBadge() const { return badge_.get(); }
    std::string badgeText() const;

    // "GardenHUD/pot-<i>" for every pot holding a plant, i its place from the left, while the bar is on screen.
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

private:
    static bool plantsAddedFromStorage;

    IGardenHUD* delegate_ = nullptr;
    zen::Ref<zen::Menu> menu_;
    std::vector<zen::Ref<GardenHUDItem>> pots_;
    zen::Ref<zen::Sprite> badge_;
    zen::Ref<zen::SystemLabel> badgeLabel_;
};
