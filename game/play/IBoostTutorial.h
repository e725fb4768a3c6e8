// What a boost tutorial tells its owner: it has started to go, so the arrows beside it can go too.
#pragma once

class IBoostTutorial {
public:
    virtual void tutorialWasHidden() = 0;

protected:
    ~IBoostTutorial() = default;
};
