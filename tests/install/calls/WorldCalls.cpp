// The calls of the world queries the reference shows, with the headers of the classes they name.
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"

void worldCalls(quorvane::QvBasic* bullets, quorvane::QvBasic* map) {
    using quorvane::QvG;
    using quorvane::QvObject;
    const auto hit = [](QvObject* bullet, QvObject*) { bullet->kill(); };
    QvG::overlap(bullets, map, hit,
                 QvG::ProcessCallback([](QvObject* a, QvObject* b) { return a->overlaps(b); }));
    QvG::overlap();
    QvG::collide(bullets, map, {});
}
