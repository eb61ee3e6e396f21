#pragma once

namespace kit::text {

/// DYNAMIC shows text set by the program; INPUT also takes typed text while it has the focus.
enum class TextFieldType : int { DYNAMIC = 0, INPUT = 1 };

inline const char* toString(TextFieldType type) { return type == TextFieldType::INPUT ? "input" : "dynamic"; }

}  // namespace kit::text
