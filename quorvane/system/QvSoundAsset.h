#pragma once

#include <memory>
#include <optional>
#include <string>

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
namespace quorvane::system::debug::log {
class QvLogStyle;
}

namespace quorvane::system {

/// A sound source: an asset id, a sound, a sound class or a byte array holding a compressed sound
/// file. A thin wrapper that converts implicitly from each kind.
class QvSoundAsset {
public:
    QvSoundAsset() = default;
    /// No sound: a null value (assertSound throws for it, resolveSound answers null).
    QvSoundAsset(std::nullptr_t) {}
    /// Any run-time value, kept as it is; the resolvers refuse one of no accepted kind.
    QvSoundAsset(runtime::Dynamic value) : value(std::move(value)) {}
    /// A sound asset id, looked up through QvG.assets when resolved.
    QvSoundAsset(const char* id) : value(id) {}
    /// A sound asset id, looked up through QvG.assets when resolved.
    QvSoundAsset(std::string id) : value(std::move(id)) {}
    /// A sound, boxed as QvAssetValue does; it resolves to itself.
    QvSoundAsset(const std::shared_ptr<kit::media::Sound>& sound);
    /// The bytes of a compressed sound file; each resolve decodes them into a new sound.
    QvSoundAsset(const std::shared_ptr<kit::utils::ByteArray>& bytes);
    /// A sound class, whose factory makes the sound (null without a factory).
    QvSoundAsset(const runtime::Class& soundClass);

    /// The source as given: an id string, a class value, a boxed sound or buffer, or null.
    runtime::Dynamic value;

    /// QvAssets::resolveSound of the value. Null for a missing id (which QvG.assets logs with the error
    /// style) or for a value of no accepted kind (logged only when a style is given).
    static std::shared_ptr<kit::media::Sound> resolveSound(
        const QvSoundAsset& asset, bool useCache = true, bool addExtension = false,
        const std::shared_ptr<debug::log::QvLogStyle>& logStyle = nullptr,
        std::optional<bool> once = std::nullopt);
    /// QvAssets::assertSound of the value: the sound, or a thrown error for null or an unusable value.
    static std::shared_ptr<kit::media::Sound> assertSound(const QvSoundAsset& asset, bool useCache = true,
                                                          bool addExtension = false);
};

}  // namespace quorvane::system
