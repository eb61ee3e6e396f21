#pragma once

#include <concepts>
#include <string>

namespace quorvane {

/// The members of a base object. No class declares that it is one; this names the shape that
/// generic engine code may ask for.
template <class T>
concept IQvBasic = requires(T& basic, bool flag, double elapsed) {
    { basic.ID } -> std::convertible_to<int>;
    { basic.active } -> std::convertible_to<bool>;
    { basic.visible } -> std::convertible_to<bool>;
    { basic.alive } -> std::convertible_to<bool>;
    { basic.exists } -> std::convertible_to<bool>;
    basic.set_active(flag);
    basic.set_visible(flag);
    basic.set_alive(flag);
    basic.set_exists(flag);
    basic.draw();
    basic.update(elapsed);
    basic.destroy();
    basic.kill();
    basic.revive();
    { basic.toString() } -> std::convertible_to<std::string>;
};

}  // namespace quorvane
