// Who starts the Facebook login when a dialog's score panel asks for it.
#pragma once

class IFacebookLogin {
public:
    virtual ~IFacebookLogin() = default;
    virtual void tapFacebookLogin() = 0;
};
