// The spinning wait mark of the Facebook dialogs: one sprite, centred, stepping round by 22.5 degrees every
// 0.1 s (a full turn every 1.6 s).
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class ProgressIndicator : public zen::Node {
public:
    // Standard: the frame "iconSpinner.png"; White: the picture "iconSpinnerWhite.pvr.ccz". Any other value
    // shows the standard mark.
    enum ProgressIndicatorColor : std::int32_t { Standard = 0, White = 1 };

    static constexpr float kStepDegrees = 22.5f;
    static constexpr float kStepSeconds = 0.1f;

    static zen::Ref<ProgressIndicator> create();
    static zen::Ref<ProgressIndicator> createWithColor(ProgressIndicatorColor color);

    // Null when its picture could not be loaded (logged by the engine); the node is then empty.
    zen::Sprite* getSpinner() const { return spinner_.get(); }

private:
    void showSpinner(ProgressIndicatorColor color);

    zen::Ref<zen::Sprite> spinner_;
};
