#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/display/GraphicsShader.h"

namespace quorvane::graphics::tile {

/// The shader of the engine's draw batches. On top of the kit's per-vertex alpha and display-object
/// colour transform it applies a second per-vertex alpha and an optional second colour transform,
/// undoing the texture's premultiplied alpha so that colour transforms act on straight colours.
/// Every graphic makes one; a batch uses it unless it carries a shader of its own.
///
/// A subclass keeps its own program texts by handing them to this constructor; a text not given
/// gets the batch program. Subclasses that add uniforms call __initGL again once their texts are
/// final.
class QvGraphicsShader : public kit::display::GraphicsShader {
public:
    /// The batch program, or the given texts in its place; the parameters are taken at once.
    explicit QvGraphicsShader(std::optional<std::string> vertexSource = std::nullopt,
                              std::optional<std::string> fragmentSource = std::nullopt);

    /// Per vertex: one alpha factor.
    std::shared_ptr<kit::display::ShaderParameter<double>> alpha;
    /// Per vertex: red, green, blue and alpha factors.
    std::shared_ptr<kit::display::ShaderParameter<double>> colorMultiplier;
    /// Per vertex: offsets in units of 1/255.
    std::shared_ptr<kit::display::ShaderParameter<double>> colorOffset;
    /// Per batch: whether colorMultiplier and colorOffset apply.
    std::shared_ptr<kit::display::ShaderParameter<bool>> hasColorTransform;
    /// Per batch: whether alpha and the colour transforms apply at all.
    std::shared_ptr<kit::display::ShaderParameter<bool>> hasTransform;

    /// Before a batch's fill: while the texts are the batch program's and the batch has no colour
    /// transform, a leaner program of the same picture may stand in for it (see __neutralProgram);
    /// when every one of the batch's alphas is 1 (`opaque`), the kit's plain program, which reads no
    /// alpha of the batch's.
    void __selectNeutralProgram(bool colorTransform, bool opaque = false);
    /// Also takes the five batch parameters from the declarations.
    void __initGL() override;

    /// The batch vertex program: the kit's default with the second per-vertex alpha and colour transform.
    static const char* const vertexSource;
    /// The fragment program's declarations and its quorvane_texture2D function, without main, for
    /// subclasses whose fragment program begins with them.
    static const char* const fragmentHeader;
    /// The batch fragment program: fragmentHeader and a main that draws through quorvane_texture2D.
    static const char* const fragmentSource;
    /// The leaner program of the same picture that stands in while no colour transform applies.
    static const char* const neutralVertexSource;
    /// The leaner program's fragment half: the kit's plain textured fragment program.
    static const char* const neutralFragmentSource;
};

}  // namespace quorvane::graphics::tile
