/*
 * Stores the parts of a version and joins them into one line of text, adding each optional part
 * behind its own separator only when it is present.
 */
#include "quorvane/system/QvVersion.h"

#include "runtime/Std.h"
#include "runtime/Utf8.h"

namespace quorvane::system {

QvVersion::QvVersion(int major, int minor, int patch) : major(major), minor(minor), patch(patch) {}

QvVersion::QvVersion(int major, int minor, int patch, const std::optional<std::string>& prerelease,
                     const std::optional<std::string>& buildMetadata, const std::optional<std::string>& sha)
    : major(major),
      minor(minor),
      patch(patch),
      prerelease(prerelease),
      buildMetadata(buildMetadata),
      sha(sha) {}

std::string QvVersion::toString() const {
    std::string text = "Quorvane ";
    text += runtime::Std::intText(major);
    text += '.';
    text += runtime::Std::intText(minor);
    text += '.';
    text += runtime::Std::intText(patch);
    // The parentheses make the separator go in first; without them += would group from the right
    // and not compile.
    if (prerelease) (text += '-') += *prerelease;
    if (buildMetadata) (text += '+') += *buildMetadata;
    if (sha) (text += '@') += runtime::utf8::substr(*sha, 0, 7);
    return text;
}

// The optional parts stay empty, so toString gives "Quorvane 6.2.0".
Version__quorvane::Version__quorvane() : QvVersion(6, 2, 0) {}

}  // namespace quorvane::system
