// Asked to log the player in to Facebook (a dialog's login button or score panel); served by the game scene.
#pragma once

class IFacebookLogin {
public:
    virtual ~IFacebookLogin() = default;
    virtual void tapFacebookLogin() = 0;
};
