/*
 * Shows a sheet of paper that is uncovered by a sliding hold. The hold's height is the only thing
 * animated; while it moves, a frame update turns its y into the visible part of the paper. A tap
 * on the hold opens a shut board, and a tap on an open one shuts it, resets the paper and opens it
 * again. Both ways share slideHold, with _isMove and _ignoreTouch keeping taps out.
 */
#include "app/zvhome/node/S_drawBorad.h"

#include "app/zvhome/node/S_drawPaper.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/files.h"
#include "host/services/sound.h"

namespace town::zvhome {

void S_drawBorad::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drawBorad";
  _ignoreDetect = true;
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  // Without the param the board starts shut, and the paper index falls back to 1.
  _isOpen = params.get("isOpen").truthy();
  Value index = params.get("paperIndex");
  _paperIndex = index.isNumber() ? index.asInt() : 1;
}

std::string S_drawBorad::paperPath(int paperIndex) {
  auto p = PH.combine(cameraPhotoPath(), "/homedrawpaper/" + std::to_string(paperIndex) + ".png");
  return p ? *p : std::string();
}

void S_drawBorad::loadOther() {
  setContentSize(Size(94, 192));
  Size s = getContentSize();
  snode::addPicture(this, std::string(kFolder) + "1.png", Point(s.width / 2, s.height), 9999,
                    Point(0.5f, 1));
  // The paper has to exist first, because its height is the hold's travel. Without a paper the
  // travel is 0.
  creatPaper();
  S_drawPaper* paper = _paper.get();
  _offset = paper ? paper->getContentSize().height : 0;
  _initP = kHoldDownY;
  _hold = Handle<Sprite>(snode::addPicture(this, std::string(kFolder) + "2.png",
                                           Point(s.width / 2, _initP), 9999, Point(0.5f, 1)));
}

void S_drawBorad::creatPaper() {
  Value entry = Value::table();
  entry["node"] = "S_drawPaper";
  Value params = Value::table();
  params["position"] = Value(Point(45.5f, 21));
  params["contentSize"] = Value(Size(49, 119));
  params["z"] = -1;
  params["paperIndex"] = _paperIndex;
  params["imgTexture"] = paperPath(_paperIndex);
  entry["params"] = params;
  _paper = snode::handleOf(dynamic_cast<S_drawPaper*>(LifeTool.loadUI(entry, this)));
}

void S_drawBorad::initData() {
  if (!_isOpen) {
    if (Sprite* hold = _hold.get()) hold->setPositionY(_initP + _offset);
  }
  updateMoveEvent();
}

void S_drawBorad::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  updateMoveEvent();
}

// Open, the hold is at _initP and the paper gets 0; shut, it is _offset higher and the paper gets
// -_offset.
void S_drawBorad::updateMoveEvent() {
  Sprite* hold = _hold.get();
  S_drawPaper* paper = _paper.get();
  if (!hold || !paper) return;
  paper->setShowRect(_initP - hold->getPositionY());
}

void S_drawBorad::loadUpdateMove() {
  if (_updateId) return;
  Handle<S_drawBorad> self = snode::handleOf(this);
  _updateId = scheduleUpdate(
      [self](float) {
        if (auto* s = self.get()) s->updateMoveEvent();
      },
      1);
}

// The extra update fits the paper to the hold's final place after the last frame.
void S_drawBorad::closeIpdateMove() {
  if (_updateId) unschedule(_updateId);
  _updateId = 0;
  updateMoveEvent();
}

void S_drawBorad::onTouchBegan2(float, float y, const Touches&) {
  if (_ignoreTouch) return;
  if (_isOpen) {
    resetPaper();
    return;
  }
  Sprite* hold = _hold.get();
  // A shut board opens only from the hold upwards, with 20 units of slack: for a hold at world y
  // 300, a touch at 281 opens it and one at 280 does not.
  if (hold && y > hold->worldpoint().y - 20) doorEvent();
}

void S_drawBorad::doorEvent() {
  if (_isMove) return;
  _isMove = true;
  _isOpen = true;
  loadUpdateMove();
  Handle<S_drawBorad> self = snode::handleOf(this);
  openDoor([self] {
    if (auto* s = self.get()) {
      s->closeIpdateMove();
      s->_isMove = false;
    }
  });
}

void S_drawBorad::slideHold(float y, std::function<void()> callBack) {
  Sprite* hold = _hold.get();
  Handle<S_drawBorad> self = snode::handleOf(this);
  // The callback runs before the flag is cleared. In resetPaper that callback starts the second
  // slide, so _isMove is already false while it runs, and _ignoreTouch is what keeps taps out
  // until the end.
  auto end = [self, callBack] {
    if (callBack) callBack();
    if (auto* s = self.get()) s->_isMove = false;
  };
  if (!hold) {
    end();
    return;
  }
  hold->stopAllActions();
  hold->runAction(act::sequence(
      {act::ease(act::moveTo(0.5, Point(hold->getPositionX(), y)), "backout"), act::fn(end)}));
}

void S_drawBorad::openDoor(std::function<void()> callBack) {
  slideHold(_initP, std::move(callBack));
}

void S_drawBorad::closeDoor(std::function<void()> callBack) {
  slideHold(_initP + _offset, std::move(callBack));
}

// The paper is reset between the two slides, when the hold is at its shut height. _isOpen stays
// true throughout, so an exit in the middle saves an open board. The second bounce, 0.2 s of delay
// and 0.3 s of scaling, lasts as long as the 0.5 s opening slide, and both bounces return to
// _size.
void S_drawBorad::resetPaper(std::function<void()> callBack) {
  if (_isMove) return;
  soundEffect.playEffect("sfx26116026");
  _isMove = true;
  _ignoreTouch = true;
  loadUpdateMove();
  stopAllActions();
  runAction(
      act::sequence({act::scaleTo(0.2, _size, 0.9f * _size), act::scaleTo(0.1, _size, _size)}));
  Handle<S_drawBorad> self = snode::handleOf(this);
  closeDoor([self, callBack] {
    S_drawBorad* s = self.get();
    if (!s) return;
    if (S_drawPaper* paper = s->_paper.get()) paper->resetTexture(true);
    s->runAction(act::sequence({act::delay(0.2), act::scaleTo(0.2, s->_size, 1.1f * s->_size),
                                act::scaleTo(0.1, s->_size, s->_size)}));
    s->openDoor([self, callBack] {
      S_drawBorad* st = self.get();
      if (!st) return;
      st->closeIpdateMove();
      st->_isMove = false;
      st->_ignoreTouch = false;
      if (callBack) callBack();
    });
  });
}

void S_drawBorad::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

TOWN_PACKAGE_CLASS("zvhome", S_drawBorad::kModule, S_drawBorad);

}  // namespace town::zvhome
