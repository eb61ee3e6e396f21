#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/system/debug/log/QvLogStyle.h"
#include "runtime/Dynamic.h"

namespace kit::display {
class BitmapData;
class Graphics;
}  // namespace kit::display
namespace kit::media {
class Sound;
}
namespace runtime {
class Class;
}
namespace quorvane::graphics::frames {
class QvAtlasFrames;
}

namespace quorvane::system {

/// The engine's default font names, the logo drawing, and the resolvers that turn a loosely typed
/// graphic or sound argument into a bitmap or a sound. No instances; the settings may be reassigned.
///
/// Graphic arguments: an asset id (string), a QvGraphic, a bitmap class, a bitmap. Sound arguments:
/// an asset id, a sound, a sound class, a byte array with a compressed sound file. Classes are
/// run-time class values whose factory makes the value (boxed as QvAssetValue does).
class QvAssets {
public:
    /// The style a refused argument is logged with; null logs nothing.
    using Style = std::shared_ptr<debug::log::QvLogStyle>;
    /// A shared bitmap.
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    /// A shared sound.
    using SoundPtr = std::shared_ptr<kit::media::Sound>;

    QvAssets() = delete;

    /// The font family of QvText, the splash, the preloader and the sound tray; the embedded pixel font
    /// unless reassigned.
    static inline std::string FONT_DEFAULT = "Nokia Cellphone FC Small";
    /// The font family of the debugger's text; the embedded one unless reassigned.
    static inline std::string FONT_DEBUGGER = "Monsterrat";
    /// Registers the engine's two embedded fonts with the display kit, each unless a font of its
    /// family is registered already (a program may register them itself, in an order of its own).
    static void registerEmbeddedFonts();
    /// Without the point.
    static inline std::string defaultSoundExtension = "ogg";

    /// Five filled shapes in a 100 by 100 square, the green centre first.
    static void drawLogo(kit::display::Graphics& graphics);
    /// The image asset through QvG.assets (not cached by the kit); null, logged with the error style, when
    /// missing.
    static BitmapPtr getBitmapData(const std::string& id);
    /// The bitmap the class's factory makes; null for a class without a factory or whose value is no bitmap.
    static BitmapPtr getBitmapFromClass(const runtime::Class& source);
    /// Null, reported only when a log style is given, for an argument of no accepted kind.
    static BitmapPtr resolveBitmapData(const runtime::Dynamic& graphic, const Style& logStyle = nullptr,
                                       std::optional<bool> once = std::nullopt);
    /// Throws the message for a null or unusable argument.
    static BitmapPtr assertBitmapData(const runtime::Dynamic& graphic);
    /// A sound for a sound argument: a sound itself; a class's made sound; an id's asset through QvG.assets
    /// (with the default extension first when addExtension, cached by the kit when useCache), a missing one
    /// logged with the error style; a byte array decoded into a new sound. Null for anything else, logged
    /// only when a style is given.
    static SoundPtr resolveSound(const runtime::Dynamic& sound, bool useCache = true,
                                 bool addExtension = false, const Style& logStyle = nullptr,
                                 std::optional<bool> once = std::nullopt);
    /// As resolveSound, but throws for null or for an argument that gives no sound.
    static SoundPtr assertSound(const runtime::Dynamic& sound, bool useCache = true,
                                bool addExtension = false);
    /// The key that caches a graphic argument: the given key, else the graphic's key, a class's
    /// name or the id itself; none for a bitmap.
    static std::optional<std::string> resolveKey(const runtime::Dynamic& graphic,
                                                 const std::optional<std::string>& key = std::nullopt);
    /// Through the getAssetUnsafe hook, without the existence test or any message.
    static SoundPtr getSoundAddExtension(const std::string& id, bool useCache = true);
    /// getSoundAddExtension with the kit's cache.
    static SoundPtr getSound(const std::string& id) { return getSoundAddExtension(id, true); }
    /// The atlas of the on-screen pad's eleven frames. Defined beside QvAtlasFrames.
    static std::shared_ptr<graphics::frames::QvAtlasFrames> getVirtualInputFrames();
};

}  // namespace quorvane::system
