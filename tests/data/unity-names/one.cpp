// A helper that a batched build would offer to two.cpp's calls.
namespace {
int cell(int index) { return index; }
}  // namespace
