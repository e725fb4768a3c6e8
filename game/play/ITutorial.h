// What a level tutorial panel tells the level controller: it has gone (show the next one, if any), and the
// tutorial voice should start or stop.
#pragma once

class ITutorial {
public:
    virtual void showNextTutorialInSequence() = 0;
    virtual void toggleTutorialAudio(bool on) = 0;

protected:
    ~ITutorial() = default;
};
