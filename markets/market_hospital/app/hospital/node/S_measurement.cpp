/*
 * Measures a character standing on the board and moves a pointer to its head. staticJudgeNode
 * accepts the drop and records the character in _nowRole, then changePointer works out the head
 * height, sets the pointer and its lower limit, and has changeHight draw the number.
 * roleTouchBegan undoes this when the character is lifted. The board and its child S_pointer share
 * the pointer handle and _minY, and measuring needs both the pointer and a character to be
 * present.
 */
#include "app/hospital/node/S_measurement.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

void S_measurement::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_measurement";
  _imgName = "hospital/1/static/measurement/1.png";
  _canPlaceRole = true;
  if (params.get("posY").isNumber()) _posY = float(params.get("posY").asNumber());
}

float S_measurement::headCorrection(const std::string& kind) {
  if (kind == "zv") return -12;
  if (kind == "capsule") return -17;
  return 0;
}

// This may run before the pointer has registered itself; changePointer then returns early and
// _posY stays as loaded. S_pointer::initData calls it again once the handle is set.
void S_measurement::initData() {
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); r && r->_myType == "RoleNode" && !isNodeGone(r)) {
      _nowRole = snode::handleOf(r);
      changePointer(r, _posY);
    }
}

void S_measurement::changePointer(LifeNode*, std::optional<float> forceY) {
  S_pointer* pointer = _pointer.get();
  LifeNode* role = _nowRole.get();
  if (!pointer || !role || isNodeGone(pointer) || isNodeGone(role)) return;
  float h = role->getInteractiveBox().size.height / snode::stripScale();
  // With a box 200 high at strip scale 1, a "zv" gets 200 + 22 - 12 = 210, and the label shows 210
  // * 0.6 = 126. A box of 360 would give 382 and is capped at 300.
  float y = std::min(h + 22 + headCorrection(role->_categoryName), kMaxY);
  // The limit is taken before forceY is applied, so a restored pointer at 250 can still be dragged
  // down to the head at 210.
  pointer->_minY = y;
  if (forceY) y = *forceY;
  pointer->setPositionY(y);
  changeHight(y * 0.6f);
  _posY = y;
  LifeTool.saveNodeInfo(this, "posY", Value(y));
}

void S_measurement::changeHight(float num) {
  // The old label goes first, so at most one number is on the board.
  if (Node* old = _num.get()) old->remove();
  _num.reset();
  NodePtr label = Tool.loadNum("common/number/4/", int(std::floor(num)), 7, 5);
  if (!label) return;
  label->setPosition(50, 340);
  label->setColor(Color3(228, 109, 120));
  label->setOpacity(255);
  label->setScale(0.9f);
  addChild(label, 1);
  _num = Handle<Node>(label);
}

void S_measurement::partNodeFall(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
}

bool S_measurement::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  float w = d.w, h = d.h;
  Point p = d.p;
  Size cs = getContentSize();
  if (p.x < -10 || p.x > 100 || p.y < -10) return false;
  bool someone = _nowRole && !isNodeGone(_nowRole.get());
  PlaceParams pp;
  if (node->_myType == "RoleNode") {
    // The allowance covers the pointer and, if there is one, the label. Any further child, such as
    // a prop left on the board, keeps a character off.
    if (someone || getChildrenCount() > 1 + (_num ? 1u : 0u)) return false;
    Tool.limitNodePos(p, w / 2 + 11, cs.width - w / 2 - 5, std::nullopt, std::nullopt);
    p.y = 20;
    // changePointer below reads _nowRole, so it must be set before that call.
    _nowRole = snode::handleOf(node);
    if (auto* role = dynamic_cast<GenericRole*>(node); role && rng().random(1, 3) <= 2) role->play_happy();
    pp.noSnd = true;
    pp.z = 2;
    partNodeFall(node);
    node->placeNode(this, [&] {
      pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
      return pp;
    }());
    soundEffect.playEffect("sfx26115011");
    changePointer(node);
    return true;
  }
  // Props are refused while a character stands here.
  if (someone || w > 2 * cs.width || h > cs.height - 20 || p.y < -20) return false;
  Tool.limitNodePos(p, w / 2 + 15, cs.width - w / 2 - 15, 10.f, 25.f);
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  return true;
}

void S_measurement::roleTouchBegan(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->recovery();
    role->setIgnoreDetect();
  }
  _nowRole.reset();
  // With nobody on the board the pointer may again be dragged down to 67.2.
  if (S_pointer* p = _pointer.get()) p->_minY = kFreeMinY;
  if (Node* old = _num.get()) old->remove();
  _num.reset();
  _posY.reset();
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    _myInfo["params"].erase("posY");
    LifeTool.saveNodeInfo(this, "posY", Value());
    _myInfo["params"].erase("posY");
  }
}

// ---------------- Pointer ----------------

void S_pointer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pointer";
  _ignoreDetect = true;
}

void S_pointer::initData() {
  auto* board = dynamic_cast<S_measurement*>(getParent());
  if (!board || board->_categoryName != "s_measurement") return;
  // The handle must be stored before the board's initData is run again, or changePointer would
  // return without measuring.
  board->_pointer = snode::handleOf(this);
  board->initData();
}

// The lower limit is applied last and wins. With _minY 210, 310 becomes 290 and 150 becomes 210;
// with _minY 300 the result is 300, above kTop.
float S_pointer::clampY(float y) const { return std::max(std::min(y, kTop), _minY); }

void S_pointer::onTouchBegan2(float, float, const Touches&) {
  float s = relativeScale(getParent(), _size) * 1.1f;
  setScale(s);
  soundEffect.playEffect("sfx26115009");
}

void S_pointer::onTouchMoved2(float x, float y, const Touches&) {
  Node* board = getParent();
  if (!board) return;
  setPositionY(clampY(board->convertToNodeSpace(Point(x, y)).y));
}

void S_pointer::onTouchEnded2(float, float, const Touches&) {
  // Takes back the 1.1 enlargement from onTouchBegan2.
  setScale(relativeScale(getParent(), _size));
  soundEffect.playEffect("sfx26115010");
}

}  // namespace town::hospital
