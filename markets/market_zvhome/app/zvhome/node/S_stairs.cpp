/*
 * Carries characters between floors and lets props stand on the steps. A character let go on the
 * stairs goes through `staticJudgeNode` to `climbStairs`, which locks touches, scrolls the strip
 * and has `rewriteRolesFor` send the character's entry to the other floor. There `initData` finds
 * it as a child of the stairs, and `arriveFloor` walks it out until `finishArrival` puts it on the
 * floor. The steps are chained by delays and action callbacks, so their durations depend on one
 * another. `_tag` 2 is the upper doorway, other tags the lower stairs.
 */
#include "app/zvhome/node/S_stairs.h"
#include "host/entry_move.h"

#include <cmath>

#include "app/zvhome/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {

constexpr int kHopTag = 7301;  // the repeating in-place hop of a walk through the doorway

float worldScaleX(const Node* n) {
  float s = 1;
  for (; n; n = n->getParent()) s *= n->getScaleX();
  return s;
}

// Hops of 0.2 s (height 8, one jump each) by the given steps.
ActionPtr hops(const std::vector<Point>& steps) {
  std::vector<ActionPtr> list;
  for (const Point& d : steps) list.push_back(act::jumpBy(0.2, d, 8, 1));
  return act::sequence(list);
}

void showNeighbourFloors(MultistoreyMainLayer* layer) {
  if (auto* main = dynamic_cast<MainLayer*>(layer)) main->loadFalseFloor(true);
}

}  // namespace

// ---------------- Tap tool ----------------

// ---------------- Stairs ----------------

S_stairs::S_stairs() { _canPlaceRole = true; }

MultistoreyMainLayer* S_stairs::layer() const {
  return dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
}

void S_stairs::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stairs";
  _canPlaceRole = true;
  _tblIndex = kHolderId;
  if (auto* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
  StairsTapTool.setup(this);
}

Point S_stairs::startPoint() const { return _tag == 2 ? Point(280, 140) : Point(94.8f, -10); }

void S_stairs::loadOther() {
  bool upper = _tag == 2;
  Size size = upper ? Size(482, 634) : Size(208.5f, 315);
  setContentSize(size);
  Point centre(size.width / 2, size.height / 2);
  // The pictures are drawn to the node's size, whatever the resolution they come in.
  auto main = snode::addPicture(
      this, upper ? "zvhome/2/static/stairs/door.png" : "zvhome/1/static/stairs/1.png", centre, 0);
  float texW = main ? main->getContentSize().width : 0;
  // A door picture 964 wide on the node's 482 gives 0.5, and the other pictures are added at this
  // same scale. Without a main picture the scale stays 1.
  pictureScale_ = texW > 0 ? size.width / texW : 1;
  if (main) main->setScale(pictureScale_);
  auto add = [&](const std::string& path, Point pos, int z, Point anchor = Point(0.5f, 0.5f)) {
    auto s = snode::addPicture(this, path, pos, z, anchor);
    if (s) s->setScale(pictureScale_);
    return s;
  };
  if (!upper) {
    add("zvhome/1/static/stairs/shadow.png", Point(36, 262), 9999);
    return;
  }
  curtainSway(
      add("zvhome/2/static/stairs/curtain1.png", Point(154.8f, 585), -1, Point(0.5f, 1)).get());
  curtainSway(
      add("zvhome/2/static/stairs/curtain2.png", Point(325.4f, 585), -1, Point(0.5f, 1)).get());
  add("zvhome/2/static/stairs/wall1.png", Point(234.1f, 324.3f), -500);
  if (globalRegistry().get("IS_MARKET_NIGHT").truthy())
    add("zvhome/2/static/stairs/window_night.png", Point(157, 404), -499);
  else
    add("zvhome/2/static/stairs/window.png", Point(155.8f, 423.1f), -499);
  add("zvhome/2/static/stairs/handrail.png", Point(131.8f, 191.8f), -100);
  add("zvhome/2/static/stairs/floor.png", Point(243.1f, 81.8f), -102);
  add("zvhome/2/static/stairs/step.png", Point(251.2f, 155.8f), -101);
}

// Every call draws its own step time of 1.0 to 1.2 s, so the two curtains can drift apart. The
// stretch is multiplied by the scale the picture already has, which `scaleTo` would otherwise
// overwrite.
void S_stairs::curtainSway(Node* curtain) {
  if (!curtain) return;
  double n = double(rng().random(10, 12)) / 10.0;
  float s = curtain->getScaleX();
  auto step = [&](float skew, float sy) {
    return act::spawn({act::skewTo(n, skew, 0), act::scaleTo(n, s, s * sy)});
  };
  curtain->runAction(act::repeatForever(
      act::sequence({step(2, 0.98f), step(-2, 1), step(1, 0.98f), step(-1, 1)})));
}

// Returns a separate list of the live characters. Callers move characters off the stairs while
// looping, which would disturb a loop over `getChildren()` itself.
std::vector<LifeNode*> S_stairs::roleChildren() const {
  std::vector<LifeNode*> out;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_myType == "RoleNode") out.push_back(l);
  }
  return out;
}

bool S_stairs::getHaveRole() const { return !roleChildren().empty(); }

void S_stairs::initData() {
  auto* l = layer();
  if (l) l->publish("_stairs", this);
  bool arrive = false;
  // The scene's flag wins over the layer's. Without an arrival, characters found on the stairs are
  // put on the floor at once; with one, they are locked against touch, shrunk to 0.7 of their size
  // and walked out after 0.8 s.
  if (l) {
    MarketScene* sc = l->scene();
    arrive = sc ? sc->_arriveFloor : l->_arriveFloor;
  }
  auto roles = roleChildren();
  if (roles.empty()) return;
  if (!arrive) {
    for (LifeNode* r : roles) forcePlaceFloor(r);
    return;
  }
  for (LifeNode* r : roles) {
    r->_ignoreTouch = true;
    r->setScale(relativeScale(this, 0.7f * r->_size));
  }
  plan([this] { arriveFloor(); }, 0.8f);
}

void S_stairs::arriveFloor() {
  if (_tag == 2)
    arriveFloor2();
  else
    arriveFloor1();
}

// A lower foot gives a higher z and so a place further in front. At y 100 with the foot 40 below
// the node's world point, depth is -40 and z is 440; ten units further down z is 450.
void S_stairs::adjustZorder(LifeNode* node, const Point& pos) {
  if (isNodeGone(node)) return;
  Rect box = node->getBoundingBoxWorld();
  float depth = box.getMinY() - node->worldpoint().y;
  node->setLocalZOrder(int(std::lround(500 - pos.y - depth)));
}

void S_stairs::loadUpdateMove(std::function<void()> fn) {
  closeUpdateMove();
  updateId_ = scheduleUpdate([fn](float) { fn(); }, 1);
}

void S_stairs::closeUpdateMove() {
  if (updateId_) unschedule(updateId_);
  updateId_ = 0;
}

// Every live character child of the stairs gets its z from where it stands now.
static std::function<void()> depthFollower(S_stairs* stairs) {
  Handle<S_stairs> h = snode::handleOf(stairs);
  return [h] {
    S_stairs* s = h.get();
    if (!s) return;
    for (auto& c : s->getChildren()) {
      auto* l = asLife(c.get());
      if (l && !l->isRemoved() && l->_myType == "RoleNode") s->adjustZorder(l, l->getPosition());
    }
  };
}

void S_stairs::finishArrival(LifeNode* role, int dyMin, int dyMax) {
  if (isNodeGone(role)) return;
  // The endless hop has to stop before the placement, or the character would keep bouncing on the
  // floor. The x is taken from where it stands now, the y from the stairs: limits of 20 and 30 put
  // it 20 to 30 below their position.
  role->stopActionByTag(kHopTag);
  if (auto* g = dynamic_cast<GenericRole*>(role)) g->stopwalkAction(std::nullopt, false);
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  Point onStrip = strip->convertToNodeSpace(role->worldpoint());
  Point floor(onStrip.x + float(rng().random(-10, 10)),
              _position.y - float(rng().random(dyMin, dyMax)));
  role->_ignoreTouch = false;
  role->placeFloor(floor);
}

void S_stairs::arriveFloor1() {
  auto roles = roleChildren();
  if (roles.empty()) return;
  loadUpdateMove(depthFollower(this));
  Handle<S_stairs> self = snode::handleOf(this);
  // Shared by the callbacks: with two characters the first to finish leaves it at 1 and the depth
  // follower goes on, the second brings it to 0 and closes the follower.
  auto pending = std::make_shared<int>(int(roles.size()));
  for (LifeNode* r : roles) {
    r->_ignoreTouch = true;
    if (auto* g = dynamic_cast<GenericRole*>(r)) g->walkAction(false, false);
    soundEffect.playEffect("sfx26116029");
    float full = relativeScale(this, r->_size);
    r->runAction(act::scaleTo(1, full, full));
    Handle<LifeNode> rh = snode::handleOf(r);
    // Eight hops of 0.2 s add up to 150 right and 271 down in 1.6 s, the same height that
    // `climbStairs` goes up. The growth to full size runs beside them and ends after 1 s.
    r->runAction(act::sequence({hops({{15, -28},
                                      {15, -28},
                                      {20, -28},
                                      {20, -30},
                                      {20, -34},
                                      {20, -40},
                                      {20, -43},
                                      {20, -40}}),
                                act::fn([self, rh, pending] {
                                  S_stairs* s = self.get();
                                  if (--*pending <= 0 && s) s->closeUpdateMove();
                                  if (s) s->finishArrival(rh.get(), 20, 30);
                                })}));
  }
}

void S_stairs::arriveFloor2() {
  auto roles = roleChildren();
  if (roles.empty()) return;
  Handle<S_stairs> self = snode::handleOf(this);
  auto pending = std::make_shared<int>(int(roles.size()));
  for (LifeNode* r : roles) {
    r->_ignoreTouch = true;
    if (auto* g = dynamic_cast<GenericRole*>(r)) g->walkAction(false, false);
    soundEffect.playEffect("sfx26116030");
    float full = relativeScale(this, r->_size);
    r->runAction(act::scaleTo(0.6, full, full));
    Handle<LifeNode> rh = snode::handleOf(r);
    auto intoDoorway = [self, rh] {
      if (S_stairs* s = self.get()) s->adjustZorder(rh.get(), s->startPoint());
    };
    auto walkOut = [self, rh, pending] {
      S_stairs* s = self.get();
      LifeNode* role = rh.get();
      if (!s || isNodeGone(role)) return;
      // Depth following starts after the doorway. Any earlier it would overwrite the z the
      // character brought along, which it keeps during the climb until `intoDoorway` gives it the
      // z of the start point.
      s->loadUpdateMove(depthFollower(s));
      role->runAction(act::repeatForever(act::jumpBy(0.2, Point(0, 0), 8, 1)), kHopTag);
      Point out(float(rng().random(-100, 10)), -150);
      role->runAction(act::sequence({act::moveBy(0.4, out), act::fn([self, rh, pending] {
                                       S_stairs* st = self.get();
                                       if (--*pending <= 0 && st) st->closeUpdateMove();
                                       if (st) st->finishArrival(rh.get(), 10, 20);
                                     })}));
    };
    r->runAction(act::sequence({hops({{40, 30}, {40, 30}, {40, 30}, {40, 30}}),
                                act::moveBy(0.2, Point(0, 30)), act::fn(intoDoorway),
                                act::moveBy(0.2, Point(0, -30)), act::fn(walkOut)}));
  }
}

// Puts a character on the floor just below the stairs without a walk. Its actions are stopped
// first so that an unfinished arrival can't go on moving it, and z falls as y rises: y 120 gives
// -1200, y 100 gives -1000.
void S_stairs::forcePlaceFloor(LifeNode* role) {
  Strip* strip = LifeTool.strip();
  if (isNodeGone(role) || !strip || strip->isRemoved()) return;
  Point at(_position.x + float(rng().random(-20, 20)), _position.y - float(rng().random(10, 30)));
  PlaceParams pp;
  pp.pos = at;
  pp.high = 0;
  pp.z = int(std::lround(-10 * at.y));
  role->stopAllActions();
  role->_ignoreTouch = false;
  role->placeNode(strip, pp);
}

void S_stairs::thingFall(LifeNode* role) {
  if (auto* g = dynamic_cast<GenericRole*>(role)) g->roleNodeFall({"hand"});
}

// Gives the spot, in the stairs' own coordinates, where the node's foot should land, or nothing
// when the stairs don't take it. A character let go within reach goes to the start point, with no
// upper limit on the height.
std::optional<Point> S_stairs::dropTarget(LifeNode* node) const {
  if (isNodeGone(node)) return std::nullopt;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float width = getContentSize().width;
  if (node->_myType == "RoleNode") {
    if (p.y > -40 && p.x > -40 && p.x < width) return startPoint();
    return std::nullopt;
  }
  if (node->_myType != "DynamicNode") return std::nullopt;
  // Widths in the stairs' own units.
  float ws = worldScaleX(this);
  // A box 60 wide in the world under a scale of 0.5 counts as 120 here. The absolute value covers
  // a mirrored parent, whose scale is negative, and a scale of zero leaves the width undivided.
  float w = ws != 0 ? box.size.width / std::fabs(ws) : box.size.width;
  struct Rule {
    bool accepts;
    float minX, maxX, minY, maxY;
  };
  std::vector<Rule> rules;
  if (_tag == 2) {
    rules.push_back({w < 300 && p.x > 60 && p.x < width - 60, 90 + w / 2, 367 - w / 2, 11, 115});
  } else {
    // The first rule that accepts wins, so the steps must be listed from the top down. A prop 120
    // wide let go at y 150 is too wide for the first two and lands on the third, at x 66 to 93 and
    // y 71 to 76.
    rules.push_back({w < 100 && p.y > 138, 6 + w / 2, 121 - w / 2, 140, 145});
    rules.push_back({w < 110 && p.y > 106, 6 + w / 2, 137 - w / 2, 110, 115});
    rules.push_back({w < 130 && p.y > 66, 6 + w / 2, 153 - w / 2, 71, 76});
    rules.push_back({w < 150 && p.y > 5, 6 + w / 2, 170 - w / 2, 27, 32});
  }
  for (const Rule& r : rules) {
    if (!r.accepts) continue;
    Point q = p;
    Tool.limitNodePos(q, r.minX, r.maxX, r.minY, r.maxY);
    return q;
  }
  return std::nullopt;
}

bool S_stairs::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  bool isRole = node->_myType == "RoleNode";
  if (isRole) {
    Rect box = node->getInteractiveBox();
    Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    bool inside = p.y > -40 && p.x > -40 && p.x < getContentSize().width;
    // The stairs hold one character: a second one goes to the floor and the release counts as
    // handled. The area test repeats the one in `dropTarget`, so the two must change together.
    if (inside && getHaveRole()) {
      node->placeFloor();
      return true;
    }
  }
  std::optional<Point> target = dropTarget(node);
  if (!target) return false;
  PlaceParams pp;
  pp.pos = *target + anchorOffsetAt(node, Point(0.5f, 0), relativeScale(this, node->_size));
  node->placeNode(this, pp);
  // A baby is placed on the stairs but does not travel. For others `_nowRole` is set before the
  // climb, so that `onExitTransitionStart` can tell the traveller from characters left behind.
  if (isRole && node->_categoryName != "baby") {
    thingFall(node);
    _nowRole = snode::handleOf(node);
    climbStairs(node);
  }
  return true;
}

void S_stairs::climbStairs(LifeNode* people) {
  auto* l = layer();
  if (!l || isNodeGone(people)) return;
  l->_noTouch = true;
  if (MarketScene* sc = l->scene())
    if (BaseButtonLayer* b = sc->getButtonLayer()) b->hide();
  l->fixedNodeQuit();
  float delay = 0.3f;
  // The scroll begins 0.8 s in, while the eight hops still run until 1.6 s, so the character is
  // climbing as the view moves.
  if (_tag != 2) {
    delay = 0.8f;
    if (auto* g = dynamic_cast<GenericRole*>(people)) g->walkAction(false, false);
    soundEffect.playEffect("sfx26116029");
    // The placement hop ends first, then eight hops up and to the left.
    people->stopAllActions();
    people->setPosition(startPoint() +
                        anchorOffsetAt(people, Point(0.5f, 0), relativeScale(this, people->_size)));
    people->runAction(hops(
        {{-15, 40}, {-15, 43}, {-15, 40}, {-15, 34}, {-15, 30}, {-15, 28}, {-15, 28}, {-15, 28}}));
    float small = relativeScale(this, 0.8f * people->_size);
    people->runAction(act::scaleTo(1, small, small));
  }
  int target = targetFloor();
  // For one floor the scroll lasts 0.7 + 0.2 + 0.4 + 0.3 = 1.6 s, while `roleChangeFloor` sends
  // the entries after 1.0 s. They are sent before `enterNextFloor` is called; a shorter scroll or
  // a longer delay could reverse that order.
  plan(
      [this, target] {
        floorScrollview(target);
        roleChangeFloor(target);
      },
      delay);
}

void scrollToFloor(int index, std::function<void()> done) {
  auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  Strip* strip = LifeTool.strip();
  // Asking for the floor already shown does nothing, and `done` is not called either.
  if (!l || !strip || index == l->_nowIndex) return;
  int dir = index > l->_nowIndex ? 1 : -1;
  int n = std::abs(index - l->_nowIndex);
  Point p0 = strip->getPosition();
  float gap = MultistoreyMainLayer::kFloorGap * snode::stripScale();
  l->_noTouch = true;
  showNeighbourFloors(l);
  // Stops 20 short, and the later steps make that up and bounce once. From floor 1 to 2 with a gap
  // of 1000 the strip goes down 980, then 20, then up 30 and down 30, so it rests exactly 1000
  // lower.
  Point first(p0.x, p0.y + float(l->_nowIndex - index) * gap + float(dir) * 20);
  std::vector<ActionPtr> steps = {
      act::ease(act::moveTo(0.7 * n, first), "in", 2),
      act::ease(act::moveBy(0.2, Point(0, float(-dir) * 20)), "out", 2),
      act::ease(act::moveBy(0.4, Point(0, float(dir) * 30)), "in", 1),
      act::ease(act::moveBy(0.3, Point(0, float(-dir) * 30)), "out", 1),
  };
  if (done) steps.push_back(act::fn(std::move(done)));
  strip->runAction(act::sequence(steps));
}

void S_stairs::floorScrollview(int index) {
  auto* l = layer();
  if (!l) return;
  Handle<MultistoreyMainLayer> lh(std::static_pointer_cast<MultistoreyMainLayer>(l->self()));
  scrollToFloor(index, [lh, index] {
    MultistoreyMainLayer* layer = lh.get();
    if (!layer) return;
    statsOP.recordzvmkfst082();
    layer->enterNextFloor(index, true, true);
  });
}

void S_stairs::rewriteRolesFor(int index) {
  auto* l = layer();
  int sceneId = l ? l->_sceneId : 11;
  for (LifeNode* r : roleChildren()) {
    if (!r->_myInfo.isTable()) continue;
    Value& params = r->_myInfo["params"];
    if (index == 2) {
      params["position"] = Value(Point(kUpperLandX, kUpperLandY));
      params["z"] = kUpperLandZ;
    } else {
      params["position"] = Value(Point(kLowerLandX, kLowerLandY));
    }
    // The character lands in the holder of the same id on the other floor: these stairs.
    r->_myInfo["parentId"] = kHolderId;
    sendEntry(r, sceneId, index);
  }
}

void S_stairs::roleChangeFloor(int index) {
  plan([this, index] { rewriteRolesFor(index); }, 1.0f);
}

void S_stairs::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  closeUpdateMove();
  // The traveller's entry already points to the other floor, so it is left alone here; other
  // characters still on the stairs are put on this floor.
  LifeNode* carried = _nowRole.get();
  for (LifeNode* r : roleChildren())
    if (r != carried) forcePlaceFloor(r);
}

void S_stairs::onTouchBegan2(float x, float y, const Touches& t) {
  StairsTapTool.touchBegan(this, x, y, t);
}
void S_stairs::onTouchMoved2(float x, float y, const Touches& t) {
  StairsTapTool.touchMoved(this, x, y, t);
}
void S_stairs::onTouchEnded2(float x, float y, const Touches& t) {
  StairsTapTool.touchEnded(this, x, y, t);
}

}  // namespace town::zvhome
