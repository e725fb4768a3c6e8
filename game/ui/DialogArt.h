// The look the level dialogs share: their fonts and text colour, labels and sprites that never come back null
// (a missing font or frame logs a line and leaves an empty node, so a dialog still works without its art),
// the locked boosts' pictures and the star-shine loop. The boosts' large icons and the breathing loop come from
// AnimationHelper's catalogue.
#pragma once

#include <string>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SystemLabel.h"
#include "game/model/BubbleGrid.h"

namespace DialogArt {

inline constexpr const char* kFontName = "ArialRoundedMTBold";
inline constexpr zen::Color3B kTextColor{48, 131, 191};
inline constexpr const char* kTealFont = "arialTealStroke-48.fnt";
inline constexpr const char* kOrangeFont = "arialOrangeStroke-48.fnt";
inline constexpr const char* kRedFont = "arialRedStroke-96.fnt";

// A system-font label in the dialogs' blue, `size` points high.
zen::Ref<zen::SystemLabel> textLabel(const std::string& text, float size);
zen::Ref<zen::BitmapLabel> fontLabel(const std::string& text, const char* font, float scale = 1);
// A sprite of a named frame of the loaded sheets.
zen::Ref<zen::Sprite> frameSprite(const std::string& frame);
// A sprite of a picture file ("panelInnerTall.pvr.ccz").
zen::Ref<zen::Sprite> fileSprite(const std::string& file);

// Scales a label down, never up, so that it is at most `room` points wide.
void fitWidth(zen::Node& label, float room);

// Hangs a panel of this height under a dialog of dialogHeight, shrunk to fit `room` points; its height after.
float hangBelow(zen::Node& node, float nodeHeight, float dialogHeight, float room);

// The greyed picture of a boost not offered yet.
std::string lockedBoostFrame(BubbleGrid::BubbleType type);

// The 30 shine frames of a full star, for ever; null when the frames are not loaded.
zen::Ref<zen::Action> starShine();
inline constexpr const char* kStarShineFirstFrame = "fxStarShines_00000.png";

} // namespace DialogArt
