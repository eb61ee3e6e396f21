#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/text/QvTextFormat.h"

namespace quorvane::text {

/// A marker string of markup and the format of the text between two of its occurrences. A pair
/// without a marker is skipped; one without a format only has its markers removed.
class QvTextFormatMarkerPair {
public:
    /// Pairs a format with the marker that brackets its ranges; either may be null.
    QvTextFormatMarkerPair(std::shared_ptr<QvTextFormat> format, std::optional<std::string> marker)
        : format(std::move(format)), marker(std::move(marker)) {}

    /// The look of the bracketed text; null removes the markers only.
    std::shared_ptr<QvTextFormat> format;
    /// The bracketing string, removed from the shown text; none or empty makes the pair skipped.
    std::optional<std::string> marker;
};

}  // namespace quorvane::text
