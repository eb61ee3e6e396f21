#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/opengl/GLCalls.h"

namespace kit::display::opengl {

/// What the renderer last sent its context, so that a draw sends only what differs from it: the
/// program in use, the active texture unit and the texture of each unit, the bound array and index
/// buffers, the bound framebuffer, the blend (on or off, equations and factors), and whether the
/// scissor and stencil tests are on. It never reads
/// the context back.
///
/// Everything is forgotten in one place, forget(), wherever the renderer cannot know what is set:
/// at the start of each pass (others share the context between passes) and when the context goes.
/// A deleted texture's or framebuffer's name may come back from the driver, so what held it is
/// forgotten with it.
/// Turned off, every call is sent as it comes.
class GLStateCache {
public:
    explicit GLStateCache(bool on = true) : on_(on) {}

    bool enabled() const { return on_; }
    void setEnabled(bool on) {
        on_ = on;
        forget();
    }
    void forget();

    void useProgram(GLuint program);
    // Makes `unit` active and binds the 2D texture there.
    void bindTexture(int unit, GLuint texture);
    void activeTexture(int unit);
    void bindBuffer(GLenum target, GLuint buffer);
    void bindFramebuffer(GLuint framebuffer);
    // Blending on with these equations and factors, or off.
    void blend(GLenum eqColour, GLenum eqAlpha, GLenum srcColour, GLenum dstColour, GLenum srcAlpha,
               GLenum dstAlpha);
    void noBlend();
    // The scissor test (GL_SCISSOR_TEST) or the stencil test (GL_STENCIL_TEST) on or off.
    void test(GLenum cap, bool on);
    // Blending on again with the equations and factors it had.
    void blendOn();
    // The texture last bound at the unit, 0 when unknown.
    GLuint textureAt(int unit) const {
        const GLuint t = unit >= 0 && unit < kUnits ? textures_[std::size_t(unit)] : kUnknown;
        return t == kUnknown ? 0 : t;
    }
    // Deletes the textures, forgetting the units that held them.
    void deleteTextures(int n, const GLuint* names);
    void deleteFramebuffer(GLuint framebuffer);
    // The texture was deleted elsewhere.
    void forgetTexture(GLuint texture);

private:
    static constexpr GLuint kUnknown = ~GLuint(0);
    static constexpr int kUnits = 8;
    bool on_;
    GLuint program_ = kUnknown;
    int unit_ = -1;
    std::array<GLuint, kUnits> textures_{};
    GLuint arrayBuffer_ = kUnknown, indexBuffer_ = kUnknown;
    GLuint framebuffer_ = kUnknown;
    int blendOn_ = -1;  // unknown, off (0) or on (1)
    int scissorOn_ = -1, stencilOn_ = -1;
    std::array<GLenum, 6> blend_{};
    bool blendKnown_ = false;
};

}  // namespace kit::display::opengl
