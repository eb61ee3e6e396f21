/*
 * Tests two sprites for overlapping opaque pixels and finds where a segment crosses a rectangle's
 * edge. The pixel test narrows step by step: screen bounds, their overlap, then the alpha of both
 * sprites across that overlap, with turned or scaled sprites first redrawn into pooled bitmaps. It
 * works in static scratch rectangles and matrices whose meaning changes during one call, so its
 * steps cannot be reordered freely. The segment methods use none of that state: they read their
 * arguments, release weak ones and answer with a point or null.
 */
#include "quorvane/util/QvCollision.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>

#include "kit/display/BitmapData.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/QvBitmapDataPool.h"
#include "runtime/Numbers.h"

namespace quorvane::util {

math::QvPoint* QvCollision::pointA = math::QvPoint::get();
math::QvPoint* QvCollision::pointB = math::QvPoint::get();
math::QvPoint* QvCollision::centerA = math::QvPoint::get();
math::QvPoint* QvCollision::centerB = math::QvPoint::get();
math::QvMatrix QvCollision::matrixA;
math::QvMatrix QvCollision::matrixB;
math::QvMatrix QvCollision::testMatrix;
math::QvRect* QvCollision::boundsA = math::QvRect::get();
math::QvRect* QvCollision::boundsB = math::QvRect::get();
math::QvRect* QvCollision::intersect = math::QvRect::get();
kit::geom::Rectangle QvCollision::flashRect;

namespace {

using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;

bool finite(const math::QvRect* r) {
    return std::isfinite(r->x) && std::isfinite(r->y) && std::isfinite(r->width) && std::isfinite(r->height);
}

bool transformedSprite(const QvSprite* s) { return s->angle != 0 || s->scale->x != 1 || s->scale->y != 1; }

// Scratch bitmaps of a transformed test go back to the pool however the test ends.
struct Scratch {
    // Both stay null when neither sprite is turned or scaled; the test then reads the sprites' own
    // framePixels, which must not go to the pool.
    BitmapPtr a, b;
    ~Scratch() {
        QvBitmapDataPool::put(std::move(a));
        QvBitmapDataPool::put(std::move(b));
    }
};

// The sprite's pixels redrawn turned and scaled about its origin, which lands on the middle of its
// screen bounds.
BitmapPtr redraw(const QvSprite* sprite, const math::QvRect* bounds, const BitmapPtr& pixels) {
    math::QvMatrix& m = QvCollision::testMatrix;
    m.identity();
    // Moving the origin to zero first makes the turn and the scale pivot on it; the last translate
    // then carries it to the middle, (10, 5) for bounds of 20 by 10.
    m.translate(-sprite->origin->x, -sprite->origin->y);
    m.rotate((std::numbers::pi / 180) * sprite->angle);
    m.scale(sprite->scale->x, sprite->scale->y);
    m.translate(bounds->width * 0.5, bounds->height * 0.5);
    BitmapPtr bitmap =
        QvBitmapDataPool::get(runtime::toInt(std::floor(bounds->width)),
                              runtime::toInt(std::floor(bounds->height)), true, 0x00000000, false);
    bitmap->draw(*pixels, &m, nullptr, std::nullopt, nullptr, false);
    return bitmap;
}

// Alpha of pixel i of a region w wide at (x, y); 0 outside the bitmap.
unsigned alphaAt(const kit::display::BitmapData& bitmap, int x, int y, int w, int i) {
    // Pixels count row by row within the region: with w = 4, pixel 6 is column 2 of row 1. The
    // alpha is the top byte.
    return bitmap.getPixel32(x + i % w, y + i / w) >> 24;
}

}  // namespace

bool QvCollision::pixelPerfectCheck(QvSprite* contact, QvSprite* target, int alphaTolerance,
                                    QvCamera* camera) {
    // One turned or scaled sprite is enough to send both through redraw.
    const bool transformed = transformedSprite(contact) || transformedSprite(target);

    contact->getScreenBounds(boundsA, camera);
    target->getScreenBounds(boundsB, camera);
    if (!finite(boundsA) || !finite(boundsB)) return false;

    // Cleared so that the overlap of an earlier test cannot be mistaken for this one's.
    intersect->set(0, 0, 0, 0);
    boundsA->intersection(boundsB, intersect);
    // An overlap 0.6 pixels wide is turned away here, one of exactly 1 goes on.
    if (intersect->width == 0 || intersect->height == 0 || intersect->width < 1 || intersect->height < 1)
        return false;

    matrixA.identity();
    // The shift is the negated offset of the overlap inside the sprite's bounds: with bounds at x
    // = 10 and an overlap at x = 14, tx is -4 and the reading later starts at column 4.
    matrixA.translate(-(intersect->x - boundsA->x), -(intersect->y - boundsA->y));
    matrixB.identity();
    matrixB.translate(-(intersect->x - boundsB->x), -(intersect->y - boundsB->y));

    // framePixels is fetched only after drawFrame has run for both sprites.
    contact->drawFrame(true);
    target->drawFrame(true);
    BitmapPtr pixelsA = contact->framePixels;
    BitmapPtr pixelsB = target->framePixels;
    if (!pixelsA || !pixelsB) return false;

    const int overlapWidth = runtime::toInt(intersect->width);
    const int overlapHeight = runtime::toInt(intersect->height);

    Scratch scratch;
    if (transformed) {
        scratch.a = redraw(contact, boundsA, pixelsA);
        pixelsA = scratch.a;
        scratch.b = redraw(target, boundsB, pixelsB);
        pixelsB = scratch.b;
    }

    // From here boundsA and boundsB hold the overlap's place within each sprite's pixels. The
    // redraws above still need the screen bounds, so this must come after them.
    boundsA->set(runtime::toInt(-matrixA.tx), runtime::toInt(-matrixA.ty), overlapWidth, overlapHeight);
    boundsB->set(runtime::toInt(-matrixB.tx), runtime::toInt(-matrixB.ty), overlapWidth, overlapHeight);
    const int ax = runtime::toInt(boundsA->x), ay = runtime::toInt(boundsA->y);
    const int bx = runtime::toInt(boundsB->x), by = runtime::toInt(boundsB->y);
    boundsB->copyToFlash(flashRect);

    // Even pixels first, then odd ones: a hit on a broad shape is found in about half the reads.
    const long long n = static_cast<long long>(overlapWidth) * overlapHeight;
    // A negative tolerance cast straight to unsigned would become huge and no alpha could reach
    // it. At 0 the first pixel of the overlap already counts as a hit.
    const unsigned tolerance = alphaTolerance < 0 ? 0u : static_cast<unsigned>(alphaTolerance);
    for (int pass = 0; pass < 2; ++pass) {
        for (long long i = pass; i < n; i += 2) {
            const int k = static_cast<int>(i);
            if (alphaAt(*pixelsA, ax, ay, overlapWidth, k) >= tolerance &&
                alphaAt(*pixelsB, bx, by, overlapWidth, k) >= tolerance)
                return true;
        }
    }
    return false;
}

math::QvPoint* QvCollision::calcRectEntry(math::QvRect* rect, math::QvPoint* start, math::QvPoint* end,
                                          math::QvPoint* result) {
    const double sx = start->x;
    const double sy = start->y;
    const double ex = end->x;
    const double ey = end->y;
    const double left = rect->x;
    const double top = rect->y;
    const double right = rect->x + rect->width;
    const double bottom = rect->y + rect->height;

    // Points on an edge count as inside.
    const bool startInside = left <= sx && sx <= right && top <= sy && sy <= bottom;
    // The coordinates were copied above, so the point may go back to its pool before the answer is
    // worked out.
    start->putWeak();

    struct Found {
        double x, y;
    };
    std::optional<Found> found;
    if (startInside) {
        found = Found{sx, sy};
    } else if ((sy < top && ey < top) || (sy > bottom && ey > bottom) || (sx > right && ex > right) ||
               (sx < left && ex < left)) {
        // Both ends on one outer side: no crossing.
    } else if (sx == ex) {
        // A vertical segment has no finite slope. Its start is outside and its x lies between the
        // sides, so it comes from above or from below.
        found = Found{sx, sy < top ? top : bottom};
    } else {
        // The line is y = m·x + b, and yL and yR are its heights at the two sides. For a rectangle
        // from (0, 0) to (10, 10) and a segment from (-4, -8) to (8, 4), m = 1, b = -4, yL = -4
        // and yR = 6, so it enters through the top at (4, 0).
        const double m = (sy - ey) / (sx - ex);
        const double b = sy - sx * m;
        const double yL = left * m + b;
        const double yR = right * m + b;
        if ((yL < top && yR < top) || (yL > bottom && yR > bottom)) {
            // The line passes above or below the rectangle.
        } else if (ex > sx) {
            // Going right, the left side is met first unless the line is still above or below it
            // there. The division by m is sound because yL and yR then lie on different sides of
            // that edge, so m is not 0.
            if (yL < top)
                found = Found{(top - b) / m, top};
            else if (yL > bottom)
                found = Found{(bottom - b) / m, bottom};
            else
                found = Found{left, yL};
        } else {
            if (yR < top)
                found = Found{(top - b) / m, top};
            else if (yR > bottom)
                found = Found{(bottom - b) / m, bottom};
            else
                found = Found{right, yR};
        }
    }

    math::QvPoint* answer = nullptr;
    if (found) answer = result ? result->set(found->x, found->y) : math::QvPoint::get(found->x, found->y);
    end->putWeak();
    rect->putWeak();
    return answer;
}

math::QvPoint* QvCollision::calcRectExit(math::QvRect* rect, math::QvPoint* start, math::QvPoint* end,
                                         math::QvPoint* result) {
    // A segment that ends inside therefore gives its own end point. Null, result and weak
    // arguments are handled as in calcRectEntry.
    return calcRectEntry(rect, end, start, result);
}

}  // namespace quorvane::util
