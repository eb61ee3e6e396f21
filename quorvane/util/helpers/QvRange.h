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
    explicit QvRange(T start, std::optional<T> end = std::nullopt)
        : start(start), end(end ? *end : start), active(true) {}
    virtual ~QvRange() = default;

    /// An end that is omitted becomes the start; active stays as it is.
    QvRange& set(T start, std::optional<T> end = std::nullopt) {
        this->start = start;
        this->end = end ? *end : start;
        return *this;
    }

    bool equals(const QvRange& other) const { return start == other.start && end == other.end; }

    virtual std::string toString() const {
        return QvStringUtil::getDebugString(
            {LabelValuePair::weak("start", start), LabelValuePair::weak("end", end)});
    }

    T start;
    T end;
    bool active;
};

}  // namespace quorvane::util::helpers
