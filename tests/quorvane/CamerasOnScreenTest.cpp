// A second camera as a game maker makes one, a minimap, seen in the window: its size on the screen,
// a pause's dim over it, and what a state switch leaves of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/display/BitmapData.h"
#include "kit/display/Window.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/QvSubState.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/quorvane/support/RealGame.h"

using namespace quorvane;

namespace {

// A 320 × 240 game in a 640 × 480 window: a game pixel is 2 × 2 window pixels.
constexpr int kScale = 2;
constexpr std::uint32_t kField = 0xFFFF0000u, kPanel = 0xFF0000FFu, kMarker = 0xFF00FF00u;
constexpr std::uint32_t kLabel = 0xFFFFFFFFu, kStateColour = 0xFF102030u;

std::shared_ptr<QvSprite> block(double x, double y, int w, int h, std::uint32_t colour) {
    auto sprite = QvSprite::make(x, y);
    sprite->makeGraphic(w, h, util::QvColor(int(colour)), true);
    return sprite;
}

// A world of 640 × 480 red pixels with a green square in its bottom-right corner, and a minimap in
// the top-right corner of the screen, made as the cameras page shows. In `minimapOnly` the field is
// drawn on the main camera alone, so the minimap shows its panel and the square.
class MinimapState : public QvState {
public:
    MinimapState(int width, int height, bool minimapOnly) : width(width), height(height), minimapOnly(minimapOnly) {}

    void create() override {
        set_bgColor(int(kStateColour));
        minimap = std::make_shared<QvCamera>(236, 4, width, height, 0.125);
        startColour = minimap->bgColor;
        minimap->bgColor = int(kPanel);
        QvG::cameras->add(minimap, false);
        auto world = std::make_shared<QvCameraList>(QvCameraList{QvG::camera, minimap});
        field = block(0, 0, 640, 480, kField);
        if (minimapOnly)
            field->set_camera(QvG::camera);
        else
            field->set_cameras(world);
        add(field);
        auto marker = block(600, 440, 40, 40, kMarker);
        marker->set_camera(minimap);
        add(marker);
    }

    int width, height;
    bool minimapOnly;
    std::shared_ptr<QvCamera> minimap;
    std::shared_ptr<QvSprite> field;
    int startColour = 0;
};

// The pause of the pausing page: a half-black dim and a white label pinned to the screen.
class PauseState : public QvSubState {
public:
    PauseState(bool everyCamera, bool labelOnMain)
        : QvSubState(int(0x80000000u)), everyCamera(everyCamera), labelOnMain(labelOnMain) {}

    void create() override {
        if (everyCamera) set_cameras(std::make_shared<QvCameraList>(QvG::cameras->list));
        auto label = block(0, 0, 80, 40, kLabel);
        label->scrollFactor->set(0, 0);
        if (labelOnMain) label->set_camera(QvG::camera);
        add(label);
    }

    bool everyCamera, labelOnMain;
};

class CamerasOnScreen : public ::testing::Test, protected tests::RealGame {
protected:
    void TearDown() override {
        stop(state);
        QvG::renderTile = tile, QvG::renderBlit = blit;
        QvObject::defaultPixelPerfectPosition = pixelPerfect;
    }

    void start(int minimapWidth, int minimapHeight, bool minimapOnly = false) {
        openWindow(320 * kScale, 240 * kScale, "Cameras");
        util::typeLimit::StateMaker maker([=, this]() -> std::shared_ptr<QvState> {
            state = std::make_shared<MinimapState>(minimapWidth, minimapHeight, minimapOnly);
            return state;
        });
        auto made = std::make_shared<QvGame>(320, 240, util::typeLimit::InitialState(maker), 60, 60, true);
        made->getTimer = runtime::Callback<int()>([this] { return frames * 1000 / 60; });
        show(made);
        QvG::mouse->set_visible(false);
        window->__drawsFrames = false;
        runTo(3);
    }

    void runTo(int frame) {
        while (frames < frame) {
            ++frames;
            app->step();
        }
    }

    // How many pixels from (x, y) on, across or down, are not the field's red.
    static int runOff(const kit::display::BitmapData& picture, int x, int y, int dx, int dy) {
        int n = 0;
        while (x < picture.get_width() && y < picture.get_height() && !gputest::near(picture.getPixel32(x, y), kField, 8))
            ++n, x += dx, y += dy;
        return n;
    }

    bool tile = QvG::renderTile, blit = QvG::renderBlit;
    bool pixelPerfect = QvObject::defaultPixelPerfectPosition;
    std::shared_ptr<MinimapState> state;
    int frames = 0;
};

// Width and height are the view before zoom: the camera covers them times its zoom of the screen.
TEST_F(CamerasOnScreen, AMinimapCoversItsViewTimesItsZoom) {
    struct Case {
        const char* name;
        int width, height;
        int screenWidth, screenHeight;  // window pixels
        bool showsTheCorner;            // the world's bottom-right square, 600 pixels in
    };
    const Case cases[] = {
        // The size a game maker took for its size on the screen: 10 × 7.5 game pixels.
        {"80 x 60 at an eighth", 80, 60, 10 * kScale, 15, false},
        {"640 x 480 at an eighth", 640, 480, 80 * kScale, 60 * kScale, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.width, c.height, true);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->minimap->get_viewWidth(), c.width);
        auto picture = window->readPixels();
        ASSERT_NE(picture, nullptr);
        const int left = 236 * kScale, top = 4 * kScale;
        EXPECT_TRUE(gputest::near(picture->getPixel32(left - 1, top + 2), kField, 8));
        EXPECT_TRUE(gputest::near(picture->getPixel32(left + 1, top + 1), kPanel, 8));
        EXPECT_EQ(runOff(*picture, left, top + 1, 1, 0), c.screenWidth);
        EXPECT_EQ(runOff(*picture, left + 1, top, 0, 1), c.screenHeight);
        // The square at world (600, 440), 40 pixels wide, shows in the corner at an eighth of its size.
        const int square = 5 * kScale;
        const std::uint32_t corner = picture->getPixel32(left + c.screenWidth - square / 2,
                                                         top + c.screenHeight - square / 2);
        EXPECT_TRUE(gputest::near(corner, c.showsTheCorner ? kMarker : kPanel, 8));
        stop(state);
        frames = 0;
    }
}

// A pause dims the cameras it draws into: the default draw targets unless it is given every camera.
TEST_F(CamerasOnScreen, APauseDimsTheCamerasItIsGiven) {
    struct Case {
        const char* name;
        bool everyCamera, labelOnMain;
        std::uint32_t minimap, labelInMinimap;
    };
    const std::uint32_t dimmed = 0xFF7F0000u;
    const Case cases[] = {
        {"its default cameras", false, false, kField, kField},
        {"every camera, the label on the main one", true, true, dimmed, dimmed},
        {"every camera, the label on every camera too", true, false, dimmed, kLabel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(640, 480);
        ASSERT_NE(state, nullptr);
        state->openSubState(std::make_shared<PauseState>(c.everyCamera, c.labelOnMain));
        runTo(frames + 2);
        auto picture = window->readPixels();
        ASSERT_NE(picture, nullptr);
        // The main camera: dimmed, the label over it at the screen's top-left.
        EXPECT_TRUE(gputest::near(picture->getPixel32(300, 300), dimmed, 2));
        EXPECT_TRUE(gputest::near(picture->getPixel32(20, 20), kLabel, 2));
        // The minimap at (236, 4): the middle of its view, and where the label falls in it.
        EXPECT_TRUE(gputest::near(picture->getPixel32(236 * kScale + 80, 4 * kScale + 60), c.minimap, 2));
        EXPECT_TRUE(gputest::near(picture->getPixel32(236 * kScale + 4, 4 * kScale + 4), c.labelInMinimap, 2));
        stop(state);
        frames = 0;
    }
}

// The cameras a state adds are destroyed at the next switch; the next state starts with one new main
// camera on opaque black. A camera made after the state's set_bgColor starts with that colour.
TEST_F(CamerasOnScreen, AStateSwitchLeavesOneNewMainCamera) {
    start(640, 480);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->startColour, int(kStateColour));
    EXPECT_EQ(QvG::camera->bgColor, int(kStateColour));
    ASSERT_EQ(QvG::cameras->list.size(), 2u);
    const std::shared_ptr<QvCamera> main = QvG::camera, minimap = state->minimap;

    QvG::switchState(std::make_shared<QvState>());
    runTo(frames + 2);
    ASSERT_EQ(QvG::cameras->list.size(), 1u);
    EXPECT_NE(QvG::camera, main);
    EXPECT_EQ(QvG::cameras->list[0], QvG::camera);
    EXPECT_FALSE(main->exists);
    EXPECT_FALSE(minimap->exists);
    EXPECT_EQ(QvG::camera->bgColor, int(0xFF000000u));
    auto picture = window->readPixels();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(gputest::near(picture->getPixel32(236 * kScale + 80, 4 * kScale + 60), 0xFF000000u, 2));
    state = nullptr;
}

}  // namespace
