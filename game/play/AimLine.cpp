/*
 * Builds a column of evenly spaced arrows once and then only moves them, so aiming creates no
 * sprites. Each frame update() turns the elapsed time into a distance and placeArrows() shifts
 * every arrow by it, hides those outside the line's present height, fades the end of a last line
 * and sends arrows past the full length back to the bottom. A refresh runs the same pass with a
 * distance of 0.
 */
#include "game/play/AimLine.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace {

constexpr float kDesignWidth = 320;
constexpr const char* kWhiteArrow = "aimArrow-White.png";

} // namespace

zen::Ref<AimLine> AimLine::create(float length)
{
    return zen::makeRef<AimLine>(length);
}

AimLine::AimLine(float lineLength) : length(lineLength)
{
    // On a screen 640 wide the unit is 2, so arrows stand 56 apart and move 120 a second.
    const float unit = zen::Director::shared().getVisibleSize().width / kDesignWidth;
    spacing = kSpacingPer320 * unit;
    speed = kSpeedPer320 * unit;
    hiddenStart = kHiddenStartPer320 * unit;
    fade = kFadePer320 * unit;
    // The middle of the bottom edge is the anchor, so the node's position is where the stretch
    // starts and rotation turns it about that point.
    setAnchorPoint({0.5f, 0});

    // The extra arrow is the one at 0: length 100 with spacing 28 gives 3 + 1 arrows, at 0, 28, 56
    // and 84. A spacing of 0 must not reach the division.
    const int count = spacing > 0 ? static_cast<int>(std::max(0.0f, length) / spacing) + 1 : 1;
    arrows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        zen::Ref<zen::Sprite> arrow = zen::Sprite::createWithSpriteFrameName(kWhiteArrow);
        if (!arrow) {
            // An empty sprite stands in for a missing frame, so the column keeps its count and
            // spacing.
            arrow = zen::Sprite::create();
        }
        arrow->setScale(kArrowScale);
        arrow->setPosition(0, spacing * static_cast<float>(i));
        addChild(arrow);
        arrows.push_back(arrow);
    }
    scheduleUpdate();
}

const char* AimLine::arrowFrameFor(BubbleGrid::BubbleType kind)
{
    switch (kind) {
    case BubbleGrid::Red: return "aimArrow-Red.png";
    case BubbleGrid::Orange: return "aimArrow-Orange.png";
    case BubbleGrid::Yellow: return "aimArrow-Yellow.png";
    case BubbleGrid::Green: return "aimArrow-Green.png";
    case BubbleGrid::Blue: return "aimArrow-Blue.png";
    case BubbleGrid::Purple: return "aimArrow-Purple.png";
    default: return kWhiteArrow;
    }
}

void AimLine::updateType(BubbleGrid::BubbleType kind)
{
    const char* frame = arrowFrameFor(kind);
    for (const zen::Ref<zen::Sprite>& arrow : arrows) {
        arrow->setSpriteFrame(frame);
    }
}

void AimLine::update(float dt)
{
    placeArrows(dt * speed);
}

void AimLine::placeArrows(float advance)
{
    const zen::Size size = getContentSize();
    if (size.height <= 0) {
        return;
    }
    // Arrows sent back to the bottom wait below 0 and stay hidden until they reach this height.
    const float start = isFirst ? hiddenStart : 0;
    for (const zen::Ref<zen::Sprite>& arrow : arrows) {
        const float y = arrow->getPositionY() + advance;
        arrow->setPosition(size.width / 2, y);
        arrow->setVisible(y >= start && y <= size.height);
        float opacity = 255;
        // With height 100 and fade 8, an arrow at 92 is opaque, one at 96 gets 127.5, rounded to
        // 128, and one at 100 gets 0.
        if (isLast && fade > 0 && y >= size.height - fade) {
            opacity = (fade - (y - (size.height - fade))) * 255 / fade;
        }
        // A last line shorter than the fade stretch gives values past 255; a float out of the byte's range has
        // no defined conversion.
        arrow->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f))));
        // The arrow rejoins one spacing below the lowest. From 0, 28, 56 and 84 with length 100, a
        // step of 17 takes the top arrow to 101 and the lowest to 17, so the top one goes to -11.
        if (y > length) {
            float lowest = y;
            for (const zen::Ref<zen::Sprite>& other : arrows) {
                lowest = std::min(lowest, other->getPositionY());
            }
            arrow->setPositionY(lowest - spacing);
        }
    }
}
