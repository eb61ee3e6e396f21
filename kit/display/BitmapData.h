#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::graphics {
class Image;
}

namespace kit::display {

class DisplayObject;

/// A picture held on the CPU. Every colour at the API is straight (not premultiplied) ARGB,
/// 0xAARRGGBB, and reads back exactly as written, except that a pixel of alpha 0 has no colour and
/// reads 0x00000000, and that an opaque bitmap (transparent false) keeps every alpha at 0xFF.
/// Coordinates outside the bitmap read 0 and ignore writes; rectangles are cut to the bitmap. Sizes
/// and positions are truncated to whole pixels.
///
/// Each change bumps `version` (once at `unlock` for changes made while locked) and sets the dirty
/// flag, so the GPU side re-uploads a bitmap changed after its last upload. After `dispose` the
/// bitmap is 0 × 0 and every operation does nothing.
///
/// Held in std::shared_ptr; subclasses may replace their content in their constructor with a
/// decoded picture (`__setImage`, `__loadResource`), taking the picture's size.
class BitmapData {
public:
    /// A bitmap of that size filled with fillColor (opaque white by default); transparent false keeps every
    /// alpha at 0xFF. A size below 0 or above MAX_SIDE throws kit::errors::ArgumentError.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    virtual ~BitmapData();

    /// The picture as a bitmap, or null when there is no picture.
    static std::shared_ptr<BitmapData> fromImage(const platform::graphics::Image& image,
                                                 bool transparent = true);
    /// Decodes PNG bytes; null when they are not a valid PNG.
    static std::shared_ptr<BitmapData> fromBytes(std::span<const unsigned char> bytes,
                                                 bool transparent = true);

    /// Sides above this are refused, as no texture could hold them.
    static constexpr int MAX_SIDE = 16384;

    /// Size in pixels; 0 × 0 after dispose.
    ///@{
    int get_width() const { return width_; }
    int get_height() const { return height_; }
    ///@}
    /// Whether pixels keep their alpha; false: every alpha reads 0xFF.
    bool get_transparent() const { return transparent_; }
    /// (0, 0, width, height).
    geom::Rectangle get_rect() const { return {0, 0, double(width_), double(height_)}; }

    /// 24-bit colour (alpha dropped); 0 outside.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    /// The pixel as straight ARGB; 0 outside.
    std::uint32_t getPixel32(int x, int y) const;
    /// Keeps the pixel's alpha.
    void setPixel(int x, int y, std::uint32_t rgb);
    /// Writes the pixel, alpha included (kept at 0xFF in an opaque bitmap); ignored outside.
    void setPixel32(int x, int y, std::uint32_t argb);

    /// 4 bytes a pixel (alpha, red, green, blue), row by row, of the rectangle's part inside the bitmap.
    std::vector<std::uint8_t> getPixels(const geom::Rectangle& rect) const;
    /// One ARGB value a pixel, row by row, of the rectangle's part inside the bitmap.
    std::vector<std::uint32_t> getVector(const geom::Rectangle& rect) const;

    /// Replaces the pixels of the rectangle, alpha included; no blending.
    void fillRect(const geom::Rectangle& rect, std::uint32_t argb);

    /// Copies sourceRect of source to destPoint, cut to both bitmaps; source may be this bitmap, even
    /// with overlapping areas. Without mergeAlpha the pixels replace the destination's, alpha included;
    /// with it they are blended over. An alpha bitmap multiplies the source alpha by its own, read at
    /// alphaPoint plus the offset inside sourceRect (0 outside it).
    void copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                    const BitmapData* alphaBitmapData = nullptr, const geom::Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);

    /// Draws source through matrix (default identity), colour transform and blend mode (none: normal),
    /// only inside clipRect (destination pixels whose centres lie in it), sampling the nearest source
    /// pixel, or interpolating when smoothing is on. The source's own position, scale, rotation, alpha
    /// and colour transform are not applied; its children's are, by the GPU renderer's rules (see
    /// SoftwareRenderer): a display object comes out as the stage shows it over these pixels.
    void draw(const BitmapData& source, const geom::Matrix* matrix = nullptr,
              const geom::ColorTransform* colorTransform = nullptr,
              std::optional<BlendMode> blendMode = std::nullopt, const geom::Rectangle* clipRect = nullptr,
              bool smoothing = false);
    /// The same for a display object and its children.
    void draw(const DisplayObject& source, const geom::Matrix* matrix = nullptr,
              const geom::ColorTransform* colorTransform = nullptr,
              std::optional<BlendMode> blendMode = std::nullopt, const geom::Rectangle* clipRect = nullptr,
              bool smoothing = false);

    /// Applies the transform to every pixel of the rectangle (rounding half up, clamping).
    void colorTransform(const geom::Rectangle& rect, const geom::ColorTransform& transform);
    /// Copies one channel (BitmapDataChannel codes) of sourceRect of source into another channel here.
    void copyChannel(const BitmapData& source, const geom::Rectangle& sourceRect,
                     const geom::Point& destPoint, unsigned sourceChannel, unsigned destChannel);
    /// Tests each pixel of sourceRect of source ((pixel & mask) operation (threshold & mask), with
    /// operation one of "<", "<=", ">", ">=", "==", "!="); a passing pixel becomes color at destPoint plus
    /// its offset, a failing one is copied there when copySource is set. Answers the number of passing
    /// pixels. Another operation text is an ArgumentError.
    int threshold(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                  std::string_view operation, std::uint32_t threshold, std::uint32_t color = 0,
                  std::uint32_t mask = 0xFFFFFFFF, bool copySource = false);

    /// A new plain bitmap with the same size, transparency and pixels.
    std::shared_ptr<BitmapData> clone() const;

    /// While locked, changes are collected and counted as one new version at unlock.
    void lock();
    /// Ends a lock: the changes made while locked count as one new version.
    void unlock();
    /// Between lock and unlock.
    bool isLocked() const { return locked_; }
    /// Releases the pixels; the bitmap is then 0 × 0.
    void dispose();
    /// After dispose.
    bool isDisposed() const { return disposed_; }

    /// For the GPU side.
    std::uint64_t get_version() const { return version_; }
    /// Whether the pixels changed since the GPU side last took them (__clearDirty).
    bool isDirty() const { return dirty_; }
    void __clearDirty() { dirty_ = false; }
    const std::uint32_t* __pixels() const { return pixels_.data(); }
    /// Premultiplied RGBA bytes, row by row: the form textures take.
    std::vector<std::uint8_t> __premultipliedRGBA() const;
    /// Replaces every pixel from premultiplied RGBA bytes, row by row (width × height × 4 of them), as
    /// pixels read back from the GPU come; one change.
    void __setPremultipliedRGBA(const std::uint8_t* rgba);
    /// A Cairo image surface of the premultiplied pixels, kept until the next change; owned by the
    /// bitmap (callers reference it to keep it longer). Null for a 0 × 0 bitmap.
    cairo_surface_t* __cairoSurface() const;

protected:
    /// Replaces size and content with the picture (keeps the transparency flag).
    void __setImage(const platform::graphics::Image& image);
    /// Replaces size and content with the PNG held by the embedded resource of that name; a missing or
    /// undecodable resource is a runtime::Error naming it.
    void __loadResource(std::string_view resourceName);

private:
    struct Span {
        int x, y, w, h;
        bool empty() const { return w <= 0 || h <= 0; }
    };

    Span clip(const geom::Rectangle& rect) const;
    std::uint32_t stored(std::uint32_t argb) const {
        if (!transparent_) return argb | 0xFF000000u;
        return (argb >> 24) == 0 ? 0 : argb;
    }
    std::uint32_t& at(int x, int y) { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    std::uint32_t at(int x, int y) const {
        return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    }
    void changed();
    void releaseSurface() const;
    /// Narrows a range of destination pixels to those whose centres lie in the clip rectangle.
    static void cutToClip(const geom::Rectangle& clip, double& minX, double& maxX, double& minY,
                          double& maxY);
    void drawPixels(const std::uint32_t* src, int srcW, int srcH, const geom::Matrix& m,
                    const geom::ColorTransform* ct, BlendMode mode, const geom::Rectangle* clipRect,
                    bool smoothing, bool premultipliedSource);
    friend class SoftwareRenderer;

    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    bool locked_ = false;
    bool changedWhileLocked_ = false;
    bool disposed_ = false;
    bool dirty_ = true;
    std::uint64_t version_ = 1;
    std::uint64_t changes_ = 0;  ///< every change, locked or not
    mutable cairo_surface_t* surface_ = nullptr;
    mutable std::uint64_t surfaceChanges_ = 0;
};

}  // namespace kit::display
