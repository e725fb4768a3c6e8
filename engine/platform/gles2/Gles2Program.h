// The one shader pair of the GL renderer: textured quads with vertex colour, the texture coordinate clamped to
// the texels each quad shows (as the software rasteriser filters), straight or premultiplied textures, output
// premultiplied for the blend functions the renderer sets. Needs the context current.
#pragma once

#include <GLES2/gl2.h>

#include <memory>

namespace zen {

// What one vertex carries, in the order the program's attributes read it.
struct Gles2Vertex {
    float x, y;                     // design points
    float u, v;                     // texture coordinates
    unsigned char r, g, b, a;       // vertex colour, straight
    float left, top, right, bottom; // the texel centres filtering may reach, as texture coordinates
};

class Gles2Program {
public:
    // Null, with the compiler's log, when the shaders do not compile or link.
    static std::unique_ptr<Gles2Program> create();
    ~Gles2Program();
    Gles2Program(const Gles2Program&) = delete;
    Gles2Program& operator=(const Gles2Program&) = delete;

    // The context that held the program is gone: the destructor must not delete its name in another one.
    void abandon() { program_ = 0; }
    void use() const;
    // Clip space = pixel * scale + offset.
    void setView(float scaleX, float scaleY, float offsetX, float offsetY) const;
    void setPremultipliedTexture(bool premultiplied) const;
    // Points the attributes at vertices starting at byte offset `first` of the bound array buffer.
    void bindVertices(std::size_t first) const;

private:
    explicit Gles2Program(GLuint program);
    GLuint program_;
    GLint view_;
    GLint premultiplied_;
    GLint texture_;
};

} // namespace zen
