// Runs the actions of every node, once per frame after the scheduler's callbacks. Main thread only.
//
// A running action retains its node. Nodes are updated in the order they first got an action, and a node's
// actions in the order they were run; concurrent actions on one node all apply, the later one last (nothing
// stops an older action that animates the same property: stop it first if that matters).
//
// Re-entrancy: call-backs run inside the pass may stop any action (also the one running them), run actions and
// add or remove nodes. Actions run during the pass get their first step in the next frame. A node released by a
// finished or stopped action is freed only after the whole pass, so a call-back due in the same frame can still
// read a node that removed itself (a burst placed at a node that just removed itself). When a node is cleaned up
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
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    std::vector<Ref<Node>> released_;
    bool updating_ = false;
    Action* stepping_ = nullptr;
    bool steppingSpared_ = false;
};

} // namespace zen
