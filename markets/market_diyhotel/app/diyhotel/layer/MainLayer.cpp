/*
 * Adapts the host's multistorey DIY layer to a three-floor hotel. The constructor supplies the
 * floor values, `ctor` reads whether this entry is a reset, and `onRender` uses that to decide on
 * the entry event. Music passes through a global index that moves on at each load, so successive
 * loads alternate between two tracks.
 */
#include "app/diyhotel/layer/MainLayer.h"

#include <cmath>

#include "game_init.h"
#include "app/diyhotel/node/S_nodes.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diyhotel {

namespace {
// A zero or negative global counts as scale 1, which keeps the strip's width from collapsing.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 3;
  values.defaultFloor = 1;
  values.stripWidth = 4700;
  values.rows = {{1, {0, kScrollWidth}}, {2, {0, kScrollWidth}}, {3, {0, kScrollWidth}}};
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
  values.elevatorPopup = "app.diyhotel.node.PopupElevator";
}

void MainLayer::ctor(const Value& params) {
  DiyMultistoreyMainLayer::ctor(params);
  _whiteMaskTime = 1;
  _isReset = params.get("isReset").truthy();
}

void MainLayer::onRender() {
  DiyMultistoreyMainLayer::onRender();
  // Every entry but a reset, floor changes included.
  if (!_isReset && statsOP.has("recordzvmkfst260")) statsOP.record("recordzvmkfst260");
}

int MainLayer::nextMusicIndex() {
  Value v = globals.get(kMusicIndexGlobal);
  int i = v.isNumber() ? v.asInt() + 1 : 1;
  // Stored 1 gives 2, and stored 2 gives 3, which wraps to 1; any other number out of range also
  // restarts at 1.
  if (i > 2 || i < 1) i = 1;
  globals.set(kMusicIndexGlobal, i);
  return i;
}

std::string MainLayer::trackFor(int index) {
  // The festive track ignores the index, yet the index has already moved on by then.
  if (Tool.isChristmas()) return kChristmasTrack;
  return "music/bgm2615900" + std::to_string(index) + ".mp3";
}

void MainLayer::loadMultipleMusic(std::optional<int>) {
  std::string track = trackFor(nextMusicIndex());
  // The old sounds must stop before the table is replaced, since it holds the handles needed to
  // stop them.
  for (auto& m : _musicTable) sound.stopSound(m);
  _musicTable = sound.playMultipleMusic({track});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
}

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  enterFloorAsEntered(index, arriveFloor, isMulChange);
}

// Rounded down to whole units: scale 0.5 gives 2250.
float MainLayer::getBgMyWidth() const { return std::floor(kScrollWidth * stripScale()); }

void MainLayer::openDIYEvent() {
  if (auto* door = publishedNode<S_door_sigle>("_singleDoor"); door && !isNodeGone(door)) door->closeDoor();
}

}  // namespace town::diyhotel
