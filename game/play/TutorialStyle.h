// The look the tutorial panels share: their font, the colour of their text on the light panels, and the rule
// that a line too long for its room is scaled down to fit instead of running under the panel's frame or face.
#pragma once

#include <algorithm>

#include "engine/base/Color.h"
#include "engine/scene/SystemLabel.h"

namespace TutorialStyle {

inline constexpr const char* kFontName = "ArialRoundedMTBold";
// The dialogs' body-text blue.
inline constexpr zen::Color3B kTextColor{48, 131, 191};
// The panels' frames take this share of their width on each side.
inline constexpr float kFrameShare = 0.05f;

inline void fitLabelWidth(zen::SystemLabel& label, float room)
{
    const float width = label.getContentSize().width;
    label.setScale(width > room && width > 0 ? std::max(room, 0.0f) / width : 1.0f);
}

} // namespace TutorialStyle
