#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/display/opengl/GLRenderer.h"
#include "kit/display/opengl/RendererOptions.h"

namespace {

using kit::display::opengl::GLRenderer;
using kit::display::opengl::RendererOptions;

// Sets the variables for the life of the scope and puts the environment back after.
class SwitchEnvironment {
public:
    ~SwitchEnvironment() {
        for (const auto& v : RendererOptions::variables()) unsetenv(v.name);
    }
    void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

TEST(RendererOptions, EachVariableTurnsItsOwnSwitchOnlyAsDocumented) {
    const RendererOptions defaults;
    EXPECT_FALSE(defaults.drawFullSize);
    EXPECT_TRUE(defaults.stateCache && defaults.deferClears && defaults.reuseDraws && defaults.boundPieces &&
                defaults.trimHeap && defaults.filterInEnlargement && defaults.texelProgram &&
                defaults.lateStencilClear);
    struct Case {
        const char* value;
        bool onByDefaultStaysOn;   // the eight that start on
        bool offByDefaultTurnsOn;  // KIT_DRAW_FULL_SIZE
    } cases[] = {
        {nullptr, true, false}, {"0", false, false}, {"1", true, true},
        {"", true, false},      {"yes", true, true}, {"00", true, true},
    };
    for (const auto& v : RendererOptions::variables()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.name) + "=" + (c.value ? c.value : "(unset)"));
            SwitchEnvironment env;
            env.set(v.name, c.value);
            const RendererOptions read = RendererOptions::fromEnvironment();
            RendererOptions wanted = defaults;
            wanted.*v.option = defaults.*v.option ? c.onByDefaultStaysOn : c.offByDefaultTurnsOn;
            EXPECT_EQ(read, wanted);
        }
    }
    // KIT_REUSE_DRAWS=check keeps the reuse on and checks every picture it gives back; no other
    // variable or value turns the check on.
    SwitchEnvironment env;
    env.set("KIT_REUSE_DRAWS", "check");
    RendererOptions checked = defaults;
    checked.reuseCheck = true;
    EXPECT_EQ(RendererOptions::fromEnvironment(), checked);
    env.set("KIT_REUSE_DRAWS", "Check");
    EXPECT_EQ(RendererOptions::fromEnvironment(), defaults);
    env.set("KIT_REUSE_DRAWS", nullptr);
    env.set("KIT_DEFER_CLEARS", "check");
    EXPECT_EQ(RendererOptions::fromEnvironment(), defaults);
}

TEST(RendererOptions, ARendererReadsTheEnvironmentWhenMadeAndItsSettersWriteWhatItsGettersRead) {
    SwitchEnvironment env;
    env.set("KIT_REUSE_DRAWS", "0");
    env.set("KIT_DRAW_FULL_SIZE", "1");
    GLRenderer renderer;  // no context is needed for its switches
    env.set("KIT_REUSE_DRAWS", nullptr);  // read once: a later change does not reach it
    RendererOptions wanted;
    wanted.reuseDraws = false;
    wanted.drawFullSize = true;
    EXPECT_EQ(renderer.options(), wanted);
    EXPECT_FALSE(renderer.drawReuse());
    EXPECT_TRUE(renderer.drawFullSize());

    struct Switch {
        bool RendererOptions::*option;
        void (GLRenderer::*set)(bool);
        bool (GLRenderer::*get)() const;
    } switches[] = {
        {&RendererOptions::drawFullSize, &GLRenderer::setDrawFullSize, &GLRenderer::drawFullSize},
        {&RendererOptions::stateCache, &GLRenderer::setStateCache, &GLRenderer::stateCache},
        {&RendererOptions::deferClears, &GLRenderer::setDeferredClears, &GLRenderer::deferredClears},
        {&RendererOptions::reuseDraws, &GLRenderer::setDrawReuse, &GLRenderer::drawReuse},
        {&RendererOptions::reuseCheck, &GLRenderer::setDrawReuseCheck, &GLRenderer::drawReuseCheck},
        {&RendererOptions::boundPieces, &GLRenderer::setBoundedPieces, &GLRenderer::boundedPieces},
        {&RendererOptions::trimHeap, &GLRenderer::setHeapTrim, &GLRenderer::heapTrim},
        {&RendererOptions::filterInEnlargement, &GLRenderer::setFilterInEnlargement,
         &GLRenderer::filterInEnlargement},
        {&RendererOptions::texelProgram, &GLRenderer::setTexelProgram, &GLRenderer::texelProgram},
        {&RendererOptions::lateStencilClear, &GLRenderer::setLateStencilClear, &GLRenderer::lateStencilClear},
    };
    ASSERT_EQ(std::size(switches), RendererOptions::variables().size() + 1);  // the check besides
    for (const Switch& s : switches) {
        for (bool on : {true, false}) {
            (renderer.*s.set)(on);
            wanted.*s.option = on;
            EXPECT_EQ((renderer.*s.get)(), on);
            EXPECT_EQ(renderer.options(), wanted);  // the one switch changed, no other
        }
    }
}

}  // namespace
