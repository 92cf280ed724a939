/*
 * Draws the cabinet and lets its placement cells decide where a dropped item ends up. Cells with
 * tags 1 to 4 add themselves to the parent cabinet's `_gridTb` when their enter transition
 * finishes, so until then the cabinet has no cell to offer and lets items down to the floor. A
 * drop on the cabinet is matched to one cell, which checks the item's size, clamps and fits its
 * bottom centre and then places it. A drop reported to a cell goes up to its parent first, so both
 * routes use the same search.
 */
#include "app/zvhome/node/S_cabinet.h"

#include <algorithm>

#include "app/zvhome/node/HomeFit.h"
#include "host/package.h"
#include "host/services/log.h"
#include "host/tools/tool.h"

namespace town::zvhome {

// ---------------- Cabinet ----------------

void S_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet";
  _ignoreTouch = true;
  _contentSize = Size(kWidth, kHeight);
}

void S_cabinet::loadOther() {
  setContentSize(_contentSize);
  const Point a(0, 0);
  addPic(this, "zvhome/1/static/cabinet/4/1.png", Point(0, 0), 1, a);
  addPic(this, "zvhome/1/static/cabinet/4/mask1.png", Point(0, 0), 999, a);
  addPic(this, "zvhome/1/static/cabinet/4/mask2.png", Point(135.6f, 106), 6, a);
  addPic(this, "zvhome/1/static/cabinet/4/mask3.png", Point(11, 208.5f), 7, a);
  addPic(this, "zvhome/1/static/cabinet/4/mask4.png", Point(8.5f, 114.1f), 5, a);
  addPic(this, "zvhome/1/static/cabinet/4/mask5.png", Point(8.7f, 297.1f), 10, a);
}

// Only the height grows and the origin stays, so the additional 30 percent lies beyond the top:
// 334 units count as 434.2 at scale 1.
Rect S_cabinet::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height *= 1.3f;
  return r;
}

// Takes the first registered cell that contains the item's anchor and is strictly higher than the
// item; an equal height is passed over. That cell's answer is final: if it refuses, later cells
// are not tried.
bool S_cabinet::judgeGrid(LifeNode* node) {
  if (!node) return false;
  Point anchorWorld = node->worldpoint();
  float itemHeight = node->getCascadeBoundingBoxWorld().size.height;
  for (auto& h : _gridTb) {
    S_place_grid* cell = h.get();
    if (isNodeGone(cell) || !cell->isTouchInside(anchorWorld)) continue;
    if (cell->getContentSize().height <= itemHeight) continue;
    return cell->judgePlaceNode(node);
  }
  return false;
}

// Apart from null and "d_plant_pot3", every node is accepted: what no cell takes goes to the
// floor, so the result does not tell whether the item is on a shelf.
bool S_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node || node->_categoryName == "d_plant_pot3") return false;
  if (judgeGrid(node)) return true;
  placeFloorFor(node, -10);
  return true;
}

// ---------------- Cells ----------------

const GridKind& S_place_grid::kindOf(int tag) {
  static const GridKind kinds[] = {
      {Size(140, 175), {{18, 5}, {127, 5}, {103, 21}, {3, 21}}, 180, 110},
      {Size(126, 85), {{12, 5}, {125, 5}, {106, 20}, {4, 20}}, 90, 105},
      {Size(126, 90), {{13, 4}, {125, 4}, {102, 22}, {3, 21}}, 90, 105},
      {Size(262, 115), {{20, 6}, {256, 6}, {234, 31}, {4, 31}}, 126, 244},
      {Size(880, 110), {{20, 6}, {256, 6}, {234, 31}, {4, 31}}, 0, 0},
  };
  if (tag < 1 || tag > 5) return kinds[0];
  return kinds[tag - 1];
}

void S_place_grid::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_place_grid";
  _ignoreTouch = true;
  _ignoreDetect = true;
  if (_tag < 1 || _tag > 5) {
    release_print("[LAYOUT] S_place_grid: unknown tag", _tag, "taken as 1");
    _tag = 1;
  }
}

void S_place_grid::onRender() {
  StaticNode::onRender();
  // `judgePlaceNode` indexes corners 0 and 3 of this copy without a size check, so the cell must
  // have been rendered before it is offered an item.
  _polyTb = kindOf(_tag).poly;
}

void S_place_grid::loadOther() { setContentSize(kindOf(_tag).contentSize); }

void S_place_grid::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  // `_registered` keeps a cell that enters again from being listed twice. A cell whose parent is
  // no cabinet stays unregistered and tries again on its next entry.
  if (_registered || _tag < 1 || _tag > 4) return;
  auto* cabinet = dynamic_cast<S_cabinet*>(getParent());
  if (!cabinet) return;
  cabinet->_gridTb.push_back(Handle<S_place_grid>(std::static_pointer_cast<S_place_grid>(self())));
  _registered = true;
}

// Items that are in the cell from the start get the same ignore-detect state as items placed by a
// drop; `nodeTouchBegan` lifts it again.
void S_place_grid::initData() {
  for (auto& c : getChildren())
    if (asLife(c.get())) Tool.cascadeSetIgnoreDetect(c.get(), true);
}

bool S_place_grid::staticJudgeNode(LifeNode* node) {
  if (auto* p = asLife(getParent())) return p->staticJudgeNode(node);
  return false;
}

void S_place_grid::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// Casts a 300-unit segment inwards from each end of the item; it meets the side edge only when
// that end is outside, and the distance to the crossing is the shift. In the tag 1 polygon at y 9
// the left edge is at x 14.25, so an item 40 wide at x 30 has its left end at 10 and moves to
// 34.25.
Point S_place_grid::correctPos(const Polygon& poly, Point pos, float w) {
  if (poly.size() < 4) return pos;
  Point left(pos.x - w / 2, pos.y), right(pos.x + w / 2, pos.y);
  Point x;
  if (segmentsIntersect(left, left + Point(300, 0), poly[0], poly[3]) &&
      lineCrossing(left, left + Point(300, 0), poly[0], poly[3], &x))
    pos.x += left.distance(x);
  if (segmentsIntersect(right - Point(300, 0), right, poly[1], poly[2]) &&
      lineCrossing(right - Point(300, 0), right, poly[1], poly[2], &x))
    pos.x -= right.distance(x);
  return pos;
}

Point S_place_grid::getCorrectPos(LifeNode* node, Point pos) const {
  float w = node ? node->getInteractiveBox().size.width : 0;
  return correctPos(_polyTb, pos, w);
}

bool S_place_grid::judgePlaceNode(LifeNode* node) {
  if (!node) return false;
  const GridKind& k = kindOf(_tag);
  Rect box = node->getInteractiveBox();
  float w = box.size.width, h = box.size.height;
  if (h > k.maxHeight || w > k.maxWidth) return false;
  float front = _polyTb[0].y, back = _polyTb[3].y - 10;
  // The taller the item, the nearer to the front it must stand. For tag 1 the front is 5 and the
  // back 11: a height of 100 allows y up to 11, 172 allows 8, and 179 leaves only 5.
  float d = std::min(std::max(k.maxHeight - h, front), back);
  Point pos = bottomCentreIn(box, this);
  float cw = getContentSize().width;
  Tool.limitNodePos(pos, w / 2, cw - w / 2, front, d);
  pos = getCorrectPos(node, pos);
  // Clamping and edge fitting work on the bottom centre, so the offset to the node's anchor may be
  // added only after both.
  pos += bottomAnchorOffset(node);
  Tool.cascadeSetIgnoreDetect(node, true);
  PlaceParams pp;
  pp.pos = pos;
  pp.high = 5;
  node->placeNode(this, pp);
  return true;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cabinet", S_cabinet);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_place_grid", S_place_grid);

}  // namespace town::zvhome
