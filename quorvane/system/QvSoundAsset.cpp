/*
 * Wraps each kind of sound source in one run-time value and leaves telling the kinds apart to
 * QvAssets, to which both resolvers hand that value with their options unchanged.
 */
#include "quorvane/system/QvSoundAsset.h"

#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/debug/log/QvLogStyle.h"

namespace quorvane::system {

QvSoundAsset::QvSoundAsset(const std::shared_ptr<kit::media::Sound>& sound)
    : value(QvAssetValue::of(sound)) {}

QvSoundAsset::QvSoundAsset(const std::shared_ptr<kit::utils::ByteArray>& bytes)
    : value(QvAssetValue::of(bytes)) {}

// The class is kept as a class value and nothing is built here; a sound can come of it only when
// one of the resolvers runs.
QvSoundAsset::QvSoundAsset(const runtime::Class& soundClass) : value(runtime::Dynamic::ofClass(soundClass)) {}

std::shared_ptr<kit::media::Sound> QvSoundAsset::resolveSound(
    const QvSoundAsset& asset, bool useCache, bool addExtension,
    const std::shared_ptr<debug::log::QvLogStyle>& logStyle, std::optional<bool> once) {
    return QvAssets::resolveSound(asset.value, useCache, addExtension, logStyle, once);
}

std::shared_ptr<kit::media::Sound> QvSoundAsset::assertSound(const QvSoundAsset& asset, bool useCache,
                                                             bool addExtension) {
    return QvAssets::assertSound(asset.value, useCache, addExtension);
}

}  // namespace quorvane::system
