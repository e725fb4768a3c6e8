// The row of page dots of the friends' score panel: one dim dot per page, the selected page's dot lit.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class SectionIndicator : public zen::Node {
public:
    static constexpr std::uint8_t kDimOpacity = 127;
    static constexpr std::uint8_t kLitOpacity = 255;
    // The gap between two dots, as a share of a dot's width.
    static constexpr float kGapPerDotWidth = 0.375f;

    static zen::Ref<SectionIndicator> create();

    // Replaces the dots by count dim ones, side by side; the node's size becomes the row's.
    void setSectionCount(unsigned count);
    // Lights one dot and dims the others; an index without a dot changes nothing.
    void setSelectedIndex(int index);

    const std::vector<zen::Ref<zen::Sprite>>& getDots() const { return dots_; }

private:
    std::vector<zen::Ref<zen::Sprite>> dots_;
};
