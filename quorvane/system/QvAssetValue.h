#pragma once

#include <memory>

#include "runtime/Dynamic.h"
#include "runtime/Held.h"

namespace kit::display {
class BitmapData;
}
namespace kit::media {
class Sound;
}
namespace kit::text {
class Font;
}
namespace kit::utils {
class ByteArray;
}
namespace pugi {
class xml_document;
}

namespace quorvane::system {

/// The kit's asset values as run-time values, the form in which the asset hooks answer and the
/// resolvers take their arguments. Null stays null.
class QvAssetValue {
public:
    QvAssetValue() = delete;

    /// A bitmap boxed under the type name "kit.display.BitmapData"; QvAssetValue::as<BitmapData> unboxes it.
    static runtime::Dynamic of(std::shared_ptr<kit::display::BitmapData> value);
    /// A sound boxed under the type name "kit.media.Sound".
    static runtime::Dynamic of(std::shared_ptr<kit::media::Sound> value);
    /// A font boxed under the type name "kit.text.Font".
    static runtime::Dynamic of(std::shared_ptr<kit::text::Font> value);
    /// A byte buffer boxed under the type name "kit.utils.ByteArray".
    static runtime::Dynamic of(std::shared_ptr<kit::utils::ByteArray> value);
    /// An XML document boxed under the type name "Xml".
    static runtime::Dynamic of(std::shared_ptr<pugi::xml_document> value);

    /// The value when it holds one of that type, else null.
    template <class T>
    static std::shared_ptr<T> as(const runtime::Dynamic& value) {
        return runtime::Held::get<T>(value);
    }
};

}  // namespace quorvane::system
