#pragma once

#include <memory>

#include "quorvane/system/DefaultPreloader.h"
#include "runtime/Callback.h"

namespace kit::display {
class Bitmap;
class BitmapData;
}  // namespace kit::display
namespace runtime {
class Class;
}

namespace quorvane::system {

/// A loading display with a per-frame loop, a progress value and a minimum display time. It counts
/// as loaded from the start (the kit's progress events never move it): with a minimum display time
/// the shown progress follows the fraction of that time that has passed, and the display finishes
/// on the first frame once loaded and the time is up. Subclasses build in create, redraw in
/// update(percent) and take down in destroy. Made with make: construction calls the virtual onLoaded.
class QvBasePreloader : public DefaultPreloader {
public:
    /// Milliseconds since the epoch; tests and scripted runs (--frames) replace it.
    static runtime::Callback<double()> clock;

    /// Seconds; 0 or less means no minimum.
    static std::shared_ptr<QvBasePreloader> make(double minDisplayTime = 0);

    /// Sets the stage to no scaling, aligned top left, then create, then starts the per-frame loop.
    void onInit() override;
    /// Progress events do not change the shown progress.
    void onUpdate(int bytesLoaded, int bytesTotal) override;
    void onLoaded() override;
    /// Each frame: update with the shown progress (the elapsed share of the minimum time while that is below
    /// the progress); once loaded and the time is up, sends "unload", calls destroy and leaves the loop.
    void onEnterFrame(kit::events::Event& event);

    /// Builds the display's pictures; called once on reaching the stage.
    virtual void create() {}
    /// Takes the display's pictures down; called once, on the frame the display finishes.
    virtual void destroy() {}
    /// Redraws for the shown progress, 0 to 1; called every frame until the display finishes.
    virtual void update(double /*percent*/) {}

    /// Makes the image class's picture, wraps it in a bitmap and hands it to the callback at once;
    /// a class that makes no bitmap gives a bitmap without a picture.
    std::shared_ptr<kit::display::Bitmap> createBitmap(
        const runtime::Class& imageClass,
        const runtime::Callback<void(const std::shared_ptr<kit::display::Bitmap>&)>& callback);
    /// The same without the wrapper; null when the class makes no bitmap.
    std::shared_ptr<kit::display::BitmapData> loadBitmapData(
        const runtime::Class& imageClass,
        const runtime::Callback<void(const std::shared_ptr<kit::display::BitmapData>&)>& callback);

    /// Seconds the display stays up at least; 0 or less: no minimum.
    double minDisplayTime = 0;
    double _percent = 0;
    int _width = 0;
    int _height = 0;
    bool _loaded = false;
    bool _destroyed = false;
    double _startTime = 0;

protected:
    /// Only keeps the minimum display time; make runs init after.
    explicit QvBasePreloader(double minDisplayTime = 0);
    /// The start time, then the virtual onLoaded.
    virtual void init();

    template <class T>
    /// Runs init on a display a subclass's make has just built and hands it back.
    static std::shared_ptr<T> makeAs(std::shared_ptr<T> display) {
        display->init();
        return display;
    }
};

}  // namespace quorvane::system
