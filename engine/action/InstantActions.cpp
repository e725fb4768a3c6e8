#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace zen {

Ref<CallFunc> CallFunc::create(std::function<void()> callback)
{
    return makeRef<CallFunc>(std::move(callback));
}

void CallFunc::update(float)
{
    // Whoever steps this action holds it, so stopping it from inside the closure keeps the closure alive.
    if (callback_) {
        callback_();
    }
}

void RemoveSelf::update(float)
{
    if (target_) {
        target_->removeFromParent(cleanup_);
    }
}

void Show::update(float)
{
    if (target_) {
        target_->setVisible(true);
    }
}

void Hide::update(float)
{
    if (target_) {
        target_->setVisible(false);
    }
}

} // namespace zen
