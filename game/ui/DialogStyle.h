// The look the dialogs and bars share: their fonts, the blue of their system-font titles, and the way a button
// carries its icon or its label centred on it.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"

namespace DialogStyle {

inline constexpr const char* kSystemFont = "ArialRoundedMTBold";
inline constexpr const char* kTealFont = "arialTealStroke-48.fnt";
inline constexpr const char* kOrangeFont = "arialOrangeStroke-48.fnt";
inline constexpr zen::Color3B kTitleBlue{48, 131, 191};

inline constexpr const char* kSmallButtonUp = "buttonSmall_up.png";
inline constexpr const char* kSmallButtonDown = "buttonSmall_down.png";
inline constexpr const char* kSmallOrangeButtonUp = "buttonSmallOrange_up.png";
inline constexpr const char* kBigButtonUp = "buttonBig_up.png";
inline constexpr const char* kBigButtonDown = "buttonBig_down.png";
inline constexpr const char* kBigOrangeButtonUp = "buttonBigOrange_up.png";
inline constexpr const char* kSquareButtonUp = "buttonSquare_up.png";
inline constexpr const char* kSquareButtonDown = "buttonSquare_down.png";

// The visible width W of the screen in design points.
float visibleWidth();

// A system-font label of `size` points in the titles' blue.
zen::Ref<zen::SystemLabel> systemLabel(const std::string& text, float size, zen::Color3B color = kTitleBlue);
// A bitmap-font label; an empty node stands in (with the engine's log line) when the font is missing, so a
// dialog always has its children.
zen::Ref<zen::Node> bitmapLabel(const std::string& text, const std::string& font, float scale = 1);
// The text of a label made by bitmapLabel or systemLabel; empty for a stand-in.
std::string textOf(const zen::Node* label);
void setText(zen::Node* label, const std::string& text);

// Scales a label down (never up) so that it is at most `room` wide.
void fitWidth(zen::Node* label, float room);

// A sprite frame for a .png name, else a picture file of that name; null (logged) when neither loads.
zen::Ref<zen::Sprite> picture(const std::string& name);
// A sprite frame (or picture file) centred on `item` at `scale`; null when the picture is missing.
zen::Sprite* addIcon(zen::Node* item, const std::string& frame, float scale = 1);
// A bitmap-font label centred on `item`, narrowed to fit inside it.
inline constexpr float kLabelRoom = 0.86f;
zen::Node* addLabel(zen::Node* item, const std::string& text, const std::string& font, float scale = 1);

} // namespace DialogStyle
