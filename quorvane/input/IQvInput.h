#pragma once

namespace quorvane::input {

/// The read-only view of an input cell: its four status questions.
class IQvInput {
public:
    virtual ~IQvInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;
};

}  // namespace quorvane::input
