// A level button's listener (its band): told the level of an open button the moment it is pressed, and the level
// of a button that was tapped (an open one once its press has shown).
#pragma once

class ILevelSelectButton {
public:
    virtual void pressLevelButton(int level) = 0;
    virtual void tapLevelButton(int level) = 0;

protected:
    ~ILevelSelectButton() = default;
};
