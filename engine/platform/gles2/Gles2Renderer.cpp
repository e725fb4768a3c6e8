#include "engine/platform/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/gles2/Gles2Program.h"
#include "engine/platform/gles2/Gles2Textures.h"
#include "engine/render/PixelGrid.h"

namespace zen {

namespace {

// 16-bit indices reach 65536 vertices: a longer run is drawn in several calls.
constexpr std::size_t kQuadsPerDraw = 16384;

// The texel centres a quad's filtering may reach, as the software rasteriser clamps them: a frame of a sheet
// never takes colour from its neighbours.
void texelBounds(Gles2Vertex (&corners)[4], int width, int height)
{
    const grid::QuadTexels texels = grid::quadTexels(corners, width, height);
    const auto centre = [](float texel, int size) { return (texel + 0.5f) / float(size); };
    for (Gles2Vertex& vertex : corners) {
        vertex.left = centre(texels.across.first, width);
        vertex.right = centre(texels.across.last, width);
        vertex.top = centre(texels.down.first, height);
        vertex.bottom = centre(texels.down.last, height);
    }
}

// A sprite whose sides and texture run along the pixel axes covers whole pixels and whole texels, as the
// software renderer copies it: its corners move to the pixel edges at or past each side, its texture
// coordinates to texel edges, so a sprite drawn at its own size shows its texels unfiltered.
void snapAxisAligned(Gles2Vertex (&corners)[4], int width, int height)
{
    if (!grid::isAxisAlignedRectangle(corners)) {
        return;
    }
    for (Gles2Vertex& corner : corners) {
        corner.x = grid::firstPixelFrom(corner.x);
        corner.y = grid::firstPixelFrom(corner.y);
        corner.u = std::round(corner.u * float(width)) / float(width);
        corner.v = std::round(corner.v * float(height)) / float(height);
    }
}

void setBlend(BlendMode mode)
{
    // The shader writes premultiplied colour; the target's alpha stays opaque.
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
}

} // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(int width, int height)
{
    if (!glGetString(GL_VERSION)) {
        log::error("gl: no OpenGL ES context is current");
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer(width, height));
    if (!renderer->buildObjects()) {
        return nullptr;
    }
    log::info("gl: %s, %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return renderer;
}

Gles2Renderer::Gles2Renderer(int width, int height) : width_(width), height_(height) {}

Gles2Renderer::~Gles2Renderer()
{
    textures_.reset();
    program_.reset();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

bool Gles2Renderer::buildObjects()
{
    program_ = Gles2Program::create();
    if (!program_) {
        return false;
    }
    if (!textures_) {
        textures_ = std::make_unique<Gles2Textures>();
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices;
    indices.reserve(kQuadsPerDraw * 6);
    for (std::size_t quad = 0; quad < kQuadsPerDraw; ++quad) {
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<GLushort>(quad * 4 + std::size_t(corner)));
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    return true;
}

bool Gles2Renderer::contextLost()
{
    // The old names belong to a context that no longer exists: forget them without deleting.
    if (program_) {
        program_->abandon();
    }
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    if (!buildObjects()) {
        return false;
    }
    textures_->reloadAfterContextLoss();
    return true;
}

void Gles2Renderer::setSurfaceSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void Gles2Renderer::setReleasePixels(bool release)
{
    textures_->setReleasePixels(release);
}

void Gles2Renderer::applyClip(const ClipRect& clip)
{
    if (!clip.enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const grid::PixelBounds kept = grid::clipPixels(clip, view_, width_, height_);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom.
    glScissor(kept.left, height_ - kept.bottom, std::max(kept.right - kept.left, 0),
              std::max(kept.bottom - kept.top, 0));
}

void Gles2Renderer::gatherRun(const DrawList& list, const RenderBatch& batch)
{
    const Gles2Textures::Uploaded* texture = textures_->find(batch.texture);
    if (!texture) {
        return; // its texture is gone; nothing sensible to draw
    }
    const std::size_t first = vertices_.size();
    bool opaque = texture->opaque && batch.blend != BlendMode::Additive;
    const std::vector<DrawCommand>& commands = list.commands();
    for (std::size_t i = batch.firstCommand; i < batch.endCommand; ++i) {
        const Quad& quad = commands[i].quad;
        opaque = opaque && quad.color.a == 255;
        const bool finite = std::all_of(std::begin(quad.vertices), std::end(quad.vertices),
                                        [](const Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
        if (!finite) {
            continue; // a node scaled by nothing
        }
        Gles2Vertex corners[4];
        for (int k = 0; k < 4; ++k) {
            const Vertex& vertex = quad.vertices[k];
            corners[k] = Gles2Vertex{view_.pixelX(vertex.x),
                                     view_.pixelY(vertex.y),
                                     vertex.u,
                                     vertex.v,
                                     quad.color.r,
                                     quad.color.g,
                                     quad.color.b,
                                     quad.color.a,
                                     0,
                                     0,
                                     0,
                                     0};
        }
        if (batch.texture != 0) {
            snapAxisAligned(corners, texture->width, texture->height);
        }
        texelBounds(corners, texture->width, texture->height);
        vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    }
    if (vertices_.size() > first) {
        runs_.push_back(Run{texture, batch.blend, opaque, first / 4, (vertices_.size() - first) / 4, {}});
    }
}

void Gles2Renderer::drawRun(const Run& run)
{
    if (!run.texture) {
        applyClip(run.clip);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, run.texture->name);
    // Opaque pixels over anything give themselves: the GPU need not read what lies below.
    if (run.opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        setBlend(run.blend);
    }
    program_->setPremultipliedTexture(run.texture->premultiplied);
    for (std::size_t done = 0; done < run.quads; done += kQuadsPerDraw) {
        program_->bindVertices((run.firstQuad + done) * 4 * sizeof(Gles2Vertex));
        const std::size_t count = std::min(kQuadsPerDraw, run.quads - done);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
    }
    stats_.quads += int(run.quads);
}

void Gles2Renderer::render(const DrawList& list)
{
    if (!program_) {
        return; // the shaders did not build in a new context; contextLost said so
    }
    textures_->update();
    stats_ = {};
    planBatches(list, plan_);
    // Every run's vertices go into one buffer, filled once a frame before the first draw.
    vertices_.clear();
    runs_.clear();
    for (const RenderBatch& batch : plan_) {
        if (batch.kind == RenderBatch::Kind::Clip) {
            runs_.push_back(Run{nullptr, BlendMode::Normal, false, 0, 0, batch.clip});
        } else {
            gatherRun(list, batch);
        }
    }

    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(float(clearColor_.r) / 255, float(clearColor_.g) / 255, float(clearColor_.b) / 255, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    program_->use();
    // Pixels, y down from the top of the surface, to clip space.
    program_->setView(2 / float(width_), -2 / float(height_), -1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Gles2Vertex)), vertices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        drawRun(run);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Gles2Renderer::finish() const
{
    glFinish();
}

std::optional<Image> Gles2Renderer::readPixels() const
{
    if (width_ <= 0 || height_ <= 0 || !Image::sizeAllowed(width_, height_, "gl frame")) {
        return std::nullopt;
    }
    Image image = Image::blank(width_, height_, false);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run bottom to top.
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* upper = &image.pixels[std::size_t(y) * row];
        std::uint8_t* lower = &image.pixels[std::size_t(height_ - 1 - y) * row];
        std::memcpy(swap.data(), upper, row);
        std::memcpy(upper, lower, row);
        std::memcpy(lower, swap.data(), row);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

} // namespace zen
