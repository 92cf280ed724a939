/*
 * Sets up the scene's floor range and scroll rows, picks its background music and runs looping
 * sway animations on backdrop sprites. loadMultipleMusic takes its file from trackFor and, when
 * called without an index, lets the current floor and nearStage decide. _musicIndex and
 * _musicTable remember what was started last, so a repeated request doesn't restart the track.
 */
#include "app/diyvilla/layer/MainLayer.h"

#include <cmath>

#include "engine/action.h"
#include "game_init.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::diyvilla {

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 4;
  values.defaultFloor = 2;
  values.stripWidth = 5890;
  values.rows = {{1, {-2200, 5890.0f}}, {2, {0, std::nullopt}}, {3, {-3230, 5890.0f}}, {4, {-3230, 5890.0f}}};
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
  values.elevatorPopup = "app.diyvilla.node.PopupElevator";
}

// Vertical movement is let through only on floor 1 while the strip's x is above 0; on other
// floors, or without a strip, it is forbidden.
bool MainLayer::isForbidMoveY(float, float) {
  if (_nowIndex == 1 && _bg && _bg->getPositionX() > 0) return false;
  return true;
}

const char* MainLayer::trackFor(int index) {
  if (index != 2) return kTrackVilla;
  std::string lang = globals.text("HOST_LANGUAGE", "en");
  return lang == "zh" || lang == "zht" ? kTrackStage : kTrackStageOther;
}

// The threshold follows the strip's scale: at 0.5 it is 1950 units. A scale of 0 or less counts as
// 1, since a zero threshold would make every position near.
bool MainLayer::nearStage() const {
  if (!_bg) return false;
  float s = float(globals.MARKET_BG_SCALE2());
  return std::fabs(_bg->getPositionX() - _bg->minX) >= kStageMusicDistance * (s > 0 ? s : 1);
}

void MainLayer::loadMultipleMusic(std::optional<int> index) {
  int i = index.value_or(_nowIndex == 2 && nearStage() ? 2 : 1);
  // The track that plays already goes on.
  if (i == _musicIndex && !_musicTable.empty() && soundSystem().isPlaying(_musicTable.front())) return;
  // An unchanged index still gets here when its track has stopped, and the track is then started
  // anew.
  for (auto& m : _musicTable) sound.stopSound(m);
  _musicTable = sound.playMultipleMusic({trackFor(i)});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
  _musicIndex = i;
}

// Two halves of 2 s make a 4 s cycle. The scales are absolute, so a scale given to the node
// beforehand is lost.
void MainLayer::cloudBreathAction1(Node* obj) {
  if (!obj) return;
  obj->runAction(act::repeatForever(act::sequence(
      {act::ease(act::spawn({act::scaleTo(2, 1.1f, 0.95f), act::skewTo(2, -7, 0)}), "sineInOut"),
       act::ease(act::spawn({act::scaleTo(2, 1, 1), act::skewTo(2, 7, 0)}), "sineInOut")})));
}

void MainLayer::lucusBreathAction(Node* obj) {
  if (!obj) return;
  obj->runAction(act::repeatForever(act::sequence(
      {act::ease(act::spawn({act::scaleTo(1.6, 1.01f, 0.99f), act::skewTo(1.6, -1, 0)}), "sineInOut"),
       act::ease(act::spawn({act::scaleTo(1.3, 1, 1), act::skewTo(1.3, 1, 0)}), "sineInOut")})));
}

void MainLayer::crownBreathAction1_1(Node* obj, float scaleX1, float scaleX2, float time1, float time2) {
  if (!obj) return;
  obj->runAction(act::repeatForever(act::sequence(
      {act::ease(act::spawn({act::scaleTo(time1, scaleX1, 0.95f), act::rotateTo(time1, 1)}), "sineInOut"),
       act::ease(act::spawn({act::scaleTo(time2, scaleX2, 1), act::rotateTo(time2, -1)}), "sineInOut")})));
}

}  // namespace town::diyvilla
