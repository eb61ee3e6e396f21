#pragma once

#include <memory>

#include "Main.h"

namespace kit::display {
class DisplayObjectContainer;
}

// The Main that start-up puts on the stage's first container.
class DocumentClass : public Main {
public:
    // Joins the container first, so Main's content is built already on the stage.
    static std::shared_ptr<DocumentClass> make(kit::display::DisplayObjectContainer& container);

private:
    DocumentClass() = default;
};
