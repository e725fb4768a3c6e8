// The aim lines while the player drags: seven AimLine nodes laid along the predicted path (from the model's
// ShotPath) up to a length budget, longer after repeated failures and more than three times longer with the
// Aim Line boost. No node is made while aiming. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/model/AimLineLayout.h"
#include "game/model/BubbleGrid.h"
#include "game/play/AimLine.h"
#include "game/play/IAimLayer.h"

class AimLayer : public zen::Node {
public:
    // The content width of every laid line.
    static constexpr float kLineWidth = 5;

    static zen::Ref<AimLayer> create();

    void setBubbleSize(float size) { bubbleSize = size; }
    float getBubbleSize() const { return bubbleSize; }
    void setDelegate(IAimLayer* aimDelegate) { delegate = aimDelegate; }

    // Once, after the bubble size is set.
    void setup();
    float defaultLength() const;
    float boostLength() const;
    float defaultLength(int failCount) const;

    // Lays the lines along path (the cannon first); visible is false while the cannon animates. Lines past the
    // ones laid keep their state: the controller hides all before each new path.
    void showAimLines(const std::vector<zen::Vec2>& path, BubbleGrid::BubbleType kind, bool visible, int failCount);
    void hideAimLines();

    AimLine* lineAt(int index) const;
    int visibleLineCount() const;

private:
    float bubbleSize = 0;
    IAimLayer* delegate = nullptr;
    std::array<zen::Ref<AimLine>, AimLineLayout::lineCount> lines;
};
