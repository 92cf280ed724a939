/*
 * Decides where a prop let go over dormitory furniture comes to rest. DormHolder::staticJudgeNode
 * measures the prop into box_ and p_, asks the subclass's land() for a landing point, and places
 * the prop there. Each land() reads those two members, so it gives a meaningful answer only when
 * called through staticJudgeNode. A land() that returns nothing refuses the prop, and the holder
 * then reports false. The ctors choose, by variant where there is one, the picture, polygon or
 * band that land() works with.
 */
#include "app/dormitory/node/Shelves.h"

#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town::dormitory {

// Box sizes are world sizes compared with the holders' own units, as the holders were laid out.

bool DormHolder::staticJudgeNode(LifeNode* node) {
  // Characters and furniture are turned away here, so land() can rely on a non-null prop. The box
  // has to be measured before land() runs, because p_ is taken from it and the size limits read
  // it.
  if (!node || node->_myType != "DynamicNode") return false;
  box_ = useInteractiveBox_ ? node->getInteractiveBox() : node->getBoundingBoxWorld();
  p_ = convertToNodeSpace(Point(box_.getMidX(), box_.getMinY()));
  std::optional<Landing> l = land(node);
  if (!l) return false;
  PlaceParams pp;
  // land() answers for the prop's bottom centre, the same point p_ describes, so the anchor offset
  // for (0.5, 0) is added before placing.
  pp.pos = l->pos + snode::anchorOffset(node, Point(0.5f, 0));
  pp.z = l->z;
  node->placeNode(this, pp);
  // Placing can end with the prop gone or under another parent, so placed() runs only while it is
  // still a child of this holder. The release counts as handled either way.
  if (!isNodeGone(node) && node->getParent() == this) placed(node);
  return true;
}

// ---------------- Compartments and desk tops ----------------

void S_blank_shelf::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_blank_shelf";
  _imgName.clear();
  // The polygons are in this node's own space, the space p_ is converted to. Variant 1 and any
  // unlisted variant share the default outline.
  switch (_tag) {
    case 2: _poly = {{14.25f, 7.51f}, {279.13f, 6.57f}, {324.85f, 54.09f}, {114.77f, 52.91f}}; break;
    case 3: _poly = {{8.96f, 9.65f}, {88.92f, 10.91f}, {65.45f, 35.60f}, {4.37f, 34.75f}}; break;
    case 4:
      _poly = {{275.12f, 20.57f}, {93.00f, 21.42f}, {70.44f, 52.28f}, {14.90f, 51.39f},
               {55.53f, 2.40f},   {325.85f, 3.32f}, {300.24f, 55.19f}, {260.74f, 53.88f}};
      break;
    default: _poly = {{6.78f, 5.27f}, {80.10f, 7.36f}, {80.50f, 29.35f}, {39.36f, 28.58f}}; break;
  }
}

void S_blank_shelf::loadOther() {
  setContentSize(_tag == 2 || _tag == 4 ? Size(330, 60) : Size(110, 120));
}

// Variants 2 and 4 take a prop of any size exactly where it was let go. The others refuse one over
// 100 wide or 110 high and push its centre inwards: a release at x 20 lands at 35, one at x 60
// lands at 50.
std::optional<DormHolder::Landing> S_blank_shelf::land(LifeNode*) {
  if (pointInPolygon(p_, _poly) < 0) return std::nullopt;
  if (_tag == 2 || _tag == 4) return Landing{p_, std::nullopt};
  if (box_.size.width > 100 || box_.size.height > 110) return std::nullopt;
  Point at = p_;
  at.x += p_.x < 40 ? 15 : -10;
  return Landing{at, std::nullopt};
}

// ---------------- Bathroom shelf boards ----------------

void S_shelf::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_shelf";
  _imgName.clear();
  useInteractiveBox_ = false;
  // land() holds the prop's bottom between 0 and this height, so variants 5 and 6 have a band
  // twice as deep as the others.
  _bandTop = _tag == 5 || _tag == 6 ? 20 : 10;
}

void S_shelf::loadOther() {
  Size s(40, 140);
  switch (_tag) {
    case 2: case 3: s = Size(45, 150); break;
    case 5: case 6: s = Size(165, 88); break;
    default: break;
  }
  setContentSize(s);
}

std::optional<DormHolder::Landing> S_shelf::land(LifeNode* node) {
  Size cs = getContentSize();
  float w = box_.size.width, h = box_.size.height;
  Point at = p_;
  // On a board 40 wide, a prop 60 wide gets the bounds 40 and 5, whose midpoint is 22.5. The
  // prop's width cancels out of that midpoint, so every overhanging prop on this board is centred
  // at the same x.
  if (w <= 2 * cs.width && h <= cs.height && p_.y > -10) {
    // Up to twice the board's width: crossed x bounds put the centre at their midpoint.
    Tool.limitNodePos(at, w / 2 + 10, cs.width - w / 2 - 5, 0, _bandTop);
    return Landing{at, std::nullopt};
  }
  // This branch is reached by a plant that failed the test above, for instance one taller than the
  // board. Its width must still fit, but its height is not checked.
  if (node->_categoryName == "d_plant" && w <= cs.width) {
    Tool.limitNodePos(at, w / 2, cs.width - w / 2 - 5, 0, _bandTop);
    return Landing{at, std::nullopt};
  }
  return std::nullopt;
}

// ---------------- Make-up shelf and its box ----------------

void S_cosmetics_shelf::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_cosmetics_shelf";
  _imgName = params.get("imgNmae").asString("dormitory/static/cosmetics_shelf/1.png");
  useInteractiveBox_ = false;
}

// The depths 900 and 990 lie between the two ranges of depthFor(): props on the lower tier get at
// most 60, those on the upper tier about 1930. Changing either side alters which props these
// pictures cover.
void S_cosmetics_shelf::loadOther() {
  snode::addPicture(this, "dormitory/static/cosmetics_shelf/2.png", Point(146.8f, 73.9f), 900);
  snode::addPicture(this, "dormitory/static/cosmetics_shelf/3.png", Point(22.0f, 57.8f), 990);
}

// Starting props get the same depth rule as props placed later, so both kinds sort together.
// Children that are not props, such as the added pictures, keep their own depth.
void S_cosmetics_shelf::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && l->_myType == "DynamicNode") l->setLocalZOrder(depthFor(l->getPositionY()));
  }
}

std::optional<DormHolder::Landing> S_cosmetics_shelf::land(LifeNode*) {
  float w = box_.size.width, h = box_.size.height;
  Point at = p_;
  if (p_.y > 60 && p_.x > 0 && p_.x < 250 && w < 200) {
    // The depth is taken from the release height before the clamp. Releases at 80 and 100 give
    // 1920 and 1900, so the one let go higher lies behind, although both come to rest at 75.
    int z = depthFor(p_.y);
    Tool.limitNodePos(at, w / 2, 250 - w / 2, 70, 75);
    return Landing{at, z};
  }
  // A height of exactly 60 belongs to the lower tier, as it does in depthFor(). This tier spans
  // only x 140 to 250 and limits the prop's height, where the upper tier limits its width.
  if (p_.y > 0 && p_.y <= 60 && p_.x > 140 && p_.x < 250 && h < 70) {
    int z = depthFor(p_.y);
    Tool.limitNodePos(at, 140 + w / 2, 250 - w / 2, 0, 10);
    return Landing{at, z};
  }
  return std::nullopt;
}

void S_storage_box::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_storage_box";
  _imgName = "dormitory/static/storage_box/1.png";
  useInteractiveBox_ = false;
}

void S_storage_box::loadOther() {
  snode::addPicture(this, "dormitory/static/storage_box/2.png", Point(45.4f, 40.3f), 999);
}

// Clothes are refused whatever their size. Equal y bounds put every accepted prop at height 30,
// and the width limit keeps the x bounds in order: a prop 50 wide may stand from 25 to 60.
std::optional<DormHolder::Landing> S_storage_box::land(LifeNode* node) {
  float w = box_.size.width, h = box_.size.height;
  if (node->_categoryName == "d_clothes" || w >= 70 || h >= 70 || p_.y <= 0 || p_.y >= 60)
    return std::nullopt;
  Point at = p_;
  Tool.limitNodePos(at, w / 2, 85 - w / 2, 30, 30);
  return Landing{at, std::nullopt};
}

// ---------------- Paint-bucket desk, photo wall, table ----------------

void S_paint_bucket_desk::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_paint_bucket_desk";
  _imgName = "dormitory/background/barrel.png";
}

std::optional<DormHolder::Landing> S_paint_bucket_desk::land(LifeNode*) {
  if (p_.y <= 40) return std::nullopt;
  float w = box_.size.width;
  Point at = p_;
  // The desk has two tops, split at x 90: the left one is higher, the right one lower. A prop 40
  // wide is held to x 20 to 70 on the left and 110 to 140 on the right.
  if (p_.x < 90)
    Tool.limitNodePos(at, w / 2, 90 - w / 2, 100, 140);
  else
    Tool.limitNodePos(at, 90 + w / 2, 160 - w / 2, 64, 88);
  return Landing{at, std::nullopt};
}

void S_photo_wall::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_photo_wall";
  _imgName = "dormitory/static/photo_wall/" + std::to_string(_tag) + ".png";
}

std::optional<DormHolder::Landing> S_photo_wall::land(LifeNode* node) {
  const std::string& k = node->_categoryName;
  if (k != "d_photo" && k != "d_photo2" && k != "d_postcard" && k != "d_badge") return std::nullopt;
  Size cs = getContentSize();
  float w = box_.size.width, h = box_.size.height;
  Point at = p_;
  // Half the box is kept free on all four sides, so the picture as released fits within the wall.
  // The tilt comes afterwards, in placed().
  Tool.limitNodePos(at, w / 2, cs.width - w / 2, h / 2, cs.height - h / 2);
  return Landing{at, std::nullopt};
}

// The angle is set rather than added, so repeated hangings stay within 30 degrees either way.
void S_photo_wall::placed(LifeNode* node) { node->setRotation(float(N.random(-30, 30))); }

void S_photo_wall::nodeTouchBegan(LifeNode* node) {
  if (node) node->setRotation(0);
}

void S_table::ctor(const Value& params) {
  DormHolder::ctor(params);
  _categoryName = "s_table";
  _imgName = "dormitory/static/table.png";
}

std::optional<DormHolder::Landing> S_table::land(LifeNode*) {
  float w = box_.size.width;
  // The prop must be narrower than the table and let go above 60. A release at 70 is lifted to 83,
  // and a prop 40 wide is held to x 58 to 130.
  if (w >= getContentSize().width || p_.y <= 60) return std::nullopt;
  Point at = p_;
  Tool.limitNodePos(at, 38 + w / 2, 150 - w / 2, 83, 150);
  return Landing{at, std::nullopt};
}

// The path strings are independent of the C++ names, so renaming a class does not change the path
// it is registered under.
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_blank_shelf", S_blank_shelf);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_shelf", S_shelf);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_cosmetics_shelf", S_cosmetics_shelf);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_storage_box", S_storage_box);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_paint_bucket_desk", S_paint_bucket_desk);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_photo_wall", S_photo_wall);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_table", S_table);

}  // namespace town::dormitory
