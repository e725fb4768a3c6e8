/*
 * Answers questions about a level's tuning by passing them on to HighScores and RemoteData, with
 * no state of its own.
 */
#include "game/meta/ConfiguredLevelTuning.h"

#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"

int ConfiguredLevelTuning::initialShotCount(int level) const
{
    return HighScores::initialShotCount(level);
}

std::optional<zen::ValueVector> ConfiguredLevelTuning::alternateBubbles(int level) const
{
    const RemoteData* remote = RemoteData::getInstance();
    // A missing RemoteData instance counts as Nowhere, so the single test below also guarantees
    // that remote is not null afterwards.
    const RemoteData::RemoteDataLocation location = remote ? remote->haveAlternateLevel(level) : RemoteData::Nowhere;
    if (location == RemoteData::Nowhere) {
        return std::nullopt;
    }
    return remote->getAlternateLevel(level, location);
}

void ConfiguredLevelTuning::install()
{
    static const ConfiguredLevelTuning shared;
    LevelTuning::install(&shared);
}
