// A test-only native helper for the Java host stand-in: on its render thread it makes an offscreen GL ES 2
// context current, as a GL surface view does with the phone's surface, and makes it again, as the surface view
// does after a pause.
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/gles2/EglOffscreenContext.h"

namespace {
// Used only from the host's render thread.
std::unique_ptr<zen::EglOffscreenContext> gContext;
} // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_net_zambora_androidtest_TestSurface_makeCurrent(JNIEnv*, jclass, jint width,
                                                                                           jint height)
{
    gContext = zen::EglOffscreenContext::create(width, height);
    return gContext ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jboolean JNICALL Java_net_zambora_androidtest_TestSurface_recreate(JNIEnv*, jclass)
{
    return gContext && gContext->recreate() ? JNI_TRUE : JNI_FALSE;
}

// The surface's pixels as packed ARGB ints, rows top first, as the host reads back the frame it shows.
extern "C" JNIEXPORT jintArray JNICALL Java_net_zambora_androidtest_TestSurface_readPixels(JNIEnv* env, jclass)
{
    if (!gContext) {
        return nullptr;
    }
    const int width = gContext->width();
    const int height = gContext->height();
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<jint> argb(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + std::size_t(height - 1 - y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + std::size_t(x) * 4;
            argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                jint(0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]);
        }
    }
    jintArray pixels = env->NewIntArray(jsize(argb.size()));
    if (pixels) {
        env->SetIntArrayRegion(pixels, 0, jsize(argb.size()), argb.data());
    }
    return pixels;
}
