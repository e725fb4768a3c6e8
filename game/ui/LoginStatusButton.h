// The Facebook state beside the map: a check-mark badge that shows for three seconds after connecting and
// shrinks away, or a retry button when the connection failed. Its retry asks for the log-in again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/base/ScriptTarget.h"
#include "game/ui/IFacebookLogin.h"

class LoginStatusButton : public zen::Node, public IScriptTargetSource {
public:
    enum LoginStatusButtonStatus : std::int32_t { Connected = 0, Retry = 1, Nothing = 2 };

    static constexpr float kBadgeSeconds = 3.0f;
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kShrinkScale = 0.5f;

    static zen::Ref<LoginStatusButton> create();
    LoginStatusButton();

    void setDelegate(IFacebookLogin* delegate) { delegate_ = delegate; }
    void setStatus(LoginStatusButtonStatus status);
    LoginStatusButtonStatus getStatus() const { return status_; }
    void hideButton();
    void tapRetry();

    zen::Node* getBadge() const { return badge_.get(); }
    zen::MenuItem* getRetryButton() const { return retry_.get(); }

    // "LoginStatusButton/retry" while the retry button shows.
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;

private:
    IFacebookLogin* delegate_ = nullptr;
    LoginStatusButtonStatus status_ = Nothing;
    zen::Ref<zen::Node> badge_;
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItem> retry_;
};
