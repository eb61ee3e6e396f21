#pragma once

namespace quorvane::input::touch {

/// The engine has no touch input: nothing makes one of these.
class QvTouch {};

}  // namespace quorvane::input::touch
