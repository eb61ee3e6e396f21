#pragma once

// The steps of a draw through a program (and of a fill of one colour), walked once for both of
// their uses: the drawing sends what each step takes to the context (Impl::Issue,
// GLRendererState.cpp), and the reuse describes a draw by the same values (Impl::Describe,
// GLRendererReuse.cpp), so a layer given back from an earlier frame's picture is one whose draws
// sent the same. Each value a step takes goes through the sink, which sees nothing of the draw
// itself: a texture, uniform or attribute added here reaches both, and a new kind of value is a new
// call that both sinks must answer before the tree builds. Included by those two files only.

#include "kit/display/opengl/GLRendererImpl.h"

namespace kit::display::opengl {

template <class Sink>
bool GLRenderer::Impl::drawSteps(const Draw& d, Sink& s) {
    // The program: the texel program for the plain program's draws at full alpha, else the draw's.
    const GLProgram& p = drawProgram(d);
    const GLProgram::KitVariables& kit = p.kitVariables();
    s.program(p);
    // Each sampler bound, a unit each in its order, to the source eachTexture gives it or to an
    // empty texture; nothing drawn when the draw's own bitmap cannot be had. The texture's size is
    // that of "bitmap", else of the first texture bound.
    int texW = 1, texH = 1, units = 0;
    bool sized = false, drawable = true;
    eachTexture(p, d, [&](int unit, const GLProgram::Variable& u, const TextureSource* source) {
        if (!drawable) return;
        units = unit + 1;
        s.unit(unit);
        int w = 0, h = 0;
        const bool bound = source && s.texture(unit, *source, w, h);
        if (!bound && u.name == "bitmap" && d.bitmap) {
            drawable = false;
            return;
        }
        if (!bound) s.emptyTexture(unit);
        s.uniform(u.location, unit);
        if (bound && (!sized || u.name == "bitmap")) {
            texW = w, texH = h;
            sized = true;
        }
    });
    s.texturesBound(units, drawable);
    if (!drawable || !s.going()) return false;
    // The uniforms: the matrix, whether the colour transform changes a colour, the texture's size,
    // and the shader's own values (one without a value keeps what the program had).
    s.matrix(kit.matrix, d.matrix);
    s.uniform(kit.hasColorTransform, colourChanged(d.ct) ? 1 : 0);
    s.uniform(kit.textureSize, float(texW), float(texH));
    for (const auto& u : p.uniforms()) {
        if (u.type == GL_SAMPLER_2D || u.name.rfind("kit_", 0) == 0) continue;
        if (!s.uniformValues(u, d.params ? parameterValues(*d.params, u.name, valueScratch) : nullptr))
            return false;
    }
    // The vertices staged (positions and texture coordinates), the shader's own per-vertex arrays,
    // and the colour transform, the same at every vertex.
    s.vertices(d.vertices);
    for (const auto& a : p.attributes()) {
        if (a.name.rfind("kit_", 0) == 0 || a.location < 0) continue;
        s.arrayValues(a, d.vertices, d.params ? parameterValues(*d.params, a.name, valueScratch) : nullptr);
    }
    s.verticesStaged(p);
    s.attribute(kit.alpha, float(clamp01(d.ct.alphaMultiplier)));
    s.attribute(kit.colorMultiplier, float(d.ct.redMultiplier), float(d.ct.greenMultiplier),
                float(d.ct.blueMultiplier), 1.0f);
    s.attribute(kit.colorOffset, float(d.ct.redOffset), float(d.ct.greenOffset), float(d.ct.blueOffset),
                float(d.ct.alphaOffset));
    // The draw: its blend (none where its pixels replace the target's), then its vertices as
    // triangles or quads.
    s.draw(d.replace, d.blend, d.vertices, d.quads);
    return s.going();
}

template <class Sink>
bool GLRenderer::Impl::solidSteps(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                                  std::optional<BlendMode> blend, Sink& s) {
    // The fill program, its matrix and colour, the vertices' positions, and the draw.
    s.program(*solid);
    s.matrix(solid->kitVariables().matrix, m);
    s.uniform(solid->uniform("color"), rgba[0], rgba[1], rgba[2], rgba[3]);
    s.positions(*solid, vertices);
    s.draw(false, blend, vertices, quads);
    return s.going();
}

}  // namespace kit::display::opengl
