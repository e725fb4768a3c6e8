// An OpenGL ES 2 context with no window: a pbuffer of a fixed size on Mesa's surfaceless platform (llvmpipe
// without a GPU), or the default display's. It draws headless runs, tests and benchmarks, and stands in for
// the surface a host makes current. The thread that creates it has it current until it is destroyed.
#pragma once

#include <memory>

namespace zen {

class EglOffscreenContext {
public:
    // Null, with a log line, when no display, configuration, surface or context can be had.
    static std::unique_ptr<EglOffscreenContext> create(int width, int height);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Destroys the context and makes a new one, as a host does when its surface is destroyed and made again:
    // everything uploaded to the old context is gone.
    bool recreate();

private:
    struct Handles;
    EglOffscreenContext(std::unique_ptr<Handles> handles, int width, int height);
    std::unique_ptr<Handles> handles_;
    int width_;
    int height_;
};

} // namespace zen
