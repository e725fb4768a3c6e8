// Runs the actions of every node, once per frame after the scheduler's callbacks. Main thread only.
//
// A running action retains its node. Nodes are updated in a stable order: by when each last went from no running
// action to one. A node's actions run in the order they were run; concurrent actions on one node all apply, the
// later one last (nothing stops an older action that animates the same property: stop it first if that matters).
//
// Re-entrancy: call-backs run inside the pass may stop any action (also the one running them, which may then be
// run afresh), run actions and add or remove nodes. An action's first step comes in the first action pass after
// it was run: actions run between frames or from a scheduler callback are stepped in the same frame, actions
// run during the pass in the next one. A node released by a finished or stopped action is freed only after the
// whole pass, so a call-back due in the same frame can still read a node that removed itself (the burst placed
// at a pop node that removes itself at the same moment is safe in either order). When a node is cleaned up
// (removed with cleanup) from inside one of its own actions, that action still runs the steps due in the same
// frame (a call-back after "remove self") and then ends; an explicit stop ends it at once.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace zen {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the node; paused actions wait until their node resumes. An action that is already
    // running is refused with a log line: run a clone instead.
    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Removal on cleanup: as removeAllActionsFromTarget, but spares the action being stepped until its step ends.
    void cleanupTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

    // Stops and drops every action (tests, director reset).
    void clear();

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, std::size_t index);
    // The node has no action left: it leaves the index now, its entry at the end of the next pass.
    void retire(Entry& entry);
    // After a pass: fresh actions become due, emptied slots and entries go, released nodes are freed.
    void compact();
    // Frees the nodes released outside a pass (during one they wait for its end).
    void releaseNodes();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    std::vector<Ref<Node>> released_;
    std::vector<Entry*> freshEntries_; // entries given actions during the current pass
    bool dirty_ = false;               // emptied slots or entries wait for the next compaction
    bool updating_ = false;
    Action* stepping_ = nullptr;
    bool steppingSpared_ = false;
};

} // namespace zen
