/*
 * Sets up the luxury home's multistorey layer and decides when a drag may move the strip
 * vertically. The constructor fills the values the base works from, and ctor adds the width of the
 * floor being entered. During a drag, verticalMove asks isForbidMoveY first and then checks the
 * limits that swipeBegan stored.
 */
#include "app/diyluxuryhome/layer/MainLayer.h"

#include "game_init.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::diyluxuryhome {

namespace {
// A scale of zero or less is replaced by 1, so the strip's width cannot come out as zero.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

float MainLayer::floorWidth(int floor) {
  switch (floor) {
    case 1: return 3300;
    case 2:
    case 3: return 5900;
    default: return 4700;
  }
}

MainLayer::MainLayer() {
  TAG = "Main";
  values.sceneName = kSceneName;
  values.placeId = kSceneId;
  values.minFloor = 1;
  values.maxFloor = 3;
  values.defaultFloor = 2;
  values.rows = {{1, {0, 3430.0f}}, {2, {0, 5900.0f}}, {3, {0, 5900.0f}}};
  values.limitZorGlobal = kLimitZorGlobal;
  values.limitZorDefault = kLimitZor;
  values.elevatorPopup = "app.diyluxuryhome.node.PopupElevator";
}

void MainLayer::ctor(const Value& params) {
  DiyMultistoreyMainLayer::ctor(params);
  _moduleName = kModuleName;
  // Has to follow the base's ctor, since the width depends on _nowIndex.
  values.stripWidth = floorWidth(_nowIndex);
  _isReset = params.get("isReset").truthy();
  _canMoveY = true;
}

void MainLayer::onRender() {
  DiyMultistoreyMainLayer::onRender();
  if (!_isReset && statsOP.has("recordzvmkfst260")) statsOP.record("recordzvmkfst260");
}

void MainLayer::loadMultipleMusic(std::optional<int>) {
  // The tracks still held are stopped before the list is replaced; after that their ids would be
  // lost.
  for (auto& m : _musicTable) sound.stopSound(m);
  _musicTable = sound.playMultipleMusic({kTrack});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
}

void MainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  enterFloorAsEntered(index, arriveFloor, isMulChange);
}

float MainLayer::getBgMyWidth() const { return floorWidth(_nowIndex) * stripScale(); }

bool MainLayer::isForbidMoveY(float dy, float py) {
  float x = _bg ? _bg->getPositionX() : 0;
  // At x -1500 on floor 2 with dy 5, the result is true for py -10 and false for py 0.
  if (_nowIndex == 2 && x < kForbidUpX && dy > 0) return py < 0;
  return true;
}

MainLayer::VerticalMove MainLayer::verticalMove(float dy) {
  if (!isForbidMoveY(dy, _bg ? _bg->getPositionY() : 0)) return VerticalMove::Horizontal;
  float x = _bg ? _bg->getPositionX() : 0;
  // The range is half open: with left at 0, x 0 gives Hold and x -1 may move. Without stored
  // limits nothing is held.
  if (_limitX && !(_limitX->right <= x && x < _limitX->left)) return VerticalMove::Hold;
  return VerticalMove::Move;
}

}  // namespace town::diyluxuryhome
