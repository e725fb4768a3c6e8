// Opacity changes from the node's opacity at the start: to a value, in (to 255) and out (to 0).
#pragma once

#include <cstdint>

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class FadeTo : public FiniteTimeAction {
public:
    static Ref<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo* copy() const override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

struct FadeIn {
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};

struct FadeOut {
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

} // namespace zen
