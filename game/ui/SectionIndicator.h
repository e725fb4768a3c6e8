// The row of page dots of the friends' score panel: one dim dot per page, the selected page's dot lit. Past
// kMaxDots pages the row shows a window of kMaxDots dots that follows the selected page, so a level with
// thousands of friends neither runs off the panel nor makes a sprite per page.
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
    static constexpr unsigned kMaxDots = 9;

    static zen::Ref<SectionIndicator> create();

    // Replaces the dots by count dim ones (at most kMaxDots), side by side; the node's size becomes the row's.
    void setSectionCount(unsigned count);
    // Lights the page's dot (moving the window to it) and dims the others; a page out of range changes nothing.
    void setSelectedIndex(int index);

    const std::vector<zen::Ref<zen::Sprite>>& getDots() const { return dots_; }
    // The page the first dot stands for.
    unsigned firstShownIndex() const { return first_; }

private:
    std::vector<zen::Ref<zen::Sprite>> dots_;
    unsigned count_ = 0;
    unsigned first_ = 0;
};
