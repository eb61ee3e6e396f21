/*
 * Builds a layered loading picture once and then restyles it from the progress alone. create
 * measures the stage, stacks the layers in the buffer from back to front and keeps the parts that
 * change; update derives the bar, the text and the alphas from the fraction it is given. update
 * uses those parts without a null check, so it needs create before it and must not follow destroy,
 * which drops them.
 */
#include "quorvane/system/QvPreloader.h"

#include <random>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/BlendMode.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/text/TextField.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvG.h"
#include "quorvane/system/GraphicLogoCorners.h"
#include "quorvane/system/GraphicLogoLight.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/QvVersion.h"
#include "runtime/Numbers.h"

namespace quorvane::system {

using kit::display::Bitmap;
using kit::display::BitmapData;
using kit::display::Sprite;

namespace {
// The flicker of the logo and glow; never the game's seeded generator.
double flickerRandom() {
    // Seeded once, at the first call, and kept apart so that the flicker takes no numbers from a
    // repeatable run.
    static std::minstd_rand engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}
}  // namespace

std::shared_ptr<QvPreloader> QvPreloader::make(double minDisplayTime) {
    return makeAs(std::shared_ptr<QvPreloader>(new QvPreloader(minDisplayTime)));
}

std::shared_ptr<Sprite> QvPreloader::makeLogo(bool screenBlend) const {
    auto logo = std::make_shared<Sprite>();
    QvAssets::drawLogo(logo->get_graphics());
    if (screenBlend) logo->set_blendMode(kit::display::BlendMode::SCREEN);
    // Comes to _height / 200: an area 240 high gives 1.2, so a drawing 100 units tall ends up 120
    // tall, half the area.
    const double scale = _height / 8.0 * 0.04;
    logo->set_scaleY(scale);
    logo->set_scaleX(scale);
    logo->set_x((_width - logo->get_width()) / 2);
    logo->set_y((_height - logo->get_height()) / 2);
    return logo;
}

void QvPreloader::create() {
    _buffer = std::make_shared<Sprite>();
    _buffer->set_scaleY(2);
    _buffer->set_scaleX(2);
    addChild(_buffer);
    kit::display::Stage* stage = get_stage();
    const double stageWidth = stage ? stage->get_stageWidth() : 0;
    const double stageHeight = stage ? stage->get_stageHeight() : 0;
    // Dividing by the buffer's scale makes the picture fill the stage once it is shown doubled: a
    // stage 801 wide gives 400 columns. Without a stage both sizes are 0.
    _width = runtime::toInt(stageWidth / _buffer->get_scaleX());
    _height = runtime::toInt(stageHeight / _buffer->get_scaleY());

    _buffer->addChild(
        std::make_shared<Bitmap>(std::make_shared<BitmapData>(_width, _height, false, 0x00345E)));

    _buffer->addChild(
        createBitmap(GraphicLogoLight::staticClass(), [this](const std::shared_ptr<Bitmap>& light) {
            light->set_height(_height);
            light->set_width(light->get_height());
            light->set_x((_width - light->get_width()) / 2);
            light->smoothing = true;
        }));

    // One pixel wide, so the horizontal scale that update sets is the bar's length in pixels.
    // Being 7 high and placed 11 above the bottom, it leaves a margin of 4 below.
    _bmpBar = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 7, false, 0x5F6AFF));
    _bmpBar->set_x(4);
    _bmpBar->set_y(_height - 11);
    _buffer->addChild(_bmpBar);

    _text = std::make_shared<kit::text::TextField>();
    kit::text::TextFormat format;
    format.font = QvAssets::FONT_DEFAULT;
    format.size = 8;
    format.color = 0x5F6AFF;
    _text->set_defaultTextFormat(format);
    _text->set_embedFonts(true);
    _text->set_selectable(false);
    _text->set_multiline(false);
    _text->set_x(2);
    _text->set_y(_bmpBar->get_y() - 11);
    _text->set_width(200);
    _buffer->addChild(_text);

    _logo = makeLogo(false);
    _buffer->addChild(_logo);
    _logoGlow = makeLogo(true);
    _buffer->addChild(_logoGlow);

    _buffer->addChild(
        createBitmap(GraphicLogoCorners::staticClass(), [this](const std::shared_ptr<Bitmap>& corners) {
            corners->set_width(_width);
            corners->set_height(_height);
            corners->smoothing = true;
        }));

    // White with every second row black, from row 0 on. Added last, it lies over all the other
    // layers and shades alternate rows at a quarter of full strength.
    auto lines = std::make_shared<BitmapData>(_width, _height, false, 0xFFFFFF);
    lines->lock();
    for (int row = 0; row < _height; row += 2)
        for (int col = 0; col < _width; ++col) lines->setPixel(col, row, 0x000000);
    lines->unlock();
    auto scanLines = std::make_shared<Bitmap>(lines);
    scanLines->set_blendMode(kit::display::BlendMode::OVERLAY);
    scanLines->set_alpha(0.25);
    _buffer->addChild(scanLines);

    QvBasePreloader::create();
}

void QvPreloader::update(double percent) {
    const double p = percent;
    _bmpBar->set_scaleX((_width - 8) * p);
    const std::string version = QvG::VERSION ? QvG::VERSION->toString() : std::string();
    // The percent is cut, not rounded: 0.999 shows as 99%.
    _text->set_text(version + " " + std::to_string(runtime::toInt(p * 100)) + "%");

    // Each branch sets alphas outright instead of stepping them, so skipped progress does no harm
    // within a range. From 0.7 to 0.8 no branch applies and the last alphas stay.
    if (p < 0.1) {
        _logoGlow->set_alpha(0);
        _logo->set_alpha(0);
    } else if (p < 0.15) {
        _logoGlow->set_alpha(flickerRandom());
        _logo->set_alpha(0);
    } else if (p < 0.2) {
        _logoGlow->set_alpha(0);
        _logo->set_alpha(0);
    } else if (p < 0.25) {
        _logoGlow->set_alpha(0);
        _logo->set_alpha(flickerRandom());
    } else if (p < 0.7) {
        _logoGlow->set_alpha((p - 0.45) / 0.45);
        _logo->set_alpha(1);
    } else if (p > 0.8 && p < 0.9) {
        _logoGlow->set_alpha(1 - (p - 0.8) / 0.1);
        _logo->set_alpha(0);
    } else if (p > 0.9) {
        // Fades the buffer, not the single layers, so everything goes together: 0.95 gives half.
        _buffer->set_alpha(1 - (p - 0.9) / 0.1);
    }
}

void QvPreloader::destroy() {
    if (_buffer && _buffer->get_parent()) _buffer->get_parent()->removeChild(_buffer.get());
    _buffer = nullptr;
    _bmpBar = nullptr;
    _text = nullptr;
    _logo = nullptr;
    _logoGlow = nullptr;
    QvBasePreloader::destroy();
}

}  // namespace quorvane::system
