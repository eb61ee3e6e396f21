#pragma once

namespace quorvane {
class QvCamera;
class QvSprite;
}  // namespace quorvane

namespace quorvane::util {

// The pixel test's declaration as far as the world queries need it.
class QvCollision {
public:
    QvCollision() = delete;

    // True when some screen pixel inside both sprites' rectangles has an alpha of at least the
    // tolerance in both.
    static bool pixelPerfectCheck(QvSprite* contact, QvSprite* target, int alphaTolerance = 1,
                                  QvCamera* camera = nullptr);
};

}  // namespace quorvane::util
