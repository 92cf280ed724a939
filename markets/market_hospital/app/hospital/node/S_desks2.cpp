/*
 * Each desk here decides where a released node ends up. A staticJudgeNode measures the node's
 * world box, turns its bottom centre into the desk's own space, then either clamps that point to
 * the desk top and places the node there or sends it to the floor. It returns true once it has
 * placed the node; false means the node was null or was refused, and nothing was moved. S_desk_5
 * is also a basin: waterFlowsOut and stopWater drive its stream, splash and sound, and share
 * `_isOpen` and the two picture handles made in loadOther.
 */
#include "app/hospital/node/S_desks2.h"

#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::hospital {

namespace {
bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }
bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }

struct Drop {
  Point p;
  float w = 0;
};
// Bottom centre of the node's world box in the desk's space, and the box's width there.
Drop worldDrop(LifeNode* node, Node* desk) {
  Rect b = node->getBoundingBoxWorld();
  return {desk->convertToNodeSpace(Point(b.getMidX(), b.getMinY())), snode::sizeIn(b, desk).width};
}

// `p` is where the node's bottom centre should stand, so the anchor offset is added to get the
// position of the node's own anchor. With no `z` given, the order is left unset in the parameters.
void placeAt(LifeNode* node, Node* desk, Point p, std::optional<int> z = std::nullopt) {
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = z;
  node->placeNode(desk, pp);
}

// Falls at y 80 on the strip, at the x of its own floor point.
void fallAt80(LifeNode* node) { node->placeFloor(Point(LifeTool.getFloorPoint(node).x, 80)); }

// `count` is a number of frames, not the last index: from 10 with count 3 gives 10.png, 11.png and
// 12.png.
std::vector<std::string> frames(const std::string& prefix, int from, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(from + i) + ".png");
  return out;
}
}  // namespace

// ---------------- Desks before the number machine ----------------

void S_desk_2_1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_2_1";
  _imgName = "hospital/2/static/desk_2_1.png";
  // One class serves both layout forms; the name it was created under picks the rules in
  // staticJudgeNode.
  _backup = className() == "S_desk_2_1_backup";
}

bool S_desk_2_1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = worldDrop(node, this);
  if (!_backup) {
    if (isRole(node)) {
      node->placeFloor();
      return true;
    }
    // Half the prop's width is kept inside each end of the slot. A prop 60 wide let go at (250,
    // 40) has x limited to 30..192 and y to 75..110, so it stands at (192, 75). From x 280 on, at
    // or below the desk's bottom edge, or with `_canPlaceRole` set, it is refused.
    if (isProp(node) && d.p.x < 280 && d.p.y > 0 && !node->_canPlaceRole) {
      Point p = d.p;
      Tool.limitNodePos(p, d.w / 2, 222 - d.w / 2, 75, 110);
      placeAt(node, this, p);
      return true;
    }
    return false;
  }
  // The second form takes props at whatever height they are let go; x 280 only chooses the slot. A
  // prop 40 wide at x 300 goes right, where x is limited to 336..380.
  if (isProp(node)) {
    Point p = d.p;
    if (d.p.x < 280) Tool.limitNodePos(p, d.w / 2, 222 - d.w / 2, 75, 110);
    else Tool.limitNodePos(p, 316 + d.w / 2, 400 - d.w / 2, 183);
    placeAt(node, this, p);
    return true;
  }
  // A character whose feet are within 25 of the desk's top edge, or higher, is passed on as being
  // behind the desk.
  placeFloorFor(node, 0, isRole(node) && d.p.y > getContentSize().height - 25);
  return true;
}

void S_desk_2_2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_2_2";
  _imgName = "hospital/2/static/desk_2_2.png";
}

bool S_desk_2_2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isRole(node)) {
    node->placeFloor();
    return true;
  }
  Drop d = worldDrop(node, this);
  // There is no x limit here, unlike the first desk: a prop 40 wide let go at x 400 is pulled back
  // to x 202.
  if (isProp(node) && d.p.y > 0 && !node->_canPlaceRole) {
    Point p = d.p;
    Tool.limitNodePos(p, 100 + d.w / 2, 222 - d.w / 2, 55, 90);
    placeAt(node, this, p);
    return true;
  }
  return false;
}

// ---------------- Dental desk ----------------

void S_desk_2_3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_2_3";
  _imgName = "hospital/2/static/desk_2_3.png";
}

// `pos` is changed even when the result is false, so callers pass a copy. The test comes before
// the clamp: (100, 60) lies below the polygon, is tried again as (100, 90), which is inside, and
// is then clamped. A point inside at y 170 also passes and is lowered to 150.
bool S_desk_2_3::getPutPoint(Point& pos, float w) const {
  bool ok = pointInPolygon(pos, _polyTbl) == 1;
  if (!ok) {
    pos.y = 90;
    ok = pointInPolygon(pos, _polyTbl) == 1;
  }
  Tool.limitNodePos(pos, 20 + w / 2, getContentSize().width - 30 - w / 2, 80, 150);
  return ok;
}

bool S_desk_2_3::staticJudgeNode(LifeNode* node) {
  if (!node || isRole(node)) return false;
  snode::DropBox d = snode::dropBox(node, this);
  Point p = d.p;
  // The width test comes first, so a prop wider than 120 goes to the floor without its point being
  // tried. Characters were already refused above, but what fails here is dropped and counts as
  // handled.
  if (d.w <= 120 && getPutPoint(p, d.w) && !node->_canPlaceRole) {
    placeAt(node, this, p, 999);
    return true;
  }
  node->placeFloor();
  return true;
}

// Builds the height from the desk's position and height plus a random 5 to 10 times the background
// scale, with characters 30 lower. `disy` is added after the conversion, so it counts in strip
// units. staticJudgeNode does not come through here; it uses the node's own placeFloor.
void S_desk_2_3::placeFloorFor(LifeNode* node, float disy, bool) {
  if (!node) return;
  float y = getPositionY() + getContentSize().height + float(rng().random(5, 10)) * float(globals.MARKET_BG_SCALE2());
  if (isRole(node)) y -= 30;
  Point world(node->getBoundingBoxWorld().getMidX(), y);
  Strip* strip = LifeTool.strip();
  Point p = strip ? strip->convertToNodeSpace(world) : world;
  node->placeFloor(Point(p.x, p.y + disy));
}

// ---------------- Ward corner desk and CT desks ----------------

void S_desk_3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_3";
  _imgName = "hospital/2/static/desk_3.png";
}

bool S_desk_3::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isProp(node)) {
    Drop d = worldDrop(node, this);
    Point p = d.p;
    // Props are taken from whatever height: one 50 wide ends with x in 25..225 and y in 120..180.
    Tool.limitNodePos(p, d.w / 2, 250 - d.w / 2, 120, 180);
    placeAt(node, this, p);
    return true;
  }
  fallAt80(node);
  return true;
}

void S_desk_4::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_4";
  _imgName = "hospital/2/static/ct/desk1.png";
}

void S_desk_4::onRender() {
  StaticNode::onRender();
  snode::addPicture(this, "hospital/2/static/ct/desk_shadow.png", Point(238.8f, 23), -1);
  // The width is trimmed after the base has rendered, because it starts from the size the base
  // left. The lower bound of 0 keeps a narrow picture from giving a negative width.
  Size s = getContentSize();
  setContentSize(Size(std::max(0.f, s.width - 70), s.height));
}

bool S_desk_4::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = worldDrop(node, this);
  if (isRole(node)) {
    node->placeFloor();
    return true;
  }
  if (isProp(node) && d.p.y > 10 && !node->_canPlaceRole) {
    Point p = d.p;
    // A point that is not outside the polygon is kept as it is; only a negative result is clamped.
    // A prop 40 wide at (300, 50) is outside and moves to (160, 80).
    if (pointInPolygon(p, _leftPlece) < 0) Tool.limitNodePos(p, 40 + d.w / 2, 180 - d.w / 2, 80, 130);
    placeAt(node, this, p);
    return true;
  }
  node->placeFloor();
  return true;
}

void S_desk_5::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_desk_5";
  _imgName = "hospital/2/static/ct/desk2.png";
  _ignoreDetect = true;
}

void S_desk_5::loadOther() {
  // The stream is anchored at its bottom centre, so the 1.5 scale grows it from that point. Stream
  // and splash stay hidden until waterFlowsOut.
  auto water = snode::addPicture(this, "hospital/2/static/sink/tap/4.png", Point(88, 120), 1, Point(0.5f, 0));
  water->setScale(1.5f);
  water->setVisible(false);
  _water = Handle<Node>(water);
  auto flower = snode::addPicture(this, "hospital/2/static/sink/waterflower/1.png", Point(87.0f, 121), 401);
  flower->setVisible(false);
  _waterFlower = Handle<Node>(flower);
  _waters = {_water};
}

bool S_desk_5::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isProp(node)) {
    Drop d = worldDrop(node, this);
    Point p = d.p;
    // Same rule as S_desk_4, but with no height test first: a prop 40 wide let go at (10, 0) is
    // lifted to (80, 50).
    if (pointInPolygon(p, _leftPlece) < 0) Tool.limitNodePos(p, 60 + d.w / 2, 200 - d.w / 2, 50, 110);
    placeAt(node, this, p);
    return true;
  }
  fallAt80(node);
  return true;
}

Rect S_desk_5::getTouchBox() {
  return snode::withShown(S_baseSink::getTouchBox(), {_water.get(), _waterFlower.get()});
}

void S_desk_5::waterFlowsOut(std::optional<int>) {
  Node* water = _water.get();
  Node* flower = _waterFlower.get();
  if (!water) return;
  water->setVisible(true);
  _isOpen = true;
  // Earlier actions must end first, or a closing run begun by stopWater would go on and hide the
  // stream again.
  water->stopAllActions();
  setOpenTag(water, true);
  const std::string tap = "hospital/2/static/sink/tap/";
  Handle<Node> fh = _waterFlower;
  // Frames 1 to 3 take 0.3 s, then the splash appears and frames 3 to 10 loop. The endless loop
  // has to be the last step, since nothing after it would run. The splash is reached through a
  // handle because it may be gone by then.
  water->runAction(act::sequence({act::frames(frames(tap, 1, 3), 0.1), act::fn([fh] {
                                    if (Node* f = fh.get()) {
                                      f->setVisible(true);
                                      f->runAction(act::repeatForever(
                                          act::frames(frames("hospital/2/static/sink/waterflower/", 1, 7), 0.1)));
                                    }
                                  }),
                                  act::repeatForever(act::frames(frames(tap, 3, 8), 0.1))}));
  (void)flower;
  playWaterSound();
  cupFullWater();
  // A 5 s timer that ends without effect: the water runs until the tap stops it.
  if (_autoAct) unschedule(_autoAct);
  _autoAct = plan([] {}, 5);
}

void S_desk_5::stopWater(std::optional<int>) {
  _isOpen = false;
  Node* water = _water.get();
  if (Node* f = _waterFlower.get()) {
    f->stopAllActions();
    f->setVisible(false);
  }
  if (water) {
    // Stopping the actions ends the endless loop and, within the first 0.3 s, also cancels the
    // step that would show the splash. Frames 10 to 12 then play before the stream is hidden.
    water->stopAllActions();
    setOpenTag(water, false);
    water->runAction(act::sequence({act::frames(frames("hospital/2/static/sink/tap/", 10, 3), 0.1), act::hide()}));
  }
  stopFloat();
  stopWaterSound();
}

}  // namespace town::hospital
