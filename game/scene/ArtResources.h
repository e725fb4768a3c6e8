// What the game's start-up chooses from the screen: the art folder ("SD", "HD", "HDR") for its pixel width and
// the resource record that gives the design resolution and content scale factor; and the sprite sheets that are
// loaded, in this order, before the first screen is shown.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// `size`: the screen in pixels the art was drawn for; `designSize`: the points the game lays itself out in.
struct tagResource {
    zen::Size size;
    zen::Size designSize;
};

// "HDR" from 1080 pixels wide, "HD" from 480, else "SD".
std::string getAssetDirectory(float width);
// The record for a directory on a screen of frameSize pixels: "HD" picks the tablet, tall-phone or phone
// record by the frame; "HDR" the large tablet; "SD" and any other name the small record.
tagResource getActualResource(const std::string& directory, zen::Size frameSize);
// Pixels of art per design point for a record: its width over its design width.
float contentScaleFactorFor(const tagResource& resource);

// The 13 sheet descriptions, "icons.plist" first.
const std::vector<std::string>& startupSpriteSheets();
