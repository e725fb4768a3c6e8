// A picture that claims the touches that begin on it, ahead of what is drawn before it: the base of the pause
// and pan buttons shown over a level.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/base/ScriptTarget.h"

class HeldButton : public zen::Node, public IScriptTargetSource {
public:
    // "<name>" while the button shows.
    void appendScriptTargets(std::vector<ScriptTarget>& targets) const override;
    bool isHeld() const { return held_; }

protected:
    HeldButton(const std::string& frame, std::string scriptId);

    virtual void touchClaimed() {}
    // cancelled: the system took the touch away; a button that acts on release must not act then.
    virtual void touchEnded(bool cancelled) { (void)cancelled; }

private:
    std::string scriptId_;
    zen::Ref<zen::Sprite> sprite_;
    zen::Ref<zen::TouchListener> listener_;
    bool held_ = false;
};
