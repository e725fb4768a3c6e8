/*
 * Builds a row of dots and keeps the selected page's dot lit. setSectionCount rebuilds the row dim
 * and resets the window, so setSelectedIndex must follow it to light a dot. count_ counts pages
 * while dots_ holds sprites, and first_ ties the two together.
 */
#include "game/ui/SectionIndicator.h"

#include <algorithm>

namespace {

constexpr const char* kDotFrame = "iconPageIndicator.png";

} // namespace

zen::Ref<SectionIndicator> SectionIndicator::create()
{
    return zen::makeRef<SectionIndicator>();
}

void SectionIndicator::setSectionCount(unsigned count)
{
    for (const zen::Ref<zen::Sprite>& dot : dots_) {
        removeChild(dot.get());
    }
    dots_.clear();
    setContentSize({});
    count_ = 0;
    first_ = 0;
    for (unsigned i = 0; i < std::min(count, kMaxDots); ++i) {
        zen::Ref<zen::Sprite> dot = zen::Sprite::createWithSpriteFrameName(kDotFrame);
        // The engine has logged the missing frame; every other dot would miss it too.
        if (!dot) {
            return;
        }
        dot->setOpacity(kDimOpacity);
        addChild(dot);
        dots_.push_back(std::move(dot));
    }
    if (dots_.empty()) {
        return;
    }
    // Set only once dots exist, so after a failure it stays 0 and setSelectedIndex never indexes
    // an empty row.
    count_ = count;
    const zen::Size dot = dots_.front()->getContentSize();
    const float gap = kGapPerDotWidth * dot.width;
    const auto n = static_cast<float>(dots_.size());
    setContentSize({n * dot.width + (n - 1) * gap, dot.height});
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        dots_[i]->setPosition(dot.width / 2 + static_cast<float>(i) * (dot.width + gap), dot.height / 2);
    }
}

void SectionIndicator::setSelectedIndex(int index)
{
    if (index < 0 || static_cast<unsigned>(index) >= count_) {
        return;
    }
    const auto page = static_cast<unsigned>(index);
    const auto shown = static_cast<unsigned>(dots_.size());
    if (page < first_) {
        first_ = page;
    } else if (page >= first_ + shown) {
        // Moves the window just far enough: with 12 pages, 9 dots and first_ = 0, page 10 gives
        // first_ = 2, showing pages 2 to 10.
        first_ = page - shown + 1;
    }
    for (const zen::Ref<zen::Sprite>& dot : dots_) {
        dot->setOpacity(kDimOpacity);
    }
    dots_[page - first_]->setOpacity(kLitOpacity);
}
