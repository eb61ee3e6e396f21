// Opens the game's window through the display kit and shows a placeholder picture until the game
// itself takes over this entry.
#include <memory>

#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "platform/system/System.h"
#include "runtime/Entry.h"

namespace {

// A dark field with a light panel and a dot in its middle, redrawn for the stage's size.
void drawPlaceholder(kit::display::Sprite& sprite, int width, int height) {
    kit::display::Graphics& g = sprite.get_graphics();
    g.clear();
    g.beginFill(0x1B2A3A);
    g.drawRect(0, 0, width, height);
    g.endFill();
    double w = width / 2.0, h = height / 2.0;
    g.beginFill(0xF2E6C9);
    g.drawRoundRect((width - w) / 2, (height - h) / 2, w, h, 24);
    g.endFill();
    g.beginFill(0xE07A3F);
    g.drawCircle(width / 2.0, height / 2.0, h / 4);
    g.endFill();
}

}  // namespace

int main(int argc, char** argv) {
    platform::system::System::setArguments(argc, argv);
    return runtime::runEntry([] {
        kit::display::Application app;
        platform::ui::WindowAttributes attributes;
        attributes.title = "Pawrindle";
        attributes.width = 960;
        attributes.height = 640;
        attributes.resizable = true;
        attributes.frameRate = 60;
        platform::system::System::__parseArguments(attributes);
        auto window = app.createWindow(attributes);
        auto stage = window->get_stage();
        stage->set_scaleMode(kit::display::StageScaleMode::NO_SCALE);
        stage->set_align(kit::display::StageAlign::TOP_LEFT);

        auto picture = std::make_shared<kit::display::Sprite>();
        drawPlaceholder(*picture, stage->get_stageWidth(), stage->get_stageHeight());
        app.get_current()->addChild(picture);
        kit::events::Listener onResize = [stage, picture](kit::events::Event&) {
            drawPlaceholder(*picture, stage->get_stageWidth(), stage->get_stageHeight());
        };
        stage->addEventListener(kit::events::Event::RESIZE, onResize);
        return app.exec();
    });
}
