// Plays an animation on a sprite: frame i shows during [i, i + 1) x delay; the last frame stays at the end
// unless the animation restores the original frame. Loops come from Repeat and RepeatForever.
#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/scene/Animation.h"

namespace zen {

class Animate : public FiniteTimeAction {
public:
    static Ref<Animate> create(Ref<Animation> animation);
    explicit Animate(Ref<Animation> animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Animate* copy() const override;

private:
    Ref<Animation> animation_;
    Ref<SpriteFrame> original_;
    int shown_ = -1;
};

} // namespace zen
