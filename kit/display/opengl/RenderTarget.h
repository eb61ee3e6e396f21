#pragma once

namespace kit::display::opengl {

class GLStateCache;

// An offscreen picture: a framebuffer with an RGBA colour texture and, once asked for, a
// depth-stencil buffer (the stencil clips scroll rectangles drawn turned). Rows run top to bottom in the texture, the way
// the renderer draws into it. Its texture and framebuffer are bound and deleted through the
// renderer's state cache, which must outlive it. Needs the GL context current; delete it with the
// same context.
class RenderTarget {
public:
    // Makes a target of the size, leaving its texture bound to unit 0 and the framebuffer that was
    // bound bound again; an error names the size when the driver refuses it. Without `stencil` it
    // has no depth-stencil buffer, which a software driver keeps as large as the colour: for a
    // picture only copied into and read, never drawn into with a clip.
    RenderTarget(int width, int height, GLStateCache& state, bool stencil = true);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }
    bool stencil() const { return depthStencil_ != 0; }
    // Gives it its depth-stencil buffer (its stencil still to be cleared), leaving its framebuffer
    // bound; answers false when the driver refuses it, the target then as it was.
    bool addStencil();
    // A clear that did not reach the stencil, to be made before the stencil is next drawn into
    // (the renderer's late stencil clear).
    bool stencilOwed() const { return stencilOwed_; }
    void setStencilOwed(bool owed) { stencilOwed_ = owed; }
    // The context that owned its names is gone: nothing is deleted.
    void abandon() { framebuffer_ = texture_ = depthStencil_ = 0; }

private:
    void drop();
    void attachStencil();  // to the bound framebuffer

    GLStateCache& state_;
    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned depthStencil_ = 0;
    bool stencilOwed_ = false;
};

}  // namespace kit::display::opengl
