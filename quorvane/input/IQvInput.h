#pragma once

namespace quorvane::input {

/// The read-only view of an input cell: its four status questions.
class IQvInput {
public:
    virtual ~IQvInput() = default;
    /// Went up since the previous step; true for exactly one step.
    virtual bool get_justReleased() const = 0;
    /// Up, the just-released step included.
    virtual bool get_released() const = 0;
    /// Down, the just-pressed step included.
    virtual bool get_pressed() const = 0;
    /// Went down since the previous step; true for exactly one step.
    virtual bool get_justPressed() const = 0;
};

}  // namespace quorvane::input
