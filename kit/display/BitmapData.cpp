/*
 * Keeps a picture as an array of straight ARGB values and offers pixel access, block copies,
 * channel and threshold operations, and drawing with a matrix. Rectangles are first cut to the
 * bitmap, new colours are normalised by stored(), and a finished change is reported once through
 * changed(). That call drives two separate counters: version_, which waits for unlock, and
 * changes_, which tells the cached Cairo surface that it is stale. Drawing a bitmap maps each
 * destination pixel back into the source, while drawing a display object is handed to
 * SoftwareRenderer. Premultiplied colour appears only at the borders with textures and Cairo and
 * during interpolation.
 */
#include "kit/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "kit/display/PixelOps.h"
#include "kit/display/SoftwareRenderer.h"
#include "kit/errors/ArgumentError.h"
#include "platform/graphics/Image.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"

namespace kit::display {

namespace {

// Whole pixels of a coordinate: truncated toward zero, NaN as 0, kept far from int overflow.
int whole(double v) {
    if (!(v == v)) return 0;
    // The limit leaves room for one addition: two such values sum to 2000000000, which still fits
    // a 32-bit int. The offset arithmetic in copyPixels, copyChannel and threshold depends on
    // this.
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

// Zero is accepted for either side; fromImage starts from a 0 × 0 bitmap.
void checkSize(int width, int height) {
    if (width < 0 || height < 0 || width > BitmapData::MAX_SIDE || height > BitmapData::MAX_SIDE)
        throw errors::ArgumentError("Invalid BitmapData size " + std::to_string(width) + " x " +
                                    std::to_string(height));
}

// Takes exactly one channel code: 1 red, 2 green, 4 blue, 8 alpha. A combination such as 3 gives
// 0.
std::uint32_t channelValue(std::uint32_t pixel, unsigned channel) {
    switch (channel) {
        case 1:
            return (pixel >> 16) & 0xFF;
        case 2:
            return (pixel >> 8) & 0xFF;
        case 4:
            return pixel & 0xFF;
        case 8:
            return pixel >> 24;
        default:
            return 0;
    }
}

// Gives the bit position of a channel inside 0xAARRGGBB. The -1 for any other code is what
// copyChannel uses to refuse it.
int channelShift(unsigned channel) {
    switch (channel) {
        case 1:
            return 16;
        case 2:
            return 8;
        case 4:
            return 0;
        case 8:
            return 24;
        default:
            return -1;
    }
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    // Must come before the multiplication below, where a negative side would turn into a huge
    // std::size_t.
    checkSize(width, height);
    pixels_.assign(std::size_t(width) * std::size_t(height), stored(fillColor));
}

BitmapData::~BitmapData() { releaseSurface(); }

std::shared_ptr<BitmapData> BitmapData::fromImage(const platform::graphics::Image& image, bool transparent) {
    auto bmp = std::make_shared<BitmapData>(0, 0, transparent, 0);
    // Goes through __setImage, so the size limit and the alpha rules apply to decoded pictures as
    // well.
    bmp->__setImage(image);
    return bmp;
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(std::span<const unsigned char> bytes, bool transparent) {
    auto image = platform::graphics::Image::fromBytes(bytes);
    if (!image) return nullptr;
    return fromImage(*image, transparent);
}

void BitmapData::__setImage(const platform::graphics::Image& image) {
    if (disposed_) return;
    // Checked before any field is touched, so a picture that is too large throws and leaves the
    // old content in place.
    checkSize(image.get_width(), image.get_height());
    width_ = image.get_width();
    height_ = image.get_height();
    // The length comes from the image's pixel array, while at() computes indices from width_ and
    // height_, so the two must agree.
    pixels_.resize(image.get_pixels().size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = stored(image.get_pixels()[i]);
    changed();
}

void BitmapData::__loadResource(std::string_view resourceName) {
    auto bytes = runtime::Resources::find(resourceName);
    if (!bytes) throw runtime::Error("Embedded image \"" + std::string(resourceName) + "\" does not exist");
    auto image = platform::graphics::Image::fromBytes(*bytes);
    if (!image)
        throw runtime::Error("Embedded image \"" + std::string(resourceName) + "\" is not a valid PNG");
    __setImage(*image);
}

// Records one change, however many pixels it covered. Three setPixel calls between lock and unlock
// raise changes_ by 3 but version_ by only 1, at unlock.
void BitmapData::changed() {
    dirty_ = true;
    ++changes_;
    if (locked_)
        changedWhileLocked_ = true;
    else
        ++version_;
}

// A flag and not a counter: after two calls to lock, the first unlock ends the lock.
void BitmapData::lock() { locked_ = true; }

void BitmapData::unlock() {
    if (!locked_) return;
    locked_ = false;
    // A lock during which nothing changed leaves the version as it was, so it causes no new
    // upload.
    if (changedWhileLocked_) ++version_;
    changedWhileLocked_ = false;
}

void BitmapData::dispose() {
    if (disposed_) return;
    releaseSurface();
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be given back.
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    // Unlocked before changed(), so that the version rises at once and does not wait for an
    // unlock.
    locked_ = false;
    changed();
    disposed_ = true;
}

// Cuts a rectangle to the bitmap. On a bitmap 5 wide, x = -3 and width = 10 give x0 = -3 and x1 =
// 7, so the span starts at 0 and is 5 wide. A rectangle wholly outside, or of negative size, gives
// a width or height of zero or less, so callers must test empty() before they use at().
BitmapData::Span BitmapData::clip(const geom::Rectangle& rect) const {
    // Position and size are truncated separately: x = 1.9 with width 1.9 covers only pixel 1.
    int x0 = whole(rect.x), y0 = whole(rect.y);
    long x1 = long(x0) + whole(rect.width), y1 = long(y0) + whole(rect.height);
    Span s{std::max(x0, 0), std::max(y0, 0), 0, 0};
    s.w = int(std::min<long>(x1, width_) - s.x);
    s.h = int(std::min<long>(y1, height_) - s.y);
    return s;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return at(x, y);
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& p = at(x, y);
    // A pixel of alpha 0 stays 0x00000000 here, because stored() drops the colour again. Use
    // setPixel32 to make such a pixel visible.
    p = stored((p & 0xFF000000u) | (rgb & 0xFFFFFF));
    changed();
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    at(x, y) = stored(argb);
    changed();
}

std::vector<std::uint8_t> BitmapData::getPixels(const geom::Rectangle& rect) const {
    Span s = clip(rect);
    std::vector<std::uint8_t> out;
    if (s.empty()) return out;
    out.reserve(std::size_t(s.w) * std::size_t(s.h) * 4);
    for (int y = s.y; y < s.y + s.h; ++y)
        for (int x = s.x; x < s.x + s.w; ++x) {
            std::uint32_t p = at(x, y);
            // Split by shifts, so the byte order is the same on every machine.
            out.push_back(std::uint8_t(p >> 24));
            out.push_back(std::uint8_t(p >> 16));
            out.push_back(std::uint8_t(p >> 8));
            out.push_back(std::uint8_t(p));
        }
    return out;
}

std::vector<std::uint32_t> BitmapData::getVector(const geom::Rectangle& rect) const {
    Span s = clip(rect);
    std::vector<std::uint32_t> out;
    if (s.empty()) return out;
    out.reserve(std::size_t(s.w) * std::size_t(s.h));
    for (int y = s.y; y < s.y + s.h; ++y)
        out.insert(out.end(), &pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(s.x)],
                   &pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(s.x + s.w)]);
    return out;
}

void BitmapData::fillRect(const geom::Rectangle& rect, std::uint32_t argb) {
    Span s = clip(rect);
    if (s.empty()) return;
    // Normalised once, since the whole rectangle gets the same value.
    std::uint32_t v = stored(argb);
    for (int y = s.y; y < s.y + s.h; ++y) std::fill_n(&at(s.x, y), s.w, v);
    changed();
}

void BitmapData::copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect,
                            const geom::Point& destPoint, const BitmapData* alphaBitmapData,
                            const geom::Point* alphaPoint, bool mergeAlpha) {
    if (disposed_ || source.disposed_) return;
    // Cut the source rectangle to the source, moving the destination along.
    int sx = whole(sourceRect.x), sy = whole(sourceRect.y);
    int w = whole(sourceRect.width), h = whole(sourceRect.height);
    int dx = whole(destPoint.x), dy = whole(destPoint.y);
    // With sourceRect.x = -2, width 5 and destination 0, this gives sx = 0, w = 3 and dx = 2: the
    // two missing columns are skipped on both sides.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    // May go negative when the rectangle starts past the source's edge. That is left to the single
    // test after all the cuts.
    w = std::min(w, source.width_ - sx);
    h = std::min(h, source.height_ - sy);
    // Then to the destination, moving the source along.
    if (dx < 0) w += dx, sx -= dx, dx = 0;
    // The height shrinks by as much as sy grows, so sy + h stays the same and the block remains
    // inside the source after the cut above.
    if (dy < 0) h += dy, sy -= dy, dy = 0;
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) return;

    int ax = 0, ay = 0;
    if (alphaBitmapData) {
        // The alpha bitmap is read at alphaPoint plus the offset into the source rectangle as given.
        ax = (alphaPoint ? whole(alphaPoint->x) : 0) + (sx - whole(sourceRect.x));
        // Using sy after both cuts keeps the mask aligned with the pixels. For example,
        // sourceRect.y = -2 and alphaPoint.y = 10, with no cut at the destination, start the mask
        // at row 12.
        ay = (alphaPoint ? whole(alphaPoint->y) : 0) + (sy - whole(sourceRect.y));
    }

    // A source that is this bitmap is read from a copy of the block, so overlapping areas come out whole.
    std::vector<std::uint32_t> block;
    const std::uint32_t* in = nullptr;
    std::size_t inStride = 0;
    if (&source == this) {
        block.resize(std::size_t(w) * std::size_t(h));
        for (int j = 0; j < h; ++j)
            std::memcpy(&block[std::size_t(j) * std::size_t(w)],
                        &pixels_[std::size_t(sy + j) * std::size_t(width_) + std::size_t(sx)],
                        std::size_t(w) * 4);
        in = block.data();
        inStride = std::size_t(w);
    } else {
        in = &source.pixels_[std::size_t(sy) * std::size_t(source.width_) + std::size_t(sx)];
        inStride = std::size_t(source.width_);
    }

    for (int j = 0; j < h; ++j) {
        std::uint32_t* row = &at(dx, dy + j);
        const std::uint32_t* src = in + std::size_t(j) * inStride;
        // Whole rows can be copied because source pixels are already normalised: alpha 0 is stored
        // as 0, and an opaque source has 0xFF. An opaque destination needs the slow path, where
        // stored() forces its alpha.
        if (!alphaBitmapData && !mergeAlpha && transparent_) {
            std::memcpy(row, src, std::size_t(w) * 4);
            continue;
        }
        for (int i = 0; i < w; ++i) {
            std::uint32_t p = src[i];
            if (alphaBitmapData) {
                // getPixel32 gives 0 outside the alpha bitmap, so source pixels beyond its edge
                // count as fully transparent.
                std::uint32_t m = alphaBitmapData->getPixel32(ax + i, ay + j) >> 24;
                // Multiplies the two alphas as fractions of 255, rounded to nearest: 255 and 128
                // give (32640 + 127) / 255 = 128. The colour needs no scaling because it is not
                // premultiplied.
                std::uint32_t a = ((p >> 24) * m + 127) / 255;
                p = a == 0 ? 0 : (a << 24 | (p & 0xFFFFFF));
            }
            row[i] = stored(mergeAlpha ? PixelOps::over(p, row[i]) : p);
        }
    }
    changed();
}

void BitmapData::colorTransform(const geom::Rectangle& rect, const geom::ColorTransform& transform) {
    Span s = clip(rect);
    if (s.empty()) return;
    // An opaque bitmap keeps its alpha, so the alpha terms must not blank its colour either.
    geom::ColorTransform ct = transform;
    if (!transparent_) ct.alphaMultiplier = 1, ct.alphaOffset = 0;
    // In a transparent bitmap, a pixel whose alpha becomes 0 is stored as 0x00000000, so a later
    // transform cannot bring its colour back.
    for (int y = s.y; y < s.y + s.h; ++y)
        for (int x = s.x; x < s.x + s.w; ++x) at(x, y) = stored(ct.transformPixel(at(x, y)));
    changed();
}

void BitmapData::copyChannel(const BitmapData& source, const geom::Rectangle& sourceRect,
                             const geom::Point& destPoint, unsigned sourceChannel, unsigned destChannel) {
    int shift = channelShift(destChannel);
    // An unknown code in either channel argument makes the call do nothing; no error is raised.
    if (shift < 0 || channelShift(sourceChannel) < 0 || disposed_) return;
    if (shift == 24 && !transparent_) return;  // an opaque bitmap keeps its alpha
    Span s = source.clip(sourceRect);
    if (s.empty()) return;
    // The destination moves by as much as the clip moved the source: sourceRect.x = -3 and
    // destPoint.x = 10 give dx = 13.
    int dx = whole(destPoint.x) + (s.x - whole(sourceRect.x));
    int dy = whole(destPoint.y) + (s.y - whole(sourceRect.y));
    // Reading from a copy lets source be this bitmap, for instance to move red into alpha or to
    // shift an overlapping area.
    std::vector<std::uint32_t> block = source.getVector({double(s.x), double(s.y), double(s.w), double(s.h)});
    bool any = false;
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            int x = dx + i, y = dy + j;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            std::uint32_t v =
                channelValue(block[std::size_t(j) * std::size_t(s.w) + std::size_t(i)], sourceChannel);
            std::uint32_t& p = at(x, y);
            // Clears the eight bits of the target channel and puts v there: shift 16 and v = 0x80
            // turn 0xFF112233 into 0xFF802233. If the alpha ends up 0, stored() clears the whole
            // pixel.
            p = stored((p & ~(0xFFu << shift)) | v << shift);
            any = true;
        }
    // A copy that lands wholly outside this bitmap is not a change and causes no upload.
    if (any) changed();
}

int BitmapData::threshold(const BitmapData& source, const geom::Rectangle& sourceRect,
                          const geom::Point& destPoint, std::string_view operation,
                          std::uint32_t thresholdValue, std::uint32_t color, std::uint32_t mask,
                          bool copySource) {
    // The text is decoded once, before the pixel loops. This also comes before the disposed test,
    // so an invalid operation throws even on a disposed bitmap.
    enum { LT, LE, GT, GE, EQ, NE } op;
    if (operation == "<")
        op = LT;
    else if (operation == "<=")
        op = LE;
    else if (operation == ">")
        op = GT;
    else if (operation == ">=")
        op = GE;
    else if (operation == "==")
        op = EQ;
    else if (operation == "!=")
        op = NE;
    else
        throw errors::ArgumentError("Invalid threshold operation \"" + std::string(operation) + "\"");
    if (disposed_) return 0;
    Span s = source.clip(sourceRect);
    if (s.empty()) return 0;
    int dx = whole(destPoint.x) + (s.x - whole(sourceRect.x));
    int dy = whole(destPoint.y) + (s.y - whole(sourceRect.y));
    std::vector<std::uint32_t> block = source.getVector({double(s.x), double(s.y), double(s.w), double(s.h)});
    // Both sides are masked, so only the chosen bits are compared, as unsigned numbers. With mask
    // 0x00FF0000, threshold 0x00800000 and ">=", pixel 0xFF903010 becomes 0x00900000 and passes.
    std::uint32_t t = thresholdValue & mask;
    int count = 0;
    bool any = false;
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            std::uint32_t p = block[std::size_t(j) * std::size_t(s.w) + std::size_t(i)];
            std::uint32_t v = p & mask;
            bool pass = op == LT   ? v < t
                        : op == LE ? v <= t
                        : op == GT ? v > t
                        : op == GE ? v >= t
                        : op == EQ ? v == t
                                   : v != t;
            // Counted before the bounds test, so the result includes passing source pixels whose
            // destination lies outside this bitmap.
            if (pass) ++count;
            int x = dx + i, y = dy + j;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            if (pass) {
                at(x, y) = stored(color);
                any = true;
            } else if (copySource) {
                at(x, y) = stored(p);
                any = true;
            }
        }
    if (any) changed();
    return count;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    // Copied without stored(), since both bitmaps have the same transparency flag. Lock state and
    // version are not carried over: the copy starts unlocked, dirty and at version 1.
    copy->pixels_ = pixels_;
    if (disposed_) copy->dispose();
    return copy;
}

std::vector<std::uint8_t> BitmapData::__premultipliedRGBA() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        // Gives premultiplied ARGB in one integer; the shifts below reorder it to R, G, B, A bytes
        // whatever the machine's byte order.
        std::uint32_t p = PixelOps::premultiply(pixels_[i]);
        out[i * 4] = std::uint8_t(p >> 16);
        out[i * 4 + 1] = std::uint8_t(p >> 8);
        out[i * 4 + 2] = std::uint8_t(p);
        out[i * 4 + 3] = std::uint8_t(p >> 24);
    }
    return out;
}

void BitmapData::__setPremultipliedRGBA(const std::uint8_t* rgba) {
    if (disposed_ || pixels_.empty()) return;
    // Tests and tools read frame after frame back through here, so a pixel is moved whole, and an
    // opaque one (nearly every pixel of a frame) is stored as it came.
    std::uint32_t* out = pixels_.data();
    const std::uint32_t* end = out + pixels_.size();
    // Brings the bytes in unconverted; the loop then rewrites each pixel in place. The caller's
    // buffer must hold four bytes for each pixel of this bitmap.
    std::memcpy(out, rgba, pixels_.size() * 4);
    for (; out != end; ++out) {
        const std::uint32_t v = *out;
        std::uint32_t p;
        // On a little-endian machine the bytes 11 22 33 FF read as 0xFF332211, so red and blue
        // change places to give 0xFF112233. On a big-endian one they read as 0x112233FF, and a
        // rotation by eight bits is enough.
        if constexpr (std::endian::native == std::endian::little)
            p = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;  // bytes R G B A
        else
            p = v >> 8 | v << 24;
        *out = p >> 24 == 0xFF ? p : stored(PixelOps::unpremultiply(p));
    }
    changed();
}

// Drops only the bitmap's own reference. A Cairo pattern that still holds the surface keeps it
// alive with the old pixels. It is const because the surface is a mutable cache.
void BitmapData::releaseSurface() const {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
}

cairo_surface_t* BitmapData::__cairoSurface() const {
    if (width_ == 0 || height_ == 0) return nullptr;
    // Compares changes_ and not version_, so drawing through Cairo also shows changes made while
    // the bitmap is locked.
    if (surface_ && surfaceChanges_ == changes_) return surface_;
    releaseSurface();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Cairo reports failure through an error surface and not a null pointer, so the status has to
    // be asked for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        releaseSurface();
        return nullptr;
    }
    // Cairo requires a flush before its pixel memory is touched directly and a mark_dirty
    // afterwards.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by Cairo's stride, which may be larger than width × 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < width_; ++x) row[x] = PixelOps::premultiply(at(x, y));
    }
    cairo_surface_mark_dirty(surface_);
    surfaceChanges_ = changes_;
    return surface_;
}

}  // namespace kit::display

namespace kit::display {

namespace {

// One colour during interpolation. Premultiplied values let each source pixel weigh in by its
// alpha, so the black stored in transparent pixels does not darken the edges of a shape.
struct Sample {
    double a, r, g, b;  // premultiplied, 0..255
};

Sample premultipliedSample(std::uint32_t p, bool premultiplied) {
    double a = p >> 24;
    double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (premultiplied) return {a, r, g, b};
    // Scales the colour by its alpha: 0x80FF0000 becomes a = 128 and r = 128.
    double f = a / 255;
    return {a, r * f, g * f, b * f};
}

std::uint32_t straightFromSample(const Sample& s) {
    double a = std::floor(s.a + 0.5);
    // Alpha below 0.5 rounds to nothing. Leaving here also keeps the division by s.a below away
    // from zero.
    if (!(a > 0)) return 0;
    if (a > 255) a = 255;
    auto ch = [&](double v) {
        // Divides by the unrounded alpha to undo the premultiplication: a = 128 and r = 64 give
        // 127.5, which rounds to 128. The result is then limited to 255.
        double c = std::floor(v * 255 / s.a + 0.5);
        if (!(c > 0)) return 0u;
        return c >= 255 ? 255u : static_cast<std::uint32_t>(c);
    };
    return std::uint32_t(a) << 24 | ch(s.r) << 16 | ch(s.g) << 8 | ch(s.b);
}

bool finite(const geom::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

void BitmapData::draw(const BitmapData& source, const geom::Matrix* matrix, const geom::ColorTransform* ct,
                      std::optional<BlendMode> blendMode, const geom::Rectangle* clipRect, bool smoothing) {
    // A disposed source has width 0, so it is covered by this test too.
    if (disposed_ || source.width_ == 0 || source.height_ == 0) return;
    geom::Matrix m = matrix ? matrix->clone() : geom::Matrix();
    if (&source == this) {
        // drawPixels writes while it samples, so drawing a bitmap onto itself reads from a copy of
        // all its pixels.
        std::vector<std::uint32_t> copy = pixels_;
        drawPixels(copy.data(), width_, height_, m, ct, blendMode.value_or(BlendMode::NORMAL), clipRect,
                   smoothing, false);
    } else {
        drawPixels(source.pixels_.data(), source.width_, source.height_, m, ct,
                   blendMode.value_or(BlendMode::NORMAL), clipRect, smoothing, false);
    }
}

void BitmapData::cutToClip(const geom::Rectangle& clip, double& minX, double& maxX, double& minY,
                           double& maxY) {
    // Pixels whose centres lie inside the clip rectangle.
    minX = std::max(minX, std::ceil(clip.x - 0.5));
    // The right edge is exclusive: clip.x = 1.5 and width 2 give the range 1 to 3, which is pixels
    // 1 and 2. Two clips that meet at an edge therefore never share a pixel.
    maxX = std::min(maxX, std::ceil(clip.x + clip.width - 0.5));
    minY = std::max(minY, std::ceil(clip.y - 0.5));
    maxY = std::min(maxY, std::ceil(clip.y + clip.height - 0.5));
}

// Walks the destination pixels and finds the source point of each through the inverse matrix, so
// enlarging leaves no holes. src must hold srcW × srcH values and must not be this bitmap's own
// array.
void BitmapData::drawPixels(const std::uint32_t* src, int srcW, int srcH, const geom::Matrix& m,
                            const geom::ColorTransform* ct, BlendMode mode, const geom::Rectangle* clipRect,
                            bool smoothing, bool premultipliedSource) {
    if (disposed_ || srcW <= 0 || srcH <= 0 || width_ == 0 || height_ == 0 || !finite(m)) return;
    // A matrix with determinant 0 flattens the source to a line or a point and has no inverse.
    if (m.a * m.d - m.b * m.c == 0) return;
    geom::Matrix inv = m.clone();
    inv.invert();

    // Destination pixels the source can reach, cut to the bitmap and the clip.
    double xs[4], ys[4];
    const double cx[4] = {0, double(srcW), 0, double(srcW)}, cy[4] = {0, 0, double(srcH), double(srcH)};
    // Transforms the four corners of the source. Their bounding box holds the whole result, even
    // when the matrix turns or mirrors it.
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.a * cx[i] + m.c * cy[i] + m.tx;
        ys[i] = m.b * cx[i] + m.d * cy[i] + m.ty;
    }
    // Rounded outwards, so the box may include pixels that the source misses; the test inside the
    // loop drops those.
    double minX = std::max(0.0, std::floor(*std::min_element(xs, xs + 4)));
    double maxX = std::min(double(width_), std::ceil(*std::max_element(xs, xs + 4)));
    double minY = std::max(0.0, std::floor(*std::min_element(ys, ys + 4)));
    double maxY = std::min(double(height_), std::ceil(*std::max_element(ys, ys + 4)));
    if (clipRect) cutToClip(*clipRect, minX, maxX, minY, maxY);
    if (!(maxX > minX) || !(maxY > minY)) return;
    // Here 0 <= minX < maxX <= width_, and likewise for y, so the casts fit and at() stays in
    // range.
    int x0 = int(minX), x1 = int(maxX), y0 = int(minY), y1 = int(maxY);

    bool any = false;
    for (int py = y0; py < y1; ++py) {
        // Pixels are sampled at their centres. At scale 2, px = 3 gives fx = 3.5 and u = 1.75,
        // which is source pixel 1.
        double fy = py + 0.5;
        for (int px = x0; px < x1; ++px) {
            double fx = px + 0.5;
            double u = inv.a * fx + inv.c * fy + inv.tx;
            double v = inv.b * fx + inv.d * fy + inv.ty;
            // Half-open, so int(u) is at most srcW - 1. The negated form also skips a pixel whose
            // u or v is NaN.
            if (!(u >= 0 && u < srcW && v >= 0 && v < srcH)) continue;
            std::uint32_t p;
            if (!smoothing) {
                std::uint32_t s = src[std::size_t(int(v)) * std::size_t(srcW) + std::size_t(int(u))];
                p = premultipliedSource ? PixelOps::unpremultiply(s) : s;
            } else {
                // Shifts by half a pixel so that source centres lie on whole numbers: u = 1.75
                // gives sx = 1.25, a mix of three quarters of pixel 1 and one quarter of pixel 2.
                double sx = u - 0.5, sy = v - 0.5;
                double floorX = std::floor(sx), floorY = std::floor(sy);
                double tx = sx - floorX, ty = sy - floorY;
                int ix = int(floorX), iy = int(floorY);
                auto pick = [&](int x, int y) {
                    // Repeats the edge pixels outwards. At u = 0.25, ix is -1, and both horizontal
                    // neighbours become pixel 0.
                    x = std::clamp(x, 0, srcW - 1);
                    y = std::clamp(y, 0, srcH - 1);
                    return premultipliedSample(src[std::size_t(y) * std::size_t(srcW) + std::size_t(x)],
                                               premultipliedSource);
                };
                Sample s00 = pick(ix, iy), s10 = pick(ix + 1, iy), s01 = pick(ix, iy + 1),
                       s11 = pick(ix + 1, iy + 1);
                auto lerp = [&](double a00, double a10, double a01, double a11) {
                    return (a00 * (1 - tx) + a10 * tx) * (1 - ty) + (a01 * (1 - tx) + a11 * tx) * ty;
                };
                Sample s{lerp(s00.a, s10.a, s01.a, s11.a), lerp(s00.r, s10.r, s01.r, s11.r),
                         lerp(s00.g, s10.g, s01.g, s11.g), lerp(s00.b, s10.b, s01.b, s11.b)};
                p = straightFromSample(s);
            }
            // Applied to the straight colour after sampling and before blending, so the pixels
            // already in the destination are not transformed.
            if (ct) p = ct->transformPixel(p);
            std::uint32_t& d = at(px, py);
            d = stored(mode == BlendMode::NORMAL ? PixelOps::over(p, d) : PixelOps::blend(mode, p, d));
            any = true;
        }
    }
    if (any) changed();
}

}  // namespace kit::display

namespace kit::display {

// Settles only the defaults, an identity matrix and NORMAL blending; SoftwareRenderer does the
// drawing and is a friend of this class.
void BitmapData::draw(const DisplayObject& source, const geom::Matrix* matrix, const geom::ColorTransform* ct,
                      std::optional<BlendMode> blendMode, const geom::Rectangle* clipRect, bool smoothing) {
    SoftwareRenderer::draw(*this, source, matrix ? matrix->clone() : geom::Matrix(), ct,
                           blendMode.value_or(BlendMode::NORMAL), clipRect, smoothing);
}

}  // namespace kit::display
