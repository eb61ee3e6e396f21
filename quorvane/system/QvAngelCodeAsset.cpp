/*
 * Boxes a byte buffer or a parsed XML document through QvAssetValue, so both fit the single
 * run-time value the asset holds.
 */
#include "quorvane/system/QvAngelCodeAsset.h"

#include "quorvane/system/QvAssetValue.h"

namespace quorvane::system {

QvAngelCodeAsset::QvAngelCodeAsset(const std::shared_ptr<kit::utils::ByteArray>& bytes)
    : value(QvAssetValue::of(bytes)) {}

QvAngelCodeAsset::QvAngelCodeAsset(const std::shared_ptr<pugi::xml_document>& document)
    : value(QvAssetValue::of(document)) {}

}  // namespace quorvane::system
