/*
 * Compiles and links the shader pair, then feeds it uniforms and vertex layout. The attribute
 * numbers tie the steps together: they are fixed before linking and reused when arrays are enabled
 * and pointed at the buffer. A frame calls use first, because the uniform setters act on whichever
 * program is current, then binds its vertex buffer before bindVertices.
 */
#include "engine/platform/gles2/Gles2Program.h"

#include <cstddef>
#include <string>

#include "engine/base/Log.h"

namespace zen {

namespace {

// Attribute locations, not an order the shader decides.
enum Attribute : GLuint { kPosition = 0, kTexCoord, kColor, kTexels };

// u_view holds scale in xy and offset in zw: on an 800 pixel wide surface, scale 2/800 and offset
// -1 take x = 400 to 0, the centre. The vertex colour is premultiplied here, so red 1.0 at alpha
// 0.5 goes on as 0.5.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec4 a_texels;
uniform vec4 u_view;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_texels;
void main()
{
    gl_Position = vec4(a_position * u_view.xy + u_view.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texels = a_texels;
}
)";

// Texture coordinates of a 2048-texel atlas need more than mediump's ten bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_premultiplied;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec4 v_texels;
void main()
{
    vec4 texel = texture2D(u_texture, clamp(v_texCoord, v_texels.xy, v_texels.zw));
    texel.rgb *= mix(texel.a, 1.0, u_premultiplied);
    gl_FragColor = texel * v_color;
}
)";

// Returns 0 on failure, which GL never uses as a shader name.
GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::error("gl: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<Gles2Program> Gles2Program::create()
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // Both shaders are compiled before this test, so one run logs the errors of both. Deleting
    // name 0 is ignored by GL.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations bound by name take effect only at the next link, so these calls must precede
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexels, "a_texels");
    glLinkProgram(program);
    // Only marks the shaders: GL keeps them while they are attached and frees them with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        log::error("gl: the shaders do not link: %s", message);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<Gles2Program>(new Gles2Program(program));
}

Gles2Program::Gles2Program(GLuint program) :
    program_(program), view_(glGetUniformLocation(program, "u_view")),
    premultiplied_(glGetUniformLocation(program, "u_premultiplied")),
    texture_(glGetUniformLocation(program, "u_texture"))
{}

// After abandon the name is 0, which glDeleteProgram ignores.
Gles2Program::~Gles2Program()
{
    glDeleteProgram(program_);
}

void Gles2Program::use() const
{
    glUseProgram(program_);
    // The sampler takes a texture unit number, not a texture name: unit 0, which the renderer
    // makes active.
    glUniform1i(texture_, 0);
    for (const GLuint attribute : {kPosition, kTexCoord, kColor, kTexels}) {
        glEnableVertexAttribArray(attribute);
    }
}

void Gles2Program::setView(float scaleX, float scaleY, float offsetX, float offsetY) const
{
    glUniform4f(view_, scaleX, scaleY, offsetX, offsetY);
}

// 1 leaves the texel's colour as it is, 0 multiplies it by its alpha: 0.8 at alpha 0.5 becomes
// 0.4.
void Gles2Program::setPremultipliedTexture(bool premultiplied) const
{
    glUniform1f(premultiplied_, premultiplied ? 1.0f : 0.0f);
}

// With an array buffer bound, GL reads these pointers as byte offsets. A vertex takes 36 bytes,
// its members at 0, 8, 16 and 20, so the second quad starts at 144. Moving `first` lets 16-bit
// indices restart from 0 for each part of a long run.
void Gles2Program::bindVertices(std::size_t first) const
{
    const auto at = [first](std::size_t member) { return reinterpret_cast<const void*>(first + member); };
    constexpr GLsizei kStride = sizeof(Gles2Vertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Gles2Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Gles2Vertex, u)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(offsetof(Gles2Vertex, r)));
    glVertexAttribPointer(kTexels, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Gles2Vertex, left)));
}

} // namespace zen
