#include "DocumentClass.h"

#include "kit/display/DisplayObjectContainer.h"
#include "kit/events/Event.h"

std::shared_ptr<DocumentClass> DocumentClass::make(kit::display::DisplayObjectContainer& container) {
    // Made empty, added, then filled: Main's constructor runs with the document on the stage.
    std::shared_ptr<DocumentClass> document(new DocumentClass());
    container.addChild(document);
    kit::events::Event added(kit::events::Event::ADDED_TO_STAGE, false, false);
    document->dispatchEvent(added);
    return document;
}
