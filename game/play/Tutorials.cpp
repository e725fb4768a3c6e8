#include "game/play/Tutorials.h"

#include <algorithm>

int Tutorials::levelNumber = 1;
int Tutorials::sequenceNumber = -1;

bool Tutorials::haveTutorial(int level)
{
    if (std::find(kTutorialLevels.begin(), kTutorialLevels.end(), level) == kTutorialLevels.end()) {
        return false;
    }
    if (sequenceNumber == -1) {
        return true;
    }
    // Only the same level's first panel has a follower: a panel up for another level has none here.
    return level == levelNumber && levelNumber <= kLastLevelWithTwoPanels && sequenceNumber <= 0;
}

zen::Ref<Tutorial> Tutorials::getTutorial(int level)
{
    sequenceNumber = tutorialIsUp() && level == levelNumber ? sequenceNumber + 1 : 0;
    levelNumber = level;
    zen::Ref<Tutorial> tutorial = Tutorial::create();
    tutorial->layoutFor(levelNumber, sequenceNumber);
    return tutorial;
}

void Tutorials::reset()
{
    sequenceNumber = -1;
}
