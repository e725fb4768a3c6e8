// What the game's configuration may change about a level: the shots it starts with and a layout that replaces
// its file's. The configuration belongs to the meta layer, which installs its tuning where the game starts.
// Without one a level reads only its file and starts with no shots, as with no configuration at all.
// Main thread only.
#pragma once

#include <optional>

#include "engine/base/Value.h"

class ILevelTuning {
public:
    // 0 for a level the configuration gives no shots.
    virtual int initialShotCount(int level) const = 0;
    // The bubble entries that replace the level file's, or nothing.
    virtual std::optional<zen::ValueVector> alternateBubbles(int level) const = 0;

protected:
    ~ILevelTuning() = default;
};

class LevelTuning {
public:
    LevelTuning() = delete;

    // Not owned; it must outlive its installation. Null uninstalls. Read at each level load, never kept.
    static void install(const ILevelTuning* tuning);
    static const ILevelTuning* installed();
};
