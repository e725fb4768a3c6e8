// Scales a node to a uniform scale or to separate x and y scales, from its scales at the start.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class ScaleTo : public FiniteTimeAction {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo* copy() const override;

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

} // namespace zen
