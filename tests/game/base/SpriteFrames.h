// Blank pictures registered under the names the game's nodes ask for, so tests need no sheets.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace testing_frames {

inline zen::Texture* addPicture(const std::string& name, int width, int height)
{
    return zen::TextureCache::shared().addImage(zen::Image::blank(width, height, false), name);
}

inline void addFrame(const std::string& name, int width, int height)
{
    zen::SpriteFrameCache::shared().addSpriteFrame(zen::SpriteFrame::create(addPicture(name, width, height)), name);
}

inline void forgetAll()
{
    zen::SpriteFrameCache::shared().clear();
    zen::TextureCache::shared().removeAllTextures();
}

} // namespace testing_frames
