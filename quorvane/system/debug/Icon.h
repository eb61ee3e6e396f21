#pragma once

#include <memory>

#include "kit/display/BitmapData.h"

namespace quorvane::system::debug {

// One class per icon, so an icon's kind shows in its type. They carry no picture of their own:
// each is a plain bitmap made with the arguments it is given.
namespace _Icon {
#define QV_ICON_CLASS(Name)                        \
    class Name : public kit::display::BitmapData { \
    public:                                        \
        using BitmapData::BitmapData;              \
    };
QV_ICON_CLASS(ArrowLeft)
QV_ICON_CLASS(ArrowRight)
QV_ICON_CLASS(BitmapLog)
QV_ICON_CLASS(Close)
QV_ICON_CLASS(Console)
QV_ICON_CLASS(Cross)
QV_ICON_CLASS(DrawDebug)
QV_ICON_CLASS(Eraser)
QV_ICON_CLASS(Quorvane)
QV_ICON_CLASS(Interactive)
QV_ICON_CLASS(Log)
QV_ICON_CLASS(Maximize)
QV_ICON_CLASS(Minimize)
QV_ICON_CLASS(Mover)
QV_ICON_CLASS(Open)
QV_ICON_CLASS(Pause)
QV_ICON_CLASS(RecordOff)
QV_ICON_CLASS(RecordOn)
QV_ICON_CLASS(Restart)
QV_ICON_CLASS(Rotate)
QV_ICON_CLASS(ScaleX)
QV_ICON_CLASS(ScaleXY)
QV_ICON_CLASS(ScaleY)
QV_ICON_CLASS(Stats)
QV_ICON_CLASS(Step)
QV_ICON_CLASS(Stop)
QV_ICON_CLASS(Transform)
QV_ICON_CLASS(Watch)
QV_ICON_CLASS(WindowHandle)
#undef QV_ICON_CLASS
}  // namespace _Icon

/// The overlay's shared icons: 11 × 11 opaque white bitmaps made once when static values are set,
/// in declaration order, and kept for the life of the program. Users show them through display
/// objects of their own and never change their pixels.
class Icon {
public:
    Icon() = default;

    static const std::shared_ptr<_Icon::Quorvane> quorvane;
    static const std::shared_ptr<_Icon::Cross> cross;
    static const std::shared_ptr<_Icon::Mover> mover;
    static const std::shared_ptr<_Icon::Eraser> eraser;
    static const std::shared_ptr<_Icon::BitmapLog> bitmapLog;
    static const std::shared_ptr<_Icon::Transform> transform;
    static const std::shared_ptr<_Icon::ScaleX> scaleX;
    static const std::shared_ptr<_Icon::ScaleY> scaleY;
    static const std::shared_ptr<_Icon::ScaleXY> scaleXY;
    static const std::shared_ptr<_Icon::Rotate> rotate;
    static const std::shared_ptr<_Icon::DrawDebug> drawDebug;
    static const std::shared_ptr<_Icon::Log> log;
    static const std::shared_ptr<_Icon::Stats> stats;
    static const std::shared_ptr<_Icon::Watch> watch;
    static const std::shared_ptr<_Icon::Console> console;
    static const std::shared_ptr<_Icon::ArrowLeft> arrowLeft;
    static const std::shared_ptr<_Icon::ArrowRight> arrowRight;
    static const std::shared_ptr<_Icon::Close> close;
    static const std::shared_ptr<_Icon::Interactive> interactive;
    static const std::shared_ptr<_Icon::WindowHandle> windowHandle;
    static const std::shared_ptr<_Icon::Minimize> minimize;
    static const std::shared_ptr<_Icon::Maximize> maximize;
    static const std::shared_ptr<_Icon::Open> open;
    static const std::shared_ptr<_Icon::Pause> pause;
    static const std::shared_ptr<_Icon::RecordOff> recordOff;
    static const std::shared_ptr<_Icon::RecordOn> recordOn;
    static const std::shared_ptr<_Icon::Restart> restart;
    static const std::shared_ptr<_Icon::Step> step;
    static const std::shared_ptr<_Icon::Stop> stop;
};

}  // namespace quorvane::system::debug
