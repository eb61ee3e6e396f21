#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/errors/RangeError.h"

namespace kit::_Vector {

/// Appends the values to the list in order. One resize and plain stores: inserting a list goes
/// through many calls in an unoptimised build, and draw batches append for every quad of every frame.
template <class T>
void appendAll(std::vector<T>& to, std::initializer_list<T> values) {
    const std::size_t at = to.size();
    to.resize(at + values.size());
    T* out = to.data() + at;
    for (const T& value : values) *out++ = value;
}

/// A growable, contiguous vector: reading outside it or writing past its end is a RangeError;
/// writing at index == length appends. Setting the length cuts or grows (new slots are 0).
template <class T>
class Vector {
public:
    Vector() = default;
    explicit Vector(int length) { set_length(length); }
    Vector(std::initializer_list<T> values) : items_(values) {}
    explicit Vector(std::vector<T> values) : items_(std::move(values)) {}

    int get_length() const { return static_cast<int>(items_.size()); }
    void set_length(int length) {
        if (length < 0) throw errors::RangeError("Vector length " + std::to_string(length) + " is negative");
        items_.resize(static_cast<std::size_t>(length), T{});
    }

    T get(int index) const {
        if (index < 0 || index >= get_length()) throw outOfRange(index);
        return items_[static_cast<std::size_t>(index)];
    }
    void set(int index, T value) {
        if (index == get_length()) {
            items_.push_back(value);
            return;
        }
        if (index < 0 || index > get_length()) throw outOfRange(index);
        items_[static_cast<std::size_t>(index)] = value;
    }
    int push(T value) {
        items_.push_back(value);
        return get_length();
    }
    /// Appends the values in order, in one step: a batch adds four or six at a time.
    void append(std::initializer_list<T> values) { appendAll(items_, values); }
    T pop() {
        if (items_.empty()) return T{};
        T v = items_.back();
        items_.pop_back();
        return v;
    }

    /// Unchecked access for loops that have checked the length.
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T* data() const { return items_.data(); }
    T* data() { return items_.data(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& values() const { return items_; }

    friend bool operator==(const Vector& a, const Vector& b) { return a.items_ == b.items_; }

private:
    errors::RangeError outOfRange(int index) const {
        return errors::RangeError("Vector index " + std::to_string(index) + " is out of range (length " +
                                  std::to_string(get_length()) + ")");
    }

    std::vector<T> items_;
};

}  // namespace kit::_Vector
