#pragma once

#include "quorvane/util/QvAxes.h"

namespace quorvane {

/// The default arguments of the camera effects, written once: a camera's own flash, fade and shake and
/// the camera front end's, which pass them to every camera, take them from here.
struct QvCameraEffectDefaults {
    /// A flash's ARGB colour: opaque white.
    static constexpr int FLASH_COLOR = static_cast<int>(0xFFFFFFFFu);
    /// A flash's fading time in seconds.
    static constexpr double FLASH_DURATION = 1;
    /// A camera already flashing keeps its flash.
    static constexpr bool FLASH_FORCE = false;
    /// A fade's ARGB colour: opaque black.
    static constexpr int FADE_COLOR = static_cast<int>(0xFF000000u);
    /// A fade's time in seconds.
    static constexpr double FADE_DURATION = 1;
    /// A fade goes to its colour, not from it.
    static constexpr bool FADE_IN = false;
    /// A camera already fading keeps its fade.
    static constexpr bool FADE_FORCE = false;
    /// A share of the view's size.
    static constexpr double SHAKE_INTENSITY = 0.05;
    /// A shake's time in seconds.
    static constexpr double SHAKE_DURATION = 0.5;
    /// A new shake replaces one under way.
    static constexpr bool SHAKE_FORCE = true;
    /// A shake moves the view along both axes.
    static constexpr util::QvAxes SHAKE_AXES = util::QvAxes::XY;
};

}  // namespace quorvane
