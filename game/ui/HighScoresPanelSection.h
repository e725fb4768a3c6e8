// One page of the friends' score panel: up to three rows, top to bottom. The node's origin is its centre.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/ui/HighScoresPanelEntry.h"

class HighScoresPanelSection : public zen::Node {
public:
    static constexpr int kRowsPerPage = 3;

    static zen::Ref<HighScoresPanelSection> create(zen::Size size);
    explicit HighScoresPanelSection(zen::Size size) { setContentSize(size); }

    // Adds an empty row under the last one.
    HighScoresPanelEntry* addEntry();
    void layout(const std::string& currentUserId);
    const std::vector<zen::Ref<HighScoresPanelEntry>>& getEntries() const { return entries_; }

private:
    std::vector<zen::Ref<HighScoresPanelEntry>> entries_;
};
