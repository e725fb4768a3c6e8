// Something on screen that the script driver can find and tap: a stable id, its centre in world points, and a
// few facts about it for the driver's `state` line (already JSON: `true`, `3`, `"text"`).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

struct ScriptTarget {
    std::string id;
    zen::Vec2 centre;
    std::vector<std::pair<std::string, std::string>> facts;
};

// Implemented by screens and dialogs that have tappable things; each appends only what is visible and would take
// a tap now.
class IScriptTargetSource {
public:
    virtual ~IScriptTargetSource() = default;
    virtual void appendScriptTargets(std::vector<ScriptTarget>& targets) const = 0;
};
