#pragma once

#include "platform/graphics/opengl/GLThread.h"

namespace bench {

// What the current window's last frame sent its drawing thread: the GL calls, and the bytes
// recorded for them (calls and the copies they carry; none when the calls are made inline).
inline platform::graphics::opengl::GLThread::FrameCounts sentLastFrame() {
    auto* t = platform::graphics::opengl::GLThread::current();
    return t ? t->lastFrame() : platform::graphics::opengl::GLThread::FrameCounts{};
}

}  // namespace bench
