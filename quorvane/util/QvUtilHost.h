#pragma once

#include <memory>

#include "quorvane/system/debug/log/QvSourcePos.h"
#include "runtime/Dynamic.h"

namespace quorvane::math {
class QvRect;
}

namespace quorvane::util {

class QvSignal0;

/// What the utilities ask of the engine above them: a sink for their log messages, the game's size, the
/// world bounds, the signal of a state switch and the debugger's number precision. The engine installs
/// its answers when the program starts, so that no utility reaches up into the engine's global access
/// point. Without a host a message goes nowhere, the game is 0 by 0, there are no world bounds and no
/// switch signal, and numbers are shown to 3 places.
class QvUtilHost {
public:
    /// The log styles the utilities write with.
    enum class Level { WARNING, ERROR };

    virtual ~QvUtilHost() = default;

    /// Logs the message with the engine's style for the level at the time of the call.
    virtual void log(Level level, const runtime::Dynamic& data,
                     const system::debug::log::QvSourcePos& pos) = 0;
    /// The game's width in pixels.
    virtual int gameWidth() = 0;
    /// The game's height in pixels.
    virtual int gameHeight() = 0;
    /// The rectangle the quad tree divides, or null.
    virtual math::QvRect* worldBounds() = 0;
    /// Fired before every state switch, or null.
    virtual std::shared_ptr<QvSignal0> preStateSwitch() = 0;
    /// The debugger's number of decimal places for debug strings.
    virtual int debugPrecision() = 0;

    /// The installed host, or null.
    static QvUtilHost* current();
    /// Installs the host (null: none); the caller keeps it alive while it is installed.
    static void install(QvUtilHost* host);
};

/// Hands a message to the installed host's log; defaulted, the position records the caller.
void utilLog(QvUtilHost::Level level, const runtime::Dynamic& data,
             const system::debug::log::QvSourcePos& pos = {});
/// The installed host's game width, else 0.
int utilGameWidth();
/// The installed host's game height, else 0.
int utilGameHeight();
/// The installed host's world bounds, else null.
math::QvRect* utilWorldBounds();
/// The installed host's signal of a state switch, else null.
std::shared_ptr<QvSignal0> utilPreStateSwitch();
/// The installed host's debug precision, else 3.
int utilDebugPrecision();

}  // namespace quorvane::util
