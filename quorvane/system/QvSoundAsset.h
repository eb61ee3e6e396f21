#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/log/QvLogStyle.h"
#include "runtime/Dynamic.h"

namespace kit::media {
class Sound;
}
namespace kit::utils {
class ByteArray;
}
namespace runtime {
class Class;
}

namespace quorvane::system {

/// A sound source: an asset id, a sound, a sound class or a byte array holding a compressed sound
/// file. A thin wrapper that converts implicitly from each kind.
class QvSoundAsset {
public:
    QvSoundAsset() = default;
    QvSoundAsset(std::nullptr_t) {}
    QvSoundAsset(runtime::Dynamic value) : value(std::move(value)) {}
    QvSoundAsset(const char* id) : value(id) {}
    QvSoundAsset(std::string id) : value(std::move(id)) {}
    QvSoundAsset(const std::shared_ptr<kit::media::Sound>& sound);
    QvSoundAsset(const std::shared_ptr<kit::utils::ByteArray>& bytes);
    QvSoundAsset(const runtime::Class& soundClass);

    runtime::Dynamic value;

    static std::shared_ptr<kit::media::Sound> resolveSound(
        const QvSoundAsset& asset, bool useCache = true, bool addExtension = false,
        const std::shared_ptr<debug::log::QvLogStyle>& logStyle = nullptr,
        std::optional<bool> once = std::nullopt);
    static std::shared_ptr<kit::media::Sound> assertSound(const QvSoundAsset& asset, bool useCache = true,
                                                          bool addExtension = false);
};

}  // namespace quorvane::system
