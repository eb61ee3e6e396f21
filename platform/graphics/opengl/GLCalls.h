#pragma once

// The GL calls the kit and the platform make, each made by the drawing thread of the current window
// (GLThread::current()), or inline when that thread runs inline; without one they do nothing and
// answer zero. Everything that draws calls GL through here: tools/check-layers refuses a direct call
// elsewhere, which would run on a thread where no context is current.
//
// The sections below say how each call is made:
// - recorded: the call returns at once and reads nothing of its caller's after it returns;
// - recorded with a copy: what the call reads (names, pixels, vertices, uniform values) is copied
//   before it returns, and the copy lives as long as the recorded call;
// - uploads: recorded with a copy for 4-byte pixels, waiting for other formats;
// - answered from what was recorded: no wait (the bound framebuffer);
// - waiting, or recorded, as the caller asks (Finish);
// - waiting: the call returns once the thread has made it and every call before it, so it may
//   answer something and point into its caller's memory. These are the calls that answer (names,
//   queries, compile and link results, pixels read back) and the rare ones reading memory too
//   seldom to be worth a copy (shader sources, attribute names).
// Each call also names itself and its caller (`where`, filled in by the compiler) for the error
// check GLThread::setChecking turns on.

#include <epoxy/gl.h>

#include <cstddef>
#include <source_location>

#include "platform/graphics/opengl/GLThread.h"

namespace platform::graphics::opengl::gl {

namespace detail {

template <class F>
inline void post(CallSite site, const F& f) {
    if (GLThread* t = GLThread::current()) t->post(f, site);
}
template <class F>
inline void postCopying(CallSite site, const void* bytes, std::size_t size, const F& f) {
    if (GLThread* t = GLThread::current()) t->postCopying(bytes, size, f, site);
}
template <class F>
inline auto ask(CallSite site, F f) -> decltype(f()) {
    if (GLThread* t = GLThread::current()) return t->call(f, site);
    return decltype(f())();
}
// A uniform call of `count` items of `per` values each, the values copied.
template <class T, class Call>
inline void uniforms(CallSite site, GLsizei count, int per, const T* values, Call call) {
    if (count <= 0) return;
    postCopying(site, values, sizeof(T) * std::size_t(count) * std::size_t(per),
                [=](const std::byte* d) { call(reinterpret_cast<const T*>(d)); });
}
// The bytes an upload of 4-byte pixels reads under the unpacking `u`; 0 for other formats, which
// are uploaded with a wait instead.
inline std::size_t pixelBytes(const GLThread::Recorded& u, GLsizei w, GLsizei h, GLenum format, GLenum type) {
    const bool fourBytes = (format == GL_RGBA || format == GL_BGRA) &&
                           (type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_INT_8_8_8_8_REV);
    if (!fourBytes || w <= 0 || h <= 0) return 0;
    std::size_t row = std::size_t(u.rowLength > 0 ? u.rowLength : w) * 4;
    std::size_t a = std::size_t(u.alignment > 0 ? u.alignment : 1);
    row = (row + a - 1) / a * a;
    return row * std::size_t(h - 1) + std::size_t(w) * 4;
}

}  // namespace detail

// ---- recorded
inline void ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a,
                      std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glColorMask(r, g, b, a); });
}

inline void Enable(GLenum cap, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glEnable(cap); });
}

inline void Disable(GLenum cap, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glDisable(cap); });
}

inline void Viewport(GLint x, GLint y, GLsizei w, GLsizei h,
                     std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glViewport(x, y, w, h); });
}

inline void Scissor(GLint x, GLint y, GLsizei w, GLsizei h,
                    std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glScissor(x, y, w, h); });
}

inline void StencilFunc(GLenum func, GLint ref, GLuint mask,
                        std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glStencilFunc(func, ref, mask); });
}

inline void StencilOp(GLenum fail, GLenum zfail, GLenum zpass,
                      std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glStencilOp(fail, zfail, zpass); });
}

inline void BlendEquationSeparate(GLenum colour, GLenum alpha,
                                  std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glBlendEquationSeparate(colour, alpha); });
}

inline void BlendFuncSeparate(GLenum sc, GLenum dc, GLenum sa, GLenum da,
                              std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glBlendFuncSeparate(sc, dc, sa, da); });
}

inline void PixelStorei(GLenum name, GLint value,
                        std::source_location where = std::source_location::current()) {
    if (GLThread* t = GLThread::current()) {
        const GLThread::Recorded& r = t->recorded();
        if (name == GL_UNPACK_ROW_LENGTH) t->recordUnpacking(value, r.alignment);
        if (name == GL_UNPACK_ALIGNMENT) t->recordUnpacking(r.rowLength, value);
    }
    detail::post({__func__, where}, [=](const std::byte*) { glPixelStorei(name, value); });
}

inline void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a,
                       std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glClearColor(r, g, b, a); });
}

inline void ClearStencil(GLint s, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glClearStencil(s); });
}

inline void Clear(GLbitfield mask, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glClear(mask); });
}

inline void Flush(std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [](const std::byte*) { glFlush(); });
}

// The fences of the last pieces of long draws handed over by FlushPiece, touched only where the
// calls are made (after a waiting call, the poster may read them).
struct PieceFences {
    static constexpr int kDepth = 2;
    GLsync fences[kDepth] = {};
    int next = 0;
};

// A flush that first waits until the piece flushed kDepth pieces before it is drawn, so the driver
// holds at most kDepth + 1 pieces at once. A software driver keeps each piece's binned triangles
// until it reuses that piece's slot and takes a new slot whenever every one is in flight: without
// the wait its memory grows with each stall of its threads, and a warm frame faults new pages in.
// Needs fences (GL 3.2 or GL_ARB_sync); `pieces` lives until DeletePieceFences has answered.
inline void FlushPiece(PieceFences* pieces, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [pieces](const std::byte*) {
        GLsync& oldest = pieces->fences[pieces->next];
        if (oldest) {
            // A second at the most: a driver that never signals costs a stall, not a hang.
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        pieces->next = (pieces->next + 1) % PieceFences::kDepth;
    });
}

inline void ActiveTexture(GLenum unit, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glActiveTexture(unit); });
}

inline void BindTexture(GLenum target, GLuint name,
                        std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glBindTexture(target, name); });
}

inline void TexParameteri(GLenum target, GLenum name, GLint value,
                          std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glTexParameteri(target, name, value); });
}

inline void CopyTexSubImage2D(GLenum target, GLint level, GLint dx, GLint dy, GLint x, GLint y, GLsizei w,
                              GLsizei h, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where},
                 [=](const std::byte*) { glCopyTexSubImage2D(target, level, dx, dy, x, y, w, h); });
}

inline void BindBuffer(GLenum target, GLuint name,
                       std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glBindBuffer(target, name); });
}

inline void BindFramebuffer(GLenum target, GLuint name,
                            std::source_location where = std::source_location::current()) {
    if (GLThread* t = GLThread::current()) t->recordFramebuffer(name);
    detail::post({__func__, where}, [=](const std::byte*) { glBindFramebuffer(target, name); });
}

inline void BindRenderbuffer(GLenum target, GLuint name,
                             std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glBindRenderbuffer(target, name); });
}

inline void RenderbufferStorage(GLenum target, GLenum format, GLsizei w, GLsizei h,
                                std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glRenderbufferStorage(target, format, w, h); });
}

inline void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum texTarget, GLuint tex, GLint level,
                                 std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) {
        glFramebufferTexture2D(target, attachment, texTarget, tex, level);
    });
}

inline void FramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum rbTarget, GLuint rb,
                                    std::source_location where = std::source_location::current()) {
    detail::post({__func__, where},
                 [=](const std::byte*) { glFramebufferRenderbuffer(target, attachment, rbTarget, rb); });
}

inline void CompileShader(GLuint shader, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glCompileShader(shader); });
}

inline void DeleteShader(GLuint shader, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glDeleteShader(shader); });
}

inline void AttachShader(GLuint program, GLuint shader,
                         std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glAttachShader(program, shader); });
}

inline void LinkProgram(GLuint program, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glLinkProgram(program); });
}

inline void DeleteProgram(GLuint program, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glDeleteProgram(program); });
}

inline void UseProgram(GLuint program, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glUseProgram(program); });
}

inline void Uniform1i(GLint at, GLint v, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glUniform1i(at, v); });
}

inline void Uniform2f(GLint at, GLfloat x, GLfloat y,
                      std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glUniform2f(at, x, y); });
}

inline void Uniform3f(GLint at, GLfloat x, GLfloat y, GLfloat z,
                      std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glUniform3f(at, x, y, z); });
}

inline void VertexAttrib1f(GLuint at, GLfloat x,
                           std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glVertexAttrib1f(at, x); });
}

inline void VertexAttrib4f(GLuint at, GLfloat x, GLfloat y, GLfloat z, GLfloat w,
                           std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glVertexAttrib4f(at, x, y, z, w); });
}

inline void VertexAttrib4fv(GLuint at, const GLfloat* v,
                            std::source_location where = std::source_location::current()) {
    VertexAttrib4f(at, v[0], v[1], v[2], v[3], where);
}

inline void EnableVertexAttribArray(GLuint at, std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glEnableVertexAttribArray(at); });
}

inline void DisableVertexAttribArray(GLuint at,
                                     std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glDisableVertexAttribArray(at); });
}

// `offset` is into the bound array buffer: client memory is never read after the call.
inline void VertexAttribPointer(GLuint at, GLint size, GLenum type, GLboolean normalised, GLsizei stride,
                                const void* offset,
                                std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) {
        glVertexAttribPointer(at, size, type, normalised, stride, offset);
    });
}

inline void DrawArrays(GLenum mode, GLint first, GLsizei count,
                       std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glDrawArrays(mode, first, count); });
}

inline void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset,
                         std::source_location where = std::source_location::current()) {
    detail::post({__func__, where}, [=](const std::byte*) { glDrawElements(mode, count, type, offset); });
}

// ---- recorded with a copy
inline void DeleteTextures(GLsizei n, const GLuint* names,
                           std::source_location where = std::source_location::current()) {
    if (!GLThread::current() || n <= 0) return;
    detail::postCopying({__func__, where}, names, sizeof(GLuint) * std::size_t(n),
                        [=](const std::byte* d) { glDeleteTextures(n, reinterpret_cast<const GLuint*>(d)); });
}

inline void DeleteBuffers(GLsizei n, const GLuint* names,
                          std::source_location where = std::source_location::current()) {
    if (!GLThread::current() || n <= 0) return;
    detail::postCopying({__func__, where}, names, sizeof(GLuint) * std::size_t(n),
                        [=](const std::byte* d) { glDeleteBuffers(n, reinterpret_cast<const GLuint*>(d)); });
}

inline void DeleteFramebuffers(GLsizei n, const GLuint* names,
                               std::source_location where = std::source_location::current()) {
    GLThread* t = GLThread::current();
    if (!t || n <= 0) return;
    // Deleting the bound framebuffer binds the default one.
    for (GLsizei i = 0; i < n; ++i)
        if (names[i] == t->recorded().framebuffer) t->recordFramebuffer(0);
    detail::postCopying({__func__, where}, names, sizeof(GLuint) * std::size_t(n), [=](const std::byte* d) {
        glDeleteFramebuffers(n, reinterpret_cast<const GLuint*>(d));
    });
}

inline void DeleteRenderbuffers(GLsizei n, const GLuint* names,
                                std::source_location where = std::source_location::current()) {
    if (!GLThread::current() || n <= 0) return;
    detail::postCopying({__func__, where}, names, sizeof(GLuint) * std::size_t(n), [=](const std::byte* d) {
        glDeleteRenderbuffers(n, reinterpret_cast<const GLuint*>(d));
    });
}

inline void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage,
                       std::source_location where = std::source_location::current()) {
    if (!data || size <= 0) {
        detail::post({__func__, where},
                     [=](const std::byte*) { glBufferData(target, size, nullptr, usage); });
        return;
    }
    detail::postCopying({__func__, where}, data, std::size_t(size),
                        [=](const std::byte* d) { glBufferData(target, size, d, usage); });
}

// Writes into storage made by BufferData: the buffer is never made again, only filled.
inline void BufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data,
                          std::source_location where = std::source_location::current()) {
    if (!data || size <= 0) return;
    detail::postCopying({__func__, where}, data, std::size_t(size),
                        [=](const std::byte* d) { glBufferSubData(target, offset, size, d); });
}

inline void Uniform1fv(GLint at, GLsizei n, const GLfloat* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 1, v, [=](const GLfloat* p) { glUniform1fv(at, n, p); });
}

inline void Uniform2fv(GLint at, GLsizei n, const GLfloat* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 2, v, [=](const GLfloat* p) { glUniform2fv(at, n, p); });
}

inline void Uniform3fv(GLint at, GLsizei n, const GLfloat* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 3, v, [=](const GLfloat* p) { glUniform3fv(at, n, p); });
}

inline void Uniform4fv(GLint at, GLsizei n, const GLfloat* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 4, v, [=](const GLfloat* p) { glUniform4fv(at, n, p); });
}

inline void Uniform1iv(GLint at, GLsizei n, const GLint* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 1, v, [=](const GLint* p) { glUniform1iv(at, n, p); });
}

inline void Uniform2iv(GLint at, GLsizei n, const GLint* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 2, v, [=](const GLint* p) { glUniform2iv(at, n, p); });
}

inline void Uniform3iv(GLint at, GLsizei n, const GLint* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 3, v, [=](const GLint* p) { glUniform3iv(at, n, p); });
}

inline void Uniform4iv(GLint at, GLsizei n, const GLint* v,
                       std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 4, v, [=](const GLint* p) { glUniform4iv(at, n, p); });
}

inline void UniformMatrix2fv(GLint at, GLsizei n, GLboolean transpose, const GLfloat* v,
                             std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 4, v,
                     [=](const GLfloat* p) { glUniformMatrix2fv(at, n, transpose, p); });
}

inline void UniformMatrix3fv(GLint at, GLsizei n, GLboolean transpose, const GLfloat* v,
                             std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 9, v,
                     [=](const GLfloat* p) { glUniformMatrix3fv(at, n, transpose, p); });
}

inline void UniformMatrix4fv(GLint at, GLsizei n, GLboolean transpose, const GLfloat* v,
                             std::source_location where = std::source_location::current()) {
    detail::uniforms({__func__, where}, n, 16, v,
                     [=](const GLfloat* p) { glUniformMatrix4fv(at, n, transpose, p); });
}

// ---- uploads: recorded with a copy, or waiting
// 4-byte pixels (RGBA or BGRA, as bytes or as one packed int) are copied as the unpacking recorded
// by PixelStorei says they are laid out, and the call is recorded; other formats wait for the
// thread, which reads them from the caller's memory.
inline void TexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                       GLenum format, GLenum type, const void* pixels,
                       std::source_location where = std::source_location::current()) {
    GLThread* t = GLThread::current();
    if (!t) return;
    if (!pixels) {
        detail::post({__func__, where}, [=](const std::byte*) {
            glTexImage2D(target, level, internal, w, h, border, format, type, nullptr);
        });
        return;
    }
    const std::size_t bytes = detail::pixelBytes(t->recorded(), w, h, format, type);
    if (bytes == 0) {
        detail::ask({__func__, where},
                    [=] { glTexImage2D(target, level, internal, w, h, border, format, type, pixels); });
        return;
    }
    detail::postCopying({__func__, where}, pixels, bytes, [=](const std::byte* d) {
        glTexImage2D(target, level, internal, w, h, border, format, type, d);
    });
}

inline void TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                          GLenum type, const void* pixels,
                          std::source_location where = std::source_location::current()) {
    GLThread* t = GLThread::current();
    if (!t) return;
    const std::size_t bytes = detail::pixelBytes(t->recorded(), w, h, format, type);
    if (bytes == 0) {
        detail::ask({__func__, where},
                    [=] { glTexSubImage2D(target, level, x, y, w, h, format, type, pixels); });
        return;
    }
    detail::postCopying({__func__, where}, pixels, bytes, [=](const std::byte* d) {
        glTexSubImage2D(target, level, x, y, w, h, format, type, d);
    });
}

// ---- answered from what was recorded
// The framebuffer bound last, without waiting (every bind goes through here).
inline GLuint BoundFramebuffer() {
    GLThread* t = GLThread::current();
    return t ? GLuint(t->recorded().framebuffer) : 0;
}

// ---- waiting, or recorded
// The driver draws out everything before it. Waiting (the default), it returns once that is done;
// recorded, it returns at once and the wait happens where the calls are made.
enum class FinishHere { Wait, DoNotWait };
inline void Finish(FinishHere here = FinishHere::Wait, std::source_location where = std::source_location::current()) {
    if (here == FinishHere::DoNotWait)
        detail::post({__func__, where}, [](const std::byte*) { glFinish(); });
    else
        detail::ask({__func__, where}, [] { glFinish(); });
}

// ---- waiting

inline void GetIntegerv(GLenum name, GLint* out,
                        std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetIntegerv(name, out); });
}

inline void GetFloatv(GLenum name, GLfloat* out,
                      std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetFloatv(name, out); });
}

inline void GetBooleanv(GLenum name, GLboolean* out,
                        std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetBooleanv(name, out); });
}

inline const GLubyte* GetString(GLenum name, std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return glGetString(name); });
}

inline GLenum GetError(std::source_location where = std::source_location::current()) {
    GLThread* t = GLThread::current();
    return t ? t->call([t] { return GLenum(t->takeError()); }, {__func__, where}) : GLenum(GL_NO_ERROR);
}

inline int Version(std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [] { return epoxy_is_desktop_gl() ? epoxy_gl_version() : 0; });
}

inline bool HasExtension(const char* name, std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return epoxy_has_gl_extension(name); });
}

// Deletes the fences FlushPiece keeps, once every call before it is made.
inline void DeletePieceFences(PieceFences* pieces,
                              std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [pieces] {
        for (GLsync& fence : pieces->fences)
            if (fence) glDeleteSync(fence), fence = nullptr;
        pieces->next = 0;
    });
}

inline bool IsSync(GLsync fence, std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return glIsSync(fence) == GL_TRUE; });
}

inline GLenum CheckFramebufferStatus(GLenum target,
                                     std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return glCheckFramebufferStatus(target); });
}

inline void ReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* out,
                       std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glReadPixels(x, y, w, h, format, type, out); });
}

inline void GenTextures(GLsizei n, GLuint* out,
                        std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGenTextures(n, out); });
}

inline void GenBuffers(GLsizei n, GLuint* out, std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGenBuffers(n, out); });
}

inline void GenFramebuffers(GLsizei n, GLuint* out,
                            std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGenFramebuffers(n, out); });
}

inline void GenRenderbuffers(GLsizei n, GLuint* out,
                             std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGenRenderbuffers(n, out); });
}

inline GLuint CreateShader(GLenum kind, std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return glCreateShader(kind); });
}

inline void ShaderSource(GLuint shader, GLsizei count, const GLchar* const* texts, const GLint* lengths,
                         std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glShaderSource(shader, count, texts, lengths); });
}

inline void GetShaderiv(GLuint shader, GLenum name, GLint* out,
                        std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetShaderiv(shader, name, out); });
}

inline void GetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* log,
                             std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetShaderInfoLog(shader, size, length, log); });
}

inline GLuint CreateProgram(std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [] { return glCreateProgram(); });
}

inline void BindAttribLocation(GLuint program, GLuint index, const GLchar* name,
                               std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glBindAttribLocation(program, index, name); });
}

inline void GetProgramiv(GLuint program, GLenum name, GLint* out,
                         std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetProgramiv(program, name, out); });
}

inline void GetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* log,
                              std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where}, [=] { glGetProgramInfoLog(program, size, length, log); });
}

inline void GetActiveAttrib(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count,
                            GLenum* type, GLchar* name,
                            std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where},
                [=] { glGetActiveAttrib(program, index, size, length, count, type, name); });
}

inline void GetActiveUniform(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count,
                             GLenum* type, GLchar* name,
                             std::source_location where = std::source_location::current()) {
    detail::ask({__func__, where},
                [=] { glGetActiveUniform(program, index, size, length, count, type, name); });
}

inline GLint GetAttribLocation(GLuint program, const GLchar* name,
                               std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return glGetAttribLocation(program, name); });
}

inline GLint GetUniformLocation(GLuint program, const GLchar* name,
                                std::source_location where = std::source_location::current()) {
    return detail::ask({__func__, where}, [=] { return glGetUniformLocation(program, name); });
}
}  // namespace platform::graphics::opengl::gl
