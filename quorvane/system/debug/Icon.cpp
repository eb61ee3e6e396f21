/*
 * Creates the shared icon bitmaps while static values are initialised, before anything asks for
 * them. Each definition passes its own class to one helper, so the icons differ in type but are
 * built with the same arguments. Initialisers in other source files must not read these pointers,
 * because C++ leaves the order between source files open and an icon may not exist yet.
 */
#include "quorvane/system/debug/Icon.h"

namespace quorvane::system::debug {

namespace {
template <class T>
std::shared_ptr<T> makeIcon() {
    // Width and height; whatever else the BitmapData constructor takes is left to its defaults, so
    // a change to those changes all the icons at once.
    return std::make_shared<T>(11, 11);
}
}  // namespace

// Defined in declaration order, which is the order of creation.
const std::shared_ptr<_Icon::Quorvane> Icon::quorvane = makeIcon<_Icon::Quorvane>();
// const fixes the pointer, not the bitmap: a pixel written through it would show wherever this
// icon is used.
const std::shared_ptr<_Icon::Cross> Icon::cross = makeIcon<_Icon::Cross>();
const std::shared_ptr<_Icon::Mover> Icon::mover = makeIcon<_Icon::Mover>();
const std::shared_ptr<_Icon::Eraser> Icon::eraser = makeIcon<_Icon::Eraser>();
const std::shared_ptr<_Icon::BitmapLog> Icon::bitmapLog = makeIcon<_Icon::BitmapLog>();
const std::shared_ptr<_Icon::Transform> Icon::transform = makeIcon<_Icon::Transform>();
const std::shared_ptr<_Icon::ScaleX> Icon::scaleX = makeIcon<_Icon::ScaleX>();
const std::shared_ptr<_Icon::ScaleY> Icon::scaleY = makeIcon<_Icon::ScaleY>();
const std::shared_ptr<_Icon::ScaleXY> Icon::scaleXY = makeIcon<_Icon::ScaleXY>();
const std::shared_ptr<_Icon::Rotate> Icon::rotate = makeIcon<_Icon::Rotate>();
const std::shared_ptr<_Icon::DrawDebug> Icon::drawDebug = makeIcon<_Icon::DrawDebug>();
const std::shared_ptr<_Icon::Log> Icon::log = makeIcon<_Icon::Log>();
const std::shared_ptr<_Icon::Stats> Icon::stats = makeIcon<_Icon::Stats>();
const std::shared_ptr<_Icon::Watch> Icon::watch = makeIcon<_Icon::Watch>();
const std::shared_ptr<_Icon::Console> Icon::console = makeIcon<_Icon::Console>();
const std::shared_ptr<_Icon::ArrowLeft> Icon::arrowLeft = makeIcon<_Icon::ArrowLeft>();
const std::shared_ptr<_Icon::ArrowRight> Icon::arrowRight = makeIcon<_Icon::ArrowRight>();
const std::shared_ptr<_Icon::Close> Icon::close = makeIcon<_Icon::Close>();
const std::shared_ptr<_Icon::Interactive> Icon::interactive = makeIcon<_Icon::Interactive>();
const std::shared_ptr<_Icon::WindowHandle> Icon::windowHandle = makeIcon<_Icon::WindowHandle>();
const std::shared_ptr<_Icon::Minimize> Icon::minimize = makeIcon<_Icon::Minimize>();
const std::shared_ptr<_Icon::Maximize> Icon::maximize = makeIcon<_Icon::Maximize>();
const std::shared_ptr<_Icon::Open> Icon::open = makeIcon<_Icon::Open>();
const std::shared_ptr<_Icon::Pause> Icon::pause = makeIcon<_Icon::Pause>();
const std::shared_ptr<_Icon::RecordOff> Icon::recordOff = makeIcon<_Icon::RecordOff>();
const std::shared_ptr<_Icon::RecordOn> Icon::recordOn = makeIcon<_Icon::RecordOn>();
const std::shared_ptr<_Icon::Restart> Icon::restart = makeIcon<_Icon::Restart>();
const std::shared_ptr<_Icon::Step> Icon::step = makeIcon<_Icon::Step>();
// Static objects die in reverse order of creation, so this pointer is released first; a bitmap
// still held elsewhere outlives its pointer here.
const std::shared_ptr<_Icon::Stop> Icon::stop = makeIcon<_Icon::Stop>();

}  // namespace quorvane::system::debug
