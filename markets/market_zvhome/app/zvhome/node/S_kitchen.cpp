/*
 * Decides where things dropped on the kitchen furniture come to rest. Apart from S_desk3, which
 * sends everything to the floor, a staticJudgeNode measures the drop in the holder's own space,
 * picks a zone by position and size, clamps the bottom centre into it and hands it to placeAt.
 * What fits no zone goes to the floor, is passed to the holder's parent, or is refused with false.
 * The cabinets and the cupboard set _contentSize in ctor, and loadOther then builds their mask
 * from it. S_desk2 and S_desk2_cabinet use initData to work out depth or scale again for items
 * that are already their children.
 */
#include "app/zvhome/node/S_kitchen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/zvhome/node/HomeFit.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {

bool isItem(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }

// Places the item so that its bottom centre lands on `at` (holder space).
void placeAt(LifeNode* holder, LifeNode* item, Point at, std::optional<int> z = std::nullopt,
             std::optional<float> size = std::nullopt) {
  // An empty z or size is passed on as empty, so only callers that care about depth or scale set
  // them.
  PlaceParams pp;
  pp.pos = at + bottomAnchorOffset(item);
  pp.z = z;
  pp.size = size;
  item->placeNode(holder, pp);
}

// The holder's parent floors the node; a holder without a life-node parent floors it itself.
void parentPlaceFloor(LifeNode* self, LifeNode* node) {
  if (auto* p = asLife(self->getParent()))
    p->placeFloorFor(node);
  else
    self->placeFloorFor(node);
}

// Without a life-node parent the answer is false, so the drop counts as refused.
bool parentJudge(LifeNode* self, LifeNode* node) {
  if (auto* p = asLife(self->getParent())) return p->staticJudgeNode(node);
  return false;
}

// Keeps the origin and width and replaces only the height, so the box reaches above the picture
// and catches things let go over the furniture.
Rect raisedBox(const Rect& world, float height) {
  return Rect(world.origin, Size(world.size.width, height));
}

// The unit's flooring: at the item's own floor point, `lower` further down.
void unitFloor(LifeNode* node, float lower) {
  // The scale is set before the floor point is read, so the point is taken from the node at its
  // floor size.
  if (isNodeGone(node)) return;
  scaleToFloorSize(node);
  Point p = LifeTool.getFloorPoint(node);
  p.y -= lower;
  node->placeFloor(p);
}

const char* kUnitPicture = "zvhome/1/static/kitchen/desk/1.png";

}  // namespace

// ---------------- Long unit ----------------

void S_desk3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk3";
  _imgName = kUnitPicture;
}

void S_desk3::loadOther() {
  addPic(this, "zvhome/1/static/kitchen/desk/shadow.png", Point(427.9f, 113), -1);
}

Rect S_desk3::getInteractiveBox() { return raisedBox(getBoundingBoxWorld(), 800); }

bool S_desk3::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFloorFor(node);
  return true;
}

// The left edge is read after scaling, so it is the edge the node will have on the floor. An edge
// at x 100 in unit space puts the node 20 lower; one at 147 or more leaves the floor point as it
// is.
void S_desk3::placeFloorFor(LifeNode* node, float, bool) {
  if (isNodeGone(node)) return;
  scaleToFloorSize(node);
  float left = convertToNodeSpace(node->getCascadeBoundingBoxWorld().origin).x;
  unitFloor(node, left < 147 ? 20.f : 0.f);
}

// ---------------- Worktop zones ----------------

void S_desk3_up::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk3_up";
  _imgName = kUnitPicture;
}

void S_desk3_up::loadOther() { hideOwnPicture(this); }

Rect S_desk3_up::getInteractiveBox() { return raisedBox(getBoundingBoxWorld(), 800); }

// The polygon leans to the right: it spans x 1 to 116 at y 121 and x 36 to 136 at y 227. The fit
// therefore depends on the item's width and height position together; a null node is fitted with
// width 0.
std::pair<bool, Point> S_desk3_up::judgeInside(LifeNode* node, Point pos) const {
  float w = node ? node->getInteractiveBox().size.width : 0;
  FitResult r = zvhome::judgeInside(_polyTb, w, pos);
  return {r.accepted, r.pos};
}

Point S_desk3_up::dirOffset(int dir, Point centre, Point left, Point right) const {
  return zvhome::dirOffset(_polyTb, dir, centre, left, right);
}

bool S_desk3_up::staticJudgeNode(LifeNode* node) {
  if (!isItem(node)) return false;
  Rect box = node->getInteractiveBox();
  float w = box.size.width, h = box.size.height;
  Point pos = bottomCentreIn(box, this);
  // The right zone clamps by half the item's size. An item 60 wide and 40 high let go at (690,
  // 300) has the ranges 709 to 822 and 170 to 197, so it lands at (709, 197).
  if (pos.x >= 677 && pos.x < 852 && pos.y > 167) {
    Tool.limitNodePos(pos, 679 + w / 2, 852 - w / 2, 170, 217 - h / 2);
    // The cake stand (z 30) stands on this zone and lets what it refuses fall on to it; what
    // lies here is drawn and touched in front of the stand, so a finger takes it back.
    placeAt(this, node, pos, kRightZoneZ);
    return true;
  }
  // The left zone takes items up to 110 wide. The height is clamped to 122..210 first, which lies
  // within the polygon's 121..227, so the slanted fit is asked about a height the polygon covers.
  // If the fit still fails, the drop is refused and nothing has been moved.
  if (pos.x < 155 && pos.y > 100 && w <= 110) {
    Tool.limitNodePos(pos, std::nullopt, std::nullopt, 122, 210);
    auto [ok, fitted] = judgeInside(node, pos);
    if (!ok) return false;
    placeAt(this, node, fitted);
    return true;
  }
  return false;
}

void S_desk3_up::placeFloorFor(LifeNode* node, float, bool) { unitFloor(node, 0); }

// ---------------- Counter cabinets and the table's cupboard ----------------

void S_kitchenHolder::buildMask(Size cs) {
  // The mask spans the content size and ignores touches itself. Name and touch flag are set before
  // updateNodeData.
  Value params = Value::object({{"position", Value(Point(cs.width / 2, 0))},
                                {"contentSize", Value(cs)},
                                {"name", Value("mask")}});
  auto mask = S_normal::create(params, this, 900);
  mask->setName("mask");
  mask->_ignoreTouch = true;
  mask->updateNodeData();
  _mask = mask;
}

// The size goes on before the mask is built, because the mask copies it. A holder whose
// _contentSize has no width keeps the size it already has.
void S_kitchenHolder::loadOther() {
  if (_contentSize.width > 0) setContentSize(_contentSize);
  buildMask(getContentSize());
}

void S_kitchen_cabinet1::ctor(const Value& params) {
  S_kitchenHolder::ctor(params);
  _categoryName = "S_kitchen_cabinet1";
  _contentSize = Size(kWidth, kHeight);
}

// Every non-null node is taken: what does not fit goes to the floor through the parent. Anything
// under 55 high may stand between y 5 and 25. A d_seasioning of 55 or more is still let in, but
// only between 5 and 7. An item 40 wide is kept between x 25 and 120.
bool S_kitchen_cabinet1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isItem(node)) {
    Rect box = node->getInteractiveBox();
    float w = box.size.width;
    float H = node->getCascadeBoundingBoxWorld().size.height;
    Point pos = bottomCentreIn(box, this);
    std::optional<float> maxY;
    if (H < 55)
      maxY = 25;
    else if (node->_categoryName == "d_seasioning")
      maxY = 7;
    if (maxY) {
      Tool.limitNodePos(pos, 5 + w / 2, 140 - w / 2, 5, *maxY);
      placeAt(this, node, pos);
      return true;
    }
  }
  parentPlaceFloor(this, node);
  return true;
}

// This path calls the cabinet's own placeFloorFor with an offset of -20, while a drop that
// staticJudgeNode turns away is floored by the parent.
void S_kitchen_cabinet1::nodeToFloor(LifeNode* node) { placeFloorFor(node, -20); }

void S_kitchen_cabinet2::ctor(const Value& params) {
  S_kitchenHolder::ctor(params);
  _categoryName = "S_kitchen_cabinet2";
  _contentSize = Size(S_kitchen_cabinet1::kWidth, S_kitchen_cabinet1::kHeight);
}

bool S_kitchen_cabinet2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isItem(node)) {
    Rect box = node->getInteractiveBox();
    Rect cascade = node->getCascadeBoundingBoxWorld();
    float w = box.size.width;
    // Height and width come from the cascade box, but the clamp below uses the interactive box's
    // width. Unlike S_kitchen_cabinet1 there is no exception by category, and the depth band is
    // only 5 to 15.
    if (cascade.size.height < 55 && cascade.size.width < 130) {
      Point pos = bottomCentreIn(box, this);
      Tool.limitNodePos(pos, 5 + w / 2, 140 - w / 2, 5, 15);
      placeAt(this, node, pos);
      return true;
    }
  }
  parentPlaceFloor(this, node);
  return true;
}

void S_kitchen_cabinet2::nodeToFloor(LifeNode* node) { placeFloorFor(node, -20); }

void S_kitchen_cabinet2::placeFloorFor(LifeNode* node, float disy, bool behind) {
  placeFloorInFront(this, node, disy, behind);
}

// ---------------- Wall rack ----------------

void S_kitchen_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kitchen_rack";
  _imgName = "zvhome/1/static/kitchen/shelf.png";
}

Rect S_kitchen_rack::getInteractiveBox() { return raisedBox(getBoundingBoxWorld(), 500); }

// Only the width decides whether an item fits; the drop height is not tested, just clamped to the
// shelf. The drop's x chooses the shelf at 110: an item 50 wide goes to x 30..90 on the higher
// left shelf, or x 141..195 on the lower right one. Wider items and other nodes get the parent's
// answer.
bool S_kitchen_rack::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isItem(node)) {
    Rect box = node->getInteractiveBox();
    float w = box.size.width;
    if (w < 55) {
      Point pos = bottomCentreIn(box, this);
      if (pos.x < 110)
        Tool.limitNodePos(pos, 5 + w / 2, 115 - w / 2, 47, 52);
      else
        Tool.limitNodePos(pos, 116 + w / 2, 220 - w / 2, 11, 16);
      placeAt(this, node, pos);
      return true;
    }
  }
  return parentJudge(this, node);
}

// ---------------- Kitchen table ----------------

void S_desk2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk2";
  _imgName = "zvhome/1/static/desk/2/1.png";
}

void S_desk2::loadOther() {
  Size cs = getContentSize();
  addPic(this, "zvhome/1/static/desk/2/4.png", Point(cs.width / 2, cs.height / 2), 500);
}

// Subtracts the landing height from 1000 and adds how far the anchor lies above the bottom edge.
// With the anchor 30 above the bottom, y 112 gives 918 and y 150 gives 880, so the item further
// back draws behind. Both stay in front of the picture that loadOther adds at 500.
int S_desk2::getZorderNum(LifeNode* node, Point pos) const {
  if (!node) return 0;
  float bottom = node->getBoundingBoxWorld().getMinY();
  float anchorY = node->worldy();
  return int(std::lround(1000 - pos.y - bottom + anchorY));
}

// Only items above y 110 get a depth, the same limit that staticJudgeNode uses for the top. The
// loop walks a copy of the children, so it stays valid if the list changes while depths are set.
void S_desk2::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* item = asLife(c.get());
    if (!isItem(item) || item->getPositionY() <= 110) continue;
    item->setLocalZOrder(getZorderNum(item, item->getPosition()));
  }
}

bool S_desk2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  float w = box.size.width, h = box.size.height;
  Point pos = bottomCentreIn(box, this);
  float cw = getContentSize().width;
  if (isItem(node)) {
    // The middle shelf takes items under 60 high and never a d_plant_pot3. A drop at y 100 to 110
    // belongs to neither shelf nor top and falls to the floor.
    if (pos.x >= 125 && pos.x < 340 && pos.y > 6 && pos.y < 100 && h < 60 &&
        node->_categoryName != "d_plant_pot3") {
      Tool.limitNodePos(pos, 133 + w / 2, 344 - w / 2, 23, 37);
      placeAt(this, node, pos);
      return true;
    }
    // The top has a gap between x 177 and 319 where nothing may stand, and x 251 decides the side.
    // An item 40 wide dropped at 240 is moved to 157, one dropped at 260 to 339. With a height of
    // 50 its y stays within 112..160.
    if (pos.y > 110) {
      if (pos.x < 251)
        Tool.limitNodePos(pos, w / 2, 177 - w / 2, 112, 185 - h / 2);
      else
        Tool.limitNodePos(pos, 319 + w / 2, cw - 5 - w / 2, 112, 185 - h / 2);
      placeAt(this, node, pos, getZorderNum(node, pos));
      return true;
    }
    placeFloorFor(node);
    return true;
  }
  // Only a character can go behind the table, and only when its bottom centre is higher than 10
  // below the table's upper edge. The other nodes land in front.
  bool behind = node->_myType == "RoleNode" && pos.y > getContentSize().height - 10;
  placeFloorFor(node, 0, behind);
  return true;
}

void S_desk2::placeFloorFor(LifeNode* node, float disy, bool behind) {
  placeFloorInFront(this, node, disy, behind);
}

// ---------------- The table's cupboard ----------------

void S_desk2_cabinet::ctor(const Value& params) {
  S_kitchenHolder::ctor(params);
  _categoryName = "s_desk2_cabinet";
  _flipX = paramBool(params, "flipX", false);
  _contentSize = Size(75, 80);
}

// The body is placed by _contentSize because the node's own size is only set in the base call that
// follows. _flipX mirrors this picture alone, not the landing ranges.
void S_desk2_cabinet::loadOther() {
  auto body = addPic(this, "zvhome/1/static/desk/2/2.png",
                     Point(_contentSize.width / 2, _contentSize.height / 2));
  body->setFlippedX(_flipX);
  S_kitchenHolder::loadOther();
}

// Scale follows from the item's own _size times _insideSize, so _size must still hold the full
// size here.
void S_desk2_cabinet::initData() {
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* item = asLife(c.get());
    if (!isItem(item)) continue;
    item->setScale(relativeScale(this, item->_size * _insideSize));
  }
}

bool S_desk2_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (isItem(node)) {
    Rect cascade = node->getCascadeBoundingBoxWorld();
    float W = cascade.size.width, H = cascade.size.height;
    if (_insideSize * H < 77 && _insideSize * W < 76) {
      Point pos = dropPointIn(node, this);
      // Taller items get less room to rise: a height of 50 gives 75 - 45 = 30, a height of 30
      // gives 48, cut to 40. A height of 85 gives -1.5, raised to 2 so the upper limit does not
      // drop below the lower one.
      float d = std::clamp(75 - _insideSize * H, 2.f, 40.f);
      Tool.limitNodePos(pos, 5 + 0.45f * W, 70 - 0.45f * W, 2, d);
      // Shown at 90 %; the item keeps its own size, so it comes out at its natural size.
      float own = node->_size;
      placeAt(this, node, pos, std::nullopt, own * _insideSize);
      // The item may be gone after placing, so it is tested before the write. If the reduced size
      // stayed in _size, initData would shrink it again, to 0.9 × 0.9 = 0.81.
      if (!isNodeGone(node)) node->_size = own;
      return true;
    }
  }
  return parentJudge(this, node);
}

// Skips the cupboard's own floor placing unless its parent is no life node.
void S_desk2_cabinet::nodeToFloor(LifeNode* node) { parentPlaceFloor(this, node); }

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk3", S_desk3);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk3_up", S_desk3_up);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_kitchen_cabinet1", S_kitchen_cabinet1);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_kitchen_cabinet2", S_kitchen_cabinet2);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_kitchen_rack", S_kitchen_rack);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk2", S_desk2);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk2_cabinet", S_desk2_cabinet);

}  // namespace town::zvhome
