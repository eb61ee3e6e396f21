#include <algorithm>

#include "kit/display/opengl/GLRendererImpl.h"

namespace kit::display::opengl {

namespace {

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
    else {
        // Invert changes only what lies below: the source's colour never shows.
        gl_FragColor = vec4((1.0 - s.a) * d.rgb + s.a * (d.a - d.rgb), d.a);
        return;
    }
    gl_FragColor = vec4((1.0 - s.a) * d.rgb + (1.0 - d.a) * s.rgb + s.a * d.a * m, s.a + d.a - s.a * d.a);
}
)";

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

}  // namespace

std::unique_ptr<GLProgram> GLRenderer::Impl::buildCompositeProgram(std::string& error) {
    return GLProgram::build(kCompositeVertex, kCompositeFragment, error);
}

// Puts a finished layer (top to bottom rows) back over the region with the blend mode.
void GLRenderer::Impl::compositeLayer(const RenderTarget& rt, const IntRect& region,
                                      std::optional<BlendMode> blend) {
    prepareTarget(Use::Change);  // the bitmaps are part of the backdrop
    if (!needsBackdrop(blend) || !composite) {
        drawTexture(rt.texture(), rt.width(), rt.height(), region, 1, 1, geom::ColorTransform(),
                    needsBackdrop(blend) ? std::nullopt : blend);
        return;
    }
    // Regions lie inside the target (regionOf cuts them), so the layer and the copy line up.
    const Target& t = target();
    IntRect r = intersect(region, t.rect());
    if (r.empty() || r != region) return;
    if (!backdropTex) gl::GenTextures(1, &backdropTex);
    state.bindTexture(0, backdropTex);
    if (backdropW < r.w || backdropH < r.h) {
        backdropW = std::max(backdropW, r.w);
        backdropH = std::max(backdropH, r.h);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, backdropW, backdropH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    int fx = r.x - t.originX, fy = r.y - t.originY;
    if (!t.yDown) fy = t.height - fy - r.h;
    prepareTarget(Use::Draw);
    state.test(GL_SCISSOR_TEST, false);
    // The software driver's copy runs on the calling thread and did not wait for its own threads'
    // drawing into the target it copies from when a pass of nothing but a clear, of a layer given
    // back whole or left empty, came between: it copied an unfinished backdrop, or the frame
    // before's. Everything before is finished first (on the drawing thread; the caller does not wait).
    gl::Finish(gl::FinishHere::DoNotWait);
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, fx, fy, r.w, r.h);
    applyClipState();

    state.useProgram(composite->id());
    setMatrix(composite->uniform("kit_Matrix"), geom::Matrix());
    state.bindTexture(1, backdropTex);
    state.bindTexture(0, rt.texture());
    gl::Uniform1i(composite->uniform("source"), 0);
    gl::Uniform1i(composite->uniform("backdrop"), 1);
    gl::Uniform1i(composite->uniform("mode"), backdropMode(*blend));
    gl::Uniform3f(composite->uniform("backdropMap"), float(r.w) / float(backdropW),
                  float(r.h) / float(backdropH), t.yDown ? 0.0f : 1.0f);
    putQuad(r.x, r.y, r.w, r.h, 0, 0, 1, 1);
    const std::size_t at = streamVertices(staging.data(), 16 * sizeof(float));
    GLint pos = composite->attribute("kit_Position"), uv = composite->attribute("kit_TextureCoord");
    useArrays(arrayBit(pos) | arrayBit(uv));
    gl::VertexAttribPointer(GLuint(pos), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(at));
    gl::VertexAttribPointer(GLuint(uv), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(at + 8));
    state.noBlend();
    checkNoFeedback(2);
    drawArrays(4, true);
}

// Draws through a layer so that a blend mode that needs the backdrop can be applied.
void GLRenderer::Impl::withBackdrop(const DisplayObject& o, const geom::Matrix& m,
                                    std::optional<BlendMode> blend,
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

// A container with its own blend mode: its children are drawn together, then blended as one.
void GLRenderer::Impl::renderLayered(const DisplayObject& o, const geom::Matrix& m,
                                     const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
    IntRect region = regionOf(o, m);
    if (region.empty()) return;
    std::unique_ptr<RenderTarget> rt = beginLayer(region, &o);
    if (!rt) {
        renderPlain(o, m, ct, std::nullopt);
        return;
    }
    bool layer = *blend == BlendMode::LAYER;
    renderPlain(o, m, layer ? geom::ColorTransform() : ct, std::nullopt);
    endLayer();
    const RenderTarget& shown = layerShown ? *layerShown : *rt;
    if (layer)
        drawTexture(shown.texture(), shown.width(), shown.height(), region, 1, 1, ct, std::nullopt);
    else
        compositeLayer(shown, region, blend);
    release(std::move(rt));
}

}  // namespace kit::display::opengl
