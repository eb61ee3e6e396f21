#pragma once

#include <optional>
#include <string>

namespace quorvane::system {

/// A version as major.minor.patch with optional pre-release, build metadata and source revision.
class QvVersion {
public:
    QvVersion(int major, int minor, int patch);
    QvVersion(int major, int minor, int patch, const std::optional<std::string>& prerelease,
              const std::optional<std::string>& buildMetadata = std::nullopt,
              const std::optional<std::string>& sha = std::nullopt);
    virtual ~QvVersion() = default;

    /// "Quorvane 1.0.3-rc.1+exp@0123456": only a missing part is left out; a sha is cut to 7.
    virtual std::string toString() const;

    int major;
    int minor;
    int patch;
    std::optional<std::string> prerelease;
    std::optional<std::string> buildMetadata;
    std::optional<std::string> sha;
};

class QvAutoVersion : public QvVersion {
public:
    using QvVersion::QvVersion;
};

/// The engine's own version, compiled in.
class Version__quorvane : public QvVersion {
public:
    Version__quorvane();
};

}  // namespace quorvane::system
