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

    /// The engine's own icon; nothing shows it.
    static const std::shared_ptr<_Icon::Quorvane> quorvane;
    /// The Pointer tool's button and cursor.
    static const std::shared_ptr<_Icon::Cross> cross;
    /// The Mover tool's button and cursor.
    static const std::shared_ptr<_Icon::Mover> mover;
    /// Nothing shows it: the Eraser tool has no button.
    static const std::shared_ptr<_Icon::Eraser> eraser;
    /// The LogBitmap tool's button.
    static const std::shared_ptr<_Icon::BitmapLog> bitmapLog;
    /// The Transform tool's button and cursor.
    static const std::shared_ptr<_Icon::Transform> transform;
    /// The Transform tool's cursor over the handle that scales across.
    static const std::shared_ptr<_Icon::ScaleX> scaleX;
    /// The Transform tool's cursor over the handle that scales up and down.
    static const std::shared_ptr<_Icon::ScaleY> scaleY;
    /// The Transform tool's cursor over the handle that scales both ways.
    static const std::shared_ptr<_Icon::ScaleXY> scaleXY;
    /// The Transform tool's cursor over the handle that rotates.
    static const std::shared_ptr<_Icon::Rotate> rotate;
    /// The ToggleBounds tool's button.
    static const std::shared_ptr<_Icon::DrawDebug> drawDebug;
    /// Nothing shows it: there is no log window.
    static const std::shared_ptr<_Icon::Log> log;
    /// Nothing shows it: there is no stats window.
    static const std::shared_ptr<_Icon::Stats> stats;
    /// The TrackObject tool's button and cursor, and the icon of the Watch and tracker windows.
    static const std::shared_ptr<_Icon::Watch> watch;
    /// Nothing shows it: there is no console.
    static const std::shared_ptr<_Icon::Console> console;
    /// Nothing shows it.
    static const std::shared_ptr<_Icon::ArrowLeft> arrowLeft;
    /// Nothing shows it.
    static const std::shared_ptr<_Icon::ArrowRight> arrowRight;
    /// The close button of a closable window and the remove button of a watch line.
    static const std::shared_ptr<_Icon::Close> close;
    /// The icon of the interaction window ("Tools").
    static const std::shared_ptr<_Icon::Interactive> interactive;
    /// The resize handle of a resizable window.
    static const std::shared_ptr<_Icon::WindowHandle> windowHandle;
    /// Nothing shows it.
    static const std::shared_ptr<_Icon::Minimize> minimize;
    /// Nothing shows it.
    static const std::shared_ptr<_Icon::Maximize> maximize;
    /// Nothing shows it.
    static const std::shared_ptr<_Icon::Open> open;
    /// Nothing shows it: the VCR controls have no buttons.
    static const std::shared_ptr<_Icon::Pause> pause;
    /// Nothing shows it: the VCR controls have no buttons.
    static const std::shared_ptr<_Icon::RecordOff> recordOff;
    /// Nothing shows it: the VCR controls have no buttons.
    static const std::shared_ptr<_Icon::RecordOn> recordOn;
    /// Nothing shows it: the VCR controls have no buttons.
    static const std::shared_ptr<_Icon::Restart> restart;
    /// Nothing shows it: the VCR controls have no buttons.
    static const std::shared_ptr<_Icon::Step> step;
    /// Nothing shows it: the VCR controls have no buttons.
    static const std::shared_ptr<_Icon::Stop> stop;
};

}  // namespace quorvane::system::debug
