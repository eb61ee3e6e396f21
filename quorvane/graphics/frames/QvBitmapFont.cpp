/*
 * Cuts one image frame into character glyphs and keeps each glyph's advance beside it. The three
 * factories resolve their image to a frame, return the font already registered for that frame if
 * there is one, and otherwise make an empty font and fill it. Glyphs from the grid and separator
 * readers pass through addCharFrame to setCharFrame, which enters them both in the collection by
 * name and in the maps by code. The list of fonts on the image's graphic is the shared state
 * behind the reuse, so a font is registered before it is filled. The line height must be set
 * before updateSourceHeight runs.
 */
#include "quorvane/graphics/frames/QvBitmapFont.h"

#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/bmfont/BMFont.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Utf8.h"

namespace quorvane::graphics::frames {

using math::QvPoint;
using math::QvRect;

namespace {

// A glyph's frame name is its character in UTF-8. addCharFrame uses it to spot duplicates and
// addBorder decodes it back into the code, so the two directions must agree.
std::string glyphName(int code) { return runtime::utf8::encode(static_cast<char32_t>(code)); }

// The frame rectangle's size cut to integers.
int frameWidth(const QvFrame& f) { return f.frame ? runtime::toInt(f.frame->width) : 0; }
int frameHeight(const QvFrame& f) { return f.frame ? runtime::toInt(f.frame->height) : 0; }

}  // namespace

const std::string& QvBitmapFont::DEFAULT_CHARS() {
    static const std::string chars = [] {
        std::string s;
        // Codes 32 to 126 give 95 characters, and their order is the order in which glyphs are
        // expected in an image.
        for (char c = 32; c <= 126; ++c) s.push_back(c);
        return s;
    }();
    return chars;
}

// One point serves all fonts and fromXNA overwrites it, so its value must not be relied on across
// calls. The same holds for flashRect.
kit::geom::Point& QvBitmapFont::point() {
    static kit::geom::Point p(0, 0);
    return p;
}

kit::geom::Rectangle& QvBitmapFont::flashRect() {
    static kit::geom::Rectangle r(0, 0, 0, 0);
    return r;
}

// The frame is dereferenced while the base is being built, so it must not be null; its parent may
// be. The graphic is kept alive without users because the glyphs are cut from its bitmap.
QvBitmapFont::QvBitmapFont(const FramePtr& frame, QvPoint* border)
    : QvFramesCollection(frame->parent, QvFrameCollectionType::FONT, border), frame(frame) {
    if (parent) {
        parent->persist = true;
        parent->set_destroyOnNoUse(false);
    }
}

QvBitmapFont::Ptr QvBitmapFont::make(const FramePtr& frame, QvPoint* border) {
    return makeRegistered<QvBitmapFont>(frame, border);
}

QvFramesCollection::FramePtr QvBitmapFont::resolveFrame(const ImageSource& source) {
    // A given frame is used as it is. That matters for reuse, because findFont compares frames by
    // identity and not by their rectangles.
    if (source.frame) return source.frame;
    // The id in quotes, as the asset's own line on standard error names it: that line says why, and
    // the program's error line is not said there again.
    const std::string invalid = "Invalid bitmap font image: \"" + source.asset.value.toString() + "\"";
    const auto graphic = QvG::bitmap->add(source.asset, false);
    if (!graphic || graphic->get_isDestroyed()) throw runtime::Error(invalid);
    auto image = graphic->get_imageFrame();
    FramePtr whole = image ? image->get_frame() : nullptr;
    if (!whole) throw runtime::Error(invalid);
    return whole;
}

QvBitmapFont::Ptr QvBitmapFont::findFont(const FramePtr& frame, QvPoint* border) {
    QvPoint* wanted = border ? border : QvPoint::weak(0, 0);
    Ptr found;
    if (frame && frame->parent) {
        const auto list = frame->parent->getFramesCollections(QvFrameCollectionType::FONT);
        for (std::size_t i = 0; i < list->size() && !found; ++i) {
            auto font = std::dynamic_pointer_cast<QvBitmapFont>((*list)[i]);
            if (font && font->frame == frame && font->border &&
                std::abs(font->border->x - wanted->x) <= math::QvMath::EPSILON &&
                std::abs(font->border->y - wanted->y) <= math::QvMath::EPSILON)
                found = font;
        }
    }
    // The wanted border is given back only after the loop has finished reading it, and this single
    // exit also covers a null frame or one without a graphic.
    wanted->putWeak();
    return found;
}

QvBitmapFont::Ptr QvBitmapFont::fromAngelCode(const ImageSource& source,
                                              const system::QvAngelCodeAsset& description) {
    const FramePtr frame = resolveFrame(source);
    // A font found here is returned without looking at the description, so a different description
    // for the same image has no effect while that font is registered.
    if (Ptr found = findFont(frame)) return found;
    Ptr font = make(frame);
    // A half-filled font must not be what the next call finds for this image.
    const auto forget = [&font] {
        // make has already put the font in the graphic's list, so it is taken out there before
        // being destroyed.
        if (font->parent) {
            auto list = font->parent->getFramesCollections(QvFrameCollectionType::FONT);
            list->erase(
                std::remove(list->begin(), list->end(), std::static_pointer_cast<QvFramesCollection>(font)),
                list->end());
        }
        font->destroy();
    };
    try {
        bmfont::BMFont::parse(description.value)->initBitmapFont(font);
    } catch (const std::exception& e) {
        // A description file that does not read as a font is named, as one that cannot be read is.
        if (description.value.isString() && kit::utils::Assets::exists(description.value.asString()))
            kit::utils::Assets::reportBadData(description.value.asString(), e.what());
        forget();
        // The bare throw passes on the original exception with its own type, after the clean-up.
        throw;
    } catch (...) {
        forget();
        throw;
    }
    return font;
}

// Changes the given point in place and returns it. With a rectangle at (100, 50) sized 20 by 10,
// the point (3, 4) becomes (16, 3) at -90 degrees and ends at (116, 53); at 90 degrees it becomes
// (4, 7) and ends at (104, 57). Other angles only add the rectangle's position.
kit::geom::Point& QvBitmapFont::transformPoint(kit::geom::Point& point, const QvFrame& frame) {
    const double w = frame.frame ? frame.frame->width : 0;
    const double h = frame.frame ? frame.frame->height : 0;
    // Both coordinates are copied first, because the turn overwrites point.x before the old x is
    // needed for point.y.
    const double x = point.x, y = point.y;
    if (frame.angle == -90) {
        point.x = w - y;
        point.y = x;
    } else if (frame.angle == 90) {
        point.x = y;
        point.y = h - x;
    }
    if (frame.frame) {
        point.x += frame.frame->x;
        point.y += frame.frame->y;
    }
    return point;
}

QvBitmapFont::Ptr QvBitmapFont::fromXNA(const ImageSource& source, const std::optional<std::string>& letters,
                                        int charBGColor) {
    const FramePtr frame = resolveFrame(source);
    if (Ptr found = findFont(frame)) return found;
    const std::u32string chars = runtime::utf8::decode(letters ? *letters : DEFAULT_CHARS());

    Ptr font = make(frame);
    QvGraphic* graphic = frame->parent;
    font->fontName = graphic ? graphic->key : std::nullopt;
    const auto bitmap = graphic ? graphic->bitmap : nullptr;
    // Without a bitmap there is nothing to scan, so the caller gets a registered font with no
    // glyphs.
    if (!bitmap) {
        font->updateSourceHeight();
        return font;
    }

    kit::geom::Point p(0, 0);
    auto pixel24 = [&](int x, int y) {
        // transformPoint moves p itself, so p has to be set afresh for every pixel.
        p.setTo(x, y);
        transformPoint(p, *frame);
        return bitmap->getPixel(runtime::toInt(p.x), runtime::toInt(p.y));
    };
    const std::uint32_t separator = pixel24(0, 0);
    const int width = frameWidth(*frame);
    const int height = frameHeight(*frame);
    std::size_t letterIndex = 0;
    for (int y = 0; y < height && letterIndex < chars.size();) {
        int rowHeight = 0;
        for (int x = 0; width > 0 && x < width && letterIndex < chars.size();) {
            // Separator pixels are stepped over one at a time, so gaps between glyphs may be of
            // any width.
            if (pixel24(x, y) == separator) {
                ++x;
                continue;
            }
            // The box is measured only along its top row and its left column, so no
            // separator-coloured pixel may lie on those two edges inside a glyph. A box from x = 1
            // to 5 has gw = 5.
            int gw = 1;
            while (x + gw < width && pixel24(x + gw, y) != separator) ++gw;
            int gh = 1;
            while (y + gh < height && pixel24(x, y + gh) != separator) ++gh;
            const int code = static_cast<int>(chars[letterIndex]);
            // A repeated letter is skipped by addCharFrame but still uses up its box, so the
            // letters after it stay matched to their own boxes.
            font->addCharFrame(code, QvRect::weak(x, y, gw, gh), nullptr, gw);
            if (code == SPACE_CODE) font->spaceWidth = gw;
            rowHeight = std::max(rowHeight, gh);
            font->size = std::max(font->size, gh);
            ++letterIndex;
            // The extra 1 skips the separator column that ended the box: from x = 1 with gw = 5
            // the scan goes on at 7.
            x += gw + 1;
        }
        // A row of separators leaves rowHeight at 0 and moves down by one pixel. After a row of
        // glyphs the step is its tallest box plus the separator below.
        y += rowHeight + 1;
    }
    // The tallest box sets the line height, and updateSourceHeight then copies that into each
    // glyph.
    font->lineHeight = font->size;
    font->updateSourceHeight();

    // The sheet's background goes, so glyphs keep only their own pixels.
    const QvRect* r = frame->frame;
    // Clearing comes after the scan, since the scan needs the separators to tell boxes apart. It
    // changes the graphic's own bitmap, so anything else drawn from this area loses that colour
    // too.
    point().setTo(std::floor(r->x), std::floor(r->y));
    flashRect().setTo(r->x, r->y, r->width, r->height);
    const std::uint32_t background = bitmap->getPixel32(runtime::toInt(r->x), runtime::toInt(r->y));
    bitmap->threshold(*bitmap, flashRect(), point(), "==", background, 0);
    if (charBGColor != 0)
        bitmap->threshold(*bitmap, flashRect(), point(), "==", static_cast<std::uint32_t>(charBGColor), 0);
    return font;
}

QvBitmapFont::Ptr QvBitmapFont::fromMonospace(const ImageSource& source,
                                              const std::optional<std::string>& letters, QvPoint* charSize,
                                              QvRect* region, QvPoint* spacing) {
    const FramePtr frame = resolveFrame(source);
    // On reuse the arguments go unread, but weak ones must still be given back here, as the normal
    // path does after reading them.
    if (Ptr found = findFont(frame)) {
        if (charSize) charSize->putWeak();
        if (region) region->putWeak();
        if (spacing) spacing->putWeak();
        return found;
    }
    const std::u32string chars = runtime::utf8::decode(letters ? *letters : DEFAULT_CHARS());
    const double sourceW = frame->sourceSize ? frame->sourceSize->x : 0;
    const double sourceH = frame->sourceSize ? frame->sourceSize->y : 0;
    const int rx = region ? runtime::toInt(region->x) : 0;
    const int ry = region ? runtime::toInt(region->y) : 0;
    const int rw = runtime::toInt(region ? region->width : sourceW);
    const int rh = runtime::toInt(region ? region->height : sourceH);
    if (region) region->putWeak();
    const int sx = spacing ? runtime::toInt(spacing->x) : 0;
    const int sy = spacing ? runtime::toInt(spacing->y) : 0;
    if (spacing) spacing->putWeak();
    // Without a cell size both sides are 0, giving a single empty cell that addCharFrame skips, so
    // the font has no glyphs.
    const int cw = charSize ? runtime::toInt(charSize->x) : 0;
    const int ch = charSize ? runtime::toInt(charSize->y) : 0;
    if (charSize) charSize->putWeak();

    // A cell and its spacing that add up to nothing give one row or column, never a division by 0.
    const int rows = ch == 0 || ch + sy == 0 ? 1 : runtime::wrapAdd(rh, sy) / (ch + sy);
    // The last cell needs no spacing after it, so one spacing is added to the width first: 98
    // pixels with cells of 8 and spacing 2 give (98 + 2) / 10 = 10 columns, where 98 / 10 would
    // give 9.
    const int columns = cw == 0 || cw + sx == 0 ? 1 : runtime::wrapAdd(rw, sx) / (cw + sx);

    Ptr font = make(frame);
    font->fontName = frame->parent ? frame->parent->key : std::nullopt;
    font->size = ch;
    font->lineHeight = ch;
    font->spaceWidth = cw;
    std::size_t i = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Cells beyond the last letter are ignored. Letters beyond the last cell get no glyph.
            if (i >= chars.size()) return font;
            font->addCharFrame(static_cast<int>(chars[i]),
                               QvRect::weak(rx + column * (cw + sx), ry + row * (ch + sy), cw, ch), nullptr,
                               cw);
            ++i;
        }
    }
    if (i >= chars.size()) return font;
    font->updateSourceHeight();
    return font;
}

void QvBitmapFont::addCharFrame(int charCode, QvRect* rect, QvPoint* offset, int xAdvance) {
    // The first glyph for a character wins here, whereas setCharFrame replaces it. A skipped call
    // still has to give back its weak arguments.
    if (rect->width == 0 || rect->height == 0 || framesByName.count(glyphName(charCode)) != 0) {
        rect->putWeak();
        if (offset) offset->putWeak();
        return;
    }
    setCharFrame(charCode, rect, xAdvance, offset);
}

void QvBitmapFont::setCharFrame(int charCode, QvRect* rect, int xAdvance, QvPoint* offset) {
    const std::string name = glyphName(charCode);
    if (rect->width == 0 || rect->height == 0)
        QvG::log->warn("Invalid frame size: " + rect->toString() + " for char \"" + name + "\" in font \"" +
                       fontName.value_or("null") + "\"");
    // Read before the cut, which gives a weak rectangle back to its pool.
    const double rw = rect->width, rh = rect->height;
    const auto cut = util::pooled(QvRect::get(rect->x, rect->y, rw, rh));
    rect->putWeak();
    FramePtr glyph = frame->subFrameTo(cut.get());
    if (offset) {
        // Only a positive offset enlarges the source size, while the offset itself takes either
        // sign. An offset of (2, -1) on an 8 by 10 glyph gives a source size of 10 by 10 and moves
        // it by 2 and -1.
        if (offset->x > 0) glyph->sourceSize->x += offset->x;
        if (offset->y > 0) glyph->sourceSize->y += offset->y;
        glyph->offset->x += offset->x;
        glyph->offset->y += offset->y;
        offset->putWeak();
    }
    // The name is set before pushFrame because the collection files the frame under it.
    glyph->name = name;
    pushFrame(glyph, true);
    charMap[charCode] = glyph;
    charAdvance[charCode] = xAdvance;
}

void QvBitmapFont::updateSourceHeight() {
    for (const FramePtr& f : frames) {
        if (!f || !f->sourceSize) continue;
        // This replaces the source height outright, including what a positive y offset added in
        // setCharFrame. The cached matrix is renewed afterwards so that it matches the new size.
        f->sourceSize->y = lineHeight;
        f->cacheFrameMatrix();
    }
}

bool QvBitmapFont::charExists(int charCode) const { return charMap.count(charCode) != 0; }

QvFramesCollection::FramePtr QvBitmapFont::getCharFrame(int charCode) const {
    const auto it = charMap.find(charCode);
    return it == charMap.end() ? nullptr : it->second;
}

int QvBitmapFont::getCharAdvance(int charCode) const {
    const auto it = charAdvance.find(charCode);
    return it == charAdvance.end() ? 0 : it->second;
}

double QvBitmapFont::getCharWidth(int charCode) const {
    const auto it = charMap.find(charCode);
    // This is the source width, so it includes a positive x offset and can differ from the
    // advance.
    return it == charMap.end() || !it->second->sourceSize ? 0 : it->second->sourceSize->x;
}

// Looks up with find so that asking about an unknown pair adds no entry. Order counts: the pair
// (A, V) is separate from (V, A).
int QvBitmapFont::getKerning(int prevCode, int nextCode) const {
    const auto outer = kerning.find(prevCode);
    if (outer == kerning.end()) return 0;
    const auto inner = outer->second.find(nextCode);
    return inner == outer->second.end() ? 0 : inner->second;
}

void QvBitmapFont::addKerningPair(int prevCode, int nextCode, int amount) {
    kerning[prevCode][nextCode] = amount;
}

// Borders add up: a font with border 1 given 2 is looked up and registered under 3, but its glyphs
// are inset by only the given 2, since they already carry the first 1.
std::shared_ptr<QvFramesCollection> QvBitmapFont::addBorder(QvPoint* border) {
    const double bx = this->border->x + border->x;
    const double by = this->border->y + border->y;
    // The border is copied before its release because every glyph below still needs it.
    auto given = util::pooled(QvPoint::get(border->x, border->y));
    border->putWeak();
    if (Ptr found = findFont(frame, QvPoint::weak(bx, by))) return found;
    Ptr font = make(frame, QvPoint::get(bx, by));
    font->spaceWidth = spaceWidth;
    font->fontName = fontName;
    font->numLetters = numLetters;
    font->minOffsetX = minOffsetX;
    font->size = size;
    font->lineHeight = lineHeight;
    font->bold = bold;
    font->italic = italic;
    for (const FramePtr& glyph : frames) {
        FramePtr inset = glyph->setBorderTo(given.get());
        font->pushFrame(inset, false);
        // The code is recovered from the glyph's name; a glyph without a name joins the collection
        // but not the character maps.
        const std::u32string codes = runtime::utf8::decode(glyph->name.value_or(""));
        if (codes.empty()) continue;
        const int code = static_cast<int>(codes.front());
        font->charMap[code] = inset;
        font->charAdvance[code] = getCharAdvance(code);
    }
    given.reset();
    font->updateSourceHeight();
    return font;
}

void QvBitmapFont::destroy() {
    QvFramesCollection::destroy();
    // findFont matches only non-null frames, so a destroyed font can no longer be found through
    // this field.
    frame = nullptr;
    fontName.reset();
    charMap.clear();
    charAdvance.clear();
}

}  // namespace quorvane::graphics::frames
