#pragma once

// The GL calls the kit and the platform make, each posted to the drawing thread of the current
// window (GLThread::current()); without one they do nothing and answer zero. A call reading memory
// copies it first; a call answering something, or reading memory too rarely to be worth a copy,
// waits for the thread. Everything that draws calls GL through here: tools/check-layers refuses a
// direct call elsewhere, which would run on a thread where no context is current.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>

#include "platform/graphics/opengl/GLThread.h"

namespace platform::graphics::opengl::gl {

namespace detail {

template <class F>
inline void post(const F& f) {
    if (GLThread* t = GLThread::current()) t->post(f);
}
template <class F>
inline auto ask(F f) -> decltype(f()) {
    if (GLThread* t = GLThread::current()) return t->call(f);
    return decltype(f())();
}
// Copies `count` values for a posted call; the call finds them at data + the answer.
template <class T>
inline std::size_t keep(const T* values, std::size_t count) {
    return GLThread::current()->keep(values, sizeof(T) * count);
}
template <class T>
inline const T* at(const std::byte* data, std::size_t offset) {
    return reinterpret_cast<const T*>(data + offset);
}
// The bytes an upload of 4-byte pixels reads under the current unpacking; 0 for other formats,
// which are uploaded with a wait instead.
inline std::size_t pixelBytes(GLsizei w, GLsizei h, GLenum format, GLenum type) {
    const bool fourBytes = (format == GL_RGBA || format == GL_BGRA) &&
                           (type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_INT_8_8_8_8_REV);
    if (!fourBytes || w <= 0 || h <= 0) return 0;
    const GLThread::Recorded& u = GLThread::current()->recorded;
    std::size_t row = std::size_t(u.rowLength > 0 ? u.rowLength : w) * 4;
    std::size_t a = std::size_t(u.alignment > 0 ? u.alignment : 1);
    row = (row + a - 1) / a * a;
    return row * std::size_t(h - 1) + std::size_t(w) * 4;
}

}  // namespace detail

// ---- state
inline void Enable(GLenum cap) {
    detail::post([=](const std::byte*) { glEnable(cap); });
}
inline void Disable(GLenum cap) {
    detail::post([=](const std::byte*) { glDisable(cap); });
}
inline void Viewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    detail::post([=](const std::byte*) { glViewport(x, y, w, h); });
}
inline void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    detail::post([=](const std::byte*) { glScissor(x, y, w, h); });
}
inline void ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    detail::post([=](const std::byte*) { glColorMask(r, g, b, a); });
}
inline void StencilFunc(GLenum func, GLint ref, GLuint mask) {
    detail::post([=](const std::byte*) { glStencilFunc(func, ref, mask); });
}
inline void StencilOp(GLenum fail, GLenum zfail, GLenum zpass) {
    detail::post([=](const std::byte*) { glStencilOp(fail, zfail, zpass); });
}
inline void BlendEquationSeparate(GLenum colour, GLenum alpha) {
    detail::post([=](const std::byte*) { glBlendEquationSeparate(colour, alpha); });
}
inline void BlendFuncSeparate(GLenum sc, GLenum dc, GLenum sa, GLenum da) {
    detail::post([=](const std::byte*) { glBlendFuncSeparate(sc, dc, sa, da); });
}
inline void PixelStorei(GLenum name, GLint value) {
    if (GLThread* t = GLThread::current()) {
        if (name == GL_UNPACK_ROW_LENGTH) t->recorded.rowLength = value;
        if (name == GL_UNPACK_ALIGNMENT) t->recorded.alignment = value;
    }
    detail::post([=](const std::byte*) { glPixelStorei(name, value); });
}
inline void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    detail::post([=](const std::byte*) { glClearColor(r, g, b, a); });
}
inline void ClearStencil(GLint s) {
    detail::post([=](const std::byte*) { glClearStencil(s); });
}
inline void Clear(GLbitfield mask) {
    detail::post([=](const std::byte*) { glClear(mask); });
}
inline void Flush() {
    detail::post([](const std::byte*) { glFlush(); });
}
inline void Finish() {
    detail::ask([] { glFinish(); });
}

// ---- queries (each waits for the thread)
inline void GetIntegerv(GLenum name, GLint* out) {
    detail::ask([=] { glGetIntegerv(name, out); });
}
inline void GetFloatv(GLenum name, GLfloat* out) {
    detail::ask([=] { glGetFloatv(name, out); });
}
inline void GetBooleanv(GLenum name, GLboolean* out) {
    detail::ask([=] { glGetBooleanv(name, out); });
}
inline const GLubyte* GetString(GLenum name) {
    return detail::ask([=] { return glGetString(name); });
}
inline GLenum GetError() {
    return detail::ask([] { return glGetError(); });
}
// Answers from the thread's last reading, without waiting: a wait each frame would end the overlap.
inline GLenum GetGraphicsResetStatus() {
    GLThread* t = GLThread::current();
    return t ? GLenum(t->resetStatus()) : GLenum(GL_NO_ERROR);
}
inline int Version() {
    return detail::ask([] { return epoxy_is_desktop_gl() ? epoxy_gl_version() : 0; });
}
inline bool HasExtension(const char* name) {
    return detail::ask([=] { return epoxy_has_gl_extension(name); });
}
inline GLenum CheckFramebufferStatus(GLenum target) {
    return detail::ask([=] { return glCheckFramebufferStatus(target); });
}
// The framebuffer bound last, without waiting (every bind goes through here).
inline GLuint BoundFramebuffer() {
    GLThread* t = GLThread::current();
    return t ? GLuint(t->recorded.framebuffer) : 0;
}
inline void ReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* out) {
    detail::ask([=] { glReadPixels(x, y, w, h, format, type, out); });
}

// ---- names
inline void GenTextures(GLsizei n, GLuint* out) {
    detail::ask([=] { glGenTextures(n, out); });
}
inline void GenBuffers(GLsizei n, GLuint* out) {
    detail::ask([=] { glGenBuffers(n, out); });
}
inline void GenFramebuffers(GLsizei n, GLuint* out) {
    detail::ask([=] { glGenFramebuffers(n, out); });
}
inline void GenRenderbuffers(GLsizei n, GLuint* out) {
    detail::ask([=] { glGenRenderbuffers(n, out); });
}
inline void DeleteTextures(GLsizei n, const GLuint* names) {
    if (!GLThread::current() || n <= 0) return;
    std::size_t k = detail::keep(names, std::size_t(n));
    detail::post([=](const std::byte* d) { glDeleteTextures(n, detail::at<GLuint>(d, k)); });
}
inline void DeleteBuffers(GLsizei n, const GLuint* names) {
    if (!GLThread::current() || n <= 0) return;
    std::size_t k = detail::keep(names, std::size_t(n));
    detail::post([=](const std::byte* d) { glDeleteBuffers(n, detail::at<GLuint>(d, k)); });
}
inline void DeleteFramebuffers(GLsizei n, const GLuint* names) {
    GLThread* t = GLThread::current();
    if (!t || n <= 0) return;
    // Deleting the bound framebuffer binds the default one.
    for (GLsizei i = 0; i < n; ++i)
        if (names[i] == t->recorded.framebuffer) t->recorded.framebuffer = 0;
    std::size_t k = detail::keep(names, std::size_t(n));
    detail::post([=](const std::byte* d) { glDeleteFramebuffers(n, detail::at<GLuint>(d, k)); });
}
inline void DeleteRenderbuffers(GLsizei n, const GLuint* names) {
    if (!GLThread::current() || n <= 0) return;
    std::size_t k = detail::keep(names, std::size_t(n));
    detail::post([=](const std::byte* d) { glDeleteRenderbuffers(n, detail::at<GLuint>(d, k)); });
}

// ---- textures, buffers, framebuffers
inline void ActiveTexture(GLenum unit) {
    detail::post([=](const std::byte*) { glActiveTexture(unit); });
}
inline void BindTexture(GLenum target, GLuint name) {
    detail::post([=](const std::byte*) { glBindTexture(target, name); });
}
inline void TexParameteri(GLenum target, GLenum name, GLint value) {
    detail::post([=](const std::byte*) { glTexParameteri(target, name, value); });
}
inline void TexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                       GLenum format, GLenum type, const void* pixels) {
    if (!GLThread::current()) return;
    std::size_t bytes = pixels ? detail::pixelBytes(w, h, format, type) : 0;
    if (pixels && bytes == 0) {
        detail::ask([=] { glTexImage2D(target, level, internal, w, h, border, format, type, pixels); });
        return;
    }
    std::size_t k = pixels ? detail::keep(static_cast<const std::byte*>(pixels), bytes) : 0;
    bool none = !pixels;
    detail::post([=](const std::byte* d) {
        glTexImage2D(target, level, internal, w, h, border, format, type, none ? nullptr : d + k);
    });
}
inline void TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                          GLenum type, const void* pixels) {
    if (!GLThread::current()) return;
    std::size_t bytes = detail::pixelBytes(w, h, format, type);
    if (bytes == 0) {
        detail::ask([=] { glTexSubImage2D(target, level, x, y, w, h, format, type, pixels); });
        return;
    }
    std::size_t k = detail::keep(static_cast<const std::byte*>(pixels), bytes);
    detail::post(
        [=](const std::byte* d) { glTexSubImage2D(target, level, x, y, w, h, format, type, d + k); });
}
inline void CopyTexSubImage2D(GLenum target, GLint level, GLint dx, GLint dy, GLint x, GLint y, GLsizei w,
                              GLsizei h) {
    detail::post([=](const std::byte*) { glCopyTexSubImage2D(target, level, dx, dy, x, y, w, h); });
}
inline void BindBuffer(GLenum target, GLuint name) {
    detail::post([=](const std::byte*) { glBindBuffer(target, name); });
}
inline void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (!GLThread::current()) return;
    bool none = !data || size <= 0;
    std::size_t k = none ? 0 : detail::keep(static_cast<const std::byte*>(data), std::size_t(size));
    detail::post([=](const std::byte* d) { glBufferData(target, size, none ? nullptr : d + k, usage); });
}
inline void BindFramebuffer(GLenum target, GLuint name) {
    if (GLThread* t = GLThread::current()) t->recorded.framebuffer = name;
    detail::post([=](const std::byte*) { glBindFramebuffer(target, name); });
}
inline void BindRenderbuffer(GLenum target, GLuint name) {
    detail::post([=](const std::byte*) { glBindRenderbuffer(target, name); });
}
inline void RenderbufferStorage(GLenum target, GLenum format, GLsizei w, GLsizei h) {
    detail::post([=](const std::byte*) { glRenderbufferStorage(target, format, w, h); });
}
inline void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum texTarget, GLuint tex,
                                 GLint level) {
    detail::post(
        [=](const std::byte*) { glFramebufferTexture2D(target, attachment, texTarget, tex, level); });
}
inline void FramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum rbTarget, GLuint rb) {
    detail::post([=](const std::byte*) { glFramebufferRenderbuffer(target, attachment, rbTarget, rb); });
}

// ---- programs (made rarely: their calls wait rather than copy)
inline GLuint CreateShader(GLenum kind) {
    return detail::ask([=] { return glCreateShader(kind); });
}
inline void ShaderSource(GLuint shader, GLsizei count, const GLchar* const* texts, const GLint* lengths) {
    detail::ask([=] { glShaderSource(shader, count, texts, lengths); });
}
inline void CompileShader(GLuint shader) {
    detail::post([=](const std::byte*) { glCompileShader(shader); });
}
inline void GetShaderiv(GLuint shader, GLenum name, GLint* out) {
    detail::ask([=] { glGetShaderiv(shader, name, out); });
}
inline void GetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* log) {
    detail::ask([=] { glGetShaderInfoLog(shader, size, length, log); });
}
inline void DeleteShader(GLuint shader) {
    detail::post([=](const std::byte*) { glDeleteShader(shader); });
}
inline GLuint CreateProgram() {
    return detail::ask([] { return glCreateProgram(); });
}
inline void AttachShader(GLuint program, GLuint shader) {
    detail::post([=](const std::byte*) { glAttachShader(program, shader); });
}
inline void BindAttribLocation(GLuint program, GLuint index, const GLchar* name) {
    detail::ask([=] { glBindAttribLocation(program, index, name); });
}
inline void LinkProgram(GLuint program) {
    detail::post([=](const std::byte*) { glLinkProgram(program); });
}
inline void GetProgramiv(GLuint program, GLenum name, GLint* out) {
    detail::ask([=] { glGetProgramiv(program, name, out); });
}
inline void GetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* log) {
    detail::ask([=] { glGetProgramInfoLog(program, size, length, log); });
}
inline void GetActiveAttrib(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count,
                            GLenum* type, GLchar* name) {
    detail::ask([=] { glGetActiveAttrib(program, index, size, length, count, type, name); });
}
inline void GetActiveUniform(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count,
                             GLenum* type, GLchar* name) {
    detail::ask([=] { glGetActiveUniform(program, index, size, length, count, type, name); });
}
inline GLint GetAttribLocation(GLuint program, const GLchar* name) {
    return detail::ask([=] { return glGetAttribLocation(program, name); });
}
inline GLint GetUniformLocation(GLuint program, const GLchar* name) {
    return detail::ask([=] { return glGetUniformLocation(program, name); });
}
inline void DeleteProgram(GLuint program) {
    detail::post([=](const std::byte*) { glDeleteProgram(program); });
}
inline void UseProgram(GLuint program) {
    detail::post([=](const std::byte*) { glUseProgram(program); });
}

// ---- uniforms and vertex attributes
inline void Uniform1i(GLint at, GLint v) {
    detail::post([=](const std::byte*) { glUniform1i(at, v); });
}
inline void Uniform2f(GLint at, GLfloat x, GLfloat y) {
    detail::post([=](const std::byte*) { glUniform2f(at, x, y); });
}
inline void Uniform3f(GLint at, GLfloat x, GLfloat y, GLfloat z) {
    detail::post([=](const std::byte*) { glUniform3f(at, x, y, z); });
}

namespace detail {
// A uniform call of `count` items of `per` values each, the values copied.
template <class T, class Call>
inline void uniforms(GLsizei count, int per, const T* values, Call call) {
    if (!GLThread::current() || count <= 0) return;
    std::size_t k = keep(values, std::size_t(count) * std::size_t(per));
    post([=](const std::byte* d) { call(at<T>(d, k)); });
}
}  // namespace detail

inline void Uniform1fv(GLint at, GLsizei n, const GLfloat* v) {
    detail::uniforms(n, 1, v, [=](const GLfloat* p) { glUniform1fv(at, n, p); });
}
inline void Uniform2fv(GLint at, GLsizei n, const GLfloat* v) {
    detail::uniforms(n, 2, v, [=](const GLfloat* p) { glUniform2fv(at, n, p); });
}
inline void Uniform3fv(GLint at, GLsizei n, const GLfloat* v) {
    detail::uniforms(n, 3, v, [=](const GLfloat* p) { glUniform3fv(at, n, p); });
}
inline void Uniform4fv(GLint at, GLsizei n, const GLfloat* v) {
    detail::uniforms(n, 4, v, [=](const GLfloat* p) { glUniform4fv(at, n, p); });
}
inline void Uniform1iv(GLint at, GLsizei n, const GLint* v) {
    detail::uniforms(n, 1, v, [=](const GLint* p) { glUniform1iv(at, n, p); });
}
inline void Uniform2iv(GLint at, GLsizei n, const GLint* v) {
    detail::uniforms(n, 2, v, [=](const GLint* p) { glUniform2iv(at, n, p); });
}
inline void Uniform3iv(GLint at, GLsizei n, const GLint* v) {
    detail::uniforms(n, 3, v, [=](const GLint* p) { glUniform3iv(at, n, p); });
}
inline void Uniform4iv(GLint at, GLsizei n, const GLint* v) {
    detail::uniforms(n, 4, v, [=](const GLint* p) { glUniform4iv(at, n, p); });
}
inline void UniformMatrix2fv(GLint at, GLsizei n, GLboolean transpose, const GLfloat* v) {
    detail::uniforms(n, 4, v, [=](const GLfloat* p) { glUniformMatrix2fv(at, n, transpose, p); });
}
inline void UniformMatrix3fv(GLint at, GLsizei n, GLboolean transpose, const GLfloat* v) {
    detail::uniforms(n, 9, v, [=](const GLfloat* p) { glUniformMatrix3fv(at, n, transpose, p); });
}
inline void UniformMatrix4fv(GLint at, GLsizei n, GLboolean transpose, const GLfloat* v) {
    detail::uniforms(n, 16, v, [=](const GLfloat* p) { glUniformMatrix4fv(at, n, transpose, p); });
}
inline void VertexAttrib1f(GLuint at, GLfloat x) {
    detail::post([=](const std::byte*) { glVertexAttrib1f(at, x); });
}
inline void VertexAttrib4f(GLuint at, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    detail::post([=](const std::byte*) { glVertexAttrib4f(at, x, y, z, w); });
}
inline void VertexAttrib4fv(GLuint at, const GLfloat* v) { VertexAttrib4f(at, v[0], v[1], v[2], v[3]); }
inline void EnableVertexAttribArray(GLuint at) {
    detail::post([=](const std::byte*) { glEnableVertexAttribArray(at); });
}
inline void DisableVertexAttribArray(GLuint at) {
    detail::post([=](const std::byte*) { glDisableVertexAttribArray(at); });
}
// `offset` is into the bound array buffer: client memory is never read after the call.
inline void VertexAttribPointer(GLuint at, GLint size, GLenum type, GLboolean normalised, GLsizei stride,
                                const void* offset) {
    detail::post(
        [=](const std::byte*) { glVertexAttribPointer(at, size, type, normalised, stride, offset); });
}

// ---- drawing (from the bound buffers)
inline void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    detail::post([=](const std::byte*) { glDrawArrays(mode, first, count); });
}
inline void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    detail::post([=](const std::byte*) { glDrawElements(mode, count, type, offset); });
}

}  // namespace platform::graphics::opengl::gl
