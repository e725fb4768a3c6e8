// The settings dialog's share button: one big button with the share icon and "Share" that asks the host for
// its share prompt. The dialog it stands in registers the button, so its taps are guarded like the dialog's.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

class ShareLikeNode : public zen::Node {
public:
    static constexpr const char* kIconFrame = "iconShareAndroid.png";
    static constexpr const char* kLabelText = "Share";

    static zen::Ref<ShareLikeNode> create();
    ShareLikeNode();

    void tapShare();
    // Null when the button's art is missing.
    zen::MenuItem* getShareButton() const { return button_.get(); }

private:
    zen::Ref<zen::Menu> menu_;
    zen::Ref<zen::MenuItem> button_;
};
