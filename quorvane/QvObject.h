#pragma once

#include <memory>

#include "quorvane/QvBasic.h"

namespace quorvane {

// A box in world pixels. Only what the cameras read of it is declared here: position and size.
class QvObject : public QvBasic {
public:
    static std::shared_ptr<QvObject> make(double x = 0, double y = 0, double width = 0, double height = 0) {
        auto object = std::shared_ptr<QvObject>(new QvObject());
        object->x = x;
        object->y = y;
        object->width = width;
        object->height = height;
        return object;
    }

    virtual double get_width() const { return width; }
    virtual double get_height() const { return height; }

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

protected:
    QvObject() { quorvaneType = OBJECT_KIND; }
};

}  // namespace quorvane
