// The level tuning the game plays with: the shots of the shipped shot-count table (HighScores) and the
// alternate layouts of the remote configuration (RemoteData), each read at the moment a level loads.
#pragma once

#include "game/model/LevelTuning.h"

class ConfiguredLevelTuning final : public ILevelTuning {
public:
    int initialShotCount(int level) const override;
    std::optional<zen::ValueVector> alternateBubbles(int level) const override;

    // Installs the one shared instance; whoever starts the game calls it before the first level loads.
    static void install();
};
