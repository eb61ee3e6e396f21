#include "game/shader/DayNightShader.h"

#include <string>
#include <vector>

#include "kit/display/ShaderParameter.h"
#include "platform/system/Switch.h"

namespace game::shader {

namespace {

// The tint and brightness of the phase: each quarter starts at its named tint and blends toward the
// next one's.
constexpr char kTintOfThePhase[] = R"(
    vec3 tintA;
    vec3 tintB;
    float lightA;
    float lightB;
    float s;
    if (uPhase < 0.25) {
        s = 0.0;
        tintA = vec3(1.0, 0.97, 0.92);
        lightA = 0.98;
        tintB = vec3(1.0, 1.0, 1.0);
        lightB = 1.0;
    } else if (uPhase < 0.5) {
        s = 0.25;
        tintA = vec3(1.0, 1.0, 1.0);
        lightA = 1.0;
        tintB = vec3(1.0, 0.88, 0.78);
        lightB = 0.92;
    } else if (uPhase < 0.75) {
        s = 0.5;
        tintA = vec3(1.0, 0.88, 0.78);
        lightA = 0.92;
        tintB = vec3(0.78, 0.83, 0.95);
        lightB = 0.78;
    } else {
        s = 0.75;
        tintA = vec3(0.78, 0.83, 0.95);
        lightA = 0.78;
        tintB = vec3(1.0, 0.97, 0.92);
        lightB = 0.98;
    }
    float t = (uPhase - s) / 0.25;
    vec3 tint = tintA + (tintB - tintA) * t;
    float light = lightA + (lightB - lightA) * t;
)";

std::string pixelVertex() {
    return std::string("#version 120\n") + quorvane::graphics::tile::QvGraphicsShader::vertexSource;
}

std::string pixelFragment() {
    return std::string("#version 120\n") + quorvane::graphics::tile::QvGraphicsShader::fragmentHeader +
           "\nuniform float uPhase;\n\nvoid main(void) {\n    vec4 base = texture2D(bitmap, "
           "kit_TextureCoordv);" +
           kTintOfThePhase + "    gl_FragColor = vec4(base.rgb * tint * light, base.a);\n}\n";
}

// The tint is the same at every pixel: worked out at each corner of the quad and handed to the
// pixels unchanged (flat), where a software driver would work it out again for each one. Without
// GLSL 1.30 the renderer builds these as plain varyings, which a value the same at every corner
// keeps too.
std::string vertexWithTint() {
    return std::string("#version 130\n#define main quorvane_batchMain\n") +
           quorvane::graphics::tile::QvGraphicsShader::vertexSource +
           "#undef main\n\nuniform float uPhase;\nflat out vec3 dayNightTint;\nflat out float "
           "dayNightLight;\n\n"
           "void main(void) {\n    quorvane_batchMain();" +
           kTintOfThePhase + "    dayNightTint = tint;\n    dayNightLight = light;\n}\n";
}

std::string fragmentOfVertexTint() {
    return std::string("#version 130\n") + quorvane::graphics::tile::QvGraphicsShader::fragmentHeader +
           R"(
flat in vec3 dayNightTint;
flat in float dayNightLight;

void main(void) {
    vec4 base = texture2D(bitmap, kit_TextureCoordv);
    gl_FragColor = vec4(base.rgb * dayNightTint * dayNightLight, base.a);
}
)";
}

}  // namespace

bool DayNightShader::tintOnceAVertex() {
    static const platform::system::Switch& tint = platform::system::Switch::named("PAWRINDLE_VERTEX_TINT");
    return tint.on();
}

DayNightShader::DayNightShader() : DayNightShader(tintOnceAVertex()) {}

DayNightShader::DayNightShader(bool onceAVertex)
    : QvGraphicsShader(onceAVertex ? vertexWithTint() : pixelVertex(),
                       onceAVertex ? fragmentOfVertexTint() : pixelFragment()) {
    pixelLocal = true;  // a tint of each pixel by the time of day
    uPhase = floatParameter("uPhase");
    setPhase(0);
}

void DayNightShader::setPhase(double phase) {
    if (uPhase) uPhase->value = std::vector<double>{phase};
}

}  // namespace game::shader
