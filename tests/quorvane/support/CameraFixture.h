#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"

namespace quorvane::testbed {

// A game size, scale and render mode of the test's choosing; every camera made through `make` or
// left in the camera front end is destroyed afterwards, and the globals are put back.
class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        width = QvG::width, height = QvG::height;
        tile = QvG::renderTile, blit = QvG::renderBlit;
        QvG::width = 320;
        QvG::height = 240;
        QvG::scaleMode->scale->set(1, 1);
        setBlit(false);
    }

    void TearDown() override {
        for (auto& camera : QvG::cameras->list) made.push_back(camera);
        QvG::cameras->list.clear();
        QvG::cameras->defaults->clear();
        QvCamera::_defaultCameras = QvG::cameras->defaults;
        for (auto& camera : made)
            if (camera && camera->exists) camera->destroy();
        made.clear();
        for (auto& b : basics) b->destroy();
        basics.clear();
        QvG::camera = nullptr;
        QvG::game = nullptr;
        QvG::width = width, QvG::height = height;
        QvG::renderTile = tile, QvG::renderBlit = blit;
        QvG::scaleMode->scale->set(0, 0);
    }

    static void setBlit(bool on) {
        QvG::renderBlit = on;
        QvG::renderTile = !on;
    }

    std::shared_ptr<QvCamera> make(double x = 0, double y = 0, int w = 0, int h = 0, double zoom = 0) {
        auto camera = std::make_shared<QvCamera>(x, y, w, h, zoom);
        made.push_back(camera);
        return camera;
    }

    // Destroyed after the test, so their pooled points go back.
    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> basic) {
        basics.push_back(basic);
        return basic;
    }
    std::shared_ptr<QvObject> object(double x, double y, double w, double h) {
        return keep(QvObject::make(x, y, w, h));
    }

    std::vector<std::shared_ptr<QvCamera>> made;
    std::vector<std::shared_ptr<QvBasic>> basics;

private:
    int width = 0, height = 0;
    bool tile = true, blit = false;
};

}  // namespace quorvane::testbed
