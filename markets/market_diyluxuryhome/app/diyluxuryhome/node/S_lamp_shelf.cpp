/*
 * Lights two glow sprites with the lamp's switch, and decides whether and where a prop dropped on
 * a shelf comes to rest. The shelf's tag picks a spec in specOf, which loadDisplay turns into the
 * content size. A drop then runs from staticJudgeNode to spotFor, which reads both the spec and
 * that size, so loadDisplay has to run before the first drop. A tag with no spec gives a shelf of
 * no size that takes nothing.
 */
#include "app/diyluxuryhome/node/S_lamp_shelf.h"

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::diyluxuryhome {

// ---------------- Lamp ----------------

void S_lamp::ctor(const Value& params) {
  S_baseBrightLamp::ctor(params);
  _categoryName = "s_lamp";
  if (_imgName.empty()) _imgName = "diyluxuryhome/static/lamp/1.png";
  _tag = params.get("tag").asInt(1);
}

void S_lamp::loadOther() {
  StaticNode::loadOther();
  auto l1 = Sprite::create("diyluxuryhome/static/lamp/light_1.png");
  l1->p(23.3f, 156.7f)->to(this, 1);
  auto l2 = Sprite::create("diyluxuryhome/static/lamp/light_2.png");
  l2->p(23.3f, -80.2f)->to(this, 1);
  _light1 = Handle<Sprite>(l1);
  _light2 = Handle<Sprite>(l2);
}

void S_lamp::brightOpen() {
  if (_light1) _light1->setVisible(true);
  if (_light2) _light2->setVisible(true);
}

void S_lamp::brightClose() {
  if (_light1) _light1->setVisible(false);
  if (_light2) _light2->setVisible(false);
}

Rect S_lamp::getTouchBox() { return snode::boxWithShownParts(this, {_light1.get(), _light2.get()}); }

// ---------------- Shelf ----------------

std::optional<S_shelf::Spec> S_shelf::specOf(int tag) {
  switch (tag) {
    case 1: return Spec{Kind::Shelf, {120, 60}, std::nullopt};
    case 2: return Spec{Kind::Shelf, {80, 30}, std::nullopt};
    case 3: return Spec{Kind::Shelf, {200, 50}, std::nullopt};
    case 4: return Spec{Kind::Pegboard, {120, 60}, std::nullopt};
    case 5: return Spec{Kind::Pegboard, {100, 40}, std::nullopt};
    case 6: return Spec{Kind::Pegboard, {100, 50}, std::nullopt};
    case 7: return Spec{Kind::Limited, {190, 60}, 60.f};
    case 8: return Spec{Kind::Limited, {60, 80}, 80.f};
    case 9: return Spec{Kind::Limited, {550, 135}, 92.f};
    default: return std::nullopt;
  }
}

void S_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shelf";
  _tag = params.get("tag").asInt(0);
  if (_tag == 9 && _imgName.empty()) _imgName = "diyluxuryhome/static/shelf/9.png";
}

void S_shelf::loadDisplay() {
  auto spec = specOf(_tag);
  if (_tag == 9) display(_imgName);
  setContentSize(spec ? spec->size : Size(0, 0));
}

std::optional<Point> S_shelf::spotFor(Point p, float w, float h) const {
  auto spec = specOf(_tag);
  if (!spec) return std::nullopt;
  float cw = getContentSize().width, ch = getContentSize().height;
  // The strict width test keeps the clamp range w / 2 to cw - w / 2 open. Neither x nor y has an
  // upper limit here: a drop too far right or too high is pulled back. On tag 1 (120 x 60) a prop
  // 40 wide at (130, 50) ends at (100, 40).
  if (!(w < cw && p.y > -35 && p.x > 0)) return std::nullopt;
  switch (spec->kind) {
    case Kind::Shelf:
      Tool.limitNodePos(p, w / 2, cw - w / 2, 0, ch * 2 / 3);
      break;
    case Kind::Pegboard:
      Tool.limitNodePos(p, w / 2, cw - w / 2, 0, ch);
      break;
    case Kind::Limited:
      if (!(h < *spec->tallest)) return std::nullopt;
      Tool.limitNodePos(p, w / 2, cw - w / 2, 0, ch / 3);
      // The shelf with a picture clamps again, tighter: a prop 100 wide stays within x 80 to 470
      // and y 20 to 37.
      if (_tag == 9) Tool.limitNodePos(p, 30 + w / 2, cw - w / 2 - 30, 20, ch / 3 - 8);
      break;
  }
  return p;
}

bool S_shelf::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || node->_myType != "DynamicNode") return false;
  // The world box is compared with limits in shelf space, as the shelves give them.
  Rect box = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  auto spot = spotFor(p, box.size.width, box.size.height);
  if (!spot) return false;
  PlaceParams pp;
  // The spot is meant for the bottom centre; the offset turns it into a position for the prop's
  // own anchor.
  pp.pos = *spot + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  // Lower props draw in front: a position y of 0 gives z 100, a y of 40 gives 60.
  pp.z = int(100 - pp.pos->y);
  node->placeNode(this, pp);
  return true;
}

}  // namespace town::diyluxuryhome
