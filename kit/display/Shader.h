#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/ShaderInput.h"
#include "kit/display/ShaderParameter.h"
#include "kit/display/ShaderSnapshot.h"

namespace kit::display {

/// A GLSL program for display-list drawing, described by its two texts, with one parameter object per
/// attribute and uniform, kept by variable name in `data`. Subclasses set the texts (a subclass's own
/// texts win: the base fills only texts still unset) and call __initGL to read them. Compiling is the
/// GPU side's business and happens only when a render context exists.
class Shader {
public:
    Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    virtual ~Shader() = default;

    /// The GL program texts; read by __initGL, so a change takes effect at the next one.
    ///@{
    std::optional<std::string> glVertexSource;
    std::optional<std::string> glFragmentSource;
    ///@}
    bool __isGenerated = false;
    /// Declares that the colour the program gives a pixel depends only on what its inputs hold at that
    /// same pixel (no neighbours, no sizes, no window position): then a pixel-art stage drawn smaller
    /// and enlarged through it is the picture drawn at full size, and the renderer may draw it so. Off
    /// unless the shader's maker declares it; the kit's and the engine's default programs do.
    bool pixelLocal = false;
    /// A program that draws the same picture as this one's while the display object's colour
    /// transform changes no colour (its alpha may), in fewer GPU steps; the renderer draws with it
    /// then. It reads its variables from this shader's values by name.
    std::shared_ptr<Shader> __neutralProgram;

    /// Every attribute and uniform by name: a ShaderParameter<double> (float, vecN, matN),
    /// ShaderParameter<bool> (bool, bvecN), ShaderParameter<int> (int, ivecN) or ShaderInput (sampler2D).
    std::map<std::string, std::shared_ptr<ShaderVariable>> data;

    /// Reads both texts and makes a parameter object for each declared attribute and uniform. An object
    /// already made for the same name and type is kept, so references taken earlier stay valid.
    virtual void __initGL();

    /// The variable of that name when it is of that kind (float, bool or int parameter, or texture input);
    /// null otherwise, or before __initGL.
    ///@{
    std::shared_ptr<ShaderParameter<double>> floatParameter(const std::string& name) const;
    std::shared_ptr<ShaderParameter<bool>> boolParameter(const std::string& name) const;
    std::shared_ptr<ShaderParameter<int>> intParameter(const std::string& name) const;
    std::shared_ptr<ShaderInput> input(const std::string& name) const;
    ///@}

    /// Copies of every parameter's current values (the texture objects themselves are shared).
    ShaderSnapshot __snapshot() const;
    /// The same copies written into a snapshot, reusing its storage.
    void __snapshotInto(ShaderSnapshot& snapshot) const;
    /// Whether the parameters still hold what the snapshot copied.
    bool __matches(const ShaderSnapshot& snapshot) const;

private:
    void declare(const std::string& source);
};

}  // namespace kit::display
