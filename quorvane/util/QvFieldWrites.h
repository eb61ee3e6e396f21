#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "quorvane/util/QvColor.h"

namespace quorvane::util {

/// Fields a game may write directly, each given its setter's effect at the next update or draw.
///
/// A class lists its fields as rows, a line a field: the field, the copy of it the setters last
/// stored (in a struct of stored values of the class's own) and the setter. A field that differs
/// from its stored copy was written directly: the stored value goes back in, the setter is called
/// with the written one (so it sees the change the game made), and what the setter leaves is stored,
/// also when an override does not store it itself.
namespace fieldWrites {

/// Whether a field still holds its stored copy: a NaN is the same as a NaN, a colour compares by its
/// ARGB value.
inline bool same(double a, double b) {
    // A NaN is the one value unequal to itself: no <cmath> in a header that every file of a game
    // including the sprite's reads.
    return a == b || (a != a && b != b);
}
/// Colours by their ARGB value.
inline bool same(QvColor a, QvColor b) { return int(a) == int(b); }
/// Any other field by its own equality (a pointer, shared or not, by its address).
template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}

/// Whether a field holds its stored copy bit for bit: never true where same is false, so a field that
/// passes needs no row of its own. A NaN or a zero of the other sign takes the row's own test.
inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
/// Any other field as same sees it.
template <class T>
bool sameBits(const T& a, const T& b) {
    return same(a, b);
}

/// What a setter leaves in its field when it does nothing. Most set the field to their own result;
/// one that stores as given may do nothing at all (a text whose format has the colour already), and
/// then the written value stays in the field.
enum class Stores { ItsOwn, AsGiven };

/// One field: its name (for the tests and messages), the field, its stored copy and the setter.
template <class Owner, class Stored, class T, class R, class A>
struct Row {
    const char* name;                ///< the field's name
    T Owner::*field;                 ///< the field a game writes
    T Stored::*stored;               ///< the copy its setters last stored
    R (Owner::*set)(A);              ///< the setter a write goes through
    Stores stores = Stores::ItsOwn;  ///< what the setter leaves when it does nothing
};

/// Makes a class's rows: a field or setter of a base class is one of the class's own.
template <class Owner, class Stored>
struct Rows {
    /// A row of the field, its stored copy and its setter.
    template <class C, class T, class S, class R, class A>
    static constexpr Row<Owner, Stored, T, R, A> row(const char* name, T C::*field, T Stored::*stored,
                                                     R (S::*set)(A), Stores stores = Stores::ItsOwn) {
        static_assert(std::is_base_of_v<C, Owner> && std::is_base_of_v<S, Owner>);
        return {name, field, stored, set, stores};
    }
};

/// Whether a type is an optional: an empty one written has no value to give a setter of the value.
template <class>
inline constexpr bool isOptional = false;
template <class V>
inline constexpr bool isOptional<std::optional<V>> = true;

/// One row: nothing unless the field was written.
template <class Owner, class Stored, class T, class R, class A>
inline void apply(Owner& owner, Stored& stored, const Row<Owner, Stored, T, R, A>& r) {
    T& field = owner.*r.field;
    T& kept = stored.*r.stored;
    if (same(field, kept)) return;
    T written = field;
    if constexpr (isOptional<T> && !isOptional<std::decay_t<A>>) {
        // A setter of the value alone: an empty optional written has no setter to go through.
        if (!written) return;
        field = kept;
        (owner.*r.set)(*written);
    } else {
        field = kept;
        (owner.*r.set)(written);
    }
    if (r.stores == Stores::AsGiven && same(field, kept)) field = written;
    kept = field;
}

/// Every row of a class's list, in the list's order.
template <class Owner, class Stored, class... Rows>
inline void apply(Owner& owner, Stored& stored, const std::tuple<Rows...>& rows) {
    std::apply([&](const Rows&... r) { (apply(owner, stored, r), ...); }, rows);
}

/// Whether no field of a list was written, so that applying it would do nothing: every row tested
/// with no branch between them, the one test a frame of a list whose fields nobody writes.
template <class Owner, class Stored, class... Rows>
inline bool untouched(const Owner& owner, const Stored& stored, const std::tuple<Rows...>& rows) {
    // The rows' answers as numbers, so that `&` joins them without a branch or a warning.
    return std::apply(
        [&](const Rows&... r) { return (unsigned{sameBits(owner.*r.field, stored.*r.stored)} & ...) != 0; }, rows);
}

/// The first N rows of a list: a class with work of its own between two parts of its list.
template <std::size_t N, class Owner, class Stored, class... Rows>
inline void applyFirst(Owner& owner, Stored& stored, const std::tuple<Rows...>& rows) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (apply(owner, stored, std::get<I>(rows)), ...); }
    (std::make_index_sequence<N>());
}
/// The rows of a list from the Nth on.
template <std::size_t N, class Owner, class Stored, class... Rows>
inline void applyFrom(Owner& owner, Stored& stored, const std::tuple<Rows...>& rows) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (apply(owner, stored, std::get<N + I>(rows)), ...); }
    (std::make_index_sequence<sizeof...(Rows) - N>());
}

}  // namespace fieldWrites

}  // namespace quorvane::util
