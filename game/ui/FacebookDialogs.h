// The four small Facebook dialogs: waiting for the host's log-in, the success notice, the invitation to connect,
// and the start sheet with its play and connect buttons. The game scene presents and dismisses them from the
// session's state; the buttons that log in report to an IFacebookLogin.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "game/ui/BubbleDialog.h"
#include "game/ui/IFacebookLogin.h"
#include "game/ui/ProgressIndicator.h"

// "CONNECTING" with a spinner; only its close button. The scene dismisses it when the host answers.
class ConnectingToFacebookDialog : public BubbleDialog {
public:
    ConnectingToFacebookDialog();
    void layoutDialog(int) override {}
    ProgressIndicator* getProgressIndicator() const { return spinner_.get(); }

private:
    zen::Ref<ProgressIndicator> spinner_;
};

// "SUCCESS!": progress is now kept with the account.
class ConnectedToFacebookDialog : public BubbleDialog {
public:
    static constexpr const char* kMessage =
        "Successfully connected to\nFacebook. Level progress is now\nsynchronized with your account.";

    ConnectedToFacebookDialog();
    void layoutDialog(int) override {}
};

// The invitation: "Connect!" asks for the log-in and leaves the dialog up, quiet until it shows again (the
// scene's connecting dialog covers it meanwhile); "No thanks" closes it.
class ConnectForFreeFishDialog : public BubbleDialog {
public:
    static constexpr const char* kMessage = "Play with your friends\nand get free ammo!";

    ConnectForFreeFishDialog();
    void setDelegate(IFacebookLogin* delegate) { delegate_ = delegate; }
    void layoutDialog(int) override {}

private:
    IFacebookLogin* delegate_ = nullptr;
};

// "PLAY!" above a connect button, or in its place a spinner or a retry button, as `state` says.
class FacebookStartDialog : public BubbleDialog {
public:
    enum State : std::int32_t { ShowConnect = 0, ShowProgress = 1, ShowRetry = 2 };

    FacebookStartDialog();
    void setDelegate(IFacebookLogin* delegate) { delegate_ = delegate; }
    void setState(State state) { state_ = state; }
    State getState() const { return state_; }
    void layoutDialog(int) override;

    zen::MenuItem* getConnectButton() const { return connect_; }
    zen::MenuItem* getRetryButton() const { return retry_; }
    ProgressIndicator* getProgressIndicator() const { return spinner_.get(); }

private:
    IFacebookLogin* delegate_ = nullptr;
    State state_ = ShowConnect;
    zen::MenuItem* connect_ = nullptr;
    zen::MenuItem* retry_ = nullptr;
    zen::Ref<ProgressIndicator> spinner_;
};
