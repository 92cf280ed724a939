/*
 * Carries a character between floors by hops along a fixed route. A drop is judged first; in play
 * mode it starts the hops, and a timer then scrolls the strip and rewrites the entries of the
 * characters on the stairs. The scroll ends by entering the other floor, where the initial set-up
 * finds the carried character, plays that floor's hops and sets it down on the strip. Delayed
 * steps hold handles and look them up again, since stairs or character may be gone by then. The
 * rewrite has to land before the scroll ends.
 */
#include "host/node/hopping_stairs.h"
#include "host/entry_move.h"

#include <algorithm>

#include "engine/action.h"
#include "host/bar/fixed_bars.h"
#include "host/diy/diy_frame.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town {

namespace {
// Null when the current layer is not a multistorey one, so callers have to check.
MultistoreyMainLayer* floorsLayer() { return dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer()); }
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
// Returns a copied list, so a caller can move the characters to another parent while looping over
// it.
std::vector<LifeNode*> rolesIn(Node* n) {
  std::vector<LifeNode*> out;
  for (auto& c : n->getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "RoleNode" && !isNodeGone(l)) out.push_back(l);
  return out;
}
}  // namespace

void HoppingStairs::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stairs";
  _canPlaceRole = true;
  // Overrides any index from the entry: the stairs of both floors answer to the same holder id,
  // which roleChangeFloor() writes as `parentId`.
  _tblIndex = values.holderId;
  _tag = params.get("tag").asInt(1);
  _nowFloorIndex.reset();
  if (BaseMainLayer* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
  StairsTapTool.setup(this);
}

void HoppingStairs::loadOther() {
  StaticNode::loadOther();
  setContentSize(values.size);
  // The exact tag wins, then tag 0 as the look for any tag; with neither, the stairs have a size
  // but no picture.
  auto it = values.looks.find(_tag);
  if (it == values.looks.end()) it = values.looks.find(0);
  if (it == values.looks.end()) return;
  auto pic = Sprite::create(it->second.picture);
  pic->setAnchorPoint(it->second.anchor);
  pic->setPosition(it->second.at);
  pic->to(this, -1);
}

int HoppingStairs::shownFloor() const {
  BaseMainLayer* l = LifeTool.layer();
  return l ? l->_nowIndex : 1;
}

// A place without a furnishing frame counts as play mode.
bool HoppingStairs::playMode() const {
  DiyFrame* f = diyFrameOf(LifeTool.layer());
  return !f || !f->_isDiyMode;
}

// A floor without a route gives an empty list: the climb then has no hops and goes straight to its
// end callback.
std::vector<Point> HoppingStairs::route() const {
  auto it = values.routes.find(shownFloor());
  return it == values.routes.end() ? std::vector<Point>{} : it->second;
}

bool HoppingStairs::getHaveRole() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "RoleNode" && !isNodeGone(l)) return true;
  return false;
}

std::optional<HoppingStairs::Landing> HoppingStairs::dynamicNodeJudge2(LifeNode* node) {
  if (!values.topLanding || !node) return std::nullopt;
  const auto& t = *values.topLanding;
  Rect box = node->getInteractiveBox();
  float w = box.size.width;
  // The bottom centre of the box is what gets tested and clamped. With the default landing, a box
  // 100 wide at (70, 600) passes, since 70 lies between 60 and 255; x is clamped to 130..210 and y
  // to 460..550, giving (130, 550) at depth 1000 - 550 = 450. Height alone does not refuse a node.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (!(w < t.maxWidth && p.x > t.minX && p.x < t.maxX)) return std::nullopt;
  Tool.limitNodePos(p, t.left + w / 2, t.right - w / 2, t.bottom, t.top);
  return Landing{p, int(t.zBase - p.y)};
}

// True means the drop is dealt with, even when the node was only sent to the floor; false leaves
// it to other holders.
bool HoppingStairs::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  bool landingHere = values.topLanding && values.topLanding->tag == _tag;
  bool play = playMode();
  std::optional<Landing> target;
  if (node->_myType == "RoleNode" && p.y > values.dropMinY && p.x > values.dropMinX && p.x < values.size.width) {
    if (getHaveRole()) {
      // One climber at a time: the next one falls where it is.
      node->placeFloor();
      return true;
    }
    // While furnishing, a character may stand on the landing. Otherwise it goes to the start point
    // of the floor shown, and only play mode sends it climbing from there.
    if (!play && landingHere) {
      target = dynamicNodeJudge2(node);
      if (!target) return false;
    } else {
      auto it = values.startPoints.find(shownFloor());
      target = Landing{it == values.startPoints.end() ? Point() : it->second, values.roleZ};
    }
  } else if (node->_myType == "DynamicNode" && landingHere) {
    target = dynamicNodeJudge2(node);
    if (!target) return false;
  } else {
    return false;
  }
  PlaceParams pp;
  // The target is a bottom centre, so the offset turns it into a position for the node's own
  // anchor.
  pp.pos = target->pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = target->z;
  node->placeNode(this, pp);
  // A baby is put on the stairs but does not climb.
  if (node->_myType == "RoleNode" && node->_categoryName != "baby" && play) {
    // The climb's first hop starts from the start point at once, in place of the landing hop.
    if (node->_placeNodeAction) node->stopAction(node->_placeNodeAction);
    // Set directly, because the stopped landing hop would otherwise leave the character short of
    // the start point.
    node->setPosition(*pp.pos);
    node->_noIgnore = true;
    climbStairs(node, shownFloor() == (floorsLayer() ? floorsLayer()->_minFloorNum : 1));
    updateNodeData();
  }
  return true;
}

void HoppingStairs::climbStairs(LifeNode* people, bool isUp) {
  if (isNodeGone(people)) return;
  BaseMainLayer* l = LifeTool.layer();
  // Touch and buttons are shut off before the first hop, so nothing else can be started while the
  // floor is changing.
  if (l) l->_noTouch = true;
  if (MarketScene* sc = l ? l->scene() : nullptr)
    if (BaseButtonLayer* b = sc->getButtonLayer()) b->setVisible(false);
  if (FixedNode* f = fixedNodeOf(l)) f->quitAllIcons();
  people->_ignoreTouch = true;
  // The hops start now and overlap the scroll, which follows after `travelDelay`. From floor 1 as
  // the lowest, the route is walked in order and the target is floor 2.
  climbStairsAct(people, !isUp);
  int target = isUp ? shownFloor() + 1 : shownFloor() - 1;
  Handle<HoppingStairs> h = snode::handleOf(this);
  plan(
      [h, target] {
        HoppingStairs* s = h.get();
        if (!s) return;
        s->floorScrollview(target);
        s->roleChangeFloor(target);
      },
      values.travelDelay);
}

void HoppingStairs::climbStairsAct(LifeNode* people, bool reverse, std::function<void()> done) {
  if (isNodeGone(people)) return;
  // Works on a copy, so reversing leaves the package's route as it was.
  std::vector<Point> path = route();
  if (reverse) std::reverse(path.begin(), path.end());
  Handle<LifeNode> hp = snode::handleOf(people);
  std::vector<ActionPtr> steps;
  const float t = values.hopTime;
  const std::string sound = values.hopSound;
  // Starts at 1 because the character already stands at the first point. Route A, B, C hops to B
  // and C, or reversed to B and A; at the default times each hop takes 0.4 + 0.2 = 0.6 seconds.
  for (size_t i = 1; i < path.size(); ++i) {
    steps.push_back(act::fn([hp, t, sound] {
      if (auto* role = dynamic_cast<GenericRole*>(hp.get())) role->jumpAction(t, true);
      soundEffect.playEffect(sound);
    }));
    steps.push_back(act::jumpTo(t, path[i], values.hopHeight, 1));
    steps.push_back(act::delay(values.hopPause));
  }
  // Last in the sequence, so `done` runs after the final pause, or at once for a route of fewer
  // than two points.
  steps.push_back(act::fn([done] {
    if (done) done();
  }));
  people->runAction(act::sequence(steps));
}

void HoppingStairs::floorScrollview(int index) {
  MultistoreyMainLayer* l = floorsLayer();
  Strip* strip = LifeTool.strip();
  if (!l || !strip) return;
  int now = l->_nowIndex;
  if (index == now) return;
  float d = index > now ? 1.0f : -1.0f;
  float s = stripScale();
  // The distance differs by direction. At scale 1, going from floor 1 to 2 moves the strip by -730
  // in one second, then the bounces of -20, +30 and -30 leave it at -750; going down gives +650
  // and ends at +670.
  float step = d > 0 ? 700 * s + 30 : 700 * s - 50;
  l->_noTouch = true;
  l->loadFalseFloor(true);
  Point p = strip->getPosition();
  Handle<MultistoreyMainLayer> hl(std::static_pointer_cast<MultistoreyMainLayer>(l->self()));
  strip->runAction(act::sequence({
      act::ease(act::moveTo(std::abs(index - now), Point(p.x, p.y + float(now - index) * step)), "in", 2),
      act::ease(act::moveBy(0.2, Point(0, -d * 20)), "out", 2),
      act::ease(act::moveBy(0.3, Point(0, d * 30)), "in", 1),
      act::ease(act::moveBy(0.2, Point(0, -d * 30)), "out", 1),
      act::fn([hl, index] {
        // Comes after the travel and 0.7 seconds of bounces, so 1.7 seconds for one floor. The
        // default `rewriteDelay` of 1 second falls before it; a longer one must stay below this
        // sum, or the floor is entered before the entries are rewritten.
        if (auto* layer = hl.get()) layer->enterNextFloor(index, true, true);
      }),
  }));
}

void HoppingStairs::roleChangeFloor(int index) {
  Handle<HoppingStairs> h = snode::handleOf(this);
  plan(
      [h, index] {
        HoppingStairs* s = h.get();
        if (!s) return;
        BaseMainLayer* l = LifeTool.layer();
        int sceneId = l ? l->_sceneId : 0;
        // The package's own id comes first, then a numeric one from the scene's parameters, then
        // the layer's.
        if (s->values.sceneId) {
          sceneId = *s->values.sceneId;
        } else if (MarketScene* sc = l ? l->scene() : nullptr) {
          if (sc->_params.get("sceneId").isNumber()) sceneId = sc->_params.get("sceneId").asInt();
        }
        auto it = s->values.arrivalPoints.find(index);
        Point at = it == s->values.arrivalPoints.end() ? Point() : it->second;
        // Carries every character on the stairs, not just the climber; one without an entry table
        // is skipped.
        for (LifeNode* role : rolesIn(s)) {
          Value& e = role->_myInfo;
          if (!e.isTable()) continue;
          e["parentId"] = s->values.holderId;
          if (!e.get("params").isTable()) e["params"] = Value::table();
          e["params"]["position"] = Value(at);
          sendEntry(role, sceneId, index);
        }
      },
      values.rewriteDelay);
}

void HoppingStairs::initData() {
  // Guards against a second call, which would start the arrival again for characters already on
  // their way.
  if (_hasInit) return;
  _hasInit = true;
  BaseMainLayer* l = LifeTool.layer();
  MarketScene* sc = l ? l->scene() : nullptr;
  bool arriving = sc && sc->_arriveFloor;
  for (LifeNode* role : rolesIn(this)) {
    if (arriving) {
      // An arriving character stays hidden and untouchable until its hops begin to show it.
      role->_ignoreTouch = true;
      role->setLocalZOrder(values.roleZ);
      role->setVisible(false);
      arriveFloor(role);
    } else {
      forcePlaceFloor(role);
    }
  }
}

void HoppingStairs::arriveFloor(LifeNode* node) {
  Handle<HoppingStairs> h = snode::handleOf(this);
  Handle<LifeNode> hr = snode::handleOf(node);
  plan(
      [h, hr] {
        HoppingStairs* s = h.get();
        LifeNode* r = hr.get();
        if (!s || !r || isNodeGone(r)) return;
        // Tag 1 walks its route reversed and tag 2 walks it in order.
        if (s->_tag == 1) s->arriveFloor1(r);
        else if (s->_tag == 2) s->arriveFloor2(r);
      },
      values.arrivalDelay);
}

void HoppingStairs::arriveFloor1(LifeNode* people) { arrive(people, true); }
void HoppingStairs::arriveFloor2(LifeNode* people) { arrive(people, false); }

void HoppingStairs::arrive(LifeNode* people, bool reverse) {
  auto sd = values.showDelay.find(_tag);
  float show = sd == values.showDelay.end() ? 0.5f : sd->second;
  Handle<LifeNode> hp = snode::handleOf(people);
  people->plan(
      [hp] {
        if (LifeNode* r = hp.get()) r->setVisible(true);
      },
      show);
  Handle<HoppingStairs> h = snode::handleOf(this);
  climbStairsAct(people, reverse, [h, hp] {
    HoppingStairs* s = h.get();
    LifeNode* r = hp.get();
    if (!s || !r || isNodeGone(r)) return;
    // Shown again here in case the route was shorter than the show delay.
    r->setVisible(true);
    if (auto* role = dynamic_cast<GenericRole*>(r)) role->stopwalkAction(std::nullopt, false);
    auto it = s->values.landShift.find(s->_tag);
    Strip* strip = LifeTool.strip();
    if (it == s->values.landShift.end() || !strip) {
      r->placeFloor();
      return;
    }
    // The character's position is in its parent's space, so it goes through world space to the
    // strip. A strip x of 400 with a random 12 and a shift of 50 lands at 462.
    Point own = strip->convertToNodeSpace(r->getParent()->convertToWorldSpace(r->getPosition()));
    int j = s->values.landJitterX;
    own.x += float(RD.num(-j, j)) + it->second.x;
    own.y += it->second.y;
    r->placeFloor(own);
  });
}

void HoppingStairs::forcePlaceFloor(LifeNode* role) {
  Strip* strip = LifeTool.strip();
  if (isNodeGone(role) || !strip || !getParent()) return;
  // Without a settle point for the tag, the stairs' own position is the base; a settle point is in
  // stairs space and has to be converted to the strip's.
  Point at = _position;
  auto it = values.settlePointByTag.find(_tag);
  if (it != values.settlePointByTag.end())
    at = strip->convertToNodeSpace(convertToWorldSpace(it->second));
  at.x += float(RD.num(-20, 20));
  at.y -= float(RD.num(10, 30));
  // Its bottom centre on the point, straight onto the strip.
  PlaceParams pp;
  pp.pos = at + Tool.getChangeAnchorOffset(role, Point(0.5f, 0));
  pp.z = 0;
  pp.high = 0;
  role->placeNode(strip, pp);
}

void HoppingStairs::onTouchBegan2(float x, float y, const Touches& t) { StairsTapTool.touchBegan(this, x, y, t); }
void HoppingStairs::onTouchMoved2(float x, float y, const Touches& t) { StairsTapTool.touchMoved(this, x, y, t); }
// While furnishing, the layer handles the release and the tap tool is not told of it; in play mode
// the tap tool gets all three touch steps.
void HoppingStairs::onTouchEnded2(float x, float y, const Touches& t) {
  if (!playMode()) {
    if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, this);
    return;
  }
  StairsTapTool.touchEnded(this, x, y, t);
}

}  // namespace town
