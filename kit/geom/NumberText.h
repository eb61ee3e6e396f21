#pragma once

#include <string>

namespace kit::geom {

// Shortest text that reads back as the same double, whole values without a fraction: the form of
// the geometry classes' debug texts.
std::string numberText(double value);

}  // namespace kit::geom
