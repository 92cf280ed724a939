#include "app/dormitory/node/Holders.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::dormitory {

namespace {

// Height of each desk's top in its own units, by tag (art placement).
float deskTop(int tag) {
  switch (tag) {
    case 2: case 3: case 4: return 55;
    case 5: return 40;
    case 6: return 120;
    case 7: return 110;
    case 8: return 62;
    case 9: return 20;
    default: return 40;
  }
}

}  // namespace

// ---------------- Surfaces ----------------

std::optional<Point> DormSurface::landing(LifeNode* node) const {
  if (!node || node->_myType != "DynamicNode") return std::nullopt;
  Point p = snode::dropPoint(node, this, true);
  float w = getContentSize().width;
  if (p.x < 0 || p.x > w || p.y < std::min(_top - 25, 0.f) || p.y > _top + 100) return std::nullopt;
  Rect box = node->getCascadeBoundingBoxWorld();
  float right = std::min(_right.value_or(w), w), left = std::clamp(_left, 0.f, right);
  float half = std::min(box.size.width / 2, (right - left) / 2);
  Point at(std::clamp(p.x, left + half, right - half), _top);
  return at;
}

bool DormSurface::staticJudgeNode(LifeNode* node) {
  std::optional<Point> at = landing(node);
  if (!at) return false;
  PlaceParams pp;
  pp.pos = *at + snode::anchorOffset(node, Point(0.5f, 0));
  pp.high = 5;
  node->placeNode(this, pp);
  return true;
}

void S_desk::ctor(const Value& params) {
  DormSurface::ctor(params);
  _categoryName = "s_desk";
  _imgName = "dormitory/static/desk/" + std::to_string(_tag) + ".png";
  _top = deskTop(_tag);
  // What stands in front of a desk's end hides its top there: on the boys' long desk the drum
  // kit on the floor, right of x 200; on the anime fan's desk its blind-box shelf, right of
  // x 190; on the vlogger's long desk the swivel chair's seat, raised or lowered, left of x 70.
  if (_tag == 7) _right = 200;
  if (_tag == 4) _right = 190;
  if (_tag == 6) _left = 70;
}

void S_cart::ctor(const Value& params) {
  DormSurface::ctor(params);
  _categoryName = "s_cart";
  _imgName = "dormitory/static/cart.png";
  _top = 95;
}

bool S_cart::staticJudgeNode(LifeNode* node) {
  std::optional<Point> at = landing(node);
  if (!at) return false;
  PlaceParams pp;
  pp.pos = *at + snode::anchorOffset(node, Point(0.5f, 0));
  pp.high = 5;
  pp.z = rowZ(at->x);
  node->placeNode(this, pp);
  return true;
}

void S_blindbox_shelf::ctor(const Value& params) {
  DormSurface::ctor(params);
  _categoryName = "s_blindbox_shelf";
  _imgName = "dormitory/static/blindbox_shelf.png";
  _top = 85;
}

bool S_blindbox_shelf::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  PlaceParams pp;
  pp.high = 5;
  auto* prop = dynamic_cast<GenericProp*>(node);
  if (prop && prop->_matchName == "S_blindbox_shelf") {
    pp.pos = kCoverPos + snode::anchorOffset(node, Point(0.5f, 0));
    pp.z = kCoverZ;
    node->placeNode(this, pp);
    return true;
  }
  Point p = snode::dropPoint(node, this, true);
  float w = getContentSize().width;
  if (p.x < 0 || p.x > w || p.y < kFrontRow - 25 || p.y > kBackRow + 100) return false;
  float half = std::min(node->getCascadeBoundingBoxWorld().size.width / 2, w / 2);
  float row = std::abs(p.y - kFrontRow) <= std::abs(p.y - kBackRow) ? kFrontRow : kBackRow;
  pp.pos = Point(std::clamp(p.x, half, w - half), row) + snode::anchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  return true;
}

// ---------------- Doors ----------------

void S_emptyDoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_emptyDoor";
  _imgName = "dormitory/static/door/empty.png";
  _ignoreDetect = true;
  _ignoreTouch = true;
}

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_door";
  _imgName = "dormitory/static/door/" + std::to_string(_tag) + ".png";
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _ignoreDetect = true;
  _anchor = Point(0, 0);
}

void S_door::initData() { showStatus(false); }

void S_door::showStatus(bool animate) {
  float base = relativeScale(getParent(), _size);
  // Open: the leaf swings out towards the child, seen edge-on.
  float sx = _status == 2 ? -0.25f * base : base;
  // The open leaf stands in front of the compartment's clothes (z 9), so that it answers
  // over the edge it shows; shut, it keeps its table depth.
  setLocalZOrder(_status == 2 ? std::max(_z, kOpenZ) : _z);
  if (!animate) {
    setScaleX(sx);
    return;
  }
  _isActing = true;
  Handle<S_door> h = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::scaleTo(0.25, sx, base), "sineOut"), act::fn([h] {
                             if (auto* d = h.get()) d->_isActing = false;
                           })}));
}

void S_door::onTouchBegan2(float, float, const Touches&) {
  if (_isActing) return;
  _status = _status % 2 + 1;
  soundEffect.playEffect(_status == 2 ? "sfx26124001" : "sfx26124002");
  showStatus(true);
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_emptyDoor", S_emptyDoor);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_desk", S_desk);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_door", S_door);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_cart", S_cart);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_blindbox_shelf", S_blindbox_shelf);

}  // namespace town::dormitory
