// The same name in a namespace of its own overloads nothing of the others'.
namespace other {
int cell(int index) { return index; }
}  // namespace other
