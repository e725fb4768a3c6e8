// Asked to log the player in to Facebook; served by the game scene.
#pragma once

class IFacebookLogin {
public:
    virtual void tapFacebookLogin() = 0;

protected:
    ~IFacebookLogin() = default;
};
