#pragma once

#include <optional>
#include <string>

#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::util::helpers {

/// A start and an end of one kind of value, and a flag for the range's users.
template <class T>
class QvRange {
public:
    /// An active range from start to end; without an end, the range of the start alone.
    explicit QvRange(T start, std::optional<T> end = std::nullopt)
        : start(start), end(end ? *end : start), active(true) {}
    virtual ~QvRange() = default;

    /// An end that is omitted becomes the start; active stays as it is.
    QvRange& set(T start, std::optional<T> end = std::nullopt) {
        this->start = start;
        this->end = end ? *end : start;
        return *this;
    }

    /// Whether both ends are equal; active is not compared.
    bool equals(const QvRange& other) const { return start == other.start && end == other.end; }

    /// "(start: … | end: …)", as every debug string is written.
    virtual std::string toString() const {
        return QvStringUtil::getDebugString(
            {LabelValuePair::weak("start", start), LabelValuePair::weak("end", end)});
    }

    /// The first value.
    T start;
    /// The last value; the same as start for a range of one.
    T end;
    /// Left to the range's users; true when made, and set does not change it.
    bool active;
};

}  // namespace quorvane::util::helpers
