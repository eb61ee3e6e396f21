#pragma once

/// \file
/// The one include of a game: every public class of the engine, from the game object, its front ends
/// (QvG::cameras, QvG::plugins, QvG::signals and the rest), states and sub-states, sprites, cameras,
/// groups, graphics and animations, tile maps and the map editor's files, text and input text,
/// keys, mouse events and swipes, controllers, sound, tweens and their manager, timers and theirs,
/// signals, paths, save slots and maths. It costs a game's file more to read than the few headers
/// it needs; made a precompiled header (quorvane_precompile_headers, from the CMake package), it
/// costs it nothing. What a game never names stays out (the install check lists it and names a
/// class of every other engine header through this include alone): the debugger overlay, the
/// start-up splash, the sound tray, the cameras' draw batches, the readers behind the file
/// formats and the save slot, embedded pictures, and the kit's and platform layer's insides.

// The game object, its loop and the global access point.
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/QvState.h"
#include "quorvane/QvSubState.h"
#include "quorvane/system/DefaultPreloader.h"
#include "quorvane/system/QvBasePreloader.h"
#include "quorvane/system/QvCommandLine.h"
#include "quorvane/system/QvJsonAsset.h"
#include "quorvane/system/QvPreloader.h"
#include "quorvane/system/QvVersion.h"
#include "quorvane/system/QvXmlAsset.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapLogFrontEnd.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/ConsoleFrontEnd.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/PluginFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/VCRFrontEnd.h"
#include "quorvane/system/frontEnds/WatchFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/system/scaleModes/RatioScaleMode.h"

// Things in the world and the eyes on them.
#include "quorvane/QvCamera.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/animation/QvPrerotatedAnimation.h"
#include "quorvane/effects/QvFlicker.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/AseAtlasColor.h"
#include "quorvane/graphics/atlas/AseAtlasTagDirection.h"
#include "quorvane/graphics/atlas/AseAtlasTagRepeat.h"
#include "quorvane/graphics/atlas/AtlasBase.h"
#include "quorvane/graphics/atlas/QvAtlas.h"
#include "quorvane/graphics/atlas/QvNode.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameType.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/graphics/frames/QvUVRect.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/group/QvTypedSpriteGroup.h"
#include "quorvane/math/QvVelocity.h"
#include "quorvane/tile/QvTileblock.h"

// Maps.
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledIdList.h"
#include "quorvane/addons/editors/tiled/TiledImageLayer.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/tile/QvTilemapPicture.h"

// Paths.
#include "quorvane/path/QvPath.h"
#include "quorvane/path/QvPathSimplifier.h"
#include "quorvane/path/QvPathfinder.h"

// Text and fonts.
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/text/IQvInputText.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/text/QvInputTextFilterMode.h"
#include "quorvane/text/QvInputTextManager.h"
#include "quorvane/text/QvText.h"
#include "quorvane/text/TypingAction.h"

// Input.
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/gamepad/mappings/Manufacturer.h"
#include "quorvane/input/gamepad/mappings/QvModelMappings.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"

// Sound.
#include "quorvane/sound/QvSound.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"

// Tweens, timers and signals.
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenKind.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/tweens/misc/AngleTween.h"
#include "quorvane/tweens/misc/ColorTween.h"
#include "quorvane/tweens/misc/FlickerTween.h"
#include "quorvane/tweens/misc/NumTween.h"
#include "quorvane/tweens/misc/ShakeTween.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "quorvane/tweens/motion/Motion.h"
#include "quorvane/tweens/motion/PathMotions.h"
#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal2.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"

// Save slots, colours and maths.
#include "quorvane/math/QvAngle.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvReadOnlyPoint.h"
#include "quorvane/math/QvReadOnlyRect.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/IQvSaveCustom.h"
#include "quorvane/util/QvArrayUtil.h"
#include "quorvane/util/QvBitmapDataUtil.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvHorizontalAlign.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSort.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "quorvane/util/QvVerticalAlign.h"
#include "runtime/Dynamic.h"
