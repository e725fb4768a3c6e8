// The level's numbers beside the pause button: the score so far and the goal pinatas still to free, on a small
// dark band, read from the level every frame while shown and redrawn only when they change. Main thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SystemLabel.h"

class LevelCounters : public zen::Node {
public:
    static constexpr unsigned char kBandOpacity = 150;
    // The text's height and the band's margin, in shares of the visible width.
    static constexpr float kTextSize = 0.045f;
    static constexpr float kMargin = 0.015f;

    static zen::Ref<LevelCounters> create();
    LevelCounters();

    // "Score 12,300   Goals 2".
    static std::string textFor(int score, int goalsLeft);
    std::string currentText() const { return label_->getString(); }
    // Reads the score and the goals left now.
    void refresh();
    void setVisible(bool visible) override;

private:
    zen::Ref<zen::ColorLayer> band_;
    zen::Ref<zen::SystemLabel> label_;
    int shownScore_ = -1;
    int shownGoals_ = -1;
};
