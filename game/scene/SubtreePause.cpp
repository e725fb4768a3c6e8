/*
 * Walks the tree once, switching actions and timers together for each node visited.
 */
#include "game/scene/SubtreePause.h"

#include "engine/scene/Director.h"

void setSubtreePaused(zen::Node& root, bool paused)
{
    zen::ActionManager& actions = zen::Director::shared().getActionManager();
    zen::Scheduler& scheduler = zen::Director::shared().getScheduler();
    root.forEachInDrawOrder([&](zen::Node& node) {
        if (paused) {
            actions.pauseTarget(&node);
            scheduler.pauseTarget(&node);
        } else if (node.isRunning()) {
            // Nodes that are not running are left as they are, so resuming never starts them
            // early.
            actions.resumeTarget(&node);
            scheduler.resumeTarget(&node);
        }
    });
}
