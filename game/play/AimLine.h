// One straight stretch of the aim line: arrows in the shot's colour that stream along the node's +y axis, hidden
// right at the cannon on the first stretch and fading out at the end of the last one. Made once with the
// greatest length it can show; the aim layer moves, turns and resizes it for every path. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/model/BubbleGrid.h"

class AimLine : public zen::Node {
public:
    static constexpr float kArrowScale = 0.6f;
    // In 320ths of the visible width.
    static constexpr float kSpacingPer320 = 28;
    static constexpr float kSpeedPer320 = 60;
    static constexpr float kHiddenStartPer320 = 27;
    static constexpr float kFadePer320 = 8;

    static zen::Ref<AimLine> create(float length);
    explicit AimLine(float length);

    // The arrow frame of a shot kind: a colour's own, white for the white fish and the shot boosts.
    static const char* arrowFrameFor(BubbleGrid::BubbleType kind);
    void updateType(BubbleGrid::BubbleType kind);

    void setFirst(bool first) { isFirst = first; }
    void setLast(bool last) { isLast = last; }
    bool getFirst() const { return isFirst; }
    bool getLast() const { return isLast; }
    float getLength() const { return length; }
    const std::vector<zen::Ref<zen::Sprite>>& getArrows() const { return arrows; }

    // Streams the arrows; nothing moves while the line has no height.
    void update(float dt) override;
    // Shows and fades the arrows for the line's present height and ends now, without waiting for the next frame.
    void refreshArrows() { placeArrows(0); }

private:
    void placeArrows(float advance);

    float length;
    std::vector<zen::Ref<zen::Sprite>> arrows;
    bool isFirst = false;
    bool isLast = false;
    float spacing;
    float speed;
    float hiddenStart;
    float fade;
};
