/*
 * Gives the hotel's own nodes their behaviour: the touch mask, the sliding door, the pool and the
 * niche. Constructors read an entry's parameters, and the display methods then draw from the
 * fields set there. The door keeps its state in _isOpen and _status, which moveTo changes together
 * and saves. The pool decides for itself which dropped nodes it takes and where they come to rest.
 */
#include "app/diyhotel/node/S_nodes.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diyhotel {

void S_column::ctor(const Value& params) {
  town::S_column::ctor(params);
  _filterCarept = params.get("filterCarept").truthy();
}

// ---------------- Decoration and touch mask ----------------

void S_normal::ctor(const Value& params) {
  BaseFurniture::ctor(params);
  _categoryName = "s_normal";
  _name = params.get("name");
  _ignoreDetect = true;
}

// A picture wins over a given size. The size is applied only without a picture and when both sides
// are above zero.
void S_normal::loadDisplay() {
  if (!_imgName.empty()) {
    display(_imgName);
  } else if (_contentSize.width > 0 && _contentSize.height > 0) {
    setContentSize(_contentSize);
  }
  setFlippedX(_isFlip);
}

// ---------------- Single door ----------------

void S_door_sigle::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door_sigle";
  // The fallbacks chain: without closePos the door shuts at its own position, and without openPos
  // it opens at closePos and so does not move. A status other than 1 counts as shut.
  _closePos = params.get("closePos").asPoint(_position);
  _openPos = params.get("openPos").asPoint(_closePos);
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _ignoreDetect = true;
}

void S_door_sigle::loadDisplay() { display(_imgName.empty() ? "diyhotel/static/s_door_sigle/1.png" : _imgName); }

void S_door_sigle::loadOther() {
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_singleDoor", this);
}

// Puts the door straight at the place its saved status calls for, with no slide and no sound.
void S_door_sigle::initData() {
  _isOpen = _status == 1;
  setPosition(_isOpen ? _openPos : _closePos);
}

void S_door_sigle::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_door_sigle::doorEvent() {
  if (_isDoorMove) return;
  if (_isOpen) closeDoor();
  else openDoor();
}

void S_door_sigle::openDoor() {
  if (_isDoorMove || _isOpen) return;
  moveTo(true);
}

void S_door_sigle::closeDoor() {
  if (_isDoorMove || !_isOpen) return;
  moveTo(false);
}

// State is switched and saved before the slide starts, so a save during the half second already
// holds the new status. _isDoorMove turns taps away until the closing callback clears it.
void S_door_sigle::moveTo(bool open) {
  _isDoorMove = true;
  _isOpen = open;
  _status = open ? 1 : 2;
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  soundEffect.playEffect(open ? "sfx26102001" : "sfx26102002");
  // The callback goes through a handle and checks it, because the door may be gone when the slide
  // ends.
  Handle<S_door_sigle> h(std::static_pointer_cast<S_door_sigle>(self()));
  runAction(act::sequence({act::ease(act::moveTo(kMoveTime, open ? _openPos : _closePos), "inOut", 2), act::fn([h] {
                             if (S_door_sigle* d = h.get()) {
                               d->_isDoorMove = false;
                               d->updateNodeData();
                             }
                           })}));
}

// ---------------- Pool ----------------

void S_swimming_pool::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  _categoryName = "s_swimming_pool";
  _rect = params.get("rect").asSize(_rect);
  _info.rect = _rect;
  _canPlaceRole = true;
  if (!_tblIndex) _tblIndex = kHolderId;
}

void S_swimming_pool::loadDisplay() { setContentSize(_rect); }

bool S_swimming_pool::floats(const LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") return true;
  return node->_myType == "DynamicNode" &&
         (node->_categoryName == "d_floating_shelf" || node->_categoryName == "d_swimmingring");
}

// The refusals come first and leave the node untouched, so another target can still take it. After
// them the drop is accepted: x is fitted to the pool, y stays as dropped.
bool S_swimming_pool::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || !floats(node)) return false;
  Point p = snode::dropPoint(node, this, true);
  if (p.x < 0 || p.x > _rect.width || p.y < 0 || p.y > _rect.height) return false;
  if (snode::fixtureInFrontAt(this, convertToWorldSpace(p))) return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  Rect mine = getBoundingBoxWorld();
  // World units per pool unit, needed because the node's box is measured in the world. A pool 1250
  // wide that shows 625 wide gives 0.5, so a box of 100 has a half width of 100 and x is held to
  // 100 to 1150.
  float unit = _rect.width > 0 && mine.size.width > 0 ? mine.size.width / _rect.width : 1;
  float half = box.size.width / unit / 2;
  // A node as wide as the pool or wider is centred; std::clamp must not get a lower bound above
  // its upper one.
  p.x = half * 2 < _rect.width ? std::clamp(p.x, half, _rect.width - half) : _rect.width / 2;
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  // A lower drop draws in front: y 0 gives 1000, y 360 gives 640.
  pp.z = 1000 - int(p.y);
  pp.high = 5;
  soundEffect.playEffect("sfx28801019");
  node->placeNode(this, pp);
  return true;
}

// ---------------- Extinguisher niche ----------------

void S_safecabinet::loadDisplay() {
  display(_imgName.empty() ? "diyhotel/static/s_safecabinet/1.png" : _imgName);
  setFlippedX(_isFlip);
}

}  // namespace town::diyhotel
