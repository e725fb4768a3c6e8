/*
 * Keeps a cursor, current_, over a list of steps and their end times. update turns progress into a
 * time, finishes the steps due by then with update(1) and stop, and gives the step in progress its
 * own share. A step is started only when its turn comes, so it reads the node's state as the one
 * before left it. Finished steps aren't reopened within a run, so progress should not go
 * backwards.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace zen {

namespace {
std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions)
{
    const auto removed = std::erase_if(actions, [](const auto& a) { return !a; });
    if (removed > 0) {
        log::warning("Sequence: %zu empty steps dropped", static_cast<std::size_t>(removed));
    }
    return actions;
}
} // namespace

Ref<Sequence> Sequence::create(std::initializer_list<Ref<FiniteTimeAction>> actions)
{
    return create(std::vector<Ref<FiniteTimeAction>>(actions));
}

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions)
{
    return makeRef<Sequence>(withoutNulls(std::move(actions)));
}

float Sequence::totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions)
{
    float total = 0;
    for (const auto& action : actions) {
        // The constructor calls this before it drops nulls, so they count as 0 here.
        total += action ? action->getDuration() : 0;
    }
    return total;
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions) :
    FiniteTimeAction(totalDuration(actions)), actions_(withoutNulls(std::move(actions)))
{
    double end = 0;
    for (const auto& action : actions_) {
        end += action->getDuration();
        ends_.push_back(end);
    }
}

Sequence* Sequence::copy() const
{
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return new Sequence(std::move(copies));
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the step in progress needs stopping: update has stopped the finished ones, and later
    // ones haven't been started.
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

void Sequence::update(float t)
{
    const double time = t >= 1 ? static_cast<double>(getDuration()) : static_cast<double>(t) * getDuration();
    const std::uint32_t run = getRunId();
    while (isStillRun(run) && current_ < actions_.size()) {
        FiniteTimeAction& step = *actions_[current_];
        if (!currentStarted_) {
            step.startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = ends_[current_];
        const double stepDuration = step.getDuration();
        // Steps of 0.5 s, 0 s and 1 s at t = 0.5: time is 0.75, so the first two get update(1) and
        // the third gets 0.25. At t = 1 every step left is finished, whatever rounding did to the
        // sums.
        if (t < 1 && time < end - kTimeSlack) {
            const double begin = end - stepDuration;
            step.update(static_cast<float>(std::clamp((time - begin) / stepDuration, 0.0, 1.0)));
            return;
        }
        step.update(1);
        // A call-back may have stopped this sequence (which then stopped the step) or restarted it.
        if (!isStillRun(run)) {
            return;
        }
        step.stop();
        currentStarted_ = false;
        ++current_;
    }
}

} // namespace zen
