// A picture the renderers can draw: decoded pixels, their premultiplication, and the id quads refer to.
// Sizes in points are pixels divided by the content scale factor the texture was made with. A texture read
// from a file may give its pixels up once a GPU holds them, and decode them again from that file when the GPU
// loses them. Main thread only: textures are created and destroyed where the scene graph lives.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace zen {

class Texture : public RefCounted {
public:
    Texture(Image image, float contentScaleFactor);

    TextureId id() const { return id_; }
    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    float contentScaleFactor() const { return contentScaleFactor_; }
    // Size in design points.
    float width() const { return static_cast<float>(image_.width) / contentScaleFactor_; }
    float height() const { return static_cast<float>(image_.height) / contentScaleFactor_; }
    bool premultiplied() const { return image_.premultiplied; }
    // The blend mode that draws this texture over what is below with ordinary alpha.
    BlendMode normalBlend() const { return premultiplied() ? BlendMode::Premultiplied : BlendMode::Normal; }
    const Image& image() const { return image_; }
    // False once the decoded pixels were given up; width, height and premultiplication stay known.
    bool hasPixels() const { return image_.pixels.size() == image_.byteCount(); }

    // The file the pixels were decoded from, so they can be decoded again; empty for pictures made in memory.
    const std::string& sourceFile() const { return sourceFile_; }
    void setSourceFile(std::string path) { sourceFile_ = std::move(path); }
    // Frees the decoded pixels of a texture that has a source file (a GPU holds a copy); false otherwise.
    bool releasePixels();
    // Decodes the source file again after releasePixels; false, with a log line, when it no longer decodes to
    // a picture of the same size.
    bool reloadPixels();

    // The live texture with this id, or null once it was destroyed. Renderers use it to upload pixels.
    static const Texture* find(TextureId id);
    // The same, for a GPU backend that frees and reloads the pixels it uploads.
    static Texture* findForUpload(TextureId id);
    // The id of the texture made last (0 before the first); ids grow by one with each texture made.
    static TextureId newestId();
    // Grows whenever a texture is destroyed, so a renderer knows when to drop its uploaded copies.
    static std::uint64_t destructionCount();
    // A renderer's copies (texture id to copy): once a texture was destroyed since `seenDestructions`, drops and
    // hands to `destroy` the copies of every texture gone, and brings `seenDestructions` up to date. False when
    // none was destroyed since.
    template <typename Copies, typename Destroy>
    static bool dropDestroyedCopies(Copies& copies, std::uint64_t& seenDestructions, Destroy destroy)
    {
        if (seenDestructions == destructionCount()) {
            return false;
        }
        seenDestructions = destructionCount();
        std::erase_if(copies, [&destroy](const auto& entry) {
            if (find(entry.first) != nullptr) {
                return false;
            }
            destroy(entry.second);
            return true;
        });
        return true;
    }

private:
    ~Texture() override;
    // Frees the decoded pixels now, a large picture's on the release thread.
    void freePixels();

    TextureId id_;
    float contentScaleFactor_;
    Image image_;
    std::string sourceFile_;
};

} // namespace zen
