// Runs finite actions together, all starting at once; the duration is the longest one's. Each action ends at
// its own duration.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/FiniteTimeAction.h"

namespace zen {

class Spawn : public FiniteTimeAction {
public:
    // Null actions are dropped with a log line.
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions);
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn* copy() const override;

private:
    static float longestDuration(const std::vector<Ref<FiniteTimeAction>>& actions);

    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

} // namespace zen
