// The streak behind a Rainbow shot: an invisible sprite that follows the shot and every 0.025 s leaves a piece
// of rainbow and, two times in three, a sparkle, which the level controller adds above the shot. Randomness
// comes from the engine's jitter source.
#pragma once

#include "engine/scene/Sprite.h"

class IRainbowTrailsSprite {
public:
    // The second piece may be null.
    virtual void addRainbowPiece(zen::Sprite* piece, zen::Sprite* secondPiece) = 0;

protected:
    ~IRainbowTrailsSprite() = default;
};

class RainbowTrailsSprite : public zen::Sprite {
public:
    static constexpr float kPieceInterval = 0.025f;

    static zen::Ref<RainbowTrailsSprite> create(IRainbowTrailsSprite* delegate);
    explicit RainbowTrailsSprite(IRainbowTrailsSprite* delegate);

    // One piece (and perhaps a sparkle) at the trail's position and rotation, handed to the delegate.
    void addPiece();

    void onEnter() override;

private:
    IRainbowTrailsSprite* delegate;
};
