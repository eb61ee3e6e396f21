/*
 * Describes the class to the runtime once, as a Sprite subclass with a factory, and registers it.
 */
#include "kit/display/MovieClip.h"

#include "runtime/Class.h"

namespace kit::display {

const runtime::Class& MovieClip::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<MovieClip>("kit.display.MovieClip").parent<Sprite>().factory().done();
    return c;
}
QV_REGISTER_CLASS(MovieClip)

}  // namespace kit::display
