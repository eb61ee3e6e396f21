#include "kit/display/opengl/GLRenderer.h"

#include <cairo.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/CairoGraphics.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/PixelOps.h"
#include "kit/display/Stage.h"
#include "kit/display/opengl/GLProgram.h"
#include "kit/display/opengl/RenderTarget.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/text/TextField.h"
#include "platform/graphics/opengl/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace kit::display::opengl {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
// Rasters of vector drawing larger than this on a side are cut to the visible area.
constexpr int kRasterLimit = 4096;

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect&) const = default;
};

IntRect intersect(const IntRect& a, const IntRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A coordinate as a whole number a renderer can use (far outside any target, but never overflowing).
int clampInt(double v) {
    if (!(v > -1e8)) return -100000000;  // NaN too
    if (v > 1e8) return 100000000;
    return static_cast<int>(v);
}

// Pixels whose centres lie in the box: the rule the CPU clip uses too.
IntRect centresIn(double x0, double y0, double x1, double y1) {
    int l = clampInt(std::ceil(x0 - 0.5)), t = clampInt(std::ceil(y0 - 0.5));
    int r = clampInt(std::ceil(x1 - 0.5)), b = clampInt(std::ceil(y1 - 0.5));
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

// Every pixel the box touches.
IntRect touchedBy(const geom::Rectangle& r) {
    int l = clampInt(std::floor(r.x)), t = clampInt(std::floor(r.y));
    int rr = clampInt(std::ceil(r.x + r.width)), b = clampInt(std::ceil(r.y + r.height));
    return {l, t, std::max(0, rr - l), std::max(0, b - t)};
}

bool finiteMatrix(const geom::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

double clamp01(double v) {
    if (!(v > 0)) return 0;
    return v > 1 ? 1 : v;
}

bool isPlainBlend(std::optional<BlendMode> mode) {
    if (!mode) return true;
    return *mode == BlendMode::NORMAL || *mode == BlendMode::LAYER || *mode == BlendMode::SHADER;
}

// Modes no GL blend function expresses: drawn into a layer and mixed with a copy of the backdrop.
bool needsBackdrop(std::optional<BlendMode> mode) {
    if (!mode) return false;
    return *mode == BlendMode::OVERLAY || *mode == BlendMode::HARDLIGHT || *mode == BlendMode::DIFFERENCE ||
           *mode == BlendMode::INVERT;
}

int backdropMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::OVERLAY:
            return 0;
        case BlendMode::HARDLIGHT:
            return 1;
        case BlendMode::DIFFERENCE:
            return 2;
        default:
            return 3;  // invert
    }
}

bool colourChanged(const geom::ColorTransform& ct) {
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

const char* const kSolidVertex = R"(attribute vec4 kit_Position;
uniform mat4 kit_Matrix;
void main(void) { gl_Position = kit_Matrix * kit_Position; }
)";
const char* const kSolidFragment = R"(uniform vec4 color;
void main(void) { gl_FragColor = color; }
)";

const char* const kCompositeVertex = R"(attribute vec4 kit_Position;
attribute vec2 kit_TextureCoord;
uniform mat4 kit_Matrix;
varying vec2 uv;
void main(void) {
    uv = kit_TextureCoord;
    gl_Position = kit_Matrix * kit_Position;
}
)";
// Separable blend of a premultiplied source over a premultiplied backdrop.
const char* const kCompositeFragment = R"(uniform sampler2D source;
uniform sampler2D backdrop;
uniform vec3 backdropMap;
uniform int mode;
varying vec2 uv;
vec3 overlay(vec3 b, vec3 s) { return mix(2.0 * b * s, 1.0 - 2.0 * (1.0 - b) * (1.0 - s), step(0.5, b)); }
void main(void) {
    vec4 s = texture2D(source, uv);
    vec2 buv = vec2(uv.x * backdropMap.x, (backdropMap.z > 0.5 ? 1.0 - uv.y : uv.y) * backdropMap.y);
    vec4 d = texture2D(backdrop, buv);
    vec3 sc = s.a > 0.0 ? s.rgb / s.a : vec3(0.0);
    vec3 dc = d.a > 0.0 ? d.rgb / d.a : vec3(0.0);
    vec3 m;
    if (mode == 0) m = overlay(dc, sc);
    else if (mode == 1) m = overlay(sc, dc);
    else if (mode == 2) m = abs(dc - sc);
    else m = vec3(1.0) - dc;
    gl_FragColor = vec4((1.0 - s.a) * d.rgb + (1.0 - d.a) * s.rgb + s.a * d.a * m, s.a + d.a - s.a * d.a);
}
)";

GLint glFilter(display3D::Context3DTextureFilter f) {
    return f == display3D::Context3DTextureFilter::LINEAR ? GL_LINEAR : GL_NEAREST;
}

void glWrap(display3D::Context3DWrapMode w, GLint& s, GLint& t) {
    using display3D::Context3DWrapMode;
    s = (w == Context3DWrapMode::REPEAT || w == Context3DWrapMode::REPEAT_U_CLAMP_V) ? GL_REPEAT
                                                                                     : GL_CLAMP_TO_EDGE;
    t = (w == Context3DWrapMode::REPEAT || w == Context3DWrapMode::CLAMP_U_REPEAT_V) ? GL_REPEAT
                                                                                     : GL_CLAMP_TO_EDGE;
}

}  // namespace

struct GLRenderer::Impl {
    // ---- what the renderer keeps between frames ----
    struct ProgramEntry {
        std::weak_ptr<const Shader> owner;
        std::string vertex, fragment;
        std::unique_ptr<GLProgram> program;
        std::string error;
        std::uint64_t lastUsed = 0;
    };
    struct TextureEntry {
        std::weak_ptr<const BitmapData> owner;
        GLuint tex = 0;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        GLint filter = -1, wrapS = -1, wrapT = -1;
        std::uint64_t lastUsed = 0;
        bool reported = false;
    };
    struct Raster {
        GLuint tex = 0;
        bool made = false;
        // What the picture was made for.
        double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0, tx = 0, ty = 0;
        bool bound = false;  // cut to the visible area, so tied to the position and the target
        IntRect target;
        // Where it goes, relative to (floor(tx), floor(ty)).
        int dx = 0, dy = 0, w = 0, h = 0;
    };
    struct PlanItem {
        enum class Kind { Vector, SolidRect, Quads, Triangles, Blend };
        Kind kind = Kind::Vector;
        std::size_t begin = 0, end = 0;  // Vector: records [begin, end); otherwise the record at begin
        std::size_t fill = npos;         // the fill in effect
        std::size_t lineStyle = npos;    // Vector: the line style in effect at its start
        bool hasPen = false;
        double penX = 0, penY = 0;
        std::optional<BlendMode> blend;
    };
    struct GraphicsEntry {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t version = 0;
        bool planned = false;
        std::vector<PlanItem> plan;
        std::vector<Raster> rasters;
        std::uint64_t lastUsed = 0;
    };
    struct Target {
        RenderTarget* rt = nullptr;  // null: the framebuffer that was bound when drawing began
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        int originX = 0, originY = 0;  // device position of the target's first pixel
        bool yDown = false;            // rows top to bottom (offscreen targets)
        std::optional<IntRect> scissor;
        int stencilDepth = 0;
        std::size_t clipBase = 0;
        IntRect rect() const { return {originX, originY, width, height}; }
    };
    struct Clip {
        bool stencil = false;
        std::optional<IntRect> previous;
        float quad[8] = {};
    };
    // A texture for one draw: a BitmapData (uploaded as needed) or a GL texture of the renderer's.
    struct TextureSource {
        const std::shared_ptr<BitmapData>* bitmap = nullptr;
        GLuint tex = 0;
        int w = 0, h = 0;
        GLint filter = GL_NEAREST, wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;
    };

    bool initialised = false;
    bool lost = false;
    bool noContextReported = false;
    bool noLayersReported = false;
    bool framebuffers = false;
    bool robust = false;
    int maxTexture = 0;
    int drawCalls = 0;
    int uploads = 0;
    std::uint64_t frame = 0;
    bool allowSmoothing = true;

    GLuint vbo = 0, quadIbo = 0;
    std::size_t quadCapacity = 0;
    GLuint emptyTex = 0;
    GLuint backdropTex = 0;
    int backdropW = 0, backdropH = 0;
    std::unique_ptr<GLProgram> solid, composite;
    std::shared_ptr<Shader> defaultShader;

    std::unordered_map<const Shader*, ProgramEntry> programs;
    std::unordered_map<const BitmapData*, TextureEntry> textures;
    std::unordered_map<const Graphics*, GraphicsEntry> graphics;
    Raster scratch;  // for display objects drawn only through Cairo, made again on each draw

    std::vector<Target> targets;
    std::vector<Clip> clips;
    std::vector<std::unique_ptr<RenderTarget>> pool;
    std::vector<float> staging;

    // ---------------------------------------------------------------- set-up and checks

    bool begin() {
        if (lost) return false;
        if (!platform::graphics::opengl::GL::context.available()) {
            if (!noContextReported) QV_TRACE("No OpenGL context is current: the display list is not drawn");
            noContextReported = true;
            return false;
        }
        if (!initialised) init();
        if (robust && glGetGraphicsResetStatusARB() != GL_NO_ERROR) {
            lost = true;
            QV_TRACE("The OpenGL context was lost: the display list is no longer drawn");
            abandon();
            return false;
        }
        drawCalls = 0;
        uploads = 0;
        ++frame;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return true;
    }

    void init() {
        initialised = true;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        framebuffers = epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
        robust = epoxy_has_gl_extension("GL_ARB_robustness");
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &quadIbo);
        glGenTextures(1, &emptyTex);
        glBindTexture(GL_TEXTURE_2D, emptyTex);
        const unsigned char none[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, none);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        std::string error;
        solid = GLProgram::build(kSolidVertex, kSolidFragment, error);
        if (!solid) QV_TRACE("The renderer's fill program does not work: " + error);
        composite = GLProgram::build(kCompositeVertex, kCompositeFragment, error);
        if (!composite) QV_TRACE("The renderer's blend program does not work: " + error);
        defaultShader = std::make_shared<GraphicsShader>();
    }

    // Forgets every GL name without deleting: the context that owned them is gone.
    void abandon() {
        for (auto& [k, p] : programs)
            if (p.program) p.program->abandon();
        programs.clear();
        textures.clear();
        graphics.clear();
        for (auto& rt : pool) rt->abandon();
        pool.clear();
        if (solid) solid->abandon();
        if (composite) composite->abandon();
        solid.reset();
        composite.reset();
        vbo = quadIbo = emptyTex = backdropTex = scratch.tex = 0;
        initialised = false;
    }

    void release() {
        if (!initialised) return;
        if (!platform::graphics::opengl::GL::context.available() || lost) {
            abandon();
            return;
        }
        programs.clear();
        for (auto& [k, t] : textures)
            if (t.tex) glDeleteTextures(1, &t.tex);
        textures.clear();
        for (auto& [k, g] : graphics) dropRasters(g);
        graphics.clear();
        pool.clear();
        solid.reset();
        composite.reset();
        GLuint buffers[2] = {vbo, quadIbo};
        glDeleteBuffers(2, buffers);
        GLuint texs[3] = {emptyTex, backdropTex, scratch.tex};
        glDeleteTextures(3, texs);
        vbo = quadIbo = emptyTex = backdropTex = scratch.tex = 0;
        scratch.made = false;
        backdropW = backdropH = 0;
        quadCapacity = 0;
        initialised = false;
    }

    static void dropRasters(GraphicsEntry& g) {
        for (auto& r : g.rasters)
            if (r.tex) glDeleteTextures(1, &r.tex);
        g.rasters.clear();
    }

    // Lets go of what has not been drawn for a while or whose owner is gone.
    void collect() {
        if (frame % 60 != 0) return;
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired() || it->second.lastUsed + 600 < frame) {
                if (it->second.tex) glDeleteTextures(1, &it->second.tex);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = graphics.begin(); it != graphics.end();) {
            if (it->second.owner.expired() || it->second.lastUsed + 120 < frame) {
                dropRasters(it->second);
                it = graphics.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = programs.begin(); it != programs.end();) {
            if (it->second.owner.expired() || it->second.lastUsed + 600 < frame)
                it = programs.erase(it);
            else
                ++it;
        }
    }

    // ---------------------------------------------------------------- programs and textures

    GLProgram* programFor(const std::shared_ptr<Shader>& shader) {
        if (!shader) return nullptr;
        ProgramEntry& e = programs[shader.get()];
        std::string vertex = shader->glVertexSource.value_or(GraphicsShader::defaultVertexSource);
        std::string fragment = shader->glFragmentSource.value_or(GraphicsShader::defaultFragmentSource);
        if (e.owner.lock() != shader || e.vertex != vertex || e.fragment != fragment) {
            e.owner = shader;
            e.vertex = vertex;
            e.fragment = fragment;
            e.error.clear();
            e.program = GLProgram::build(vertex, fragment, e.error);
            if (!e.program) QV_TRACE("A shader cannot be used, so what it draws is left out: " + e.error);
            if (e.program) {
                // The GPU side now knows where each variable is.
                for (auto& [name, variable] : shader->data) {
                    variable->index =
                        variable->uniform ? e.program->uniform(name) : e.program->attribute(name);
                }
            }
        }
        e.lastUsed = frame;
        return e.program.get();
    }

    TextureEntry* textureFor(const std::shared_ptr<BitmapData>& bitmap) {
        if (!bitmap || bitmap->isDisposed() || bitmap->get_width() <= 0 || bitmap->get_height() <= 0)
            return nullptr;
        TextureEntry& e = textures[bitmap.get()];
        if (e.owner.lock() != bitmap) {
            e.owner = bitmap;
            e.version = 0;
            e.reported = false;
        }
        e.lastUsed = frame;
        int w = bitmap->get_width(), h = bitmap->get_height();
        if (w > maxTexture || h > maxTexture) {
            if (!e.reported)
                QV_TRACE("A bitmap of " + std::to_string(w) + " by " + std::to_string(h) +
                         " pixels is larger than the largest texture (" + std::to_string(maxTexture) +
                         " pixels a side) and is not drawn");
            e.reported = true;
            return nullptr;
        }
        if (!e.tex) glGenTextures(1, &e.tex);
        if (e.version != bitmap->get_version()) {
            std::vector<std::uint8_t> rgba = bitmap->__premultipliedRGBA();
            glBindTexture(GL_TEXTURE_2D, e.tex);
            if (e.w == w && e.h == h) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
                e.filter = e.wrapS = e.wrapT = -1;
            }
            e.w = w;
            e.h = h;
            e.version = bitmap->get_version();
            bitmap->__clearDirty();
            ++uploads;
        }
        return &e;
    }

    // Binds the source to the active texture unit; answers false when there is nothing to bind.
    bool bindSource(const TextureSource& src, int& w, int& h) {
        if (src.bitmap) {
            TextureEntry* e = textureFor(*src.bitmap);
            if (!e) return false;
            glBindTexture(GL_TEXTURE_2D, e->tex);
            if (e->filter != src.filter) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, src.filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, src.filter);
                e->filter = src.filter;
            }
            if (e->wrapS != src.wrapS || e->wrapT != src.wrapT) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, src.wrapS);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, src.wrapT);
                e->wrapS = src.wrapS;
                e->wrapT = src.wrapT;
            }
            w = e->w;
            h = e->h;
            return true;
        }
        if (!src.tex) return false;
        glBindTexture(GL_TEXTURE_2D, src.tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, src.filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, src.filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, src.wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, src.wrapT);
        w = src.w;
        h = src.h;
        return true;
    }

    static TextureSource sourceOf(const ShaderSnapshot::Input& in) {
        TextureSource s;
        s.bitmap = &in.bitmap;
        s.filter = glFilter(in.filter);
        glWrap(in.wrap, s.wrapS, s.wrapT);
        return s;
    }

    // ---------------------------------------------------------------- targets and clips

    const Target& target() const { return targets.back(); }

    void setMatrix(GLint location, const geom::Matrix& m) const {
        if (location < 0) return;
        const Target& t = target();
        double sx = 2.0 / t.width, sy = (t.yDown ? 2.0 : -2.0) / t.height;
        double ox = -1 - 2.0 * t.originX / t.width;
        double oy = t.yDown ? -1 - 2.0 * t.originY / t.height : 1 + 2.0 * t.originY / t.height;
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
        glUniformMatrix4fv(location, 1, GL_FALSE, v);
    }

    void applyClipState() const {
        const Target& t = target();
        if (t.scissor) {
            glEnable(GL_SCISSOR_TEST);
            int x = t.scissor->x - t.originX, y = t.scissor->y - t.originY;
            if (!t.yDown) y = t.height - y - t.scissor->h;
            glScissor(x, y, std::max(0, t.scissor->w), std::max(0, t.scissor->h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (t.stencilDepth > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
    }

    // The part of the current target that drawing can reach.
    IntRect drawable() const {
        const Target& t = target();
        return t.scissor ? intersect(*t.scissor, t.rect()) : t.rect();
    }

    void bindTarget(const Target& t) const {
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glViewport(0, 0, t.width, t.height);
        applyClipState();
    }

    // Restricts drawing to the quad (device space); answers false when nothing of it is visible.
    // Every push is matched by popClip, visible or not.
    bool pushClip(const geom::Matrix& m, const geom::Rectangle& r) {
        Target& t = targets.back();
        Clip clip;
        const double xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
        const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
        for (int i = 0; i < 4; ++i) {
            clip.quad[2 * i] = float(m.a * xs[i] + m.c * ys[i] + m.tx);
            clip.quad[2 * i + 1] = float(m.b * xs[i] + m.d * ys[i] + m.ty);
        }
        if (m.b == 0 && m.c == 0) {
            double x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.width) + m.tx;
            double y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.height) + m.ty;
            IntRect box = centresIn(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
            clip.previous = t.scissor;
            t.scissor = intersect(t.scissor ? *t.scissor : t.rect(), box);
            clips.push_back(clip);
            applyClipState();
            return !t.scissor->empty();
        }
        clip.stencil = true;
        clips.push_back(clip);
        stencilQuad(clip.quad, GL_INCR);
        ++t.stencilDepth;
        applyClipState();
        return !drawable().empty();
    }

    void popClip() {
        Target& t = targets.back();
        Clip clip = clips.back();
        clips.pop_back();
        if (clip.stencil) {
            stencilQuad(clip.quad, GL_DECR);
            --t.stencilDepth;
        } else {
            t.scissor = clip.previous;
        }
        applyClipState();
    }

    void stencilQuad(const float* quad, GLenum op) {
        if (!solid) return;
        const Target& t = target();
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, op);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        staging.assign({quad[0], quad[1], quad[2], quad[3], quad[6], quad[7], quad[4], quad[5]});
        const float none[4] = {0, 0, 0, 0};
        drawSolid(4, true, geom::Matrix(), none, std::nullopt, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    std::unique_ptr<RenderTarget> acquire(int w, int h) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (pool[i]->width() == w && pool[i]->height() == h) {
                std::unique_ptr<RenderTarget> rt = std::move(pool[i]);
                pool.erase(pool.begin() + std::ptrdiff_t(i));
                return rt;
            }
        }
        return std::make_unique<RenderTarget>(w, h);
    }

    void release(std::unique_ptr<RenderTarget> rt) {
        if (!rt) return;
        pool.push_back(std::move(rt));
        if (pool.size() > 4) pool.erase(pool.begin());
    }

    // Starts drawing into a fresh transparent layer that covers the region (device space).
    std::unique_ptr<RenderTarget> beginLayer(const IntRect& region) {
        std::unique_ptr<RenderTarget> rt;
        try {
            rt = acquire(region.w, region.h);
        } catch (const runtime::Error& e) {
            if (!noLayersReported) QV_TRACE(e.message() + ": a filter or blend mode is left out");
            noLayersReported = true;
            return nullptr;
        }
        Target t;
        t.rt = rt.get();
        t.framebuffer = rt->framebuffer();
        t.width = region.w;
        t.height = region.h;
        t.originX = region.x;
        t.originY = region.y;
        t.yDown = true;
        t.clipBase = clips.size();
        targets.push_back(t);
        bindTarget(t);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return rt;
    }

    void endLayer() {
        targets.pop_back();
        bindTarget(target());
    }

    bool layersAvailable() {
        if (framebuffers) return true;
        if (!noLayersReported)
            QV_TRACE(
                "This OpenGL offers no offscreen framebuffers: filters and some blend modes are left out");
        noLayersReported = true;
        return false;
    }

    // ---------------------------------------------------------------- drawing

    void setBlend(std::optional<BlendMode> mode) {
        glEnable(GL_BLEND);
        GLenum eqColour = GL_FUNC_ADD, eqAlpha = GL_FUNC_ADD;
        GLenum srcColour = GL_ONE, dstColour = GL_ONE_MINUS_SRC_ALPHA;
        GLenum srcAlpha = GL_ONE, dstAlpha = GL_ONE_MINUS_SRC_ALPHA;
        switch (mode.value_or(BlendMode::NORMAL)) {
            case BlendMode::ADD:
                dstColour = dstAlpha = GL_ONE;
                break;
            case BlendMode::MULTIPLY:
                srcColour = GL_DST_COLOR;
                break;
            case BlendMode::SCREEN:
                dstColour = GL_ONE_MINUS_SRC_COLOR;
                break;
            case BlendMode::SUBTRACT:
                eqColour = GL_FUNC_REVERSE_SUBTRACT;
                dstColour = GL_ONE;
                srcAlpha = GL_ZERO;
                dstAlpha = GL_ONE;
                break;
            case BlendMode::LIGHTEN:
                eqColour = GL_MAX;
                break;
            case BlendMode::DARKEN:
                eqColour = GL_MIN;
                break;
            case BlendMode::ERASE:
                srcColour = srcAlpha = GL_ZERO;
                break;
            case BlendMode::ALPHA:
                srcColour = srcAlpha = GL_ZERO;
                dstColour = dstAlpha = GL_SRC_ALPHA;
                break;
            default:
                break;
        }
        glBlendEquationSeparate(eqColour, eqAlpha);
        glBlendFuncSeparate(srcColour, dstColour, srcAlpha, dstAlpha);
    }

    void ensureQuadIndices(std::size_t quads) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        if (quads <= quadCapacity) return;
        std::size_t capacity = std::max<std::size_t>({quads, quadCapacity * 2, 1024});
        std::vector<GLuint> indices(capacity * 6);
        for (std::size_t q = 0; q < capacity; ++q) {
            GLuint base = GLuint(q * 4);
            GLuint* p = &indices[q * 6];
            p[0] = base, p[1] = base + 1, p[2] = base + 2, p[3] = base + 1, p[4] = base + 3, p[5] = base + 2;
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        quadCapacity = capacity;
    }

    void drawArrays(std::size_t vertices, bool quads) {
        if (quads) {
            ensureQuadIndices(vertices / 4);
            glDrawElements(GL_TRIANGLES, GLsizei(vertices / 4 * 6), GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices));
        }
        ++drawCalls;
    }

    // Vertices in `staging` as x, y pairs, in the space `m` maps to the device.
    void drawSolid(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                   std::optional<BlendMode> blend, bool count = true) {
        if (!solid || vertices == 0) return;
        glUseProgram(solid->id());
        setMatrix(solid->uniform("kit_Matrix"), m);
        glUniform4fv(solid->uniform("color"), 1, rgba);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices * 2 * sizeof(float)), staging.data(),
                     GL_STREAM_DRAW);
        GLint pos = solid->attribute("kit_Position");
        glEnableVertexAttribArray(GLuint(pos));
        glVertexAttribPointer(GLuint(pos), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        setBlend(blend);
        int before = drawCalls;
        drawArrays(vertices, quads);
        if (!count) drawCalls = before;
        glDisableVertexAttribArray(GLuint(pos));
    }

    // A fill colour through the colour transform, premultiplied.
    static void fillColour(std::uint32_t rgb, double alpha, const geom::ColorTransform& ct, float out[4]) {
        auto channel = [](double v, double mul, double off) {
            double r = v * mul + off;
            return !(r > 0) ? 0.0 : (r > 255 ? 255.0 : r);
        };
        double a = channel(clamp01(alpha) * 255, 1, ct.alphaOffset) / 255 * clamp01(ct.alphaMultiplier);
        out[0] = float(channel((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset) / 255 * a);
        out[1] = float(channel((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset) / 255 * a);
        out[2] = float(channel(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset) / 255 * a);
        out[3] = float(a);
    }

    struct Draw {
        GLProgram* program = nullptr;
        const ShaderSnapshot* params = nullptr;  // values of the shader's own variables
        std::optional<TextureSource> bitmap;     // overrides the "bitmap" input
        geom::Matrix matrix;                     // vertex space to device
        geom::ColorTransform ct;
        std::optional<BlendMode> blend;
        std::size_t vertices = 0;  // in staging: x, y, u, v each
        bool quads = false;        // four vertices a quad, drawn through the quad indices
    };

    static void uploadUniform(const GLProgram::Variable& u, const std::vector<double>& values) {
        int per = GLProgram::components(u.type);
        int count = std::min(u.size, int(values.size()) / per);
        if (count <= 0) return;
        std::vector<float> f(values.begin(), values.begin() + std::ptrdiff_t(count * per));
        std::vector<GLint> n(f.begin(), f.end());
        switch (u.type) {
            case GL_FLOAT:
                glUniform1fv(u.location, count, f.data());
                break;
            case GL_FLOAT_VEC2:
                glUniform2fv(u.location, count, f.data());
                break;
            case GL_FLOAT_VEC3:
                glUniform3fv(u.location, count, f.data());
                break;
            case GL_FLOAT_VEC4:
                glUniform4fv(u.location, count, f.data());
                break;
            case GL_FLOAT_MAT2:
                glUniformMatrix2fv(u.location, count, GL_FALSE, f.data());
                break;
            case GL_FLOAT_MAT3:
                glUniformMatrix3fv(u.location, count, GL_FALSE, f.data());
                break;
            case GL_FLOAT_MAT4:
                glUniformMatrix4fv(u.location, count, GL_FALSE, f.data());
                break;
            case GL_INT:
            case GL_BOOL:
                glUniform1iv(u.location, count, n.data());
                break;
            case GL_INT_VEC2:
            case GL_BOOL_VEC2:
                glUniform2iv(u.location, count, n.data());
                break;
            case GL_INT_VEC3:
            case GL_BOOL_VEC3:
                glUniform3iv(u.location, count, n.data());
                break;
            case GL_INT_VEC4:
            case GL_BOOL_VEC4:
                glUniform4iv(u.location, count, n.data());
                break;
            default:
                break;
        }
    }

    // A parameter's values as numbers: float values as they are, bools and ints converted into scratch.
    static const std::vector<double>* parameterValues(const ShaderSnapshot& s, const std::string& name,
                                                      std::vector<double>& scratch) {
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

    // Draws the vertices in staging with a program of the GraphicsShader family.
    void submit(const Draw& d) {
        GLProgram& p = *d.program;
        glUseProgram(p.id());

        // Textures: "bitmap" from the override or its input, other samplers from their inputs.
        int unit = 0;
        int texW = 1, texH = 1;
        bool sized = false;
        for (const auto& u : p.uniforms()) {
            if (u.type != GL_SAMPLER_2D) continue;
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            int w = 0, h = 0;
            bool bound = false;
            const ShaderSnapshot::Input* in = d.params ? d.params->input(u.name) : nullptr;
            if (u.name == "bitmap" && d.bitmap) {
                bound = bindSource(*d.bitmap, w, h);
                if (!bound) {
                    glActiveTexture(GL_TEXTURE0);
                    return;  // the picture to draw cannot be had: nothing is drawn
                }
            } else if (in && in->bitmap) {
                bound = bindSource(sourceOf(*in), w, h);
            }
            if (!bound) glBindTexture(GL_TEXTURE_2D, emptyTex);
            glUniform1i(u.location, unit);
            if (bound && (!sized || u.name == "bitmap")) {
                texW = w, texH = h;
                sized = true;
            }
            ++unit;
        }
        glActiveTexture(GL_TEXTURE0);

        bool coloured = colourChanged(d.ct);
        setMatrix(p.uniform("kit_Matrix"), d.matrix);
        if (GLint loc = p.uniform("kit_HasColorTransform"); loc >= 0) glUniform1i(loc, coloured ? 1 : 0);
        if (GLint loc = p.uniform("kit_TextureSize"); loc >= 0) glUniform2f(loc, float(texW), float(texH));
        if (d.params) {
            for (const auto& u : p.uniforms()) {
                if (u.type == GL_SAMPLER_2D || u.name.rfind("kit_", 0) == 0) continue;
                std::vector<double> scratch;
                if (auto* values = parameterValues(*d.params, u.name, scratch)) uploadUniform(u, *values);
            }
        }

        // Vertex data: positions and texture coordinates, then the shader's own per-vertex arrays.
        struct Array {
            GLint location;
            int components;
            std::size_t offset;
        };
        std::vector<Array> arrays;
        std::vector<double> scratch;
        const std::size_t n = d.vertices;
        staging.resize(n * 4);
        for (const auto& a : p.attributes()) {
            if (a.name.rfind("kit_", 0) == 0 || a.location < 0) continue;
            int per = GLProgram::components(a.type);
            const std::vector<double>* values =
                d.params ? parameterValues(*d.params, a.name, scratch) : nullptr;
            if (values && values->size() >= n * std::size_t(per)) {
                std::size_t offset = staging.size();
                staging.insert(staging.end(), values->begin(), values->begin() + std::ptrdiff_t(n * per));
                arrays.push_back({a.location, per, offset});
            } else {
                // A value for every vertex at once, or (for arrays of another length, left over from
                // an earlier batch) none at all.
                float v[4] = {0, 0, 0, 1};
                if (values && values->size() == std::size_t(per))
                    for (int i = 0; i < per && i < 4; ++i) v[i] = float((*values)[std::size_t(i)]);
                glVertexAttrib4fv(GLuint(a.location), v);
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging.size() * sizeof(float)), staging.data(),
                     GL_STREAM_DRAW);
        std::vector<GLuint> enabled;
        auto enable = [&](GLint loc, int per, std::size_t offsetFloats, GLsizei stride) {
            glEnableVertexAttribArray(GLuint(loc));
            glVertexAttribPointer(GLuint(loc), per, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
            enabled.push_back(GLuint(loc));
        };
        if (GLint loc = p.attribute("kit_Position"); loc >= 0) enable(loc, 2, 0, 4 * sizeof(float));
        if (GLint loc = p.attribute("kit_TextureCoord"); loc >= 0) enable(loc, 2, 2, 4 * sizeof(float));
        for (const auto& a : arrays) enable(a.location, a.components, a.offset, 0);
        if (GLint loc = p.attribute("kit_Alpha"); loc >= 0)
            glVertexAttrib1f(GLuint(loc), float(clamp01(d.ct.alphaMultiplier)));
        if (GLint loc = p.attribute("kit_ColorMultiplier"); loc >= 0)
            glVertexAttrib4f(GLuint(loc), float(d.ct.redMultiplier), float(d.ct.greenMultiplier),
                             float(d.ct.blueMultiplier), 1);
        if (GLint loc = p.attribute("kit_ColorOffset"); loc >= 0)
            glVertexAttrib4f(GLuint(loc), float(d.ct.redOffset), float(d.ct.greenOffset),
                             float(d.ct.blueOffset), float(d.ct.alphaOffset));

        setBlend(d.blend);
        drawArrays(n, d.quads);
        for (GLuint loc : enabled) glDisableVertexAttribArray(loc);
    }

    Draw defaultDraw(TextureSource source, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend, std::size_t vertices, bool quads) {
        Draw d;
        d.program = programFor(defaultShader);
        d.bitmap = source;
        d.matrix = m;
        d.ct = ct;
        d.blend = blend;
        d.vertices = vertices;
        d.quads = quads;
        return d;
    }

    void putQuad(double x, double y, double w, double h, double u0, double v0, double u1, double v1) {
        const float q[16] = {float(x),     float(y),     float(u0), float(v0),    float(x + w), float(y),
                             float(u1),    float(v0),    float(x),  float(y + h), float(u0),    float(v1),
                             float(x + w), float(y + h), float(u1), float(v1)};
        staging.assign(q, q + 16);
    }

    // Draws a texture of the renderer's over a device-space rectangle.
    void drawTexture(GLuint tex, int texW, int texH, const IntRect& r, double u1, double v1,
                     const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
        TextureSource s;
        s.tex = tex;
        s.w = texW;
        s.h = texH;
        Draw d = defaultDraw(s, geom::Matrix(), ct, blend, 4, true);
        if (!d.program) return;
        putQuad(r.x, r.y, r.w, r.h, 0, 0, u1, v1);
        submit(d);
    }

    // Puts a finished layer (top to bottom rows) back over the region with the blend mode.
    void compositeLayer(const RenderTarget& rt, const IntRect& region, std::optional<BlendMode> blend) {
        if (!needsBackdrop(blend) || !composite) {
            drawTexture(rt.texture(), rt.width(), rt.height(), region, 1, 1, geom::ColorTransform(),
                        needsBackdrop(blend) ? std::nullopt : blend);
            return;
        }
        // Regions lie inside the target (regionOf cuts them), so the layer and the copy line up.
        const Target& t = target();
        IntRect r = intersect(region, t.rect());
        if (r.empty() || r != region) return;
        if (!backdropTex) glGenTextures(1, &backdropTex);
        glBindTexture(GL_TEXTURE_2D, backdropTex);
        if (backdropW < r.w || backdropH < r.h) {
            backdropW = std::max(backdropW, r.w);
            backdropH = std::max(backdropH, r.h);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, backdropW, backdropH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        int fx = r.x - t.originX, fy = r.y - t.originY;
        if (!t.yDown) fy = t.height - fy - r.h;
        glDisable(GL_SCISSOR_TEST);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, fx, fy, r.w, r.h);
        applyClipState();

        glUseProgram(composite->id());
        setMatrix(composite->uniform("kit_Matrix"), geom::Matrix());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, backdropTex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, rt.texture());
        glUniform1i(composite->uniform("source"), 0);
        glUniform1i(composite->uniform("backdrop"), 1);
        glUniform1i(composite->uniform("mode"), backdropMode(*blend));
        glUniform3f(composite->uniform("backdropMap"), float(r.w) / float(backdropW),
                    float(r.h) / float(backdropH), t.yDown ? 0.0f : 1.0f);
        putQuad(r.x, r.y, r.w, r.h, 0, 0, 1, 1);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(16 * sizeof(float)), staging.data(), GL_STREAM_DRAW);
        GLint pos = composite->attribute("kit_Position"), uv = composite->attribute("kit_TextureCoord");
        glEnableVertexAttribArray(GLuint(pos));
        glVertexAttribPointer(GLuint(pos), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(GLuint(uv));
        glVertexAttribPointer(GLuint(uv), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glDisable(GL_BLEND);
        drawArrays(4, true);
        glEnable(GL_BLEND);
        glDisableVertexAttribArray(GLuint(pos));
        glDisableVertexAttribArray(GLuint(uv));
    }

    // ---------------------------------------------------------------- Cairo rasters

    // Rasterises what `paint` draws (in the space m maps to the device) into r's texture, unless r
    // already holds that picture. Answers false when nothing is drawn.
    bool rasterise(const std::function<void(cairo_t*)>& paint, const geom::Matrix& m, Raster& r, bool reuse) {
        double ftx = std::floor(m.tx), fty = std::floor(m.ty);
        double fx = m.tx - ftx, fy = m.ty - fty;
        IntRect view = target().rect();
        if (reuse && r.made && r.a == m.a && r.b == m.b && r.c == m.c && r.d == m.d && r.fx == fx &&
            r.fy == fy && (!r.bound || (r.tx == ftx && r.ty == fty && r.target == view)))
            return r.w > 0;

        r.made = true;
        r.a = m.a, r.b = m.b, r.c = m.c, r.d = m.d, r.fx = fx, r.fy = fy, r.tx = ftx, r.ty = fty;
        r.target = view;
        r.bound = false;
        r.w = r.h = 0;

        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(recording);
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, fx, fy);
        cairo_set_matrix(cr, &cm);
        paint(cr);
        cairo_destroy(cr);
        double ex = 0, ey = 0, ew = 0, eh = 0;
        cairo_recording_surface_ink_extents(recording, &ex, &ey, &ew, &eh);
        if (!(ew > 0) || !(eh > 0)) {
            cairo_surface_destroy(recording);
            return false;
        }
        IntRect box = touchedBy(geom::Rectangle(ex, ey, ew, eh));
        int limit = std::min(kRasterLimit, maxTexture);
        if (box.w > limit || box.h > limit) {
            IntRect visible{clampInt(view.x - ftx), clampInt(view.y - fty), view.w, view.h};
            box = intersect(box, visible);
            box.w = std::min(box.w, limit);
            box.h = std::min(box.h, limit);
            r.bound = true;
        }
        if (box.empty()) {
            cairo_surface_destroy(recording);
            return false;
        }
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w, box.h);
        cairo_t* out = cairo_create(image);
        cairo_set_source_surface(out, recording, -box.x, -box.y);
        cairo_paint(out);
        cairo_destroy(out);
        cairo_surface_flush(image);
        cairo_surface_destroy(recording);

        if (!r.tex) glGenTextures(1, &r.tex);
        glBindTexture(GL_TEXTURE_2D, r.tex);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, cairo_image_surface_get_stride(image) / 4);
        // Cairo keeps premultiplied ARGB in native 32-bit words.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, box.w, box.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     cairo_image_surface_get_data(image));
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        cairo_surface_destroy(image);
        ++uploads;
        r.dx = box.x, r.dy = box.y, r.w = box.w, r.h = box.h;
        return true;
    }

    void drawRaster(const Raster& r, const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
        IntRect at{clampInt(r.tx) + r.dx, clampInt(r.ty) + r.dy, r.w, r.h};
        drawTexture(r.tex, r.w, r.h, at, 1, 1, ct, blend);
    }

    // ---------------------------------------------------------------- Graphics records

    static bool draws(const GraphicsCommand& c) {
        return !std::holds_alternative<GraphicsBeginFill>(c) &&
               !std::holds_alternative<GraphicsBeginBitmapFill>(c) &&
               !std::holds_alternative<GraphicsBeginShaderFill>(c) &&
               !std::holds_alternative<GraphicsEndFill>(c) && !std::holds_alternative<GraphicsLineStyle>(c) &&
               !std::holds_alternative<GraphicsMoveTo>(c) &&
               !std::holds_alternative<GraphicsOverrideBlendMode>(c);
    }

    // Splits the records into runs Cairo rasterises and pieces the GPU draws itself.
    static std::vector<PlanItem> buildPlan(const std::vector<GraphicsCommand>& cmds) {
        std::vector<PlanItem> plan;
        std::size_t fill = npos, line = npos;
        bool lineActive = false;
        bool hasPen = false;
        double penX = 0, penY = 0;
        PlanItem run;
        bool runOpen = false, runDraws = false;

        auto flush = [&] {
            if (runOpen && runDraws) plan.push_back(run);
            runOpen = runDraws = false;
        };
        auto addToRun = [&](std::size_t i) {
            if (!runOpen) {
                run = PlanItem();
                run.kind = PlanItem::Kind::Vector;
                run.begin = i;
                run.fill = fill;
                run.lineStyle = line;
                run.hasPen = hasPen;
                run.penX = penX, run.penY = penY;
                runOpen = true;
            }
            run.end = i + 1;
            if (draws(cmds[i])) runDraws = true;
        };

        for (std::size_t i = 0; i < cmds.size(); ++i) {
            const GraphicsCommand& c = cmds[i];
            if (std::holds_alternative<GraphicsBeginFill>(c) && !lineActive && i + 2 < cmds.size() &&
                std::holds_alternative<GraphicsDrawRect>(cmds[i + 1]) &&
                std::holds_alternative<GraphicsEndFill>(cmds[i + 2])) {
                // A filled upright rectangle without a line: the GPU fills it directly.
                flush();
                PlanItem item;
                item.kind = PlanItem::Kind::SolidRect;
                item.begin = i + 1;
                item.fill = i;
                plan.push_back(item);
                const auto& r = std::get<GraphicsDrawRect>(cmds[i + 1]);
                hasPen = true, penX = r.x, penY = r.y;
                fill = npos;
                i += 2;
                continue;
            }
            if (const auto* o = std::get_if<GraphicsOverrideBlendMode>(&c)) {
                flush();
                PlanItem item;
                item.kind = PlanItem::Kind::Blend;
                item.blend = o->blendMode;
                plan.push_back(item);
                continue;
            }
            bool quads = std::holds_alternative<GraphicsDrawQuads>(c);
            if ((quads || std::holds_alternative<GraphicsDrawTriangles>(c)) && fill != npos) {
                flush();
                PlanItem item;
                item.kind = quads ? PlanItem::Kind::Quads : PlanItem::Kind::Triangles;
                item.begin = i;
                item.fill = fill;
                plan.push_back(item);
                continue;
            }
            addToRun(i);
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, GraphicsBeginFill> ||
                                  std::is_same_v<T, GraphicsBeginBitmapFill> ||
                                  std::is_same_v<T, GraphicsBeginShaderFill>) {
                        fill = i;
                    } else if constexpr (std::is_same_v<T, GraphicsEndFill>) {
                        fill = npos;
                    } else if constexpr (std::is_same_v<T, GraphicsLineStyle>) {
                        line = i;
                        lineActive = !std::isnan(v.thickness);
                    } else if constexpr (std::is_same_v<T, GraphicsMoveTo> ||
                                         std::is_same_v<T, GraphicsLineTo>) {
                        hasPen = true, penX = v.x, penY = v.y;
                    } else if constexpr (std::is_same_v<T, GraphicsCurveTo>) {
                        hasPen = true, penX = v.anchorX, penY = v.anchorY;
                    } else if constexpr (std::is_same_v<T, GraphicsDrawRect> ||
                                         std::is_same_v<T, GraphicsDrawRoundRect> ||
                                         std::is_same_v<T, GraphicsDrawRoundRectComplex>) {
                        hasPen = true, penX = v.x, penY = v.y;
                    } else if constexpr (std::is_same_v<T, GraphicsDrawCircle>) {
                        hasPen = true, penX = v.x + v.radius, penY = v.y;
                    } else if constexpr (std::is_same_v<T, GraphicsDrawEllipse>) {
                        hasPen = true, penX = v.x + v.width, penY = v.y + v.height / 2;
                    }
                },
                c);
        }
        flush();
        return plan;
    }

    GraphicsEntry& entryFor(const DisplayObject& o, const Graphics& g) {
        GraphicsEntry& e = graphics[&g];
        std::shared_ptr<const DisplayObject> owner = o.weak_from_this().lock();
        if (e.owner.lock() != owner || !owner) {
            dropRasters(e);
            e = GraphicsEntry();
            e.owner = owner;
        }
        if (!e.planned || e.version != g.__version()) {
            e.plan = buildPlan(g.__commands());
            for (auto& r : e.rasters) r.made = false;  // keep the texture names for the new pictures
            e.rasters.resize(e.plan.size());
            e.version = g.__version();
            e.planned = true;
        }
        e.lastUsed = frame;
        return e;
    }

    void playGraphics(const DisplayObject& o, const Graphics& g, const geom::Matrix& m,
                      const geom::ColorTransform& ct, std::optional<BlendMode> objectBlend) {
        const auto& cmds = g.__commands();
        if (cmds.empty()) return;
        GraphicsEntry& e = entryFor(o, g);
        bool cacheable = !e.owner.expired();
        std::optional<BlendMode> blend = objectBlend;
        for (std::size_t i = 0; i < e.plan.size(); ++i) {
            const PlanItem& item = e.plan[i];
            if (item.kind == PlanItem::Kind::Blend) {
                blend = item.blend ? item.blend : objectBlend;
                continue;
            }
            auto drawItem = [&](std::optional<BlendMode> mode) {
                switch (item.kind) {
                    case PlanItem::Kind::SolidRect:
                        drawSolidRect(std::get<GraphicsDrawRect>(cmds[item.begin]),
                                      std::get<GraphicsBeginFill>(cmds[item.fill]), m, ct, mode);
                        break;
                    case PlanItem::Kind::Quads:
                        drawQuads(std::get<GraphicsDrawQuads>(cmds[item.begin]), cmds[item.fill], m, ct,
                                  mode);
                        break;
                    case PlanItem::Kind::Triangles:
                        drawTriangles(std::get<GraphicsDrawTriangles>(cmds[item.begin]), cmds[item.fill], m,
                                      ct, mode);
                        break;
                    case PlanItem::Kind::Vector: {
                        Graphics part;
                        if (item.lineStyle != npos) part.__append(cmds[item.lineStyle]);
                        if (item.fill != npos) part.__append(cmds[item.fill]);
                        if (item.hasPen) part.__append(GraphicsMoveTo{item.penX, item.penY});
                        for (std::size_t k = item.begin; k < item.end; ++k) part.__append(cmds[k]);
                        Raster& r = e.rasters[i];
                        if (rasterise([&](cairo_t* cr) { CairoGraphics::render(part, cr, false); }, m, r,
                                      cacheable))
                            drawRaster(r, ct, mode);
                        break;
                    }
                    case PlanItem::Kind::Blend:
                        break;
                }
            };
            if (needsBackdrop(blend)) {
                withBackdrop(o, m, blend, drawItem);
            } else {
                drawItem(blend);
            }
        }
    }

    // Draws through a layer so that a blend mode that needs the backdrop can be applied.
    void withBackdrop(const DisplayObject& o, const geom::Matrix& m, std::optional<BlendMode> blend,
                      const std::function<void(std::optional<BlendMode>)>& draw) {
        IntRect region = regionOf(o, m);
        if (region.empty()) return;
        if (!layersAvailable()) {
            draw(std::nullopt);
            return;
        }
        std::unique_ptr<RenderTarget> rt = beginLayer(region);
        if (!rt) {
            draw(std::nullopt);
            return;
        }
        draw(std::nullopt);
        endLayer();
        compositeLayer(*rt, region, blend);
        release(std::move(rt));
    }

    void drawSolidRect(const GraphicsDrawRect& r, const GraphicsBeginFill& f, const geom::Matrix& m,
                       const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
            return;
        float rgba[4];
        fillColour(f.color, f.alpha, ct, rgba);
        if (rgba[3] <= 0 && !(blend && (*blend == BlendMode::ERASE || *blend == BlendMode::ALPHA))) return;
        staging.assign({float(r.x), float(r.y), float(r.x + r.width), float(r.y), float(r.x),
                        float(r.y + r.height), float(r.x + r.width), float(r.y + r.height)});
        drawSolid(4, true, m, rgba, blend);
    }

    // Quads: 4 vertices each (top left, top right, bottom left, bottom right) with texture
    // coordinates over a texture of the size; a rectangle index outside the list makes an empty quad
    // so that per-vertex arrays stay in step.
    void buildQuads(const GraphicsDrawQuads& q, double texW, double texH, bool withUV) {
        const auto& rects = q.rects;
        std::size_t rectCount = rects.size() / 4;
        std::size_t quads = q.indices ? q.indices->size() : rectCount;
        const std::vector<double>* t = q.transforms ? &*q.transforms : nullptr;
        bool translateOnly = t && t->size() == quads * 2 && quads > 0;
        staging.resize(quads * 16);
        float* out = staging.data();
        double iw = texW > 0 ? 1 / texW : 0, ih = texH > 0 ? 1 / texH : 0;
        for (std::size_t k = 0; k < quads; ++k, out += 16) {
            std::size_t r = k;
            if (q.indices) {
                int idx = (*q.indices)[k];
                if (idx < 0 || std::size_t(idx) >= rectCount) {
                    std::fill(out, out + 16, 0.0f);
                    continue;
                }
                r = std::size_t(idx);
            }
            const double* rect = &rects[r * 4];
            double w = rect[2], h = rect[3];
            double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
            if (translateOnly) {
                tx = (*t)[k * 2], ty = (*t)[k * 2 + 1];
            } else if (t && (k + 1) * 6 <= t->size()) {
                const double* m = &(*t)[k * 6];
                a = m[0], b = m[1], c = m[2], d = m[3], tx = m[4], ty = m[5];
            }
            double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            if (withUV) {
                u0 = rect[0] * iw, v0 = rect[1] * ih, u1 = (rect[0] + w) * iw, v1 = (rect[1] + h) * ih;
            }
            out[0] = float(tx), out[1] = float(ty), out[2] = float(u0), out[3] = float(v0);
            out[4] = float(a * w + tx), out[5] = float(b * w + ty), out[6] = float(u1), out[7] = float(v0);
            out[8] = float(c * h + tx), out[9] = float(d * h + ty), out[10] = float(u0), out[11] = float(v1);
            out[12] = float(a * w + c * h + tx), out[13] = float(b * w + d * h + ty), out[14] = float(u1),
            out[15] = float(v1);
        }
    }

    // Triangles drawn one vertex per index (so per-vertex arrays are read per index), culled ones made
    // empty. Answers the vertex count.
    std::size_t buildTriangles(const GraphicsDrawTriangles& t, const geom::Matrix& m) {
        const auto& v = t.vertices;
        std::size_t vertexCount = v.size() / 2;
        std::size_t n = t.indices ? t.indices->size() : vertexCount;
        n -= n % 3;
        std::size_t stride = 2;
        if (t.uvtData && vertexCount > 0 && t.uvtData->size() >= vertexCount * 3) stride = 3;
        staging.resize(n * 4);
        float* out = staging.data();
        for (std::size_t i = 0; i < n; ++i, out += 4) {
            std::size_t idx = i;
            if (t.indices) {
                int k = (*t.indices)[i];
                idx = k < 0 ? vertexCount : std::size_t(k);
            }
            if (idx >= vertexCount) {
                std::fill(out, out + 4, 0.0f);
                continue;
            }
            out[0] = float(v[idx * 2]), out[1] = float(v[idx * 2 + 1]);
            out[2] = out[3] = 0;
            if (t.uvtData && idx * stride + 1 < t.uvtData->size()) {
                out[2] = float((*t.uvtData)[idx * stride]);
                out[3] = float((*t.uvtData)[idx * stride + 1]);
            }
        }
        if (t.culling != TriangleCulling::NONE) {
            for (std::size_t i = 0; i < n; i += 3) {
                float* p = &staging[i * 4];
                auto dev = [&](const float* q, double& x, double& y) {
                    x = m.a * q[0] + m.c * q[1] + m.tx;
                    y = m.b * q[0] + m.d * q[1] + m.ty;
                };
                double x0, y0, x1, y1, x2, y2;
                dev(p, x0, y0), dev(p + 4, x1, y1), dev(p + 8, x2, y2);
                double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);  // > 0: clockwise on screen
                bool cull = t.culling == TriangleCulling::POSITIVE ? area > 0 : area < 0;
                if (cull) std::copy(p, p + 4, p + 4), std::copy(p, p + 4, p + 8);
            }
        }
        return n;
    }

    // Moves the x, y of each x, y, u, v vertex to the front, for the fill program.
    void positionsOnly(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            staging[i * 2] = staging[i * 4];
            staging[i * 2 + 1] = staging[i * 4 + 1];
        }
    }

    TextureSource bitmapFillSource(const GraphicsBeginBitmapFill& f) const {
        TextureSource s;
        s.bitmap = &f.bitmap;
        s.filter = f.smooth ? GL_LINEAR : GL_NEAREST;
        s.wrapS = s.wrapT = f.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        return s;
    }

    void drawQuads(const GraphicsDrawQuads& q, const GraphicsCommand& fill, const geom::Matrix& m,
                   const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
        if (const auto* sf = std::get_if<GraphicsBeginShaderFill>(&fill)) {
            GLProgram* program = programFor(sf->shader);
            if (!program) return;
            const ShaderSnapshot* params = q.shaderParameters ? &*q.shaderParameters : &sf->parameters;
            double texW = 1, texH = 1;
            if (const auto* in = params->input("bitmap"); in && in->bitmap) {
                texW = in->bitmap->get_width();
                texH = in->bitmap->get_height();
            }
            buildQuads(q, texW, texH, true);
            Draw d;
            d.program = program;
            d.params = params;
            d.matrix = m;
            d.ct = ct;
            d.blend = blend;
            d.vertices = staging.size() / 4;
            d.quads = true;
            if (d.vertices) submit(d);
        } else if (const auto* bf = std::get_if<GraphicsBeginBitmapFill>(&fill)) {
            if (!bf->bitmap) return;
            buildQuads(q, bf->bitmap->get_width(), bf->bitmap->get_height(), true);
            Draw d = defaultDraw(bitmapFillSource(*bf), m, ct, blend, staging.size() / 4, true);
            if (d.program && d.vertices) submit(d);
        } else if (const auto* cf = std::get_if<GraphicsBeginFill>(&fill)) {
            buildQuads(q, 1, 1, false);
            std::size_t n = staging.size() / 4;
            positionsOnly(n);
            float rgba[4];
            fillColour(cf->color, cf->alpha, ct, rgba);
            drawSolid(n, true, m, rgba, blend);
        }
    }

    void drawTriangles(const GraphicsDrawTriangles& t, const GraphicsCommand& fill, const geom::Matrix& m,
                       const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
        if (const auto* sf = std::get_if<GraphicsBeginShaderFill>(&fill)) {
            GLProgram* program = programFor(sf->shader);
            if (!program) return;
            std::size_t n = buildTriangles(t, m);
            Draw d;
            d.program = program;
            d.params = t.shaderParameters ? &*t.shaderParameters : &sf->parameters;
            d.matrix = m;
            d.ct = ct;
            d.blend = blend;
            d.vertices = n;
            if (n) submit(d);
        } else if (const auto* bf = std::get_if<GraphicsBeginBitmapFill>(&fill)) {
            if (!bf->bitmap) return;
            std::size_t n = buildTriangles(t, m);
            Draw d = defaultDraw(bitmapFillSource(*bf), m, ct, blend, n, false);
            if (d.program && n) submit(d);
        } else if (const auto* cf = std::get_if<GraphicsBeginFill>(&fill)) {
            std::size_t n = buildTriangles(t, m);
            positionsOnly(n);
            float rgba[4];
            fillColour(cf->color, cf->alpha, ct, rgba);
            drawSolid(n, false, m, rgba, blend);
        }
    }

    // ---------------------------------------------------------------- the display tree

    IntRect regionOf(const DisplayObject& o, const geom::Matrix& m) const {
        auto bounds = o.__boundsIn(m);
        if (!bounds) return {};
        return intersect(touchedBy(*bounds), drawable());
    }

    void drawBitmap(const Bitmap& b, geom::Matrix m, const geom::ColorTransform& ct,
                    std::optional<BlendMode> blend) {
        const auto& data = b.get_bitmapData();
        if (!data || data->isDisposed() || data->get_width() <= 0 || data->get_height() <= 0) return;
        bool upright = m.b == 0 && m.c == 0;
        if (b.pixelSnapping == PixelSnapping::ALWAYS ||
            (b.pixelSnapping == PixelSnapping::AUTO && upright && m.a == 1 && m.d == 1)) {
            m.tx = std::floor(m.tx + 0.5);
            m.ty = std::floor(m.ty + 0.5);
        }
        TextureSource s;
        s.bitmap = &data;
        s.filter = b.smoothing && allowSmoothing ? GL_LINEAR : GL_NEAREST;
        Draw d = defaultDraw(s, m, ct, blend, 4, true);
        if (!d.program) return;
        putQuad(0, 0, data->get_width(), data->get_height(), 0, 0, 1, 1);
        submit(d);
    }

    void drawContent(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend) {
        if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
            drawBitmap(*b, m, ct, blend);
        } else if (const Graphics* g = o.__graphics()) {
            playGraphics(o, *g, m, ct, blend);
        } else if (const auto* field = dynamic_cast<const text::TextField*>(&o)) {
            // A text field keeps its own picture, drawn again only when its look changes.
            std::shared_ptr<BitmapData> picture = field->__bitmap();
            if (!picture) return;
            TextureSource s;
            s.bitmap = &picture;
            Draw d = defaultDraw(s, m, ct, blend, 4, true);
            if (!d.program) return;
            putQuad(0, 0, picture->get_width(), picture->get_height(), 0, 0, 1, 1);
            submit(d);
        } else if (o.__contentBounds()) {
            // A kind of display object the renderer has no path for: draw it through Cairo.
            if (rasterise([&](cairo_t* cr) { o.__renderCairo(cr, false); }, m, scratch, false))
                drawRaster(scratch, ct, blend);
        }
    }

    static std::vector<std::shared_ptr<display::Shader>> shaderFilters(const DisplayObject& o) {
        std::vector<std::shared_ptr<display::Shader>> out;
        const auto& list = o.get_filters();
        if (!list) return out;
        for (const auto& f : *list)
            if (auto* sf = dynamic_cast<const filters::ShaderFilter*>(f.get()); sf && sf->shader)
                out.push_back(sf->shader);
        return out;
    }

    void renderObject(const DisplayObject& o, const geom::Matrix& parent,
                      const geom::ColorTransform& parentCT, const geom::Matrix* rootMatrix) {
        if (!rootMatrix && !o.get_visible()) return;
        geom::Matrix m;
        if (rootMatrix) {
            m = *rootMatrix;
        } else {
            m = o.__toParent();
            m.concat(parent);
        }
        if (!finiteMatrix(m)) return;
        geom::ColorTransform ct = o.get_colorTransform();
        ct.concat(parentCT);
        if (!(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0)) return;

        bool clipped = false;
        if (auto scroll = o.get_scrollRect(); scroll && !rootMatrix) {
            clipped = true;
            if (!pushClip(m, *scroll)) {
                popClip();
                return;
            }
        }
        auto filterShaders = shaderFilters(o);
        std::optional<BlendMode> blend = o.get_blendMode();
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
        bool hasChildren = container && container->get_numChildren() > 0;
        if (!filterShaders.empty() && layersAvailable()) {
            renderFiltered(o, m, ct, blend, filterShaders);
        } else if (hasChildren && !isPlainBlend(blend) && layersAvailable()) {
            renderLayered(o, m, ct, blend);
        } else if (needsBackdrop(blend)) {
            withBackdrop(o, m, blend, [&](std::optional<BlendMode>) { renderPlain(o, m, ct, std::nullopt); });
        } else {
            renderPlain(o, m, ct, blend);
        }
        if (clipped) popClip();
    }

    void renderPlain(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend) {
        drawContent(o, m, ct, blend);
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            // Children may be changed by nothing here, but copy the links so the walk is safe anyway.
            auto children = container->__children();
            for (const auto& child : children) renderObject(*child, m, ct, nullptr);
        }
    }

    // A container with its own blend mode: its children are drawn together, then blended as one.
    void renderLayered(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                       std::optional<BlendMode> blend) {
        IntRect region = regionOf(o, m);
        if (region.empty()) return;
        std::unique_ptr<RenderTarget> rt = beginLayer(region);
        if (!rt) {
            renderPlain(o, m, ct, std::nullopt);
            return;
        }
        renderPlain(o, m, ct, std::nullopt);
        endLayer();
        compositeLayer(*rt, region, blend);
        release(std::move(rt));
    }

    void renderFiltered(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                        std::optional<BlendMode> blend, const std::vector<std::shared_ptr<Shader>>& shaders) {
        IntRect region = regionOf(o, m);
        if (region.empty()) return;
        std::unique_ptr<RenderTarget> picture = beginLayer(region);
        if (!picture) {
            renderPlain(o, m, ct, blend);
            return;
        }
        renderPlain(o, m, ct, std::nullopt);
        endLayer();
        for (std::size_t i = 0; i < shaders.size(); ++i) {
            bool last = i + 1 == shaders.size();
            if (last && !needsBackdrop(blend)) {
                filterPass(*shaders[i], shaders[i], *picture, region, blend);
                release(std::move(picture));
                return;
            }
            std::unique_ptr<RenderTarget> next = beginLayer(region);
            if (!next) break;
            filterPass(*shaders[i], shaders[i], *picture, region, std::nullopt);
            endLayer();
            release(std::move(picture));
            picture = std::move(next);
        }
        compositeLayer(*picture, region, blend);
        release(std::move(picture));
    }

    // Draws the picture over the region through the filter's shader (unchanged when the shader
    // cannot be used).
    void filterPass(const Shader& shader, const std::shared_ptr<Shader>& owner, const RenderTarget& picture,
                    const IntRect& region, std::optional<BlendMode> blend) {
        GLProgram* program = programFor(owner);
        ShaderSnapshot params = shader.__snapshot();
        TextureSource s;
        s.tex = picture.texture();
        s.w = picture.width();
        s.h = picture.height();
        if (const auto* in = params.input("bitmap")) {
            s.filter = glFilter(in->filter);
            glWrap(in->wrap, s.wrapS, s.wrapT);
        }
        Draw d;
        if (program) {
            d.program = program;
            d.params = &params;
            d.bitmap = s;
            d.matrix = geom::Matrix();
            d.blend = blend;
            d.vertices = 4;
            d.quads = true;
        } else {
            d = defaultDraw(s, geom::Matrix(), geom::ColorTransform(), blend, 4, true);
            if (!d.program) return;
        }
        putQuad(region.x, region.y, region.w, region.h, 0, 0, 1, 1);
        submit(d);
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() {
    if (impl_->initialised && platform::graphics::opengl::GL::context.available() && !impl_->lost)
        impl_->release();
}

bool GLRenderer::usable() {
    if (impl_->lost || !platform::graphics::opengl::GL::context.available()) return false;
    if (!impl_->initialised) impl_->init();
    return true;
}

bool GLRenderer::contextLost() const { return impl_->lost; }

std::optional<std::string> GLRenderer::shaderError(const Shader& shader) const {
    auto it = impl_->programs.find(&shader);
    if (it == impl_->programs.end() || it->second.program) return std::nullopt;
    return it->second.error;
}

int GLRenderer::maxTextureSize() const { return impl_->maxTexture; }
int GLRenderer::drawCalls() const { return impl_->drawCalls; }
int GLRenderer::textureUploads() const { return impl_->uploads; }

void GLRenderer::releaseGL() { impl_->release(); }

void GLRenderer::renderStage(const Stage& stage, int drawableWidth, int drawableHeight, double pixelRatio,
                             bool background) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || !impl_->begin()) return;
    Impl& r = *impl_;
    r.allowSmoothing = stage.get_quality() != StageQuality::LOW;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    Impl::Target t;
    t.framebuffer = GLuint(framebuffer);
    t.width = drawableWidth;
    t.height = drawableHeight;
    r.targets.assign(1, t);
    r.clips.clear();
    r.bindTarget(t);
    std::uint32_t colour = stage.get_color();
    glClearColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                 float(colour & 0xFF) / 255.0f, 1.0f);
    glClearStencil(0);
    glClear((background ? GL_COLOR_BUFFER_BIT : 0) | GL_STENCIL_BUFFER_BIT);
    if (!(pixelRatio > 0) || !std::isfinite(pixelRatio)) pixelRatio = 1;
    geom::Matrix base(pixelRatio, 0, 0, pixelRatio, 0, 0);
    auto children = stage.__children();
    for (const auto& child : children) r.renderObject(*child, base, geom::ColorTransform(), nullptr);
    r.targets.clear();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(0);
    r.collect();
}

std::shared_ptr<BitmapData> GLRenderer::renderToBitmapData(const DisplayObject& root, int width, int height,
                                                           const geom::Matrix& matrix,
                                                           std::optional<std::uint32_t> background) {
    if (width <= 0 || height <= 0 || width > BitmapData::MAX_SIDE || height > BitmapData::MAX_SIDE)
        return nullptr;
    if (!impl_->begin()) return nullptr;
    Impl& r = *impl_;
    if (width > r.maxTexture || height > r.maxTexture || !r.layersAvailable()) return nullptr;
    GLint previousFramebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);

    std::unique_ptr<RenderTarget> rt;
    try {
        rt = std::make_unique<RenderTarget>(width, height);
    } catch (const runtime::Error& e) {
        QV_TRACE(e.message());
        return nullptr;
    }
    r.allowSmoothing = !root.get_stage() || root.get_stage()->get_quality() != StageQuality::LOW;
    Impl::Target t;
    t.rt = rt.get();
    t.framebuffer = rt->framebuffer();
    t.width = width;
    t.height = height;
    t.yDown = true;
    r.targets.assign(1, t);
    r.clips.clear();
    r.bindTarget(t);
    if (background)
        glClearColor(float((*background >> 16) & 0xFF) / 255.0f, float((*background >> 8) & 0xFF) / 255.0f,
                     float(*background & 0xFF) / 255.0f, 1.0f);
    else
        glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (const auto* stage = dynamic_cast<const Stage*>(&root)) {
        auto children = stage->__children();
        for (const auto& child : children) r.renderObject(*child, matrix, geom::ColorTransform(), nullptr);
    } else {
        r.renderObject(root, geom::Matrix(), geom::ColorTransform(), &matrix);
    }
    r.targets.clear();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(0);

    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->framebuffer());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    rt.reset();

    auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
    bitmap->lock();
    const std::uint8_t* p = rgba.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 4) {
            std::uint32_t premultiplied =
                std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            if (premultiplied) bitmap->setPixel32(x, y, PixelOps::unpremultiply(premultiplied));
        }
    bitmap->unlock();
    return bitmap;
}

}  // namespace kit::display::opengl
