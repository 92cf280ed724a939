/*
 * Walks a character along a stairs path and moves the view to another floor. A drop goes from
 * staticJudgeNode to placeStairs and on to climbStairs, which records the new floor, runs the walk
 * and scrolls the floors when the walk ends. enterAct plays the arrival walk. Both walks time
 * their legs with legTimes and share one depth loop, which runs on the stairs and not on the
 * character. The delayed steps hold stairs and character by handle, since either may be gone by
 * then.
 */
#include "app/diyluxuryhome/node/S_stairs.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "game_init.h"
#include "host/diy/diy_frame.h"
#include "host/layers/diy_multistorey_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::diyluxuryhome {

namespace {
// Null when the current layer is not a multistorey one, so callers check it.
DiyMultistoreyMainLayer* floorsLayer() { return dynamic_cast<DiyMultistoreyMainLayer*>(LifeTool.layer()); }
float length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

void S_basStairs::ctor(const Value& params) {
  S_roleTransfer::ctor(params);
  _categoryName = "s_basStairs";
  _tblIndex = params.get("tblIndex").asInt(kUpperFlightId);
  StairsTapTool.setup(this);
}

void S_basStairs::loadOther() {
  S_roleTransfer::loadOther();
  loadStairs();
}

void S_basStairs::onTouchBegan2(float x, float y, const Touches& t) { StairsTapTool.touchBegan(this, x, y, t); }
void S_basStairs::onTouchMoved2(float x, float y, const Touches& t) { StairsTapTool.touchMoved(this, x, y, t); }
void S_basStairs::onTouchEnded2(float x, float y, const Touches& t) { StairsTapTool.touchEnded(this, x, y, t); }

bool S_basStairs::isCanPlaceNode(LifeNode* node) {
  // No character here takes another form, so every one may go.
  return node != nullptr;
}

void S_basStairs::placeStairs(LifeNode* node, Point pos, int floorNum, int z) {
  if (isNodeGone(node)) return;
  pos = pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  bool travel = isCanTransfer(node);
  PlaceParams pp;
  pp.pos = pos;
  // A traveller's placing is not saved, as climbStairs records its new floor instead; a node that
  // stays is saved on the stairs.
  pp.high = travel ? 0.f : 5.f;
  pp.noSave = travel;
  pp.z = z;
  node->placeNode(this, pp);
  // The walk comes after placeNode, because its points are in the space of the stairs.
  if (travel) climbStairs(node, floorNum);
}

void S_basStairs::partNodeFallEvent(LifeNode* node) {
  auto* role = dynamic_cast<GenericRole*>(node);
  if (!role) return;
  // Ski boards and props bound to a package are not part of this game: only a wide load in
  // the hands is put down.
  if (role->getInteractiveBox().size.width > kWideLoad) role->roleNodeFall({"hand"});
}

void S_basStairs::climbStairs(LifeNode* people, int floorNum) {
  if (isNodeGone(people)) return;
  if (auto* role = dynamic_cast<GenericRole*>(people)) role->setIgnoreDetect(true);
  else people->_ignoreDetect = true;
  DiyMultistoreyMainLayer* l = floorsLayer();
  if (l) l->contorLifeTouch(true);
  _ignoreDetect = true;
  if (l) {
    l->hideBtn();
    l->fixedNodeQuit();
  }
  partNodeFallEvent(people);
  // The new floor is recorded before the walk starts, not on arrival. Only the scroll waits for
  // the walk's end, and it is skipped if the stairs are gone.
  roleChangeFloor(people, floorNum);
  Handle<S_basStairs> h = snode::handleOf(this);
  roleClimbStairsAct(people, [h, floorNum] {
    if (S_basStairs* s = h.get()) s->floorScrollview(floorNum);
  });
}

void S_basStairs::roleChangeFloor(LifeNode* people, int floorNum) {
  BaseMainLayer* l = LifeTool.layer();
  // A floor of 0 or less becomes 2, as in floorScrollview; the two must agree, or the recorded
  // floor and the one shown would differ.
  setRoleData(people, l ? l->_sceneId : kSceneId, floorNum > 0 ? floorNum : 2, _tblIndex.value_or(kUpperFlightId));
}

StairsPath S_basStairs::getMoveInfo(LifeNode*) const {
  return {{{150, 165}, {200, 250}, {600, 360}}, {0.9f, 0.8f, 0.7f}, std::nullopt};
}

// One time per point, its distance from the point before times `unit`. Without a start the first
// leg counts as length 0, so the walker is put on the first point at once. For (120, 120), (200,
// 250), (600, 360) the lengths are 0, about 152.6 and about 414.8.
std::vector<float> S_basStairs::legTimes(const StairsPath& path, float unit) {
  std::vector<float> out;
  for (size_t i = 0; i < path.points.size(); ++i) {
    Point from = i == 0 ? path.start.value_or(path.points[0]) : path.points[i - 1];
    out.push_back(length(from, path.points[i]) * unit);
  }
  return out;
}

ActionPtr S_basStairs::moveAndScaleAct(float time, Point endPos, float endScale) {
  return act::spawn({act::moveTo(time, endPos), act::scaleTo(time, endScale, endScale)});
}

void S_basStairs::roleClimbStairsAct(LifeNode* people, std::function<void()> callback) {
  auto* role = dynamic_cast<GenericRole*>(people);
  if (role) role->walkAction(false, false);
  StairsPath path = getMoveInfo(people);
  if (path.start) people->setPosition(*path.start);
  std::vector<float> t = legTimes(path, kClimbUnitTime);
  updateZorder(people);
  Handle<S_basStairs> h = snode::handleOf(this);
  Handle<LifeNode> hp = snode::handleOf(people);
  std::vector<ActionPtr> steps;
  for (size_t i = 0; i < path.points.size(); ++i) {
    // Each point needs its own scale, so a path's two lists must be of equal length.
    steps.push_back(moveAndScaleAct(t[i], path.points[i], path.scales[i]));
    // The depth is followed during the first leg only.
    if (i == 0) steps.push_back(act::fn([h] {
      if (S_basStairs* s = h.get()) s->stopUpdateZorder();
    }));
  }
  steps.push_back(act::fn([hp, callback] {
    if (auto* r = dynamic_cast<GenericRole*>(hp.get())) r->stopwalkAction(std::nullopt, false);
    if (callback) callback();
  }));
  people->runAction(act::sequence(steps));
}

// An earlier loop is stopped first, so one stairs node follows one character at a time. If the
// character goes, the loop idles until stopUpdateZorder ends it.
void S_basStairs::updateZorder(LifeNode* role) {
  stopUpdateZorder();
  Handle<LifeNode> hr = snode::handleOf(role);
  runAction(act::repeatForever(act::sequence({act::fn([hr] {
                                                if (LifeNode* r = hr.get())
                                                  r->setLocalZOrder(getZorderWithPlaceNode(r->getPosition()));
                                              }),
                                              act::delay(kDepthStep)})),
            kDepthTag);
}

void S_basStairs::stopUpdateZorder() { stopActionByTag(kDepthTag); }

void S_basStairs::floorScrollview(int floorNum) {
  DiyMultistoreyMainLayer* l = floorsLayer();
  if (!l) return;
  l->loadFalseFloor(false);
  l->floorMoveAct(floorNum > 0 ? floorNum : 2, 0.7f, true);
}

// ---------------- The placed stairs ----------------

void S_stairs::ctor(const Value& params) {
  S_basStairs::ctor(params);
  // Set after the base ctor, which writes its own category name.
  _categoryName = "s_stairs";
  _type = params.get("type").asInt(1) == 2 ? 2 : 1;
  _floorIndex = params.get("floorIndex").asInt(1);
}

// On floor 1 it is the up end for both types, on floor 2 for type 1 only, and on other floors for
// neither. This picks the path in getMoveInfo and enterAct.
bool S_stairs::isUpEnd() const { return _floorIndex == 1 || (_floorIndex == 2 && _type == 1); }

// Tall boxes may hang lower: up to a height of 285 the limit stays at -45, and a height of 300
// gives -60.
float S_stairs::lowestDrop(float boxHeight) { return std::min(240 - boxHeight, -45.f); }

bool S_stairs::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect r = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
  // The world box height is compared with a limit in stairs space, as the judge gives it.
  if (p.x < 0 || p.x > kSize.width || p.y < lowestDrop(r.size.height)) return false;
  DiyFrame* f = diyFrameOf(LifeTool.layer());
  // A layer without a DIY frame counts as play; while decorating, the stairs take nobody.
  bool play = !f || !f->_isDiyMode;
  if (node->_myType != "RoleNode" || node->_categoryName == "baby" || !play) return false;
  BaseMainLayer* l = LifeTool.layer();
  int now = l ? l->_nowIndex : _floorIndex;
  // Type 1 leads one floor up and type 2 one down: from floor 2 they give 3 and 1. The layer's
  // current floor is used before the stairs' own _floorIndex.
  placeStairs(node, Point(90, 20), _type == 1 ? now + 1 : now - 1);
  return true;
}

StairsPath S_stairs::getMoveInfo(LifeNode*) const {
  // The start equals the first point, so the walker is set there, wherever it was dropped, and the
  // first leg takes no time.
  if (isUpEnd()) return {{{120, 120}, {200, 250}, {600, 360}}, {0.9f, 0.8f, 0.7f}, Point(120, 120)};
  return {{{150, -80}, {180, 0}, {120, 65}}, {0.9f, 0.8f, 0.7f}, Point(150, -80)};
}

StairsPath S_stairs::arrivalPath(bool upEnd) {
  if (upEnd) return {{{600, 360}, {200, 250}, {100, -50}}, {0.8f, 0.9f, 1}, std::nullopt};
  return {{{100, 65}, {120, 0}, {120, -100}}, {0.8f, 0.9f, 1}, std::nullopt};
}

void S_stairs::enterAct(LifeNode* role, std::function<void()> callBack) {
  if (isNodeGone(role)) {
    // The callback still runs for a character that is gone, so a caller waiting on it can carry
    // on.
    if (callBack) callBack();
    return;
  }
  StairsPath path = arrivalPath(isUpEnd());
  role->setPosition(path.points[0]);
  role->setScale(0.7f);
  // The character keeps depth 1 for the first two legs; the depth loop takes over for the last
  // one. In climbing it is the first leg that is followed.
  role->setLocalZOrder(1);
  std::vector<float> t = legTimes(path, kEnterUnitTime);
  Handle<S_stairs> h = snode::handleOf(this);
  Handle<LifeNode> hr = snode::handleOf(role);
  // The first leg has length 0, so it only changes the scale from 0.7 to 0.8; the character then
  // grows to 0.9 and 1 as it comes nearer.
  role->runAction(act::sequence({moveAndScaleAct(t[0], path.points[0], path.scales[0]),
                                 moveAndScaleAct(t[1], path.points[1], path.scales[1]), act::fn([h, hr] {
                                   S_stairs* s = h.get();
                                   if (s && hr) s->updateZorder(hr.get());
                                 }),
                                 moveAndScaleAct(t[2], path.points[2], path.scales[2]), act::fn([h, callBack] {
                                   if (S_stairs* s = h.get()) s->stopUpdateZorder();
                                   if (callBack) callBack();
                                 })}));
}

}  // namespace town::diyluxuryhome
