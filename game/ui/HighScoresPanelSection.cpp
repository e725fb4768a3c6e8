/*
 * Stacks friends' score rows down one page as child nodes and passes a layout call on to each row
 * in the order they were added.
 */
#include "game/ui/HighScoresPanelSection.h"

zen::Ref<HighScoresPanelSection> HighScoresPanelSection::create(zen::Size size)
{
    return zen::makeRef<HighScoresPanelSection>(size);
}

HighScoresPanelEntry* HighScoresPanelSection::addEntry()
{
    const zen::Size size = getContentSize();
    const float rowHeight = size.height / kRowsPerPage;
    zen::Ref<HighScoresPanelEntry> entry = HighScoresPanelEntry::create(zen::Size(size.width, rowHeight));
    const auto row = static_cast<float>(entries_.size());
    // A height of 300 gives rows of 100 with their centres at 100, 0 and -100.
    entry->setPosition(0, size.height / 2 - rowHeight * (row + 0.5f));
    addChild(entry);
    entries_.push_back(entry);
    return entry.get();
}

void HighScoresPanelSection::layout(const std::string& currentUserId)
{
    for (const auto& entry : entries_) {
        entry->layout(currentUserId);
    }
}
