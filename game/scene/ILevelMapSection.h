// A band's listener (the level map): told the level of an open button as it is pressed (the level is chosen),
// and the level whose button was tapped.
#pragma once

class ILevelMapSection {
public:
    virtual void levelChosen(int level) = 0;
    virtual void levelSelected(int level) = 0;

protected:
    ~ILevelMapSection() = default;
};
