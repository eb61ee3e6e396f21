/*
 * Doubles a value in a function local to this source.
 */
namespace {
double cell(double at) { return at * 2; }
}  // namespace
