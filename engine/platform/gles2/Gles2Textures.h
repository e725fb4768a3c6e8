// The GL renderer's copies of the engine's textures: each uploaded once, with linear filtering, at the first
// frame after it was made (so that no decoded copy lingers beside the GPU's); the decoded pixels of a texture
// read from a file are then freed (the file name is enough to upload it again).
// After a lost context every texture still in use is decoded and uploaded again. Needs the context current.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/DrawList.h"

namespace zen {

struct Gles2UploadedTexture {
    GLuint name = 0;
    int width = 0, height = 0;
    bool premultiplied = true;
    bool opaque = false; // every texel's alpha is full: drawn at full colour alpha, it needs no blending
};

class Gles2Textures {
public:
    using Uploaded = Gles2UploadedTexture;

    Gles2Textures();
    ~Gles2Textures();
    Gles2Textures(const Gles2Textures&) = delete;
    Gles2Textures& operator=(const Gles2Textures&) = delete;

    // Whether pixels are freed once uploaded (on by default; off keeps them for a software renderer too).
    void setReleasePixels(bool release) { releasePixels_ = release; }

    // The uploaded copy, uploading it now if needed; texture 0 is a white texel for plain colour quads. Null
    // when the texture is gone or cannot be uploaded.
    const Uploaded* find(TextureId id);
    // Uploads the textures made since the last call and drops the copies of those destroyed.
    void update();
    // The old context and its texture names are gone: upload every live texture again in the current one.
    void reloadAfterContextLoss();

private:
    bool upload(TextureId id, Uploaded& into);
    void makeWhite();

    std::unordered_map<TextureId, Uploaded> uploaded_;
    std::unordered_set<TextureId> refused_; // too large for this GPU, or no longer decodable: asked once
    Uploaded white_;
    std::uint64_t seenDestructions_;
    TextureId newestSeen_;
    GLint maxSize_ = 0;
    bool releasePixels_ = true;
};

} // namespace zen
