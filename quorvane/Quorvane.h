#pragma once

/// \file
/// The one include of a game: the engine's game object, states, sprites, cameras, groups,
/// animations, tile maps and the map editor's files, text, input, sound, tweens, timers, signals,
/// paths, save slots and maths. It costs a game's file more to read than the few headers it needs;
/// made a precompiled header (quorvane_precompile_headers, from the CMake package), it costs it
/// nothing. The debugger overlay, the engine's own front ends beyond those QvG hands out, and the
/// kit's and platform layer's insides stay out: include them by name.

// The game object, its loop and the global access point.
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/QvState.h"
#include "quorvane/QvSubState.h"

// Things in the world and the eyes on them.
#include "quorvane/QvCamera.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/effects/QvFlicker.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/group/QvTypedSpriteGroup.h"

// Maps.
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemap.h"

// Paths.
#include "quorvane/path/QvPath.h"
#include "quorvane/path/QvPathSimplifier.h"

// Text and fonts.
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/text/QvText.h"

// Input.
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"

// Sound.
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"

// Tweens, timers and signals.
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenKind.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal2.h"
#include "quorvane/util/QvTimer.h"

// Save slots, colours and maths.
#include "quorvane/math/QvMath.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Dynamic.h"
