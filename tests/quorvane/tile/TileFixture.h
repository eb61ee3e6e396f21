#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemap.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace qvtile {

using quorvane::tile::QvTilemap;

// Maps made through the fixture are destroyed after the test; the bitmap cache is emptied.
class TileFixture : public quorvane::testbed::CameraFixture {
protected:
    void TearDown() override {
        for (auto& m : maps) m->destroy();
        maps.clear();
        quorvane::QvG::bitmap->reset();
        quorvane::tile::QvTypedTilemap::defaultFramePadding = 2;
        CameraFixture::TearDown();
    }

    // A row of `count` square tiles, tile i filled with 0xFF000000 + i + 1.
    static std::shared_ptr<kit::display::BitmapData> sheet(int count, int size = 8, int rows = 1) {
        auto bitmap = std::make_shared<kit::display::BitmapData>(count * size, rows * size, true, 0);
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < count; ++i)
                bitmap->fillRect(kit::geom::Rectangle(i * size, r * size, size, size),
                                 0xFF000000u + static_cast<std::uint32_t>(r * count + i + 1));
        return bitmap;
    }

    std::shared_ptr<QvTilemap> map() {
        auto m = QvTilemap::make();
        maps.push_back(m);
        return m;
    }

    // A map of 8 × 8 tiles from a sheet of `tiles` frames.
    std::shared_ptr<QvTilemap> loaded(const std::vector<int>& cells, int width, int height, int tiles = 4,
                                      int drawIndex = 1, int collideIndex = 1) {
        auto m = map();
        m->loadMapFromArray(cells, width, height, sheet(tiles), 8, 8, std::nullopt, 0, drawIndex,
                            collideIndex);
        return m;
    }

    std::vector<std::shared_ptr<QvTilemap>> maps;
};

}  // namespace qvtile
