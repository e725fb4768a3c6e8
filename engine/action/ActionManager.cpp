/*
 * Steps running actions node by node: a list of entries, one for each node with actions, gives the
 * order, and an index finds a node's entry. Outside a pass a removal erases the slot at once;
 * during a pass it only empties it, so the positions update is walking stay valid. At the end of
 * update, compact closes the gaps and drops entries that have lost their node. References to nodes
 * left without actions collect in released_ and are let go last.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace zen {

namespace {
struct Slot {
    Ref<Action> action; // null once removed during a pass
    bool fresh = false; // run during the current pass: first step next frame
};
} // namespace

// Each entry is allocated on its own, so the raw pointers in index_ and freshEntries_ survive
// growth of the list. Its reference to the node is what keeps the node alive while actions run.
struct ActionManager::Entry {
    Ref<Node> target; // null once the node has no action left; the entry is dropped at the next compaction
    std::vector<Slot> actions;
    bool paused = false;
    bool hasHoles = false; // slots emptied during a pass
    bool hasFresh = false; // slots added during a pass
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    clear();
}

// Null is never a key, since addAction refuses a null node. Looking up the target of a stopped
// action therefore finds nothing, and the removal methods do nothing.
ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused)
{
    if (!action || !target) {
        log::warning("ActionManager: an action needs an action and a node");
        return;
    }
    if (action->getTarget()) {
        log::warning("ActionManager: this action is already running; run a clone of it");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        entry = created.get();
        entries_.push_back(std::move(created));
        index_.emplace(target, entry);
    }
    // The flag belongs to the node, not to the action: the latest call sets it for all the node's
    // actions, including those already there.
    entry->paused = paused;
    Action* started = action.get();
    entry->actions.push_back(Slot{std::move(action), updating_});
    if (updating_ && !entry->hasFresh) {
        entry->hasFresh = true;
        freshEntries_.push_back(entry);
    }
    started->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index)
{
    // The slot gives up its reference before stop runs, so a call back into the manager no longer
    // finds the action, while the local reference keeps it alive until stop returns.
    Ref<Action> action = std::move(entry.actions[index].action);
    if (updating_) {
        entry.hasHoles = true;
        dirty_ = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
        if (entry.actions.empty()) {
            retire(entry);
        }
    }
    action->stop();
}

void ActionManager::retire(Entry& entry)
{
    index_.erase(entry.target.get());
    // The node is handed on rather than freed here, because its destructor could re-enter the
    // manager while a caller is still looping over this entry. The entry itself also stays
    // allocated until a compaction.
    released_.push_back(std::move(entry.target));
    dirty_ = true;
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    Entry* entry = find(action->getTarget());
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action == action) {
            removeAt(*entry, i);
            break;
        }
    }
    releaseNodes();
}

void ActionManager::removeActionsByTag(int tag, Node* target)
{
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    // Runs backward because an erase outside a pass shifts the later slots down. With two matching
    // slots, a forward loop would erase slot 0, move the second into its place and then end
    // without seeing it.
    for (std::size_t i = entry->actions.size(); i-- > 0;) {
        if (entry->actions[i].action && entry->actions[i].action->getTag() == tag) {
            removeAt(*entry, i);
        }
    }
    releaseNodes();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = entry->actions.size(); i-- > 0;) {
        if (entry->actions[i].action) {
            removeAt(*entry, i);
        }
    }
    releaseNodes();
}

void ActionManager::cleanupTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = entry->actions.size(); i-- > 0;) {
        Action* action = entry->actions[i].action.get();
        if (!action) {
            continue;
        }
        if (action == stepping_) {
            // Tells update to end this action once its step returns, even if it is not done by
            // then.
            steppingSpared_ = true;
            continue;
        }
        removeAt(*entry, i);
    }
    releaseNodes();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Entry* entry = find(target)) {
        for (const Slot& slot : entry->actions) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActions(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const Slot& s) { return bool(s.action); }));
}

// Does nothing for a node without actions, so the pause is not remembered: the paused argument of
// the next addAction decides.
void ActionManager::pauseTarget(const Node* target)
{
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Targets and actions added during the pass are appended (and marked fresh): indices stay valid.
    const std::size_t targetCount = entries_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        Entry* entry = entries_[i].get();
        for (std::size_t j = 0; j < entry->actions.size() && !entry->paused; ++j) {
            if (!entry->actions[j].action || entry->actions[j].fresh) {
                continue;
            }
            // This reference keeps the action alive if its own step removes it from the slot.
            Ref<Action> action = entry->actions[j].action;
            stepping_ = action.get();
            steppingSpared_ = false;
            action->step(dt);
            stepping_ = nullptr;
            const bool spared = std::exchange(steppingSpared_, false);
            // The slot is looked up again because the step may have grown the vector or emptied
            // the slot. An action that was removed during its step no longer matches, so it is not
            // stopped twice, even if it now runs from a new slot.
            if (entry->actions[j].action == action && (spared || action->isDone())) {
                removeAt(*entry, j);
            }
        }
    }
    // Cleared before compact, since releaseNodes returns at once while a pass is marked as
    // running.
    updating_ = false;
    compact();
}

void ActionManager::compact()
{
    // Only what the pass touched is revisited, and emptied entries go once a frame, not at every removal: a
    // scene with thousands of running actions stays cheap to change.
    for (Entry* entry : freshEntries_) {
        for (Slot& slot : entry->actions) {
            slot.fresh = false;
        }
        entry->hasFresh = false;
    }
    freshEntries_.clear();
    if (dirty_) {
        dirty_ = false;
        for (auto& entry : entries_) {
            if (entry->hasHoles) {
                entry->hasHoles = false;
                std::erase_if(entry->actions, [](const Slot& s) { return !s.action; });
                // If the node was given a new action after losing its last one in the same pass,
                // the list is not empty and the entry keeps its place.
                if (entry->actions.empty() && entry->target) {
                    index_.erase(entry->target.get());
                    released_.push_back(std::move(entry->target));
                }
            }
        }
        std::erase_if(entries_, [](const auto& entry) { return !entry->target; });
    }
    releaseNodes();
}

void ActionManager::releaseNodes()
{
    if (updating_) {
        return;
    }
    // Nodes are freed last: a destructor may come back into the manager.
    while (!released_.empty()) {
        // The reference leaves the list before the node can be freed at the end of this turn, so a
        // destructor that adds to or drains released_ finds it consistent.
        Ref<Node> node = std::move(released_.back());
        released_.pop_back();
    }
}

void ActionManager::clear()
{
    // The entries move to a local first, so anything that calls back from stop or from a node's
    // destructor meets an empty manager. The nodes are let go when the local goes out of scope.
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    index_.clear();
    freshEntries_.clear();
    dirty_ = false;
    for (auto& entry : entries) {
        for (Slot& slot : entry->actions) {
            if (slot.action) {
                slot.action->stop();
            }
        }
    }
}

} // namespace zen
