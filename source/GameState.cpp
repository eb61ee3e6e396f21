/*
 * Builds the world when the screen is created, steps it after the state's own members, and saves
 * it from an exit handler registered with the application. The handler stays registered from
 * create until destroy or the destructor, whichever runs first; the listening flag turns the
 * second removal into a no-op.
 */
#include "GameState.h"

#include "game/World.h"
#include "platform/app/Application.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "runtime/Class.h"

const runtime::Class& GameState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<GameState>("GameState").parent<quorvane::QvState>().done();
    return c;
}
QV_REGISTER_CLASS(GameState)

namespace {

// Before the save slots' own write at exit, so that write already holds the record.
constexpr int SAVE_AT_EXIT_PRIORITY = 1;

}  // namespace

GameState::GameState() = default;
// The handler is bound to this object's raw pointer, so it must also go when the state is dropped
// without destroy.
GameState::~GameState() { stopListening(); }

void GameState::create() {
    QvState::create();
    world = std::make_unique<game::World>(*this);
    if (auto* app = platform::app::Application::current()) {
        app->onExit.add(runtime::Callback<void(int)>::bind(this, &GameState::onApplicationExit), false,
                        SAVE_AT_EXIT_PRIORITY);
        // Set only when a handler was really added; with no application there is nothing to remove
        // later.
        listening_ = true;
    }
    // Opaque black clearing in 0.4 seconds.
    if (quorvane::QvG::camera) quorvane::QvG::camera->fade(static_cast<int>(0xFF000000u), 0.4, true);
}

void GameState::update(double elapsed) {
    QvState::update(elapsed);
    if (world) world->update(elapsed);
}

void GameState::destroy() {
    stopListening();
    QvState::destroy();
}

void GameState::onApplicationExit(int) {
    if (world) world->save();
}

void GameState::stopListening() {
    if (!listening_) return;
    listening_ = false;
    if (auto* app = platform::app::Application::current())
        app->onExit.remove(runtime::Callback<void(int)>::bind(this, &GameState::onApplicationExit));
}
