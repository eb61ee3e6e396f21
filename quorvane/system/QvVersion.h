#pragma once

#include <optional>
#include <string>

namespace quorvane::system {

/// A version as major.minor.patch with optional pre-release, build metadata and source revision.
class QvVersion {
public:
    /// A release: no pre-release, build metadata or revision.
    QvVersion(int major, int minor, int patch);
    /// Every part stored as given, unchecked; a null part is left out of toString.
    QvVersion(int major, int minor, int patch, const std::optional<std::string>& prerelease,
              const std::optional<std::string>& buildMetadata = std::nullopt,
              const std::optional<std::string>& sha = std::nullopt);
    virtual ~QvVersion() = default;

    /// "Quorvane 1.0.3-rc.1+exp@0123456": only a missing part is left out; a sha is cut to 7.
    virtual std::string toString() const;

    /// The first number of major.minor.patch.
    int major;
    /// The second number of major.minor.patch.
    int minor;
    /// The third number of major.minor.patch.
    int patch;
    /// The pre-release label, written after "-"; null for none (an empty one still writes the "-").
    std::optional<std::string> prerelease;
    /// The build metadata, written after "+"; null for none.
    std::optional<std::string> buildMetadata;
    /// The source revision, written after "@" cut to its first 7 characters; null for none.
    std::optional<std::string> sha;
};

/// A version record made with QvVersion's constructors and adding nothing; the engine makes none itself.
class QvAutoVersion : public QvVersion {
public:
    /// QvVersion's two constructors, the parts passed on unchanged.
    using QvVersion::QvVersion;
};

/// The engine's own version, compiled in.
class Version__quorvane : public QvVersion {
public:
    Version__quorvane();
};

}  // namespace quorvane::system
