#include "GameState.h"

#include "game/World.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "runtime/Class.h"

const runtime::Class& GameState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<GameState>("GameState").parent<quorvane::QvState>().done();
    return c;
}
QV_REGISTER_CLASS(GameState)

GameState::GameState() = default;
GameState::~GameState() = default;

void GameState::create() {
    QvState::create();
    world = std::make_unique<game::World>(*this);
    if (quorvane::QvG::camera) quorvane::QvG::camera->fade(static_cast<int>(0xFF000000u), 0.4, true);
}

void GameState::update(double elapsed) {
    QvState::update(elapsed);
    if (world) world->update(elapsed);
}
