#pragma once

// Small stand-ins for the classes around QvObject (tile map, path, groups) and a holder that
// destroys what a test made, so every pooled point and rectangle goes back.

#include <functional>
#include <memory>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/path/QvPath.h"
#include "quorvane/tile/QvBaseTilemap.h"

namespace quorvane::testbed {

using Group = group::QvTypedGroup<QvBasic>;

// Destroys every object it made when it goes out of scope.
class Made {
public:
    ~Made() {
        for (auto& object : objects) object->destroy();
    }

    std::shared_ptr<QvObject> object(double x = 0, double y = 0, double width = 0, double height = 0) {
        return keep(QvObject::make(x, y, width, height));
    }

    // A moving object: last at (lastX, lastY), now at (x, y).
    std::shared_ptr<QvObject> moved(double lastX, double lastY, double x, double y, double width,
                                    double height) {
        auto o = object(x, y, width, height);
        o->last->set(lastX, lastY);
        return o;
    }

    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> object) {
        objects.push_back(object);
        return object;
    }

    std::vector<std::shared_ptr<QvObject>> objects;
};

// A camera destroyed with the test, so its pooled points go back.
class OwnedCamera {
public:
    ~OwnedCamera() { camera->destroy(); }
    std::shared_ptr<QvCamera> camera = std::make_shared<QvCamera>();
};

// A tile map made of given tile objects; its walk calls back for every colliding tile whose box
// overlaps the object (strictly), in tile order, and records what it was asked.
class FakeTilemap : public tile::QvBaseTilemap {
public:
    static std::shared_ptr<FakeTilemap> make(double x, double y, double width, double height) {
        std::shared_ptr<FakeTilemap> map(new FakeTilemap());
        map->init(x, y, width, height);
        return map;
    }

    bool overlapsWithCallback(QvObject* object, const std::function<bool(QvObject*, QvObject*)>& callback,
                              bool flipCallbackParams, math::QvPoint* position) override {
        ++walks;
        lastFlip = flipCallbackParams;
        lastPosition = position;
        bool result = false;
        for (auto& tile : tiles) {
            if (tile->allowCollisions == 0) continue;
            if (tile->x + tile->width > object->x && object->x + object->width > tile->x &&
                tile->y + tile->height > object->y && object->y + object->height > tile->y) {
                if (callback(tile.get(), object)) result = true;
            }
        }
        return result;
    }

    bool overlaps(QvBasic* other, bool inScreenSpace, QvCamera*) override {
        askedWith = other;
        askedScreen = inScreenSpace;
        return answer;
    }

    bool overlapsAt(double x, double y, QvBasic* other, bool, QvCamera*) override {
        askedWith = other;
        askedX = x;
        askedY = y;
        return answer;
    }

    void destroy() override {
        for (auto& tile : tiles) tile->destroy();
        tiles.clear();
        QvBaseTilemap::destroy();
    }

    // A tile stands still and is never moved by the separation.
    QvObject* addTile(double x, double y, double width, double height) {
        auto tile = QvObject::make(x, y, width, height);
        tile->set_immovable(true);
        tile->set_moves(false);
        tiles.push_back(tile);
        return tile.get();
    }

    std::vector<std::shared_ptr<QvObject>> tiles;
    int walks = 0;
    bool lastFlip = true;
    math::QvPoint* lastPosition = nullptr;
    QvBasic* askedWith = nullptr;
    bool askedScreen = false;
    double askedX = 0;
    double askedY = 0;
    bool answer = false;

protected:
    FakeTilemap() = default;
};

// A path that counts its updates.
class CountingPath : public path::QvPath {
public:
    void update(double) override { ++updates; }
    int updates = 0;
};

}  // namespace quorvane::testbed
