// Which levels open with tutorial panels and which panel of the sequence is up. Levels 1 and 2 show two
// panels in a row, the other tutorial levels one. The level controller asks haveTutorial when a level starts
// and again each time a panel has hidden itself, shows getTutorial while it answers true, and calls reset()
// when it answers false or the level is left. Static; main thread only.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "game/play/Tutorial.h"

class Tutorials {
public:
    static constexpr std::array<int, 13> kTutorialLevels = {1, 2, 3, 4, 5, 6, 7, 12, 13, 15, 18, 25, 31};
    // Levels up to this one have a second panel.
    static constexpr int kLastLevelWithTwoPanels = 2;

    // A tutorial level with no panel up, or level 1 or 2 with its first panel up.
    static bool haveTutorial(int level);
    // The next panel of the level, laid out; it becomes the panel up.
    static zen::Ref<Tutorial> getTutorial(int level);
    // No panel up.
    static void reset();
    static bool tutorialIsUp() { return sequenceNumber != -1; }
    static int getLevelNumber() { return levelNumber; }
    static int getSequenceNumber() { return sequenceNumber; }

private:
    static int levelNumber;
    static int sequenceNumber;
};
