/*
 * Makes and frees the renderer's GL objects, prepares each pass, and turns draws into GL calls.
 * begin must come before any drawing of a pass, since it runs init when needed, clears the state
 * cache and picks the vertex buffer. Draws arrive through submit, flushBitmaps or drawSolid, are
 * offered to the open reuse run, and otherwise go through Issue, which receives the steps one by
 * one, uploads staging and ends in drawArrays. Cached objects carry the pass they were last used
 * in, by which collect drops them; release deletes names while the context lives, and abandon only
 * forgets them.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "kit/display/GraphicsShader.h"
#include "kit/display/ShaderSource.h"
#include "kit/display/opengl/GLRendererImpl.h"
#include "kit/display/opengl/GLRendererSteps.h"
#include "platform/graphics/opengl/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace kit::display::opengl {

namespace {

const char* const kSolidVertex = R"(attribute vec4 kit_Position;
uniform mat4 kit_Matrix;
void main(void) { gl_Position = kit_Matrix * kit_Position; }
)";
const char* const kSolidFragment = R"(uniform vec4 color;
void main(void) { gl_FragColor = color; }
)";
// What the default program does for a draw without a colour transform (a premultiplied texel of
// alpha 0 is all zero, so scaling it gives the same transparent pixel the default program writes).
const char* const kPlainVertex = plainVertexSource;
const char* const kPlainFragment = plainFragmentSource;
// The plain program at full alpha: the texel as it is. An alpha of 1 changes no bit, but a software
// driver spends its interpolation and product on every pixel. The texture coordinate is carried as
// the plain program carries it: interpolated without the perspective divide it differs in its last
// bit, which takes the texel beside where a texel's edge falls on a pixel's centre.
const char* const kTexelVertex = R"(#version 130
in vec4 kit_Position;
in vec2 kit_TextureCoord;
out vec2 kit_TextureCoordv;
uniform mat4 kit_Matrix;
void main(void) {
    kit_TextureCoordv = kit_TextureCoord;
    gl_Position = kit_Matrix * kit_Position;
}
)";
const char* const kTexelFragment = R"(#version 130
in vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
void main(void) { gl_FragColor = texture2D(bitmap, kit_TextureCoordv); }
)";

// A software GL driver takes megabytes of scratch for a frame's draws from the heap and frees them
// when the frame is done. With the allocator's sliding thresholds, whether that memory is handed
// back to the system at the end of the frame (and faulted in, zeroed, in the next) turns on where
// other blocks happen to lie: a frame of 10,000 quads could take twice as long for it. The
// thresholds are pinned where the sliding ones would end up after large blocks come and go, once
// for the process.
void keepFrameScratch() {
#if defined(__GLIBC__)
    // The static runs this once for the process, however many renderers there are. Setting either
    // value also stops glibc from adjusting both by itself. Blocks below 32 MiB then come from the
    // heap, whose free top is handed back only when it passes 64 MiB.
    static const bool pinned = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)pinned;
#endif
}

}  // namespace

// False means that nothing may be drawn in this pass, and neither the frame number nor any GL
// state has been touched.
bool GLRenderer::Impl::begin() {
    if (!platform::graphics::opengl::GL::context.available()) {
        if (!noContextReported) QV_TRACE("No OpenGL context is current: the display list is not drawn");
        // Set once reported, so a missing context is traced the first time and not in every pass.
        noContextReported = true;
        return false;
    }
    // Waits for a current context, since init makes GL calls. It runs again after release or
    // abandon has cleared the flag.
    if (!initialised) init();
    stats = FrameStats();
    // Left over only when an earlier frame was cut short: not for this one.
    run.vertices.clear();
    run.bitmap.reset();
    run.drawing = false;
    ++frame;
    // Others may have used the context since the last pass.
    state.forget();
    // vboCapacity is the working copy for the buffer in use. It goes back to its slot before the
    // turn moves on, or the size streamVertices grew it to would be lost.
    vboCapacities[vboTurn] = vboCapacity;
    // The buffers take turns, so a pass does not start by writing over vertices of the last one
    // that the driver may still be reading.
    vboTurn = (vboTurn + 1) % kVertexBuffers;
    vbo = vbos[vboTurn];
    vboCapacity = vboCapacities[vboTurn];
    vboUsed = 0;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    // These are GL's own defaults, set again because other users of the context may have changed
    // them.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
    return true;
}

void GLRenderer::Impl::init() {
    initialised = true;
    keepFrameScratch();
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    const int version = gl::Version();
    // Framebuffer objects became core in OpenGL 3.0 and sync objects in 3.2; on an older context
    // the extension serves as well.
    framebuffers = version >= 30 || gl::HasExtension("GL_ARB_framebuffer_object");
    fences = version >= 32 || gl::HasExtension("GL_ARB_sync");
    gl::GenBuffers(kVertexBuffers, vbos);
    vbo = vbos[vboTurn];
    gl::GenBuffers(1, &quadIbo);
    gl::GenTextures(1, &emptyTex);
    state.bindTexture(0, emptyTex);
    // One transparent texel, which Issue binds where a draw has no texture to give a unit.
    const unsigned char none[4] = {0, 0, 0, 0};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, none);
    // The default minifying filter wants mipmaps. With a single level the texture would count as
    // incomplete and not be sampled as the transparent texel it holds.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::string error;
    // A program that does not build stays null and does not stop the renderer: drawSolid then
    // draws nothing, and defaultDraw falls back to the default shader.
    solid = GLProgram::build(kSolidVertex, kSolidFragment, error);
    if (!solid) QV_TRACE("The renderer's fill program does not work: " + error);
    plain = GLProgram::build(kPlainVertex, kPlainFragment, error);
    if (!plain) QV_TRACE("The renderer's bitmap program does not work: " + error);
    // Needs GLSL 1.30; without it the plain program draws at full alpha too.
    texel = GLProgram::build(kTexelVertex, kTexelFragment, error);
    composite = buildCompositeProgram(error);
    if (!composite) QV_TRACE("The renderer's blend program does not work: " + error);
    // Only the shader object is made here; programFor builds its program the first time a draw
    // asks for it.
    defaultShader = std::make_shared<GraphicsShader>();
}

// Forgets every GL name without deleting: the context that owned them is gone.
void GLRenderer::Impl::abandon() {
    // The order matters: each program has to give up its name before clear destroys the object
    // that holds it.
    for (auto& [k, p] : programs) {
        if (p.program) p.program->abandon();
        if (p.enlarging) p.enlarging->abandon();
    }
    programs.clear();
    if (heldFilter && heldFilter->keep) heldFilter->keep->abandon();
    heldFilter.reset();
    // A texture entry holds a bare GL name, so clearing the map just forgets it, where release has
    // to delete the name itself.
    textures.clear();
    graphics.clear();
    texts.clear();
    for (auto& rt : pool) rt->abandon();
    pool.clear();
    for (auto& [k, r] : reuses) r.decisions.eachPicture([](RenderTarget& picture) { picture.abandon(); });
    reuses.clear();
    if (solid) solid->abandon();
    if (composite) composite->abandon();
    if (plain) plain->abandon();
    if (texel) texel->abandon();
    solid.reset();
    composite.reset();
    plain.reset();
    texel.reset();
    vbo = quadIbo = emptyTex = backdropTex = scratch.tex = 0;
    std::fill(std::begin(vbos), std::end(vbos), 0u);
    std::fill(std::begin(vboCapacities), std::end(vboCapacities), std::size_t(0));
    vboCapacity = vboUsed = quadCapacity = 0;
    // A new context starts with every vertex array off, and useArrays works from this record.
    enabledArrays = 0;
    pieceFences = {};  // gone with the context
    pieceFencesMade = false;
    state.forget();
    // Makes the next begin run init again and build everything in whichever context is then
    // current.
    initialised = false;
}

void GLRenderer::Impl::release() {
    if (!initialised) return;
    // With no context current there is nothing to delete the names in, so they are only forgotten.
    if (!platform::graphics::opengl::GL::context.available()) {
        abandon();
        return;
    }
    programs.clear();
    heldFilter.reset();
    // Textures are deleted through state, not by a direct GL call, so that its record of what is
    // bound can keep up.
    for (auto& [k, t] : textures)
        if (t.tex) state.deleteTextures(1, &t.tex);
    textures.clear();
    for (auto& [k, g] : graphics) dropRasters(g);
    graphics.clear();
    for (auto& [k, t] : texts) dropRaster(t.raster);
    texts.clear();
    pool.clear();
    for (auto& [k, r] : reuses) dropReuse(r);
    reuses.clear();
    // Turns off the arrays that point into the vertex buffers before those buffers are deleted;
    // the context may go on being used by others.
    useArrays(0);
    solid.reset();
    composite.reset();
    plain.reset();
    texel.reset();
    gl::DeleteBuffers(kVertexBuffers, vbos);
    gl::DeleteBuffers(1, &quadIbo);
    std::fill(std::begin(vbos), std::end(vbos), 0u);
    std::fill(std::begin(vboCapacities), std::end(vboCapacities), std::size_t(0));
    // The backdrop and scratch textures may never have been made. Their names are then 0, which GL
    // skips when deleting.
    GLuint texs[3] = {emptyTex, backdropTex, scratch.tex};
    state.deleteTextures(3, texs);
    vbo = quadIbo = emptyTex = backdropTex = scratch.tex = 0;
    scratch.made = false;
    backdropW = backdropH = 0;
    quadCapacity = vboCapacity = vboUsed = 0;
    // Waits for the pieces' calls, which point at the fences, before the renderer may go.
    if (pieceFencesMade) gl::DeletePieceFences(&pieceFences);
    pieceFencesMade = false;
    state.forget();
    initialised = false;
}

void GLRenderer::Impl::dropRasters(GraphicsEntry& g) {
    for (auto& r : g.rasters) dropRaster(r);
    g.rasters.clear();
}

// Lets go of what has not been drawn for a while or whose owner is gone.
void GLRenderer::Impl::collect() {
    collectReuses();
    // Reuse entries are looked at in every call, the other caches only in passes whose number is a
    // multiple of 60.
    if (frame % 60 != 0) return;
    for (auto it = textures.begin(); it != textures.end();) {
        // A texture last used in pass 100 is old enough from pass 701 on, and goes at the next
        // sweep, pass 720.
        if (it->second.owner.expired() || it->second.lastUsed + 600 < frame) {
            if (it->second.tex) state.deleteTextures(1, &it->second.tex);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = graphics.begin(); it != graphics.end();) {
        // Rasters of graphics and texts have a shorter life than textures: last drawn in pass 100,
        // they go in pass 240.
        if (it->second.owner.expired() || it->second.lastUsed + 120 < frame) {
            dropRasters(it->second);
            it = graphics.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + 120 < frame) {
            dropRaster(it->second.raster);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = programs.begin(); it != programs.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + 600 < frame) {
            it = programs.erase(it);
            state.forget();  // a name deleted may come back for another program
        } else
            ++it;
    }
}

// Gives a GLSL 1.30 shader's text as 1.20, or nothing when the text has no such version line to
// replace.
std::optional<std::string> GLRenderer::Impl::olderForm(const std::string& text) {
    // Only spaces and tabs may follow the number, so "#version 130 compatibility" does not match.
    // The expressions are static because compiling a regex is costly.
    static const std::regex version(R"(^\s*#version\s+130[ \t]*(\r?\n|$))");
    // "flat in float a;" becomes "varying float a;": vertex outputs and fragment inputs share that
    // one keyword in 1.20, and the interpolation qualifier is lost.
    static const std::regex qualified(R"(\b(flat|noperspective|smooth)\s+(in|out)\b)");
    std::smatch m;
    if (!std::regex_search(text, m, version)) return std::nullopt;
    const std::string rest = text.substr(std::size_t(m.length(0)));
    return "#version 120\n" + std::regex_replace(rest, qualified, "varying");
}

// Finds or builds the program for a shader and marks it as used in this pass. Null for no shader,
// or for one that does not build; the caller has to be ready for that.
GLProgram* GLRenderer::Impl::programFor(const std::shared_ptr<Shader>& shader) {
    if (!shader) return nullptr;
    ProgramEntry& e = programs[shader.get()];
    // Compared in place: this runs for every draw, and copying the sources would allocate.
    auto same = [](const std::string& kept, const std::optional<std::string>& source, const char* fallback) {
        return source ? kept == *source : kept == fallback;
    };
    // The key is an address that another shader may get later, so the owner is checked besides the
    // sources. A failed build keeps its sources in the entry, so it is not tried again, or traced
    // again, until they change.
    if (e.owner.lock() != shader ||
        !same(e.vertex, shader->glVertexSource, GraphicsShader::defaultVertexSource) ||
        !same(e.fragment, shader->glFragmentSource, GraphicsShader::defaultFragmentSource)) {
        e.owner = shader;
        e.vertex = shader->glVertexSource.value_or(GraphicsShader::defaultVertexSource);
        e.fragment = shader->glFragmentSource.value_or(GraphicsShader::defaultFragmentSource);
        e.error.clear();
        e.program.reset();
        e.enlarging.reset();
        e.enlargingTried = false;
        // The program just freed may hand its name to the one built next, so the cached program in
        // use must not carry over.
        state.forget();
        e.builtVertex = e.vertex;
        e.builtFragment = e.fragment;
        const auto olderVertex = olderForm(e.vertex), olderFragment = olderForm(e.fragment);
        // Both stages must have an older form, as the two are built as one program and cannot be
        // rewritten singly.
        const bool older = olderVertex && olderFragment;
        // refuseGlsl130 skips this attempt only where an older form can take its place; other
        // shaders are built as they are.
        if (!(older && refuseGlsl130)) e.program = GLProgram::build(e.vertex, e.fragment, e.error);
        if (!e.program && older) {
            // A driver without GLSL 1.30: the same program without its interpolation qualifiers.
            std::string error;
            e.program = GLProgram::build(*olderVertex, *olderFragment, error);
            if (e.program) {
                e.builtVertex = *olderVertex;
                e.builtFragment = *olderFragment;
                e.error.clear();
            } else {
                // Both messages are kept, since either attempt may hold the reason that matters.
                e.error += (e.error.empty() ? "" : "; as GLSL 1.20: ") + error;
            }
        }
        if (!e.program) QV_TRACE("A shader cannot be used, so what it draws is left out: " + e.error);
        if (e.program) {
            // The GPU side now knows where each variable is.
            for (auto& [name, variable] : shader->data) {
                // The indices belong to this program, so they are set again after every successful
                // build and are left alone while the entry is reused.
                variable->index = variable->uniform ? e.program->uniform(name) : e.program->attribute(name);
            }
        }
    }
    e.lastUsed = frame;
    return e.program.get();
}

// Maps a draw's space to GL's range of -1 to 1. On a target 200 by 100 with its origin at 0 and
// yDown off, the point (50, 25) becomes x = 50 * 2/200 - 1 = -0.5 and y = 1 - 25 * 2/100 = 0.5.
void GLRenderer::Impl::deviceMatrix(const geom::Matrix& m, float out[16]) const {
    const Target& t = target();
    // The draw's y grows downwards and GL's upwards, so y is flipped unless the target itself is
    // stored with y down.
    double sx = 2.0 / t.width, sy = (t.yDown ? 2.0 : -2.0) / t.height;
    double ox = -1 - 2.0 * t.originX / t.width;
    double oy = t.yDown ? -1 - 2.0 * t.originY / t.height : 1 + 2.0 * t.originY / t.height;
    // Column by column, as GL reads it without transposing: the translation fills the last four
    // values.
    const float v[16] = {float(sx * m.a),
                         float(sy * m.b),
                         0,
                         0,
                         float(sx * m.c),
                         float(sy * m.d),
                         0,
                         0,
                         0,
                         0,
                         1,
                         0,
                         float(sx * m.tx + ox),
                         float(sy * m.ty + oy),
                         0,
                         1};
    std::copy(v, v + 16, out);
}

void GLRenderer::Impl::setMatrix(GLint location, const geom::Matrix& m) const {
    if (location < 0) return;
    float v[16];
    // Describe uses the same deviceMatrix, so the matrix recorded for a draw is the one that would
    // be sent here.
    deviceMatrix(m, v);
    gl::UniformMatrix4fv(location, 1, GL_FALSE, v);
}

// Colours are premultiplied, so the normal mode is source + destination * (1 - source alpha):
// half-opaque red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1). No mode, or one not
// listed below, blends this way. Unless a case says otherwise, alpha does too.
void GLRenderer::Impl::setBlend(std::optional<BlendMode> mode) {
    GLenum eqColour = GL_FUNC_ADD, eqAlpha = GL_FUNC_ADD;
    GLenum srcColour = GL_ONE, dstColour = GL_ONE_MINUS_SRC_ALPHA;
    GLenum srcAlpha = GL_ONE, dstAlpha = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode.value_or(BlendMode::NORMAL)) {
        case BlendMode::ADD:
            dstColour = dstAlpha = GL_ONE;
            break;
        // Source * destination + destination * (1 - source alpha): an opaque 0.5 over 0.5 gives
        // 0.25, and a transparent source leaves the destination alone.
        case BlendMode::MULTIPLY:
            srcColour = GL_DST_COLOR;
            break;
        // Source + destination * (1 - source): 0.5 over 0.5 gives 0.75.
        case BlendMode::SCREEN:
            dstColour = GL_ONE_MINUS_SRC_COLOR;
            break;
        // Destination minus source, so 0.3 over 0.8 gives 0.5. The destination's alpha is kept as
        // it is.
        case BlendMode::SUBTRACT:
            eqColour = GL_FUNC_REVERSE_SUBTRACT;
            dstColour = GL_ONE;
            srcAlpha = GL_ZERO;
            dstAlpha = GL_ONE;
            break;
        // GL_MAX ignores the colour factors and takes the larger value of each channel; alpha is
        // still blended the normal way.
        case BlendMode::LIGHTEN:
            eqColour = GL_MAX;
            break;
        case BlendMode::DARKEN:
            eqColour = GL_MIN;
            break;
        // Nothing of the source is added. The destination is scaled by 1 - source alpha, so an
        // opaque source leaves transparent pixels.
        case BlendMode::ERASE:
            srcColour = srcAlpha = GL_ZERO;
            break;
        // The reverse of ERASE: the destination is scaled by the source's alpha, so it survives
        // where the source is opaque.
        case BlendMode::ALPHA:
            srcColour = srcAlpha = GL_ZERO;
            dstColour = dstAlpha = GL_SRC_ALPHA;
            break;
        default:
            break;
    }
    state.blend(eqColour, eqAlpha, srcColour, dstColour, srcAlpha, dstAlpha);
}

// Returns the byte offset at which the data starts. The vertex buffer is left bound, as the
// attribute pointers set next refer to whichever buffer is bound at that moment.
std::size_t GLRenderer::Impl::streamVertices(const void* data, std::size_t bytes) {
    state.bindBuffer(GL_ARRAY_BUFFER, vbo);
    // With the state cache off each upload replaces the whole buffer, so the data starts at 0.
    if (!state.enabled()) {
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
        return 0;
    }
    // With 200 KiB used of 256 and 100 more to come, the buffer grows to 600 KiB. The least it is
    // ever given here is 256 KiB.
    if (vboUsed + bytes > vboCapacity) {
        // Outgrown: fresh storage with room for this pass's vertices so far twice over.
        vboCapacity = std::max({2 * (vboUsed + bytes), vboCapacity, std::size_t(256) << 10});
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity), nullptr, GL_STREAM_DRAW);
        // Draws already sent keep reading the storage they were given, so the new one is filled
        // from its start.
        vboUsed = 0;
    }
    const std::size_t at = vboUsed;
    gl::BufferSubData(GL_ARRAY_BUFFER, GLintptr(at), GLsizeiptr(bytes), data);
    // Rounded up to a multiple of 64: 100 bytes move the mark by 128. That may carry it past the
    // capacity, and the next upload then finds no room and takes fresh storage.
    vboUsed += (bytes + 63) / 64 * 64;
    return at;
}

// The index buffer is left bound even when it is large enough already, because gl::DrawElements
// reads from it.
void GLRenderer::Impl::ensureQuadIndices(std::size_t quads) {
    state.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    if (quads <= quadCapacity) return;
    // At least doubles, so a count that creeps up does not rebuild the indices each time. They
    // depend on the quad's number alone and stay valid for every later draw.
    std::size_t capacity = std::max<std::size_t>({quads, quadCapacity * 2, 1024});
    std::vector<GLuint> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        GLuint base = GLuint(q * 4);
        GLuint* p = &indices[q * 6];
        // Corners come in the order putQuad writes them: top left, top right, bottom left, bottom
        // right. The second quad's triangles are 4, 5, 6 and 5, 7, 6.
        p[0] = base, p[1] = base + 1, p[2] = base + 2, p[3] = base + 1, p[4] = base + 3, p[5] = base + 2;
    }
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                   GL_STATIC_DRAW);
    quadCapacity = capacity;
}

// Switches only the arrays that differ. With locations 0 and 1 on and 0 and 2 wanted, the changed
// bits are 1 and 2: location 1 goes off and location 2 on.
void GLRenderer::Impl::useArrays(std::uint64_t wanted) {
    // change & (change - 1) removes the lowest set bit, so the loop runs once for each array that
    // changes.
    for (std::uint64_t change = wanted ^ enabledArrays; change; change &= change - 1) {
        GLuint loc = GLuint(__builtin_ctzll(change));
        if (wanted >> loc & 1)
            gl::EnableVertexAttribArray(loc);
        else
            gl::DisableVertexAttribArray(loc);
    }
    enabledArrays = wanted;
}

void GLRenderer::Impl::drawArrays(std::size_t vertices, bool quads) {
    // Comes before the GL draw, so that a clear still owed to the target is not left until after
    // it.
    prepareTarget(Use::Draw);
    if (quads) {
        const std::size_t quadCount = vertices / 4;
        ensureQuadIndices(quadCount);
        // A large draw goes out in pieces of doubling size, up to kLargestPiece, with a flush
        // after each. One that fits in kFirstPiece is a single call without a flush.
        std::size_t piece = kFirstPiece;
        for (std::size_t first = 0; first < quadCount;) {
            const std::size_t count = std::min(piece, quadCount - first);
            // With an index buffer bound, the pointer argument is a byte offset into it: six
            // indices for each quad already drawn.
            gl::DrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));
            first += count;
            if (quadCount > kFirstPiece) flushPiece();
            piece = std::min(2 * piece, kLargestPiece);
        }
    } else {
        gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices));
    }
    // Counts one for the whole draw, however many pieces it took.
    ++stats.drawCalls;
}

// Reading a texture while drawing into it gives undefined results in GL, so this throws before the
// draw is made. It runs only while GLThread::checking() is on and the target has a texture of its
// own.
void GLRenderer::Impl::checkNoFeedback(int units) const {
    if (!platform::graphics::opengl::GLThread::checking() || !target().rt) return;
    const GLuint drawn = target().rt->texture();
    for (int unit = 0; unit < units; ++unit)
        if (state.textureAt(unit) == drawn)
            throw runtime::Error("A draw samples the texture it draws into (texture unit " + std::to_string(unit) +
                                 ", frame " + std::to_string(frame) + ")");
}

void GLRenderer::Impl::flushPiece() {
    // Without the option or sync objects, a plain flush is all that can be asked for.
    if (!options.boundPieces || !fences) {
        gl::Flush();
        return;
    }
    gl::FlushPiece(&pieceFences);
    // Tells release that there are fences to delete.
    pieceFencesMade = true;
    ++stats.piecesBounded;
}

// A fill colour through the colour transform, premultiplied.
void GLRenderer::Impl::fillColour(std::uint32_t rgb, double alpha, const geom::ColorTransform& ct,
                                  float out[4]) {
    auto channel = [](double v, double mul, double off) {
        double r = v * mul + off;
        // Written as !(r > 0) so that a NaN also ends up as 0.
        return !(r > 0) ? 0.0 : (r > 255 ? 255.0 : r);
    };
    // Alpha takes its offset before its multiplier, where the colours multiply first: alpha 0.5
    // with offset 127.5 and multiplier 0.5 gives (127.5 + 127.5) / 255 * 0.5 = 0.5.
    double a = channel(clamp01(alpha) * 255, 1, ct.alphaOffset) / 255 * clamp01(ct.alphaMultiplier);
    // Each channel is scaled by the final alpha, as setBlend's factors expect: 0xFF8000 at alpha
    // 0.5 without a transform gives about (0.5, 0.251, 0, 0.5).
    out[0] = float(channel((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset) / 255 * a);
    out[1] = float(channel((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset) / 255 * a);
    out[2] = float(channel(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset) / 255 * a);
    out[3] = float(a);
}

void GLRenderer::Impl::uploadUniform(const GLProgram::Variable& u, const std::vector<double>& values) {
    int per = GLProgram::components(u.type);
    // Sends whole elements only, and no more than the program declares: five values for an array
    // of four vec2 give two elements, and the fifth value is left out.
    int count = std::min(u.size, int(values.size()) / per);
    if (count <= 0) return;
    // Members serve as scratch space, so setting uniforms for every draw does not allocate each
    // time.
    std::vector<float>& f = uniformFloats;
    std::vector<GLint>& n = uniformInts;
    f.assign(values.begin(), values.begin() + std::ptrdiff_t(count * per));
    // Integers are cut from the floats towards zero, so 2.7 becomes 2.
    n.assign(f.begin(), f.end());
    switch (u.type) {
        case GL_FLOAT:
            gl::Uniform1fv(u.location, count, f.data());
            break;
        case GL_FLOAT_VEC2:
            gl::Uniform2fv(u.location, count, f.data());
            break;
        case GL_FLOAT_VEC3:
            gl::Uniform3fv(u.location, count, f.data());
            break;
        case GL_FLOAT_VEC4:
            gl::Uniform4fv(u.location, count, f.data());
            break;
        case GL_FLOAT_MAT2:
            gl::UniformMatrix2fv(u.location, count, GL_FALSE, f.data());
            break;
        case GL_FLOAT_MAT3:
            gl::UniformMatrix3fv(u.location, count, GL_FALSE, f.data());
            break;
        case GL_FLOAT_MAT4:
            gl::UniformMatrix4fv(u.location, count, GL_FALSE, f.data());
            break;
        // GL lets a bool uniform be set through the integer calls, with 0 as false and anything
        // else as true.
        case GL_INT:
        case GL_BOOL:
            gl::Uniform1iv(u.location, count, n.data());
            break;
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            gl::Uniform2iv(u.location, count, n.data());
            break;
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            gl::Uniform3iv(u.location, count, n.data());
            break;
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
            gl::Uniform4iv(u.location, count, n.data());
            break;
        default:
            break;
    }
}

// A parameter's values as numbers: float values as they are, bools and ints converted into scratch.
const std::vector<double>* GLRenderer::Impl::parameterValues(const ShaderSnapshot& s, const std::string& name,
                                                             std::vector<double>& scratch) {
    // A float list is returned where it lies in the snapshot; the others point into scratch and
    // last until scratch is next written. A parameter that exists without a value gives null, just
    // like an unknown name.
    if (auto* f = s.floatValue(name)) return *f ? &**f : nullptr;
    if (auto* b = s.boolValue(name)) {
        if (!*b) return nullptr;
        scratch.assign((*b)->begin(), (*b)->end());
        return &scratch;
    }
    for (const auto& i : s.ints)
        if (i.name == name) {
            if (!i.value) return nullptr;
            scratch.assign(i.value->begin(), i.value->end());
            return &scratch;
        }
    return nullptr;
}

// Bitmaps gathered in run do not pass through here: flushBitmaps calls submitDraw itself.
void GLRenderer::Impl::submit(const Draw& d) {
    prepareTarget(Use::Batch);
    submitDraw(d);
}

// Sends the bitmap quads gathered in run as one draw. They share one bitmap, filter, alpha and
// blend mode, so one set of uniforms serves them all.
void GLRenderer::Impl::flushBitmaps() {
    // drawing is set for as long as the draw below is being sent, so a flush reached from within
    // it returns at once.
    if (run.vertices.empty() || run.drawing) return;
    TextureSource s;
    s.bitmap = &run.bitmap;
    s.filter = run.filter;
    geom::ColorTransform ct;
    ct.alphaMultiplier = run.alpha;
    Draw d;
    d.program = plain.get();
    d.bitmap = s;
    d.ct = ct;
    d.blend = run.blend;
    // Each vertex is x, y, u and v, so 32 floats are 8 vertices, or two quads.
    d.vertices = run.vertices.size() / 4;
    d.quads = true;
    // Staging may hold the vertices of the draw that comes next: keep them.
    staging.swap(run.vertices);
    run.drawing = true;
    submitDraw(d);
    run.drawing = false;
    // Gives the waiting draw its vertices back and run its own buffer, whose capacity survives the
    // clear for the next batch.
    staging.swap(run.vertices);
    run.vertices.clear();
    run.bitmap.reset();
}

void GLRenderer::Impl::submitDraw(const Draw& d) {
    // When reuseDraw returns true the run has the draw, and issuing it as well would draw it
    // twice.
    if (Reuse* r = openRun(); r && reuseDraw(*r, d)) return;
    const ForTheRun busy(*this);  // its drawing leaves the run open
    issueDraw(d);
}

namespace {

// Whether the first n vertices' values (per components each) are all the first vertex's.
bool sameEachVertex(const std::vector<double>& values, std::size_t n, int per) {
    // Expects at least n * per values. With two components, 1, 2, 1, 2 is the same for both
    // vertices; one vertex or none passes without a comparison.
    const std::size_t k = std::size_t(per);
    for (std::size_t i = k; i < n * k; ++i)
        if (values[i] != values[i % k]) return false;
    return true;
}

}  // namespace

// Swaps the plain program for the cheaper texel one when alpha is full; any other program is used
// as the draw gave it.
GLProgram& GLRenderer::Impl::drawProgram(const Draw& d) const {
    // Compared as a float, the precision a uniform has in the shader: an alpha that rounds to
    // 1.0f, such as 0.9999999999, counts as full.
    const bool fullAlpha = float(clamp01(d.ct.alphaMultiplier)) == 1.0f;
    return d.program == plain.get() && texel && options.texelProgram && fullAlpha ? *texel : *d.program;
}

// A draw's steps sent to the context: what drawSteps hands over, as it comes.
struct GLRenderer::Impl::Issue {
    Impl& impl;
    // Sending never gives up part way, whereas Describe stops once a value cannot be told.
    static constexpr bool going() { return true; }
    void program(const GLProgram& p) {
        if (&p == impl.texel.get()) ++impl.stats.texelDraws;
        impl.state.useProgram(p.id());
    }
    void unit(int unit) { impl.state.activeTexture(unit); }
    bool texture(int unit, const TextureSource& source, int& w, int& h) {
        return impl.bindSource(unit, source, w, h);
    }
    void emptyTexture(int unit) { impl.state.bindTexture(unit, impl.emptyTex); }
    void texturesBound(int units, bool drawable) {
        // Unit 0 is made active again, so binding a draw's textures does not leave a later unit
        // selected.
        impl.state.activeTexture(0);
        if (drawable) impl.checkNoFeedback(units);
    }
    void matrix(GLint location, const geom::Matrix& m) { impl.setMatrix(location, m); }
    void uniform(GLint location, int v) {
        if (location >= 0) gl::Uniform1i(location, v);
    }
    void uniform(GLint location, float x, float y) {
        if (location >= 0) gl::Uniform2f(location, x, y);
    }
    void uniform(GLint location, float x, float y, float z, float w) {
        const float v[4] = {x, y, z, w};
        if (location >= 0) gl::Uniform4fv(location, 1, v);
    }
    bool uniformValues(const GLProgram::Variable& u, const std::vector<double>* values) {
        // Null leaves the value the program already has and carries on; Describe gives up at the
        // same point, as that value is in no list.
        if (values) impl.uploadUniform(u, *values);
        return true;
    }
    void vertices(std::size_t n) {
        impl.arrays.clear();
        // Brings staging to exactly n vertices, so that the arrays appended next start right
        // behind them.
        impl.staging.resize(n * 4);
    }
    // A shader's per-vertex array after the vertices in staging.
    void arrayValues(const GLProgram::Variable& a, std::size_t n, const std::vector<double>* values) {
        const int per = GLProgram::components(a.type);
        // An array whose every vertex holds the same value (a batch of one alpha) goes as that one
        // value: nothing copied, recorded or fetched a vertex.
        const bool array = values && values->size() >= n * std::size_t(per);
        if (array && !(impl.options.stateCache && sameEachVertex(*values, n, per))) {
            // The offset is in floats: after four vertices of four floats, an array of one
            // component starts at 16 and fills 16 to 19.
            std::size_t offset = impl.staging.size();
            impl.staging.insert(impl.staging.end(), values->begin(),
                                values->begin() + std::ptrdiff_t(n * per));
            impl.arrays.push_back({a.location, per, offset});
        } else {
            // A value for every vertex at once, or (for arrays of another length, left over from
            // an earlier batch) none at all.
            float v[4] = {0, 0, 0, 1};
            if (values && (values->size() == std::size_t(per) || (array && n > 0)))
                for (int i = 0; i < per && i < 4; ++i) v[i] = float((*values)[std::size_t(i)]);
            // Sets the attribute's constant, which GL uses while the location's array is off. The
            // array is not added to arrays, so verticesStaged leaves its bit out of wanted.
            gl::VertexAttrib4fv(GLuint(a.location), v);
        }
    }
    // Staging uploaded and pointed at: positions and texture coordinates, then the arrays.
    void verticesStaged(const GLProgram& p) {
        // The upload comes first because it binds the buffer and yields the offset that the
        // pointers are counted from.
        const std::size_t at = impl.streamVertices(impl.staging.data(), impl.staging.size() * sizeof(float));
        std::uint64_t wanted = 0;
        auto point = [&](GLint loc, int per, std::size_t offsetFloats, GLsizei stride) {
            gl::VertexAttribPointer(GLuint(loc), per, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(at + offsetFloats * sizeof(float)));
            wanted |= arrayBit(loc);
        };
        // Position and texture coordinate lie interleaved: 16 bytes from vertex to vertex, with
        // the coordinate two floats in. The arrays after them are tightly packed, hence their
        // stride of 0.
        if (GLint loc = p.kitVariables().position; loc >= 0) point(loc, 2, 0, 4 * sizeof(float));
        if (GLint loc = p.kitVariables().textureCoord; loc >= 0) point(loc, 2, 2, 4 * sizeof(float));
        for (const auto& a : impl.arrays) point(a.location, a.components, a.offset, 0);
        impl.useArrays(wanted);
    }
    // Staging's x, y pairs uploaded and pointed at.
    void positions(const GLProgram& p, std::size_t n) {
        const std::size_t at = impl.streamVertices(impl.staging.data(), n * 2 * sizeof(float));
        const GLint pos = p.kitVariables().position;
        // Switches off arrays left on by an earlier draw, whose pointers may not reach as far as
        // this draw's vertices.
        impl.useArrays(arrayBit(pos));
        gl::VertexAttribPointer(GLuint(pos), 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(at));
    }
    void attribute(GLint location, float v) {
        if (location >= 0) gl::VertexAttrib1f(GLuint(location), v);
    }
    void attribute(GLint location, float x, float y, float z, float w) {
        if (location >= 0) gl::VertexAttrib4f(GLuint(location), x, y, z, w);
    }
    void draw(bool replace, std::optional<BlendMode> blend, std::size_t vertices, bool quads) {
        if (replace)
            impl.state.noBlend();
        else
            impl.setBlend(blend);
        impl.drawArrays(vertices, quads);
    }
};

// Does not consult the reuse run. submitDraw, replay and putBack each hold a ForTheRun while
// calling it.
void GLRenderer::Impl::issueDraw(const Draw& d) {
    Issue issue{*this};
    drawSteps(d, issue);
}

// Vertices in `staging` as x, y pairs, in the space `m` maps to the device.
void GLRenderer::Impl::drawSolid(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                                 std::optional<BlendMode> blend, bool count) {
    if (!solid || vertices == 0) return;
    prepareTarget(Use::Batch);
    // count also decides whether a fill is offered to the run: one that is not to be counted goes
    // straight to the context.
    if (Reuse* r = openRun(); r && count && reuseSolid(*r, vertices, quads, m, rgba, blend)) return;
    const ForTheRun busy(*this);  // its drawing leaves the run open
    issueSolid(vertices, quads, m, rgba, blend, count);
}

void GLRenderer::Impl::issueSolid(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                                  std::optional<BlendMode> blend, bool count) {
    // drawArrays counts every draw, so the number is put back afterwards for a fill that should
    // not show in the statistics.
    const int before = stats.drawCalls;
    Issue issue{*this};
    solidSteps(vertices, quads, m, rgba, blend, issue);
    if (!count) stats.drawCalls = before;
}

GLRenderer::Impl::Draw GLRenderer::Impl::defaultDraw(TextureSource source, const geom::Matrix& m,
                                                     const geom::ColorTransform& ct,
                                                     std::optional<BlendMode> blend, std::size_t vertices,
                                                     bool quads) {
    // The plain program does when the transform changes no colour. Otherwise, or if it failed to
    // build, the default shader is used, and the program may then be null, which putBack checks
    // for.
    Draw d = draw(!colourChanged(ct) && plain ? plain.get() : programFor(defaultShader), m, ct, blend, vertices,
                  quads);
    d.bitmap = source;
    return d;
}

// The bitmap stays unset, and defaultDraw adds it afterwards.
GLRenderer::Impl::Draw GLRenderer::Impl::draw(GLProgram* program, const geom::Matrix& m,
                                              const geom::ColorTransform& ct, std::optional<BlendMode> blend,
                                              std::size_t vertices, bool quads) {
    Draw d;
    d.program = program;
    d.matrix = m;
    d.ct = ct;
    d.blend = blend;
    d.vertices = vertices;
    d.quads = quads;
    return d;
}

// Replaces staging with one quad of four vertices, in the corner order that the quad indices count
// on. At 10, 20 and sized 30 by 40, the corners are (10, 20), (40, 20), (10, 60) and (40, 60).
void GLRenderer::Impl::putQuad(double x, double y, double w, double h, double u0, double v0, double u1,
                               double v1) {
    const float q[16] = {float(x),     float(y),     float(u0), float(v0),    float(x + w), float(y),
                         float(u1),    float(v0),    float(x),  float(y + h), float(u0),    float(v1),
                         float(x + w), float(y + h), float(u1), float(v1)};
    staging.assign(q, q + 16);
}

}  // namespace kit::display::opengl
