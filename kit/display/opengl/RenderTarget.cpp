/*
 * Builds and tears down an offscreen colour texture with its framebuffer and an optional
 * depth-stencil buffer. The constructor makes and checks them, addStencil can add the buffer
 * later, and drop deletes whatever exists. A zero name stands for no object, which lets drop run
 * on a half-built target and makes it do nothing after abandon.
 */
#include "kit/display/opengl/RenderTarget.h"

#include <string>

#include "kit/display/opengl/GLStateCache.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "runtime/Error.h"

namespace kit::display::opengl {

namespace gl = platform::graphics::opengl::gl;

RenderTarget::RenderTarget(int width, int height, GLStateCache& state, bool stencil)
    : state_(state), width_(width), height_(height) {
    const GLuint previousFramebuffer = gl::BoundFramebuffer();

    gl::GenTextures(1, &texture_);
    state_.bindTexture(0, texture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, and without them the texture would be incomplete
    // for sampling.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    gl::GenFramebuffers(1, &framebuffer_);
    state_.bindFramebuffer(framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (stencil) attachStencil();
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);

    // Put back before the status is acted on, so that a failure too leaves the caller's
    // framebuffer bound.
    state_.bindFramebuffer(previousFramebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when the constructor throws, so the names are deleted here.
        drop();
        throw runtime::Error("Cannot make an offscreen picture of " + std::to_string(width) + " by " +
                             std::to_string(height) + " pixels");
    }
}

RenderTarget::~RenderTarget() { drop(); }

void RenderTarget::attachStencil() {
    gl::GenRenderbuffers(1, &depthStencil_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
}

bool RenderTarget::addStencil() {
    state_.bindFramebuffer(framebuffer_);
    if (depthStencil_) return true;
    attachStencil();
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Undoes the attachment so the target is left with its colour alone and stencil() answers
    // false again.
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    gl::DeleteRenderbuffers(1, &depthStencil_);
    depthStencil_ = 0;
    return false;
}

void RenderTarget::drop() {
    if (framebuffer_) state_.deleteFramebuffer(framebuffer_);
    if (depthStencil_) gl::DeleteRenderbuffers(1, &depthStencil_);
    if (texture_) state_.deleteTextures(1, &texture_);
    // Zeroes the names, so a second drop deletes nothing.
    abandon();
}

}  // namespace kit::display::opengl
