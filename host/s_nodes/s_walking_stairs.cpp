/*
 * Walks a character dropped on the stairs to the other floor. staticJudgeNode sets it at a start
 * point and climbStairs starts two parallel actions on it, the hops with the landing and the
 * shrinking with the change of depth. The stairs run a third sequence of their own, which moves
 * the view and later writes the new floor into the saved entry. The steps run long after the call
 * that made them, so they hold handles and check them before use.
 */
#include "host/s_nodes/s_walking_stairs.h"
#include "host/entry_move.h"

#include "engine/action.h"
#include "engine/random.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town {

namespace {
template <class T>
Handle<T> handleTo(T* n) {
  // The cast is unchecked, so T must be a type the node really has.
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}
MultistoreyMainLayer* multiLayer() { return dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer()); }
float bgScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  // A scale of zero or less would spoil the travel distance in floorScrollview, so 1 stands in for
  // it.
  return s > 0 ? s : 1;
}
}  // namespace

void WalkingStairs::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stairs";
  _canPlaceRole = true;
  _tblIndex = kHolderId;
  _nowFloorIndex.reset();
  if (BaseMainLayer* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
  StairsTapTool.setup(this);
}

void WalkingStairs::loadOther() {
  setContentSize(values.size);
  for (auto& p : values.pictures) {
    auto s = Sprite::create(p.path);
    s->setAnchorPoint(p.anchor);
    s->p(p.at)->to(this, p.z);
  }
}

void WalkingStairs::onTouchBegan2(float x, float y, const Touches& t) { StairsTapTool.touchBegan(this, x, y, t); }
void WalkingStairs::onTouchMoved2(float x, float y, const Touches& t) { StairsTapTool.touchMoved(this, x, y, t); }
void WalkingStairs::onTouchEnded2(float x, float y, const Touches& t) { StairsTapTool.touchEnded(this, x, y, t); }

bool WalkingStairs::getHaveRole() const {
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); r && r->_myType == "RoleNode" && !r->isRemoved()) return true;
  return false;
}

void WalkingStairs::thingFall(LifeNode* role) {
  if (auto* r = dynamic_cast<GenericRole*>(role)) r->roleNodeFall({"hand"});
}

bool WalkingStairs::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || node->_myType != "RoleNode") return false;
  Rect box = node->getInteractiveBox();
  // The middle of the box's lower edge, the character's foot, is what has to lie in the zone.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (!(p.y > values.zoneLow && p.y < values.zoneHigh && p.x > values.zoneLeft && p.x < values.size.width)) return false;
  // One character at a time: a second one goes to the floor, and the drop still counts as taken.
  if (getHaveRole()) {
    node->placeFloor();
    return true;
  }
  MultistoreyMainLayer* l = multiLayer();
  // Only floor 2 leads down; without a multi-floor layer the character walks up.
  bool up = !l || l->_nowIndex != 2;
  bool baby = node->_categoryName == "baby";
  // Stays set for the whole walk and is cleared in landing. A baby does not walk, so it is never
  // set for one here.
  if (!baby) node->_noIgnore = true;
  PlaceParams pp;
  pp.pos = (up ? values.startUp : values.startDown) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = up ? values.zUp : values.zDown;
  // Has to come before climbStairs: the hops are relative to the start point, and shrink reads its
  // scale from the new parent.
  node->placeNode(this, pp);
  if (!baby) {
    if (values.thingFall) thingFall(node);
    _nowRole = handleTo(node);
    climbStairs(node, up);
  }
  return true;
}

void WalkingStairs::climbStairs(LifeNode* people, bool isUp) {
  MultistoreyMainLayer* l = multiLayer();
  bool move = l && l->_canMoveY;
  if (move) {
    // Touches are shut off at once, not only when floorScrollview starts, which is 0.6 s later on
    // the way up.
    l->_noTouch = true;
    if (FixedNode* f = fixedNodeOf(l)) f->quitAllIcons(true);
  }
  people->_ignoreTouch = true;
  if (auto* r = dynamic_cast<GenericRole*>(people)) r->walkAction(false, false);
  soundEffect.playEffect("sfx26116029");
  LifeTool.setNowFloorIndex(people, isUp ? 2 : 1);
  if (isUp) arriveFloor2(people);
  else arriveFloor1(people);
  int target = isUp ? 2 : 1;
  Handle<WalkingStairs> self = handleTo(this);
  // Timed on the stairs, not on the character. With the 1 s wait in roleChangeFloor the entry is
  // written about 1.6 s into the way up and 1 s into the way down.
  runAction(act::sequence({act::delay(isUp ? 0.6 : 0), act::fn([self, target, move] {
                             WalkingStairs* s = self.get();
                             if (!s) return;
                             if (move) s->floorScrollview(target);
                             s->roleChangeFloor(target);
                           })}));
}

ActionPtr WalkingStairs::climbStairsAct(bool reversed) const {
  std::vector<ActionPtr> steps;
  const auto& h = values.hops;
  for (size_t i = 0; i < h.size(); ++i) {
    // The way down takes the hops from last to first with both signs turned: (10, 20), (5, 30)
    // becomes (-5, -30), (-10, -20), which leads back to the start of the same path.
    Point d = reversed ? Point(-h[h.size() - 1 - i].x, -h[h.size() - 1 - i].y) : h[i];
    steps.push_back(act::jumpBy(values.hopTime, d, values.hopHeight, 1));
  }
  return act::sequence(steps);
}

namespace {
// The end of a path: full size, walking off, onto the floor at the end point plus `dy`.
ActionPtr landing(Handle<LifeNode> h, float dy, int spread) {
  return act::fn([h, dy, spread] {
    LifeNode* n = h.get();
    if (!n || isNodeGone(n)) return;
    // Sets the full size outright, whatever point the parallel shrink action has reached.
    n->setScale(relativeScale(n->getParent(), n->_size));
    auto* r = dynamic_cast<GenericRole*>(n);
    if (r) r->stopwalkAction(std::nullopt, false);
    // The end point is turned into strip space while the character is still a child of the stairs,
    // since placeFloor is given the point in that space.
    Point at = n->getPosition();
    if (Node* strip = LifeTool.strip(); strip && n->getParent())
      at = strip->convertToNodeSpace(n->getParent()->convertToWorldSpace(at));
    at = at + Point(float(rng().random(-spread, spread)), dy);
    n->placeFloor(at);
    // The handle is asked again because the placement may have ended the node.
    if (LifeNode* still = h.get()) {
      if (r) r->setIgnoreDetect();
      still->_noIgnore = false;
    }
  });
}
// Shrinks to 0.8, takes depth `z`, grows back (after `wait`).
ActionPtr shrink(Handle<LifeNode> h, float wait, int z) {
  // The character must be alive when this is called, as its scale is read at once; only the later
  // step checks the handle.
  LifeNode* n = h.get();
  float s = relativeScale(n->getParent(), n->_size);
  // The first 0.8 is seconds, the others are the factor. The depth changes when the character is
  // smallest, 0.8 s after `wait`, and the whole action lasts `wait` plus 1.6 s.
  return act::sequence({act::delay(wait), act::scaleTo(0.8, 0.8f * s, 0.8f * s), act::fn([h, z] {
                          if (LifeNode* m = h.get()) m->setLocalZOrder(z);
                        }),
                        act::scaleTo(0.8, s, s)});
}
}  // namespace

void WalkingStairs::arriveFloor2(LifeNode* people) {
  Handle<LifeNode> h = handleTo(people);
  // Twelve hops of 0.2 s take 2.4 s, so the 1.6 s of shrink end before the landing. Fewer or
  // faster hops could bring the landing into the middle of it.
  people->runAction(act::sequence({climbStairsAct(false), landing(h, values.landUpY, values.spread)}));
  // Starts at depth `zUp` and changes to `zDown`: with 800 and 400, the character passes behind
  // pictures whose depth lies between.
  people->runAction(shrink(h, 0, values.zDown));
}

void WalkingStairs::arriveFloor1(LifeNode* people) {
  Handle<LifeNode> h = handleTo(people);
  people->runAction(act::sequence({climbStairsAct(true), landing(h, values.landDownY, values.spread)}));
  // The wait puts the change of depth 1.4 s into the way down; there the character comes forward
  // from `zDown` to `zUp`.
  people->runAction(shrink(h, 0.6f, values.zUp));
}

void WalkingStairs::roleChangeFloor(int index) {
  Handle<WalkingStairs> self = handleTo(this);
  runAction(act::sequence({act::delay(1), act::fn([self, index] {
                             WalkingStairs* s = self.get();
                             if (!s) return;
                             MultistoreyMainLayer* l = multiLayer();
                             for (auto& c : s->getChildren()) {
                               auto* r = asLife(c.get());
                               // Looks at the characters still on the stairs after the wait, so
                               // one taken away meanwhile keeps its entry unchanged.
                               if (!r || r->_myType != "RoleNode" || !r->_myInfo.isTable()) continue;
                               if (s->values.writeSceneId && l) sendEntry(r, l->_sceneId, index);
                               else r->_myInfo["nowIndex"] = index;
                             }
                           })}));
}

void WalkingStairs::floorScrollview(int index) {
  MultistoreyMainLayer* l = multiLayer();
  Strip* strip = LifeTool.strip();
  if (!l || !strip) return;
  float dir = index > l->_nowIndex ? 1.f : -1.f;
  // The main move lasts one second for each floor travelled.
  float d = float(std::abs(index - l->_nowIndex));
  Point p = strip->getPosition();
  l->_noTouch = true;
  // Overshoots by 20, and the later moves of -20, +30 and -30 cancel that. From floor 1 to 2 at
  // scale 1 the strip goes to y - 724 first and comes to rest at exactly y - 744.
  float y = p.y + float(l->_nowIndex - index) * 744 * bgScale() + dir * 20;
  Handle<MultistoreyMainLayer> hl(std::static_pointer_cast<MultistoreyMainLayer>(l->self()));
  bool zero = values.zeroStripOnFloor1;
  strip->runAction(act::sequence({act::ease(act::moveTo(d, Point(p.x, y)), "in", 2),
                                  act::ease(act::moveBy(0.2, Point(0, -dir * 20)), "out", 2),
                                  act::ease(act::moveBy(0.4, Point(0, dir * 30)), "in", 1),
                                  act::ease(act::moveBy(0.3, Point(0, -dir * 30)), "out", 1), act::fn([hl, index, zero] {
                                    MultistoreyMainLayer* m = hl.get();
                                    if (!m) return;
                                    // The floor changes only once the view has arrived, and the
                                    // test below relies on the `_nowIndex` that holds after this
                                    // call.
                                    m->enterNextFloor(index, false, false);
                                    if (zero && m->_nowIndex == 1)
                                      if (Strip* st = LifeTool.strip()) st->setPositionY(0);
                                  })}));
}

Value WalkingStairs::getStairsTapHaloConfig() const {
  if (values.haloPositions.empty()) return Value();
  Value pos = Value::table();
  for (auto& p : values.haloPositions) pos.push(Value(p));
  return Value::object({{"parent", Value("root")}, {"positions", pos}, {"pos", Value(values.haloPositions.front())}});
}

}  // namespace town
