// A level button's listener (its band): told the level of a button that was tapped.
#pragma once

class ILevelSelectButton {
public:
    virtual void tapLevelButton(int level) = 0;

protected:
    ~ILevelSelectButton() = default;
};
