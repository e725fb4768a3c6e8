/*
 * Keeps the callbacks in one ordered list that update() walks by index. Removal has two steps:
 * unschedule() and unscheduleAll() only mark entries, and compact() erases them, at once outside a
 * pass or at its end during one. The flag updating_ chooses between the two and also marks new
 * entries as fresh. Entries are held by pointer, so their addresses stay valid when a callback
 * makes the list grow.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zen {

namespace {
// Slack when comparing summed frame times with an interval: 30 frames of 1/60 s must make 0.5 s.
constexpr double kIntervalSlack = 1e-5;
} // namespace

struct Scheduler::Entry {
    RefCounted* target = nullptr;
    std::string key;
    Callback callback;
    Callback replacement; // given while `callback` runs; takes over when it returns
    bool hasReplacement = false;
    double interval = 0;
    double elapsed = 0;
    bool paused = false;
    bool removed = false;
    bool fresh = false; // scheduled during the current pass
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Skips removed entries, so a key unscheduled and scheduled again within one pass gets a new entry
// at the end of the list.
Scheduler::Entry* Scheduler::find(const RefCounted* target, std::string_view key) const
{
    for (const auto& entry : entries_) {
        if (!entry->removed && entry->target == target && entry->key == key) {
            return entry.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(RefCounted* target, std::string_view key, Callback callback, float interval, bool paused)
{
    // NaN and infinite intervals become 0, which means a call every frame.
    const double safeInterval = std::isfinite(interval) ? std::max(0.0, static_cast<double>(interval)) : 0.0;
    if (Entry* existing = find(target, key)) {
        // Assigning to a std::function while it runs would destroy the closure being executed, so
        // the new one is parked until update() regains control.
        if (existing == running_) {
            existing->replacement = std::move(callback);
            existing->hasReplacement = true;
        } else {
            existing->callback = std::move(callback);
        }
        existing->interval = safeInterval;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = std::string(key);
    entry->callback = std::move(callback);
    entry->interval = safeInterval;
    entry->paused = paused;
    entry->fresh = updating_;
    entries_.push_back(std::move(entry));
}

void Scheduler::unschedule(const RefCounted* target, std::string_view key)
{
    if (Entry* entry = find(target, key)) {
        entry->removed = true;
        needsCompaction_ = true;
    }
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAll(const RefCounted* target)
{
    for (const auto& entry : entries_) {
        if (entry->target == target) {
            entry->removed = true;
            needsCompaction_ = true;
        }
    }
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const RefCounted* target, std::string_view key) const
{
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const RefCounted* target)
{
    for (const auto& entry : entries_) {
        if (entry->target == target) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const RefCounted* target)
{
    for (const auto& entry : entries_) {
        if (entry->target == target) {
            entry->paused = false;
        }
    }
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Entries scheduled during the pass are appended; they are marked fresh and wait for the next frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->removed || entry->paused || entry->fresh) {
            continue;
        }
        float callDt = dt;
        if (entry->interval > 0) {
            entry->elapsed += dt;
            // With interval 0.5 and frames of 0.2 s, the third frame calls with about 0.6; the
            // surplus 0.1 is dropped, not carried over.
            if (entry->elapsed + kIntervalSlack < entry->interval) {
                continue;
            }
            callDt = static_cast<float>(entry->elapsed);
            entry->elapsed = 0;
        }
        // The callback may release the last other handle to its target; this one holds it until
        // the entry is no longer needed in this iteration.
        Ref<RefCounted> keepAlive(entry->target);
        running_ = entry;
        entry->callback(callDt);
        running_ = nullptr;
        if (entry->hasReplacement) {
            entry->callback = std::move(entry->replacement);
            entry->hasReplacement = false;
        }
    }
    updating_ = false;
    for (const auto& entry : entries_) {
        entry->fresh = false;
    }
    compact();
}

void Scheduler::compact()
{
    if (!needsCompaction_) {
        return;
    }
    // Cleared before closures are destroyed, because their destructors may unschedule and enter
    // compact() again.
    needsCompaction_ = false;
    // Closures may hold the last handle of a node whose destructor unschedules: destroy them after the erase.
    std::vector<std::unique_ptr<Entry>> dropped;
    // The stable partition preserves the calling order of the remaining entries.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
}

void Scheduler::clear()
{
    // Moving the entries out first means a destructor that unschedules finds an empty list, not
    // one being destroyed.
    std::vector<std::unique_ptr<Entry>> dropped = std::move(entries_);
    entries_.clear();
    needsCompaction_ = false;
}

} // namespace zen
