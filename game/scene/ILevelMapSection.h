// A band's listener (the level map): told the level whose button was tapped.
#pragma once

class ILevelMapSection {
public:
    virtual void levelSelected(int level) = 0;

protected:
    ~ILevelMapSection() = default;
};
