/*
 * Keeps one GL copy per engine texture id, plus the set of ids whose upload failed while the
 * texture still existed. Both update and direct callers go through find, which answers from the
 * uploaded map, then from the refused set, and only then decodes and uploads. After a context loss
 * the same upload step refills the existing entries in place.
 */
#include "engine/platform/gles2/Gles2Textures.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace zen {

namespace {

GLuint newTexture(int width, int height, const void* pixels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Any size goes in OpenGL ES 2 with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are a multiple of 4 bytes long, so this alignment reads tightly packed rows
    // without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

bool everyTexelOpaque(const Image& image)
{
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

Gles2Textures::Gles2Textures() : seenDestructions_(Texture::destructionCount()), newestSeen_(0)
{
    makeWhite();
}

Gles2Textures::~Gles2Textures()
{
    for (auto& entry : uploaded_) {
        glDeleteTextures(1, &entry.second.name);
    }
    glDeleteTextures(1, &white_.name);
}

void Gles2Textures::makeWhite()
{
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Uploaded{newTexture(1, 1, white), 1, 1, true, true};
    // The limit belongs to the context, so it is asked again whenever the white texel is made in a
    // new one.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
}

bool Gles2Textures::upload(TextureId id, Uploaded& into)
{
    Texture* texture = Texture::findForUpload(id);
    if (!texture || texture->image().empty()) {
        return false;
    }
    if (texture->pixelsWide() > maxSize_ || texture->pixelsHigh() > maxSize_) {
        log::error("gl: %s is %dx%d, larger than this GPU's %d", texture->sourceFile().c_str(), texture->pixelsWide(),
                   texture->pixelsHigh(), maxSize_);
        return false;
    }
    if (!texture->reloadPixels()) {
        return false;
    }
    const Image& image = texture->image();
    const bool opaque = everyTexelOpaque(image);
    // With every alpha at 255, straight and premultiplied pixels are the same bytes and no hidden
    // colour can bleed in, so the filtering copy is skipped.
    if (image.premultiplied || opaque) {
        into = Uploaded{newTexture(image.width, image.height, image.pixels.data()), image.width, image.height,
                        image.premultiplied, opaque};
    } else {
        // Straight pixels are filtered with the colour of their visible neighbours, as the software renderers do.
        const Image filtered = image.forFiltering();
        into = Uploaded{newTexture(image.width, image.height, filtered.pixels.data()), image.width, image.height, false,
                        false};
    }
    // glTexImage2D has already copied the pixels, so they can go only from here on.
    if (releasePixels_) {
        texture->releasePixels();
    }
    return true;
}

const Gles2Textures::Uploaded* Gles2Textures::find(TextureId id)
{
    if (id == 0) {
        return &white_;
    }
    if (const auto found = uploaded_.find(id); found != uploaded_.end()) {
        return &found->second;
    }
    if (refused_.count(id) != 0) {
        return nullptr;
    }
    Uploaded uploaded;
    if (!upload(id, uploaded)) {
        // A destroyed texture is not remembered as refused; only one that exists but failed is,
        // which spares a decode at each later lookup.
        if (Texture::find(id)) {
            refused_.insert(id);
        }
        return nullptr;
    }
    // Pointers to elements of an unordered_map survive later insertions, so the result holds until
    // this entry is erased.
    return &uploaded_.emplace(id, uploaded).first->second;
}

void Gles2Textures::update()
{
    // Walks the ids in order, each once: with newestSeen_ at 3 and newest at 5, it looks up 4 and
    // 5.
    for (const TextureId newest = Texture::newestId(); newestSeen_ < newest;) {
        find(++newestSeen_);
    }
    const auto destroy = [](const Uploaded& uploaded) { glDeleteTextures(1, &uploaded.name); };
    if (!Texture::dropDestroyedCopies(uploaded_, seenDestructions_, destroy)) {
        return;
    }
    std::erase_if(refused_, [](TextureId id) { return Texture::find(id) == nullptr; });
}

void Gles2Textures::reloadAfterContextLoss()
{
    seenDestructions_ = Texture::destructionCount();
    // The old names are overwritten, not deleted: they died with their context, and the same
    // numbers may now name textures of the new one.
    makeWhite();
    int reloaded = 0;
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (upload(it->first, it->second)) {
            ++reloaded;
            ++it;
        } else {
            // An entry that fails here is dropped without being refused, so a later find tries it
            // again.
            it = uploaded_.erase(it);
        }
    }
    log::info("gl: context lost; %d textures uploaded again", reloaded);
}

} // namespace zen
