// Three bands of the same sprites, one cell per row of the table: the top band is left alone, the
// middle one is changed through the setters and the bottom one by writing the fields, in the second
// update after the members' own (where a game writes them, on sprites drawn once already). The picture's
// bottom band must be its middle band, and every cell of the middle band must differ from the top's.
#include <functional>
#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/Quorvane.h"

namespace {

using quorvane::QvSprite;
using Group = quorvane::group::QvSpriteGroup;

constexpr int CELL = 24;  // the width of a cell
constexpr int BAND = 20;  // the height of a band

// A bar that shows which way it is turned and flipped: white, its right half blue, its top row red.
std::shared_ptr<kit::display::BitmapData> bar(int frames = 1) {
    auto bitmap = std::make_shared<kit::display::BitmapData>(12 * frames, 6, true, 0xFFFFFFFF);
    for (int f = 0; f < frames; ++f) {
        bitmap->fillRect(kit::geom::Rectangle(12 * f + 6, 0, 6, 6), f == 0 ? 0xFF2040FF : 0xFF20C040);
        bitmap->fillRect(kit::geom::Rectangle(12 * f, 0, 12, 1), 0xFFFF0000);
    }
    return bitmap;
}

struct Row {
    std::function<void(QvSprite&)> set;    // through the setter
    std::function<void(QvSprite&)> write;  // straight into the field
    bool group = false;                    // the change is made to a sprite group holding the bar
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {[](QvSprite& s) { s.set_angle(90); }, [](QvSprite& s) { s.angle = 90; }},
        {[](QvSprite& s) { s.set_alpha(0.4); }, [](QvSprite& s) { s.alpha = 0.4; }},
        {[](QvSprite& s) { s.set_color(int(0xFFFF8000)); }, [](QvSprite& s) { s.color = int(0xFFFF8000); }},
        {[](QvSprite& s) { s.set_flipX(true); }, [](QvSprite& s) { s.flipX = true; }},
        {[](QvSprite& s) { s.set_flipY(true); }, [](QvSprite& s) { s.flipY = true; }},
        {[](QvSprite& s) { s.set_facing(quorvane::util::QvDirectionFlags::LEFT); },
         [](QvSprite& s) { s.facing = quorvane::util::QvDirectionFlags::LEFT; }},
        {[](QvSprite& s) { s.set_frame(s.frames->frames[1]); },
         [](QvSprite& s) { s.frame = s.frames->frames[1]; }},
        {[](QvSprite& s) { s.set_frames(QvSprite::make()->makeGraphic(8, 8, int(0xFF00FFFF))->frames); },
         [](QvSprite& s) { s.frames = QvSprite::make()->makeGraphic(8, 8, int(0xFF00FFFF))->frames; }},
        {[](QvSprite& s) { s.set_x(s.x + 5); }, [](QvSprite& s) { s.x += 5; }, true},
        {[](QvSprite& s) { s.set_angle(45); }, [](QvSprite& s) { s.angle = 45; }, true},
        {[](QvSprite& s) { s.set_alpha(0.4); }, [](QvSprite& s) { s.alpha = 0.4; }, true},
        {[](QvSprite& s) { s.set_flipY(true); }, [](QvSprite& s) { s.flipY = true; }, true},
    };
    return table;
}

class FieldWrites : public quorvane::QvState {
public:
    void create() override {
        set_bgColor(int(0xFF000000));
        quorvane::QvG::mouse->set_visible(false);  // the cursor would cover the first cells
        for (int band = 0; band < 3; ++band) {
            for (std::size_t i = 0; i < rows().size(); ++i) {
                const double x = double(i) * CELL + 6, y = band * BAND + 7;
                auto sprite = QvSprite::make(x, y);
                sprite->loadGraphic(QvSprite::Asset(bar(2)), true, 12, 6);
                sprite->setFacingFlip(quorvane::util::QvDirectionFlags::LEFT, true, false);
                std::shared_ptr<QvSprite> changed = sprite;
                if (rows()[i].group) {
                    auto group = Group::make();
                    group->add(sprite);
                    changed = group;
                    add(group);
                } else {
                    add(sprite);
                }
                if (band > 0) cells.push_back({changed, band, i});
            }
        }
    }
    void update(double elapsed) override {
        quorvane::QvState::update(elapsed);
        // After a first draw, as a game changes a sprite it shows already.
        if (++updates != 2) return;
        for (const Cell& cell : cells) {
            const Row& row = rows()[cell.row];
            (cell.band == 1 ? row.set : row.write)(*cell.sprite);
        }
    }

private:
    struct Cell {
        std::shared_ptr<QvSprite> sprite;
        int band;
        std::size_t row;
    };
    std::vector<Cell> cells;
    int updates = 0;
};

}  // namespace

int main(int argc, char** argv) {
    quorvane::QvRunSettings settings;
    settings.program = "fieldwrites";
    settings.title = "Field writes";
    settings.width = int(rows().size()) * CELL;
    settings.height = 3 * BAND;
    settings.scale = 1;
    return quorvane::runGame<FieldWrites>(argc, argv, settings);
}
