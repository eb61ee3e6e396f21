/*
 * Keeps a copy of the GL state last sent and drops calls that would only set it again. A setter
 * compares its argument with the copy, returns if they agree, and otherwise sends the call and
 * records it. The copy is written even when the cache is turned off, so textureAt still answers
 * then. A GL call that changes this state around the class leaves the copy wrong until forget.
 */
#include "kit/display/opengl/GLStateCache.h"

namespace kit::display::opengl {

namespace gl = platform::graphics::opengl::gl;

// The values stored match no real name or setting, so the next setter call is sent whatever it
// asks.
void GLStateCache::forget() {
    program_ = kUnknown;
    unit_ = -1;
    textures_.fill(kUnknown);
    arrayBuffer_ = indexBuffer_ = kUnknown;
    framebuffer_ = kUnknown;
    blendOn_ = -1;
    blendKnown_ = false;
    scissorOn_ = stencilOn_ = -1;
}

void GLStateCache::test(GLenum cap, bool on) {
    // Any cap but the scissor test counts as the stencil test, so no third one may be passed.
    int& known = cap == GL_SCISSOR_TEST ? scissorOn_ : stencilOn_;
    if (on_ && known == int(on)) return;
    if (on)
        gl::Enable(cap);
    else
        gl::Disable(cap);
    known = int(on);
}

void GLStateCache::useProgram(GLuint program) {
    if (on_ && program_ == program) return;
    gl::UseProgram(program);
    program_ = program;
}

void GLStateCache::activeTexture(int unit) {
    if (on_ && unit_ == unit) return;
    gl::ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    unit_ = unit;
}

void GLStateCache::bindTexture(int unit, GLuint texture) {
    // Done before the early return: callers go on to upload or set parameters, and those act on
    // the active unit.
    activeTexture(unit);
    const bool known = unit >= 0 && unit < kUnits;
    if (on_ && known && textures_[std::size_t(unit)] == texture) return;
    gl::BindTexture(GL_TEXTURE_2D, texture);
    if (known) textures_[std::size_t(unit)] = texture;
}

void GLStateCache::bindBuffer(GLenum target, GLuint buffer) {
    GLuint& bound = target == GL_ELEMENT_ARRAY_BUFFER ? indexBuffer_ : arrayBuffer_;
    if (on_ && bound == buffer) return;
    gl::BindBuffer(target, buffer);
    bound = buffer;
}

void GLStateCache::bindFramebuffer(GLuint framebuffer) {
    if (on_ && framebuffer_ == framebuffer) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    framebuffer_ = framebuffer;
}

void GLStateCache::blend(GLenum eqColour, GLenum eqAlpha, GLenum srcColour, GLenum dstColour, GLenum srcAlpha,
                         GLenum dstAlpha) {
    // Equal factors do not mean blending is on, since noBlend leaves them recorded, so it is
    // turned on first.
    blendOn();
    const std::array<GLenum, 6> wanted{eqColour, eqAlpha, srcColour, dstColour, srcAlpha, dstAlpha};
    if (on_ && blendKnown_ && blend_ == wanted) return;
    gl::BlendEquationSeparate(eqColour, eqAlpha);
    gl::BlendFuncSeparate(srcColour, dstColour, srcAlpha, dstAlpha);
    blend_ = wanted;
    blendKnown_ = true;
}

void GLStateCache::blendOn() {
    if (on_ && blendOn_ == 1) return;
    gl::Enable(GL_BLEND);
    blendOn_ = 1;
}

void GLStateCache::noBlend() {
    if (on_ && blendOn_ == 0) return;
    gl::Disable(GL_BLEND);
    blendOn_ = 0;
}

void GLStateCache::forgetTexture(GLuint texture) {
    for (GLuint& t : textures_)
        if (t == texture) t = kUnknown;
}

void GLStateCache::deleteTextures(int n, const GLuint* names) {
    for (int i = 0; i < n; ++i) forgetTexture(names[i]);
    gl::DeleteTextures(n, names);
}

void GLStateCache::deleteFramebuffer(GLuint framebuffer) {
    // Deleting the bound framebuffer binds the default one in its place.
    if (framebuffer_ == framebuffer) framebuffer_ = 0;
    gl::DeleteFramebuffers(1, &framebuffer);
}

}  // namespace kit::display::opengl
