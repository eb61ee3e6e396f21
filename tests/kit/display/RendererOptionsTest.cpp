#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "kit/display/opengl/GLRenderer.h"
#include "kit/display/opengl/RendererOptions.h"
#include "platform/system/Switch.h"
#include "tests/support/SwitchSetting.h"

namespace {

using kit::display::opengl::GLRenderer;
using kit::display::opengl::RendererOptions;
using platform::system::Switch;

// The renderer reads every switch of the table's renderer rows, each into its own option, starting
// as the table says; no other.
TEST(RendererOptions, EachRendererRowOfTheTableSetsItsOwnOption) {
    std::set<std::string> rows, read;
    for (const Switch& s : Switch::all())
        if (s.scope == "renderer") rows.insert(std::string(s.name));
    const RendererOptions defaults;
    for (const RendererOptions::Variable& v : RendererOptions::variables()) {
        const std::string name(v.variable->name);
        SCOPED_TRACE(name);
        read.insert(name);
        EXPECT_EQ(defaults.*v.option, v.variable->byDefault);
        for (const char* value : {"0", "1"}) {
            const qvtest::SwitchSetting set(name, value);
            RendererOptions wanted = defaults;
            wanted.*v.option = *value == '1';
            EXPECT_EQ(RendererOptions::fromEnvironment(), wanted) << value;
        }
    }
    EXPECT_EQ(read, rows);
    EXPECT_EQ(read.size(), RendererOptions::variables().size());  // none twice
    // Unset, every option as it starts; KIT_REUSE_DRAWS=check keeps the reuse on and checks it.
    EXPECT_EQ(RendererOptions::fromEnvironment(), defaults);
    const qvtest::SwitchSetting check("KIT_REUSE_DRAWS", "check");
    RendererOptions checked = defaults;
    checked.reuseCheck = true;
    EXPECT_EQ(RendererOptions::fromEnvironment(), checked);
}

TEST(RendererOptions, ARendererStartsFromTheEnvironmentAndSetOptionsChangesThem) {
    RendererOptions wanted;
    wanted.reuseDraws = false;
    wanted.drawFullSize = true;
    std::optional<GLRenderer> renderer;
    {
        const qvtest::SwitchSetting reuse("KIT_REUSE_DRAWS", "0"), fullSize("KIT_DRAW_FULL_SIZE", "1");
        renderer.emplace();  // no context is needed for its switches
    }
    EXPECT_EQ(renderer->options(), wanted);  // read once: the change after does not reach it
    wanted.stateCache = wanted.lateStencil = false;
    wanted.reuseCheck = true;
    renderer->setOptions(wanted);
    EXPECT_EQ(renderer->options(), wanted);
}

}  // namespace
