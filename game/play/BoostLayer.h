// The shot-boost bar at the bottom right of the level: one button per shot boost (Rainbow, Conie, Karl Boom).
// A tap on a boost the player owns loads it into the cannon through the shot queue; a tap on one they do not
// own asks the controller for the purchase confirmation. Buttons re-read their counts when the inventory
// announces a change. Taps are refused once the level is over and while a shot flies. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/play/IBoostLayer.h"
#include "game/play/InLevelBoostButton.h"

class BoostLayer : public zen::Node, public InLevelBoostButton::IButtonDelegate {
public:
    using BubbleType = BubbleGrid::BubbleType;

    // Neighbouring buttons overlap by this many 320ths of the visible width.
    static constexpr float kSpacingPer320 = -2;

    static zen::Ref<BoostLayer> create();
    BoostLayer();
    ~BoostLayer() override;

    void setDelegate(IBoostLayer* delegate) { delegate_ = delegate; }

    // Replaces the buttons, in this order, with their inventory counts, and lays them out.
    void addBoosts(const std::vector<BubbleType>& types);
    void showBoostButton(BubbleType type);
    void hideBoostButton(BubbleType type);
    // Lays the shown buttons out left to right and sizes the layer around them.
    void updateDisplay();
    // The pinata's place of the type's button in the layer's space; (0, 0) when there is none.
    zen::Vec2 getPositionFor(BubbleType type) const;
    void hideBoostSprite(BubbleType type);
    void showBoostsExcept(BubbleType type);
    void loadBoost(BubbleType type);
    // The counts of the shown buttons, summed.
    int getBoostsCount() const;
    // The shown buttons' types whose count is above 0.
    std::vector<BubbleType> getVisibleTypes() const;

    // The controller's word on whether taps may act: the level is running, and no shot is in flight.
    void setLevelActive(bool active) { levelActive = active; }
    void setShotInFlight(bool inFlight) { shotInFlight = inFlight; }

    // InLevelBoostButton::IButtonDelegate
    void buttonTapped(BubbleType type) override;
    bool buttonsAcceptTaps() const override;

    InLevelBoostButton* buttonFor(BubbleType type) const;
    const std::vector<zen::Ref<InLevelBoostButton>>& getButtons() const { return buttons; }

private:
    void inventoryChanged(zen::RefCounted* object);

    IBoostLayer* delegate_ = nullptr;
    std::vector<zen::Ref<InLevelBoostButton>> buttons;
    bool levelActive = true;
    bool shotInFlight = false;
};
