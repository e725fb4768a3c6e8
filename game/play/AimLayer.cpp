/*
 * Draws a predicted path with a fixed set of line nodes that are made once and reused for every
 * aim. The bubble size has to be set before setup(), because the nodes are built for a length
 * derived from it. After that, showAimLines() lets AimLineLayout cut the path into straight pieces
 * and copies each piece's start, angle and length into the node of the same index. Nodes past the
 * pieces laid are not touched, so hideAimLines() must come before a new path.
 */
#include "game/play/AimLayer.h"

#include <cstddef>

zen::Ref<AimLayer> AimLayer::create()
{
    zen::Ref<AimLayer> layer = zen::makeRef<AimLayer>();
    layer->setContentSize({0, 0});
    return layer;
}

void AimLayer::setup()
{
    // A second call replaces the old nodes, so a changed bubble size takes effect only through
    // here.
    for (zen::Ref<AimLine>& line : lines) {
        if (line) {
            line->removeFromParent();
        }
        line = AimLine::create(boostLength());
        line->setVisible(false);
        addChild(line);
    }
}

float AimLayer::defaultLength() const
{
    return AimLineLayout::defaultLength(bubbleSize);
}

float AimLayer::boostLength() const
{
    return AimLineLayout::boostLength(bubbleSize);
}

float AimLayer::defaultLength(int failCount) const
{
    return AimLineLayout::defaultLength(bubbleSize, failCount);
}

void AimLayer::showAimLines(const std::vector<zen::Vec2>& path, BubbleGrid::BubbleType kind, bool visible,
                            int failCount)
{
    // setup() fills all slots together, so an empty first slot means there is nothing to lay yet.
    if (!lines[0]) {
        return;
    }
    const bool boost = delegate != nullptr && delegate->getUsingAimLinesBoost();
    AimLineLayout::Lines laid;
    const int count = AimLineLayout::lay(path, AimLineLayout::budget(bubbleSize, boost, failCount), laid);
    for (int i = 0; i < count; ++i) {
        const AimLineLayout::Line& placed = laid[static_cast<std::size_t>(i)];
        AimLine* line = lines[static_cast<std::size_t>(i)].get();
        line->setPosition(placed.start);
        line->setRotation(placed.angle);
        line->setContentSize({kLineWidth, placed.length});
        line->updateType(kind);
        // A false flag does not hide a line that is already showing; it only refrains from showing
        // it.
        if (visible) {
            line->setVisible(true);
        }
        line->setFirst(i == 0);
        line->setLast(false);
    }
    int last = 0;
    for (int i = 0; i < AimLineLayout::lineCount; ++i) {
        if (lines[static_cast<std::size_t>(i)]->isVisible()) {
            last = i;
        }
    }
    lines[static_cast<std::size_t>(last)]->setLast(true);
    // The arrows of a line fresh from its full length are all up: the first frame must show what later ones do.
    for (int i = 0; i < count; ++i) {
        lines[static_cast<std::size_t>(i)]->refreshArrows();
    }
}

void AimLayer::hideAimLines()
{
    for (const zen::Ref<AimLine>& line : lines) {
        if (line) {
            line->setVisible(false);
        }
    }
}

AimLine* AimLayer::lineAt(int index) const
{
    if (index < 0 || index >= AimLineLayout::lineCount) {
        return nullptr;
    }
    // Null before setup() too, so callers must check even for a valid index.
    return lines[static_cast<std::size_t>(index)].get();
}

int AimLayer::visibleLineCount() const
{
    int count = 0;
    for (const zen::Ref<AimLine>& line : lines) {
        count += line && line->isVisible() ? 1 : 0;
    }
    return count;
}
