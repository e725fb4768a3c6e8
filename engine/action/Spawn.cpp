/*
 * Runs a group of actions side by side under one normalized time. The constructor drops null
 * children and takes the longest child duration as its own, then update turns the shared progress
 * into elapsed seconds and from that into each child's own progress. A flag per child, at the same
 * index as the child, records that it has been stopped, so update and stop pass over it until
 * startWithTarget resets the flags.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace zen {

namespace {
std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions)
{
    const auto removed = std::erase_if(actions, [](const auto& a) { return !a; });
    if (removed > 0) {
        log::warning("Spawn: %zu empty actions dropped", static_cast<std::size_t>(removed));
    }
    return actions;
}
} // namespace

Ref<Spawn> Spawn::create(std::initializer_list<Ref<FiniteTimeAction>> actions)
{
    return create(std::vector<Ref<FiniteTimeAction>>(actions));
}

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions)
{
    return makeRef<Spawn>(withoutNulls(std::move(actions)));
}

float Spawn::longestDuration(const std::vector<Ref<FiniteTimeAction>>& actions)
{
    float longest = 0;
    for (const auto& action : actions) {
        longest = std::max(longest, action ? action->getDuration() : 0.0f);
    }
    return longest;
}

// The base is initialized first, so the duration is read before the vector is moved from.
// finished_ takes its length from the filtered actions_, which works because actions_ is declared
// before it. Filtering here as well covers direct construction without create.
Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions) :
    FiniteTimeAction(longestDuration(actions)), actions_(withoutNulls(std::move(actions))),
    finished_(actions_.size(), 0)
{}

Spawn* Spawn::copy() const
{
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return new Spawn(std::move(copies));
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (const auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = 1;
        }
    }
    FiniteTimeAction::stop();
}

void Spawn::update(float t)
{
    // At t >= 1 the exact duration is used. With children of 1 and 2 seconds, t = 0.5 gives time
    // 1: the first child gets 1 and stops, the second gets 0.5.
    const double time = t >= 1 ? static_cast<double>(getDuration()) : static_cast<double>(t) * getDuration();
    const std::uint32_t run = getRunId();
    for (std::size_t i = 0; i < actions_.size() && isStillRun(run); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction& action = *actions_[i];
        const double duration = action.getDuration();
        const bool atEnd = t >= 1 || time >= duration - kTimeSlack;
        action.update(atEnd ? 1.0f : static_cast<float>(time / duration));
        // The child's update may have ended or restarted this run, in which case its stop and flag
        // are left alone.
        if (atEnd && isStillRun(run)) {
            action.stop();
            finished_[i] = 1;
        }
    }
}

} // namespace zen
