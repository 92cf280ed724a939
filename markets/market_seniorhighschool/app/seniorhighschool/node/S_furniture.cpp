/*
 * Places props on the school's furniture and runs the locker doors and their locks. The placeProp
 * methods turn a drop point into a clamped foot position and a z that falls as the foot rises,
 * then call placeNode. In the lockers, a compartment asks its door whether it may take a prop, a
 * door asks its lock whether it may move, and a lock looks at its parent door before locking
 * again. Doors and locks keep their state in _status, which picks their picture and is written
 * back to the saved entry.
 */
#include "app/seniorhighschool/node/S_furniture.h"

#include <algorithm>
#include <cmath>

#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {
Point bottomOffset(LifeNode* node) { return Tool.getChangeAnchorOffset(node, Point(0.5f, 0)); }
}  // namespace

void S_schoolFurniture::ctor(const Value& params) {
  S_hostFurniture::ctor(params);
  if (_imgName.empty()) _imgName = picture();
  _hold.onTop = onTop();
  _hold.topOffsetY = topOffset();
}

void S_schoolFurniture::loadDisplay() {
  S_hostFurniture::loadDisplay();
  // Set after the base has loaded the picture, so the placing code below measures against extent()
  // and not the picture's own size.
  setContentSize(extent());
}

bool S_schoolFurniture::placeProp(LifeNode* node) {
  Size cs = getContentSize();
  Point p = snode::dropPoint(node, this, true);
  float above = std::max(20.f, topBand());
  Rect wb = getBoundingBoxWorld();
  // World units per unit of this furniture; the prop's box is measured in the world and must be
  // divided by this before it is compared with cs.
  float unit = cs.width > 0 && wb.size.width > 0 ? wb.size.width / cs.width : 1;
  Size box = node->getCascadeBoundingBoxWorld().size;
  // A tall prop let go over the lower part of the face hangs below it: its middle decides.
  float low = std::min(-20.f, -box.height / unit / 2);
  if (p.x < 0 || p.x > cs.width || p.y < low || p.y > cs.height + above) return false;
  float w = box.width / unit;
  // A prop as wide as the furniture or wider is centred, since its clamp range would be reversed
  // and std::clamp requires low <= high.
  float x = w < cs.width ? std::clamp(p.x, w / 2, cs.width - w / 2) : cs.width / 2;
  float top = cs.height + topOffset();
  // S_cabinet1 (height 215, offset -3, band 40) keeps feet between 212 and 252: a drop at y 100 is
  // lifted to 212 and gets z 788.
  float y = onTop() ? std::clamp(p.y, top, top + topBand()) : std::clamp(p.y, 0.f, cs.height);
  PlaceParams pp;
  pp.pos = Point(x, y) + bottomOffset(node);
  pp.z = 1000 - int(std::lround(y));
  node->placeNode(this, pp);
  return true;
}

Rect S_schoolFurniture::getInteractiveBox() {
  Rect box = getBoundingBoxWorld();
  if (!onTop() || topBand() <= 0) return box;
  Size cs = getContentSize();
  float unit = cs.height > 0 ? box.size.height / cs.height : 1;
  // Raises the box to the highest foot placeProp allows: for S_cabinet1 that is 37 more units,
  // from 215 to 252.
  float reach = std::max(0.f, topOffset() + topBand()) * unit;
  box.size.height += reach;
  return box;
}

// ---------------- Three-level shelf ----------------

std::pair<float, int> S_shelf3::levelFor(float y) {
  if (y >= 255) return {255, 2000};
  if (y >= 141) return {141, 1000};
  return {30, 500};
}

float S_shelf3::levelDepth(float level) {
  if (level >= 255) return 28;
  if (level >= 141) return 53;
  return 4;
}

bool S_shelf3::placeProp(LifeNode* node) {
  Size cs = getContentSize();
  Point p = snode::dropPoint(node, this, true);
  if (p.x < 0 || p.x > cs.width || p.y < 0 || p.y > cs.height) return false;
  auto [level, base] = levelFor(p.y);
  // A drop at y 200 belongs to level 141, is held to 141 + 53 = 194 and gets z 1000 - 194 = 806.
  // The bases lie far enough apart that the levels' z ranges do not overlap, and higher levels
  // come in front.
  float y = std::clamp(p.y, level, level + levelDepth(level));
  Rect box = node->getInteractiveBox();
  Point at(p.x, y);
  Tool.limitNodePos(at, box.size.width / 2, cs.width - box.size.width / 2);
  PlaceParams pp;
  pp.pos = at + bottomOffset(node);
  pp.z = base - int(y);
  node->placeNode(this, pp);
  return true;
}

// ---------------- Lockers ----------------

S_grid_door* S_grid::door() const {
  for (auto& c : getChildren())
    if (auto* d = dynamic_cast<S_grid_door*>(c.get()); d && !isNodeGone(d)) return d;
  return nullptr;
}

// A compartment without a live door takes props as if it were open.
bool S_grid::staticJudgeNode(LifeNode* node) {
  if (S_grid_door* d = door(); d && !d->isOpen()) return false;
  return S_schoolFurniture::staticJudgeNode(node);
}

void S_grid_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_grid_door";
  _status = params.get("status").asInt(0) == 1 ? 1 : 0;
}

namespace {
const char* const kGridDoorShut = "seniorhighschool/static/cabinet3/door.png";
}

void S_grid_door::loadDisplay() {
  display(isOpen() ? "seniorhighschool/static/cabinet3/door_open.png" : kGridDoorShut);
  applyHingeAnchor();
}

void S_grid_door::loadOther() {
  StaticNode::loadOther();
  applyHingeAnchor();
}

// Works from _anchor and not from the current anchor, so repeated calls give the same result. With
// _anchor.x 0.5, shut width 90 and open width 30, the anchor becomes (45 - 60) / 30 = -0.5, which
// leaves the right edge 45 from the node's position in both states.
void S_grid_door::applyHingeAnchor() {
  if (!isOpen()) {
    setAnchorPoint(_anchor);
    return;
  }
  // The open edge keeps the shut door's right side (the hinge): its anchor moves by the
  // widths' difference.
  float shut = Sprite::create(kGridDoorShut)->getContentSize().width;
  float open = getContentSize().width;
  if (open > 0) setAnchorPoint(Point((_anchor.x * shut - (shut - open)) / open, _anchor.y));
}

void S_grid_door::initData() {
  if (S_grid_doorlock* l = lock()) l->setVisible(!isOpen());
}

S_grid_doorlock* S_grid_door::lock() const {
  for (auto& c : getChildren())
    if (auto* l = dynamic_cast<S_grid_doorlock*>(c.get()); l && !isNodeGone(l)) return l;
  return nullptr;
}

void S_grid_door::setOpen(bool open) {
  // The status must change first, because loadDisplay picks the picture and the anchor through
  // isOpen().
  _status = open ? 1 : 0;
  loadDisplay();
  // The lock sits on the door's front: it is hidden while the door stands open.
  if (S_grid_doorlock* l = lock()) l->setVisible(!open);
  soundEffect.playEffect(open ? "sfx26102004" : "sfx26102005");
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_grid_door::onTouchBegan2(float, float, const Touches&) {
  if (S_grid_doorlock* l = lock(); l && l->isLocked()) {
    // A locked door only shakes.
    snode::squash(this, getScaleX(), {{1.03f, 0.98f}, {1, 1}}, 0.08f);
    return;
  }
  setOpen(!isOpen());
}

void S_grid_door::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_grid_doorlock::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_grid_doorlock";
  // A missing or unknown status counts as 0, so such a lock starts locked.
  _status = params.get("status").asInt(0) == 1 ? 1 : 0;
  _keyTag = params.get("keyTag").asInt(0);
}

void S_grid_doorlock::loadDisplay() {
  display(isLocked() ? "seniorhighschool/static/cabinet3/lock.png" : "seniorhighschool/static/cabinet3/lock_open.png");
}

void S_grid_doorlock::setLocked(bool locked) {
  _status = locked ? 0 : 1;
  loadDisplay();
  soundEffect.playEffect("sfx26102014");
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

bool S_grid_doorlock::staticJudgeNode(LifeNode* node) {
  if (node && isLocked() && node->className() == "D_key" && node->_tag == _keyTag) setLocked(false);
  // The key itself goes on to the next candidate.
  return false;
}

// A tap does nothing to a locked lock, which opens through a matching key in staticJudgeNode.
void S_grid_doorlock::onTouchBegan2(float, float, const Touches&) {
  auto* d = dynamic_cast<S_grid_door*>(getParent());
  if (!isLocked() && (!d || !d->isOpen())) setLocked(true);
}

void S_grid_doorlock::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Pictures ----------------

void S_normal::ctor(const Value& params) {
  HitMask::ctor(params);
  _categoryName = "s_normal";
  if (_imgName.empty()) return;
  // Clears the size kept for the invisible mask, since this node shows a picture; without an
  // imgName the mask's setup stays as HitMask made it.
  _contentSize = Size();
  _ignoreTouch = true;
}

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = "seniorhighschool/static/door/1.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

}  // namespace town::seniorhighschool
