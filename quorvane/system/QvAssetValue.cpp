/*
 * Wraps shared asset pointers as run-time values, each under a fixed type name, and leaves the way
 * back to the header's template.
 */
#include "quorvane/system/QvAssetValue.h"

#include <pugixml.hpp>

#include "kit/display/BitmapData.h"
#include "kit/media/Sound.h"
#include "kit/text/Font.h"
#include "kit/utils/ByteArray.h"

namespace quorvane::system {

// The pointer's static type picks the overload, so a bare nullptr is ambiguous and has to be cast
// to one of the pointer types first.
runtime::Dynamic QvAssetValue::of(std::shared_ptr<kit::display::BitmapData> value) {
    return runtime::Held::of(std::move(value), "kit.display.BitmapData");
}

runtime::Dynamic QvAssetValue::of(std::shared_ptr<kit::media::Sound> value) {
    return runtime::Held::of(std::move(value), "kit.media.Sound");
}

runtime::Dynamic QvAssetValue::of(std::shared_ptr<kit::text::Font> value) {
    return runtime::Held::of(std::move(value), "kit.text.Font");
}

runtime::Dynamic QvAssetValue::of(std::shared_ptr<kit::utils::ByteArray> value) {
    return runtime::Held::of(std::move(value), "kit.utils.ByteArray");
}

runtime::Dynamic QvAssetValue::of(std::shared_ptr<pugi::xml_document> value) {
    return runtime::Held::of(std::move(value), "Xml");
}

}  // namespace quorvane::system
