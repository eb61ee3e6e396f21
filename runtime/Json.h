#pragma once

#include <string_view>

#include "runtime/Dynamic.h"

namespace runtime::Json {

/// Parses JSON text into a Dynamic tree: objects become anonymous objects with their keys in file order
/// (a repeated key replaces the earlier value in its place), arrays become arrays, whole numbers that fit
/// in 32 bits become ints and every other number a float ("1" int, "1.0" and "1e2" floats), and null
/// stays a null value, so a key holding null is present while a missing key is absent.
/// Throws runtime::Error with the JSON library's message and position for text that is not JSON, and
/// for nesting deeper than 512 levels.
Dynamic parse(std::string_view text);

}  // namespace runtime::Json
