/*
 * Builds a shader holding a variable of each kind and checks what a snapshot takes from it and
 * when the shader stops matching that snapshot. Each test starts from everyKind(), takes a
 * snapshot, then asks __matches whether the shader still agrees with it. Variables sit in the
 * shader's data map by name and are sorted into floats, ints, bools and inputs by their class.
 * Entries of no such class, and null ones, are left out of both the snapshot and the comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/display/Shader.h"

using namespace kit::display;

namespace {

// A parameter class of a game's own, derived from the kit's.
class Weights : public ShaderParameter<double> {
public:
    Weights() : ShaderParameter<double>("weights", ShaderParameterType::FLOAT2, true) {}
};

// One variable of each kind, a derived one, one the snapshot does not know and an empty slot.
std::shared_ptr<Shader> everyKind() {
    auto shader = std::make_shared<Shader>();
    shader->glVertexSource = "attribute float alpha;\nuniform int steps;\n";
    shader->glFragmentSource = "uniform sampler2D bitmap;\nuniform bool on;\nvoid main() {}\n";
    // Has to come before the typed lookups below: alpha, steps, on and bitmap are never put into
    // data by hand, they come from the declarations in the two sources.
    shader->__initGL();
    shader->data["weights"] = std::make_shared<Weights>();
    shader->data["other"] = std::make_shared<ShaderVariable>("other", ShaderParameterType::FLOAT, true);
    shader->data["empty"] = nullptr;
    shader->floatParameter("alpha")->value = std::vector<double>{0.5};
    shader->intParameter("steps")->value = std::vector<int>{3};
    shader->boolParameter("on")->value = std::vector<bool>{true};
    shader->input("bitmap")->input = std::make_shared<BitmapData>(2, 2);
    return shader;
}

TEST(ShaderSnapshot, TakesEachKindByItsClassAndSkipsWhatItDoesNotKnow) {
    auto shader = everyKind();
    // A lookup goes by name and class together: the derived Weights is found as a float, while a
    // plain ShaderVariable, a null slot or another kind's name gives null.
    EXPECT_EQ(shader->floatParameter("weights"), shader->data["weights"]);
    EXPECT_FALSE(shader->floatParameter("other"));
    EXPECT_FALSE(shader->floatParameter("empty"));
    EXPECT_FALSE(shader->boolParameter("alpha"));
    EXPECT_FALSE(shader->intParameter("on"));
    EXPECT_FALSE(shader->input("steps"));

    const ShaderSnapshot s = shader->__snapshot();
    ASSERT_EQ(s.inputs.size(), 1u);
    EXPECT_EQ(s.inputs[0].name, "bitmap");
    EXPECT_EQ(s.inputs[0].bitmap, shader->input("bitmap")->input);
    ASSERT_EQ(s.floats.size(), 2u);  // in name order, the derived class among them
    EXPECT_EQ(s.floats[0].name, "alpha");
    EXPECT_EQ(s.floats[1].name, "weights");
    // Nothing assigned weights a value, so it is listed by name with its value empty.
    EXPECT_FALSE(s.floats[1].value);
    ASSERT_EQ(s.ints.size(), 1u);
    EXPECT_EQ(*s.ints[0].value, std::vector<int>{3});
    ASSERT_EQ(s.bools.size(), 1u);
    EXPECT_EQ(*s.bools[0].value, std::vector<bool>{true});
    EXPECT_TRUE(shader->__matches(s));
}

// A change of any kind breaks the match; one the snapshot never took does not.
TEST(ShaderSnapshot, AChangeOfEachKindIsSeen) {
    const std::vector<std::pair<const char*, std::function<void(Shader&)>>> cases = {
        {"float", [](Shader& s) { s.floatParameter("alpha")->value = std::vector<double>{0.25}; }},
        {"derived", [](Shader& s) { s.floatParameter("weights")->value = std::vector<double>{1, 2}; }},
        {"int", [](Shader& s) { s.intParameter("steps")->value.reset(); }},
        {"bool", [](Shader& s) { s.boolParameter("on")->value = std::vector<bool>{false}; }},
        {"bitmap", [](Shader& s) { s.input("bitmap")->input = nullptr; }},
        {"filter", [](Shader& s) { s.input("bitmap")->filter = kit::display3D::Context3DTextureFilter::LINEAR; }},
        {"wrap", [](Shader& s) { s.input("bitmap")->wrap = kit::display3D::Context3DWrapMode::REPEAT; }},
        {"a new variable", [](Shader& s) { s.data["zz"] = std::make_shared<ShaderInput>("zz"); }},
        {"one gone", [](Shader& s) { s.data.erase("steps"); }},
        {"neutral program", [](Shader& s) { s.__neutralProgram = std::make_shared<Shader>(); }},
    };
    // A fresh shader for each case keeps one change from hiding behind another.
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        auto shader = everyKind();
        ShaderSnapshot s;
        shader->__snapshotInto(s);
        change(*shader);
        EXPECT_FALSE(shader->__matches(s));
        // The reused storage must lose its old entries: with steps erased, ints goes from one
        // entry to none, and a leftover would break the match.
        shader->__snapshotInto(s);  // taken again into the same storage
        EXPECT_TRUE(shader->__matches(s));
    }
    auto shader = everyKind();
    const ShaderSnapshot s = shader->__snapshot();
    // Neither addition is of a kind the snapshot takes, so its five entries still agree.
    shader->data["other2"] = std::make_shared<ShaderVariable>("other2", ShaderParameterType::INT, true);
    shader->data["empty2"] = nullptr;
    EXPECT_TRUE(shader->__matches(s));
}

}  // namespace
