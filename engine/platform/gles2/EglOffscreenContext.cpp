/*
 * Builds an EGL display, pbuffer and OpenGL ES 2 context in dependency order and leaves the
 * context current on the calling thread. Handles owns all of them, so a creation that stops
 * halfway releases what it had made when the pointer goes out of scope. Replacing the context
 * keeps the display, configuration and surface and repeats only the last step.
 */
#include "engine/platform/gles2/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/base/Log.h"

namespace zen {

struct EglOffscreenContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;

    // Unbinds before destroying, since EGL puts off destroying a context while it is current.
    // Resetting the handle makes a second call harmless, as when the destructor follows a failed
    // recreate.
    void destroyContext()
    {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
            context = EGL_NO_CONTEXT;
        }
    }

    // No display means nothing else was created. Otherwise the context goes first, then the
    // surface, and the display they belong to last.
    ~Handles()
    {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        destroyContext();
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
        }
        eglTerminate(display);
    }

    // Needs display, config and surface already set. If making it current fails, the new context
    // stays in the handle for destroyContext to release.
    bool makeContext()
    {
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT) {
            log::error("egl: no OpenGL ES 2 context (error 0x%x)", eglGetError());
            return false;
        }
        if (!eglMakeCurrent(display, surface, surface, context)) {
            log::error("egl: the context cannot be made current (error 0x%x)", eglGetError());
            return false;
        }
        return true;
    }
};

namespace {

// Without a display server Mesa's surfaceless platform still gives llvmpipe; elsewhere the default display.
EGLDisplay openDisplay()
{
#ifdef EGL_PLATFORM_SURFACELESS_MESA // not in every platform's headers (the NDK's)
    // Asked without a display, EGL lists its client extensions, or returns null where it does not
    // support such a query; hence the null check below.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") && getPlatformDisplay) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A surfaceless display that does not initialise is no failure yet: control falls through
        // to the default display.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
            return display;
        }
    }
#endif
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
        return display;
    }
    return EGL_NO_DISPLAY;
}

} // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(int width, int height)
{
    auto handles = std::make_unique<Handles>();
    handles->display = openDisplay();
    if (handles->display == EGL_NO_DISPLAY) {
        log::error("egl: no display (error 0x%x)", eglGetError());
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log::error("egl: no OpenGL ES");
        return nullptr;
    }
    // The colour sizes are minimums, not exact values: EGL may return a configuration with more
    // bits.
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             8,
                             EGL_NONE};
    EGLint found = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(handles->display, wanted, &handles->config, 1, &found) || found == 0) {
        log::error("egl: no RGBA8 pbuffer configuration for OpenGL ES 2");
        return nullptr;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    handles->surface = eglCreatePbufferSurface(handles->display, handles->config, size);
    if (handles->surface == EGL_NO_SURFACE) {
        log::error("egl: no %dx%d pbuffer (error 0x%x)", width, height, eglGetError());
        return nullptr;
    }
    if (!handles->makeContext()) {
        return nullptr;
    }
    return std::unique_ptr<EglOffscreenContext>(new EglOffscreenContext(std::move(handles), width, height));
}

EglOffscreenContext::EglOffscreenContext(std::unique_ptr<Handles> handles, int width, int height) :
    handles_(std::move(handles)), width_(width), height_(height)
{}

// Defined here because destroying the unique_ptr needs the complete Handles type, which the header
// only declares.
EglOffscreenContext::~EglOffscreenContext() = default;

// The pbuffer survives, so width and height stay true. On false no context is current, and GL
// calls have nothing to act on until a later call succeeds.
bool EglOffscreenContext::recreate()
{
    handles_->destroyContext();
    return handles_->makeContext();
}

} // namespace zen
