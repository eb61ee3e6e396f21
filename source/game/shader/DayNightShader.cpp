#include "game/shader/DayNightShader.h"

#include <string>
#include <vector>

#include "kit/display/ShaderParameter.h"

namespace game::shader {

const char* const DayNightShader::fragmentMain = R"(
uniform float uPhase;

void main(void) {
    vec4 base = texture2D(bitmap, kit_TextureCoordv);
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
    gl_FragColor = vec4(base.rgb * tint * light, base.a);
}
)";

namespace {

std::string fragmentText() {
    return std::string(quorvane::graphics::tile::QvGraphicsShader::fragmentHeader) +
           DayNightShader::fragmentMain;
}

}  // namespace

DayNightShader::DayNightShader()
    : QvGraphicsShader(std::string("#version 120\n") + QvGraphicsShader::vertexSource,
                       "#version 120\n" + fragmentText()) {
    pixelLocal = true;  // a tint of each pixel by the time of day
    uPhase = floatParameter("uPhase");
    setPhase(0);
}

void DayNightShader::setPhase(double phase) {
    if (uPhase) uPhase->value = std::vector<double>{phase};
}

}  // namespace game::shader
