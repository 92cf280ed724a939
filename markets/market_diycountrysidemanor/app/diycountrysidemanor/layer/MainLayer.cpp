/*
 * Sets the manor's floor limits, music and floor changes on top of the host's multi-floor layer.
 * The scroll limits come from one function, used both for the floor on show and for the position
 * handed to the next floor, so a floor change cannot land outside the target's range. Changing
 * floor reloads the scene and passes its state in a parameter table.
 */
#include "app/diycountrysidemanor/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "game_init.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::diycountrysidemanor {

namespace {
// A scale of zero or less counts as 1, so the limits never collapse or turn round.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

// With a screen width of 1280 and scale 1, floor 1 runs from 0 to -5290 and floor 2 from 400 to
// -4220.
MainLayer::MoveLimit MainLayer::bgMoveLimit(int floor) {
  float s = stripScale();
  if (floor == 2) return {400, V.fullSize.width - 5500 * s};
  return {0, V.fullSize.width - 6570 * s};
}

float MainLayer::shiftedX(float x, int index) {
  x += index == 2 ? kFloorShift : -kFloorShift;
  // The limits are the target floor's, not those of the floor being left. With the figures above,
  // x -300 going to floor 2 becomes 500 and is held to 400.
  MoveLimit lim = bgMoveLimit(index);
  x = std::min(x, lim.maxX);
  // minX is applied last, so it wins if a strip narrower than the screen puts it above maxX.
  return std::max(x, lim.minX);
}

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 2;
  values.defaultFloor = 1;
  values.stripWidth = 4700;
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
}

void MainLayer::ctor(const Value& params) {
  DiyMultistoreyMainLayer::ctor(params);
  // The package's own id on every entry (floor changes send none), for its saved layouts and
  // its landing clamp.
  _sceneId = kSceneId;
}

void MainLayer::setBgMoveLimitX() {
  if (!_bg) return;
  MoveLimit lim = bgMoveLimit(_nowIndex);
  _bg->maxX = lim.maxX;
  _bg->minX = lim.minX;
}

void MainLayer::loadMultipleMusic(std::optional<int>) {
  // Tracks from an earlier call are stopped first so that they don't play on under the new one.
  // The index is ignored.
  for (auto& m : _musicTable) sound.stopSound(m);
  _musicTable = sound.playMultipleMusic({kTrack});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
}

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  // Without a strip the shift starts from 0: floor 2 gets 800, held to 400.
  float x = shiftedX(_bg ? _bg->getPositionX() : 0, index);
  corvinaData.markPageStatisticContinue(_moduleName);
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  params["nowBgPoint"] = Value(Point(x, 0));
  params["isFloorMove"] = _isFloorMove;
  params["isMulChange"] = isMulChange;
  enterSceneWithLoading(kSceneName, params);
}

float MainLayer::getBgMyWidth() const { return std::floor((_nowIndex == 2 ? 5500.0f : 6500.0f) * stripScale()); }

}  // namespace town::diycountrysidemanor
