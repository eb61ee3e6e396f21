#pragma once

#include <exception>
#include <memory>

#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/NativeWindow.h"
#include "kit/display/StageAlign.h"
#include "kit/display/StageDisplayState.h"
#include "kit/display/StageQuality.h"
#include "kit/display/StageScaleMode.h"
#include "runtime/Callback.h"

namespace kit::display {

class Window;

/// The root of a display tree shown in a window. Its size, frame rate and modes are plain values that
/// the platform side keeps in step with the window; the stage is its own `stage`.
class Stage : public DisplayObjectContainer {
    QV_OBJECT
public:
    /// A stage of that size in pixels; the window's stage takes the window's size.
    Stage(int width = 0, int height = 0);
    ~Stage() override;

    /// The stage's size in pixels; the window sets it when it is resized.
    ///@{
    int get_stageWidth() const { return stageWidth_; }
    void set_stageWidth(int value) { stageWidth_ = value; }
    int get_stageHeight() const { return stageHeight_; }
    void set_stageHeight(int value) { stageHeight_ = value; }
    ///@}
    /// Frames a second the window is asked to draw; the window follows a change.
    ///@{
    double get_frameRate() const { return frameRate_; }
    void set_frameRate(double value) { frameRate_ = value; }
    ///@}
    /// Kept for the game to read (SHOW_ALL by default); the kit scales nothing by it.
    ///@{
    StageScaleMode get_scaleMode() const { return scaleMode_; }
    void set_scaleMode(StageScaleMode value) { scaleMode_ = value; }
    ///@}
    /// Kept for the game to read (CENTER by default); the kit places nothing by it.
    ///@{
    StageAlign get_align() const { return align_; }
    void set_align(StageAlign value) { align_ = value; }
    ///@}
    /// LOW turns bitmap smoothing off in the GL renderer; HIGH by default.
    ///@{
    StageQuality get_quality() const { return quality_; }
    void set_quality(StageQuality value) { quality_ = value; }
    ///@}
    /// NORMAL or a full-screen state; the window follows a change.
    ///@{
    StageDisplayState get_displayState() const { return displayState_; }
    void set_displayState(StageDisplayState value) { displayState_ = value; }
    ///@}
    /// Background colour 0xRRGGBB the frame is cleared with, when the window's context clears; white by
    /// default.
    ///@{
    std::uint32_t get_color() const { return color_; }
    void set_color(std::uint32_t value) { color_ = value; }
    ///@}
    /// The window as an event source ("activate", "deactivate").
    const std::shared_ptr<NativeWindow>& get_nativeWindow() const { return nativeWindow_; }
    /// The window that shows the stage; null for a stage made on its own.
    Window* get_window() const { return window_; }
    void __setWindow(Window* window) { window_ = window; }

    /// The stage is not placed, scaled or turned: its position, scale and rotation stay at rest.
    ///@{
    void set_x(double) override {}
    void set_y(double) override {}
    void set_scaleX(double) override {}
    void set_scaleY(double) override {}
    void set_rotation(double) override {}
    double get_width() const override { return stageWidth_; }
    double get_height() const override { return stageHeight_; }
    void set_width(double) override {}
    void set_height(double) override {}
    ///@}

    /// The uncaught-error switch: when on, start-up code runs its steps under a guard and hands errors
    /// to __handleError.
    bool catchUncaughtErrors = false;
    /// Called by __handleError with the error; when it is null, __handleError rethrows.
    runtime::Callback<void(const std::exception&)> onUncaughtError;
    /// Call from inside a catch block.
    void __handleError(const std::exception& error);

    /// The object keyboard input goes to (key and "textInput" events); null for the stage itself,
    /// and once the object has left the stage. A change sends "focusOut" to the object losing the
    /// focus, then "focusIn" to the one gaining it. Only objects held by a shared_ptr take it.
    ///@{
    DisplayObject* get_focus() const;
    void set_focus(DisplayObject* object);
    ///@}

    /// Stage pixels per pixel of a pixel-art picture filling the stage, told by what draws it (1: no
    /// such picture). While every draw of the tree stands on that grid the renderer draws the picture
    /// at its own size and enlarges it once; a draw off the grid has it drawn at full size as ever.
    int __pictureScale = 1;

    /// Pointer position in stage pixels, kept by the platform side.
    double __mouseX = 0;
    double __mouseY = 0;

    /// Sends the event to every object of the tree that listens to its type (the stage first, then
    /// parents before children), each as its own target and without bubbling: "enterFrame" and the
    /// like.
    void __broadcast(events::Event& event);
    /// The object that takes a pointer event at the stage point (the stage when nothing else does).
    DisplayObject* __objectUnderPoint(double x, double y);

    bool __isInteractive() const override { return true; }
    void __setStage(Stage* stage) override;

private:
    int stageWidth_;
    int stageHeight_;
    double frameRate_ = 60;
    StageScaleMode scaleMode_ = StageScaleMode::SHOW_ALL;
    StageAlign align_ = StageAlign::CENTER;
    StageQuality quality_ = StageQuality::HIGH;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    std::uint32_t color_ = 0xFFFFFF;
    std::shared_ptr<NativeWindow> nativeWindow_ = std::make_shared<NativeWindow>();
    std::weak_ptr<DisplayObject> focus_;
    Window* window_ = nullptr;
};

}  // namespace kit::display
