#include "host/s_nodes/s_bed_lateral.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"

#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

void S_bed_lateral::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (params.get("sleepMouthPos").isPoint()) {
    _sleepMouthPos = params.get("sleepMouthPos").asPoint();
    _hasSleepMouthPos = true;
  }
  _bedHeight = snode::paramNumber(params, "bedHeight", 0);
  _originalMouthX = snode::paramNumber(params, "orignalSleepMouthPosX", _sleepMouthPos.x);
}

bool S_bed_lateral::isNodeCanSleep(LifeNode* node) { return node && node->_myType == "RoleNode"; }

float S_bed_lateral::getRoleSize(LifeNode* node) {
  if (!node) return 1;
  if (node->_categoryName == "adult" || node->_categoryName == "zvFather" ||
      node->_categoryName == "zvMother")
    return 0.9f;
  return 1;
}

Point S_bed_lateral::getRoleOffset(LifeNode* node) {
  if (!node) return Point();
  if (node->_categoryName == "baby") return Point(0, 5);
  if (node->_categoryName == "adult" || node->_categoryName == "zvFather" ||
      node->_categoryName == "zvMother")
    return Point(0, -10);
  return Point(0, -5);
}

void S_bed_lateral::setSleepMouthPosByIndex(int index) {
  _sleepMouthPos.x = _originalMouthX + 487.f * float(std::max(0, index - 1));
}

bool S_bed_lateral::hasSleeper() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !isNodeGone(l) && l->_myType == "RoleNode") return true;
  }
  return false;
}

Point S_bed_lateral::sleepPlace(LifeNode* node) {
  Point mouth = _hasSleepMouthPos ? _sleepMouthPos
                                  : Point(getContentSize().width / 2,
                                          getContentSize().height * 0.6f + _bedHeight);
  return mouth + getRoleOffset(node);
}

Point S_bed_lateral::lyingPoint(LifeNode* node, const Point& local) {
  // The node's own transform (anchor, scale, turn, place) as it will lie, then the bed's.
  float s = relativeScale(this, getRoleSize(node) * node->_size);
  float rad = degToRad(_sleepAngle);
  float cr = std::cos(rad), sr = std::sin(rad);
  Point ap = node->getAnchorPointInPoints();
  Point q((local.x - ap.x) * s, (local.y - ap.y) * s);
  // Turned clockwise by the angle, as the engine turns a node.
  Point turned(cr * q.x + sr * q.y, -sr * q.x + cr * q.y);
  return convertToWorldSpace(sleepPlace(node) + turned);
}

void S_bed_lateral::initSleepEvnet(LifeNode* node) {
  if (!node || node->getParent() != this) return;
  node->setRotation(_sleepAngle);
  node->setPosition(sleepPlace(node));
  // Shown at the lying size it was laid down at; its own size is kept for when it gets up.
  node->setScale(relativeScale(this, getRoleSize(node) * node->_size));
  node->setLocalZOrder(_sleepZ);
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->play_sleep();
  // Registered for touches where it lies now, not where the layout built it standing.
  node->updateNodeData();
}

void S_bed_lateral::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (l && isNodeCanSleep(l)) {
      initSleepEvnet(l);
      _sleepTag = 1;
    }
  }
}

S_bed_lateral::DynamicPlace S_bed_lateral::otherDynamic(LifeNode* node, Point pos, Rect nodeRect,
                                                        PlaceParams params, Node* parent) {
  (void)node;
  (void)nodeRect;
  DynamicPlace out;
  out.parent = parent;
  out.params = params;
  out.pos = pos;
  // Props lie on the bed where released, within its width and no higher than its top.
  Size cs = getContentSize();
  if (pos.y < 0 || pos.x < 0 || pos.x > cs.width) {
    out.parent = nullptr;
    return out;
  }
  out.pos.y = std::min(pos.y, cs.height);
  return out;
}

bool S_bed_lateral::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = snode::dropPoint(node, this, true);
  if (isNodeCanSleep(node)) {
    if (hasSleeper()) return false;
    if (p.x < 0 || p.x > getContentSize().width || p.y < -30) return false;
    PlaceParams pp;
    pp.high = 0;
    pp.size = getRoleSize(node) * node->_size;
    pp.z = _sleepZ;
    pp.pos = sleepPlace(node);
    auto* role = dynamic_cast<GenericRole*>(node);
    if (role) role->roleNodeFall();
    node->setRotation(_sleepAngle);
    // The lying size is only shown: the character keeps its own size for when it gets up.
    float own = node->_size;
    node->placeNode(this, pp);
    if (!isNodeGone(node)) node->_size = own;
    if (role && !isNodeGone(role)) {
      role->setRotation(_sleepAngle);
      role->play_sleep();
    }
    soundEffect.playEffect("sfx26102052");
    _sleepTag = 1;
    return true;
  }
  if (node->_myType != "DynamicNode") return false;
  PlaceParams pp;
  Rect box = node->getCascadeBoundingBoxWorld();
  DynamicPlace d = otherDynamic(node, p, box, pp, this);
  if (!d.parent) return false;
  d.params.pos = d.pos + snode::anchorOffset(node, Point(0.5f, 0));
  node->placeNode(d.parent, d.params);
  return true;
}

void S_bed_lateral::roleTouchBegan(LifeNode* node) {
  if (!node || node->_myType != "RoleNode") return;
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->recovery();
  // Up from lying whatever pose the character kept, at its own size.
  node->setRotation(0);
  node->setScale(relativeScale(this, node->_size));
  _sleepTag = 0;
}

}  // namespace town
