/*
 * Decides where things let go over the tables, shelf, sill, entrance areas and weighing plate come
 * to rest. A typical staticJudgeNode() measures the node with dropBox(), checks the drop point and
 * size, clamps the point and places the node by its bottom. True means the drop is settled, which
 * includes a fall to the floor; false leaves it unsettled. The plate keeps no rule of its own and
 * passes its work to the scale that is its parent.
 */
#include "app/bakery/node/Holders.h"

#include "app/bakery/node/BakeryNode.h"
#include "host/package.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
// Falls back to 1 when the background scale is zero or negative, so that raises multiplied by it
// do not vanish or turn downwards.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

void fallInFront(LifeNode* holder, LifeNode* node, float disy) {
  // The qualified call skips virtual dispatch, so a holder's own placeFloorFor(), such as the
  // plate's forwarding one, is not used.
  if (holder && node && !isNodeGone(node)) holder->LifeNode::placeFloorFor(node, disy, false);
}

void fallDown(LifeNode* node) {
  if (node && !isNodeGone(node)) node->placeFloor(LifeTool.getFloorPoint(node));
}

// ---------------- Long table ----------------

void S_desk_long::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_long";
}

void S_desk_long::loadOther() {
  setContentSize(Size(470, 210));
  addPicture(this, "bakery/static/table/1/base.png", {0, 0}, -1, {0, 0});
}

std::optional<Point> S_desk_long::judgeDynamicNode(Point pos, float w, float h) const {
  // Accepts a wider area than it places into: a near miss is pulled onto the top. A prop 40 wide
  // and 60 high dropped at (10, 50) is clamped to x 28 to 80 and y 70 to 88, and lands at (28,
  // 70).
  if (!(pos.x > 0 && pos.x < 113 && pos.y > 40)) return std::nullopt;
  Tool.limitNodePos(pos, 8 + w / 2, 100 - w / 2, 70.f, 108 - h / 3);
  return pos;
}

void S_desk_long::placeFloorFor(LifeNode* node, float disy, bool behind) {
  LifeNode::placeFloorFor(node, disy, behind);
}

bool S_desk_long::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  // Tested before the prop and role cases, so these nodes go to the floor wherever they were
  // dropped.
  if (node->_canPlaceRole) {
    placeFloorFor(node);
    return true;
  }
  DropBox b = dropBox(node, this, true);
  if (isProp(node)) {
    if (auto at = judgeDynamicNode(b.p, b.w, b.h)) {
      placeBottomAt(node, this, *at);
      return true;
    }
  } else if (isRole(node)) {
    Point p = b.p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    if (p.y > 60) {
      // Chosen by the character's right edge: 100 wide at x 300 it ends at 350 and is raised by
      // 160; at x 520 it ends at 570 and gets 130. Both are multiplied by the strip's scale.
      float raise = (p.x + b.w / 2 < 555 ? 160.f : 130.f) * stripScale();
      placeFloorFor(node, raise);
      return true;
    }
  }
  placeFloorFor(node);
  return true;
}

// ---------------- Short table ----------------

void S_desk_short::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_short";
  // This table has no drop rule here, only a picture and a size.
  _ignoreDetect = true;
}

void S_desk_short::loadOther() {
  setContentSize(Size(250, 112));
  addPicture(this, "bakery/static/table/2.png", {0, 0}, -1, {0, 0});
}

// ---------------- Entrance areas ----------------

void S_desk_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_normal";
  // Outline of the accepted area in the node's own space; staticJudgeNode() cuts it off further at
  // y 71.
  _polyTbl = {{{-4, 25}, {84, 24}, {148, 44}, {146, 78}, {55, 55}}};
}

void S_desk_normal::loadOther() { setContentSize(Size(150, 150)); }

std::optional<size_t> S_desk_normal::getPutPoint(Point pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i]) >= 0) return i;
  return std::nullopt;
}

bool S_desk_normal::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, false);
  // Both tests must pass: (70, 40) is kept as dropped, while (140, 75) lies inside the outline but
  // above 71, so it falls.
  if (isProp(node) && b.p.y > 15 && b.p.y < 71 && getPutPoint(b.p)) {
    placeBottomAt(node, this, b.p);
    return true;
  }
  fallDown(node);
  return true;
}

void S_desk_normal1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_normal1";
}

void S_desk_normal1::loadOther() { setContentSize(Size(60, 50)); }

bool S_desk_normal1::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, false);
  // Wider props are refused rather than dropped, unlike in S_desk_normal.
  if (b.w > 60) return false;
  Point p = b.p;
  // A prop 20 wide is held to x 30 to 40 and y 10 to 20.
  Tool.limitNodePos(p, b.w / 2 + 20, 60 - b.w / 2 - 10, 10.f, 20.f);
  Node* strip = LifeTool.strip();
  if (!strip) return false;
  // The prop goes to the floor and not onto this node, so the point is carried from this node's
  // space through world space into the strip's.
  Point floor = strip->convertToNodeSpace(convertToWorldSpace(p));
  node->placeFloor(floor);
  return true;
}

// ---------------- Wall shelves ----------------

void S_shelf_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_shelf_normal";
}

void S_shelf_normal::loadOther() {
  setContentSize(Size(200, 300));
  addPicture(this, "bakery/static/chest.png", {100, 40}, 50);
}

bool S_shelf_normal::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  if (node->_canPlaceRole) {
    fallDown(node);
    return true;
  }
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, true);
  // Tall props and drops below the shelf are refused with false, not sent to the floor.
  if (!(b.p.y > -10 && b.h < 74)) return false;
  Point p = b.p;
  // Both y limits are 4, so every prop stands on one line; a prop 40 wide may lie between x 25 and
  // 175.
  Tool.limitNodePos(p, 5 + b.w / 2, 195 - b.w / 2, 4.f, 4.f);
  // Must follow the clamp, which would pull the extra height back to 4.
  if (node->_categoryName == "d_drinks") p.y += 7;
  placeBottomAt(node, this, p);
  return true;
}

// ---------------- Window sill ----------------

void S_window_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_normal";
}

void S_window_normal::loadOther() { setContentSize(Size(80, 180)); }

bool S_window_normal::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, false);
  if (isProp(node) && b.w <= 80 && b.p.y > 15) {
    Point p = b.p;
    // A prop 40 wide is held to x 30 to 50.
    Tool.limitNodePos(p, b.w / 2 + 10, 80 - b.w / 2 - 10, 18.f, 28.f);
    placeBottomAt(node, this, p);
    return true;
  }
  fallDown(node);
  return true;
}

// ---------------- General area ----------------

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  // Kept here for loadOther() to apply; 50 by 50 stands in when the parameter is absent.
  _contentSize = params.get("contentSize").asSize(Size(50, 50));
}

void S_normal::loadOther() { setContentSize(_contentSize); }

bool S_normal::staticJudgeNode(LifeNode* node) {
  if (_tag != 1 || !node || isNodeGone(node)) return false;
  LifeTool.placeNodeSide(this, node);
  return true;
}

// ---------------- Weighing plate ----------------

void S_tray::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tray";
}

void S_tray::onRender() {
  StaticNode::onRender();
  // Leaves a handle to the plate in the scale's fields, through which the scale can reach it.
  if (auto* scale = asLife(getParent())) scale->fields["_part"] = Handle<Node>(self());
}

bool S_tray::staticJudgeNode(LifeNode* node) {
  if (!node || node->_canPlaceRole) return false;
  // The scale's answer is not passed on: the plate reports the drop as taken either way.
  if (auto* scale = asLife(getParent())) scale->staticJudgeNode(node);
  return true;
}

void S_tray::placeFloorFor(LifeNode* node, float disy, bool behind) {
  // Forwarded so that the fall is worked out from the scale and not from the plate hanging on it.
  if (auto* scale = asLife(getParent()))
    scale->placeFloorFor(node, disy, behind);
  else
    LifeNode::placeFloorFor(node, disy, behind);
}

void S_tray::onTouchBegan2(float x, float y, const Touches& t) {
  if (auto* scale = asLife(getParent())) scale->onTouchBegan2(x, y, t);
}

void S_tray::nodeTouchBegan(LifeNode*) {
  // TrayScale is a separate interface and not a node type, hence the dynamic_cast; a parent that
  // does not implement it is ignored.
  if (auto* scale = dynamic_cast<TrayScale*>(getParent())) scale->pressUp();
}

TOWN_PACKAGE_CLASS("bakery", S_desk_long::kModule, S_desk_long);
TOWN_PACKAGE_CLASS("bakery", S_desk_short::kModule, S_desk_short);
TOWN_PACKAGE_CLASS("bakery", S_desk_normal::kModule, S_desk_normal);
TOWN_PACKAGE_CLASS("bakery", S_desk_normal1::kModule, S_desk_normal1);
TOWN_PACKAGE_CLASS("bakery", S_shelf_normal::kModule, S_shelf_normal);
TOWN_PACKAGE_CLASS("bakery", S_window_normal::kModule, S_window_normal);
TOWN_PACKAGE_CLASS("bakery", S_normal::kModule, S_normal);
TOWN_PACKAGE_CLASS("bakery", S_tray::kModule, S_tray);

}  // namespace town::bakery
