/*
 * Decides where things dropped on the electronics floor's fittings come to rest. Each
 * staticJudgeNode() checks the kind of node, then its size or drop point, moves the point into an
 * allowed area and places the node; false means this fitting did not take it. The counter's low
 * shelf and both cabinets also set an ignore-detect flag on what they hold, and nodeTouchBegan()
 * clears it when the prop is picked up. The display table hands whatever it cannot hold to the
 * table mask, which it finds through the main layer's published names.
 */
#include "app/luxurymall/node/ElectronicsFittings.h"

#include <cmath>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_electronics_counter", S_electronics_counter);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_electronics_ground", S_electronics_ground);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_electronics_table", S_electronics_table);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_electronics_tableMask", S_electronics_tableMask);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_gaming_cabinet", S_gaming_cabinet);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_color_cabinet", S_color_cabinet);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_computer_table", S_computer_table);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_headphone_stand", S_headphone_stand);

namespace {
constexpr const char* kS = "luxurymall/3/static/";

// Height of the node's bottom centre in its parent's space, whatever its anchor, so props with
// different anchors compare against the same shelf line.
float bottomOf(LifeNode* l) { return l->_position.y - Tool.getChangeAnchorOffset(l, Point(0.5f, 0)).y; }
}  // namespace

// ---------------- Glass counter ----------------

void S_electronics_counter::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_electronics_counter";
  _imgName = std::string(kS) + "electronics_counter/1.png";
}

void S_electronics_counter::loadOther() {
  snode::addPicture(this, std::string(kS) + "electronics_counter/front.png", Point(175, 61), 5000);
}

void S_electronics_counter::initData() {
  // Props that start on the low shelf get the same 0.68 size and flag that staticJudgeNode() gives
  // to dropped ones, so both kinds look and behave alike.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l) && bottomOf(l) <= 80) {
      l->setScale(relativeScale(this, 0.68f * l->_size));
      Tool.cascadeSetIgnoreDetect(l, true);
    }
}

bool S_electronics_counter::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  // The glass top slopes, so the lowest allowed y rises with x: 100 at x 200, 110 at x 300. The
  // width limit keeps the x range from inverting; a box 120 wide may still stand between 240 and
  // 260.
  if (p.x > 140 && p.x < 350 && p.y > 83 && b.w < 130) {
    float minY = 80 + p.x / 10;
    Tool.limitNodePos(p, b.w / 2 + 180, 320 - b.w / 2, minY, 120.f);
    putInto(node, this, p);
    return true;
  }
  if (p.x > 60 && p.x < 290 && p.y <= 83 && b.w < 170 && b.h < 70) {
    // The shelf's front edge is a shallow V with its lowest point at x 175: the floor is 40 there
    // and 50 at x 235. Only 2 units of depth are allowed above it.
    float minY = 40 + std::fabs(p.x - 175) / 6;
    Tool.limitNodePos(p, b.w / 2 + 65, 290 - b.w / 2, minY, minY + 2);
    PlaceParams how;
    how.size = 0.68f * node->_size;
    how.high = 5;
    putInto(node, this, p, how);
    Tool.cascadeSetIgnoreDetect(node, true);
    return true;
  }
  return false;
}

void S_electronics_counter::nodeTouchBegan(LifeNode* node) {
  // Undoes the flag set for the low shelf; for a prop from the top it changes nothing that
  // staticJudgeNode() set.
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// A character standing at the touched point takes precedence over the counter.
bool S_electronics_counter::canBeTouch(const Point& world) {
  return !LifeTool.getTouchNodeByPoint(world, {"RoleNode"});
}

// ---------------- Floor patch before the TV ----------------

void S_electronics_ground::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_electronics_ground";
  _imgName.clear();
  _ignoreTouch = true;
  _canPlaceRole = true;
  _anchor = Point(0, 0);
  _hasAnchor = true;
  _contentSize = Size(300, 1085);
}

void S_electronics_ground::loadOther() {
  setContentSize(Size(300, 1085));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_washAreaGround", this);
}

bool S_electronics_ground::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  if (isRole(node) && p.x > 0 && p.x < 300) {
    // Characters may hang over either side by 50 units, whereas props below are kept inside the
    // right-hand part of the patch.
    Tool.limitNodePos(p, b.w / 2 - 50, 300 - b.w / 2 + 50, 0.f, 85.f);
    putInto(node, this, p);
    return true;
  }
  if (isProp(node) && p.x > 145 && p.x < 320 && b.w < 180) {
    Tool.limitNodePos(p, b.w / 2 + 158, 300 - b.w / 2, 60.f, 85.f);
    putInto(node, this, p);
    return true;
  }
  return false;
}

// ---------------- Table mask ----------------

void S_electronics_tableMask::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_electronics_tableMask";
  _imgName.clear();
  _anchor = Point(0, 0);
  _hasAnchor = true;
  _contentSize = Size(436, 210);
}

void S_electronics_tableMask::loadOther() {
  setContentSize(Size(436, 210));
  // S_electronics_table looks the mask up by exactly this string, so the two must change together.
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_electronics_tableMask", this);
}

bool S_electronics_tableMask::staticJudgeNode(LifeNode* node) {
  // The parent is needed because the shifted point is converted back into its space at the end.
  if (!node || !node->getParent()) return false;
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  // Mask-space width of the box.
  float maskScale = convertToWorldSpace(Point(1, 0)).x - convertToWorldSpace(Point(0, 0)).x;
  // The zero test avoids a division by zero when the mask is scaled to nothing.
  float w = maskScale != 0 ? b.w / maskScale : b.w;
  Point d(0, 0);
  std::optional<float> worldY;
  // Pushes the node out of the table's outline by the nearest sensible side. Right of x 170, a
  // high drop goes up to the back edge and a low one goes to the floor in front, with its left
  // edge at 300 or beyond: x 250 with width 80 moves by 90 to 340. Left of that, the node is only
  // raised to 160.
  if (p.x >= 30 && p.x <= 400) {
    if (p.x > 170) {
      if (p.y > 140) {
        d.y = (isProp(node) ? 210.f : 180.f) - p.y;
      } else {
        if (BaseMainLayer* l = LifeTool.layer()) worldY = l->convertToWorldSpace(Point(0, 20)).y;
        if (p.x - w / 2 <= 300) d.x = 300 - p.x + w / 2;
      }
    } else if (p.y < 160) {
      d.y = 160 - p.y;
    }
  } else if (p.x < 30 && p.y < 140) {
    // Beyond the left end the box's right edge lands on 0; the branch below puts its left edge on
    // 436 in the same way.
    d.x = -(p.x + w / 2);
  } else if (p.x > 400 && p.y > 50) {
    d.x = 436 - p.x + w / 2;
  }
  // The shift is measured in the mask's space and applied on screen, so it is the same at every
  // strip scale.
  Node* parent = node->getParent();
  Point world = parent->convertToWorldSpace(node->getPosition());
  world = world + Point(d.x * maskScale, d.y * maskScale);
  // Set after the shift so that the floor height in front of the table replaces the node's own
  // height.
  if (worldY) world.y = *worldY;
  node->setPosition(parent->convertToNodeSpace(world));
  // Only a character is finished here. A prop has been moved as well, but the false answer reports
  // it as not placed.
  if (isRole(node)) {
    placeFloorFor(node, 0, true);
    return true;
  }
  return false;
}

// ---------------- Display table ----------------

void S_electronics_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_electronics_table";
  _imgName = std::string(kS) + "electronics_table/1.png";
}

// Fits a point to an ellipse 280 wide and 80 high around `c`. The distances to the two foci add up
// to 280 on the edge, less inside, so `tolerance` is extra distance sum and not a margin in units.
// Around (156, 110) with tolerance 20, (300, 110) has the sum 288 and is pulled to (296, 110),
// while (320, 110) has 328 and is refused.
std::optional<Point> S_electronics_table::fitEllipse(Point p, Point c, float tolerance) {
  const float a = 140, bb = 40;
  float f = std::sqrt(a * a - bb * bb);
  float d = std::hypot(p.x - (c.x - f), p.y - c.y) + std::hypot(p.x - (c.x + f), p.y - c.y);
  if (d <= 2 * a) return p;
  if (d <= 2 * a + tolerance) {
    // The angle serves as the ellipse's parameter, so the result lies on the edge but, off the
    // axes, not exactly on the line from the centre to `p`.
    float alpha = std::atan2(p.y - c.y, p.x - c.x);
    return Point(c.x + a * std::cos(alpha), c.y + bb * std::sin(alpha));
  }
  return std::nullopt;
}

bool S_electronics_table::staticJudgeNode(LifeNode* node) {
  if (isProp(node)) {
    DropBox b = dropBox(node, this, false);
    Point p = b.p;
    std::optional<Point> at;
    // The table top is two overlapping ellipses, and this rectangle covers the join, where points
    // are kept as they are. Drops in front of the near ellipse get tolerance 200, so (156, 20),
    // with a sum of about 323, still snaps up to (156, 70).
    if (p.x > 150 && p.x < 334 && p.y > 115 && p.y < 175)
      at = p;
    else if (p.x > 304 || p.y > 158)
      at = fitEllipse(p, Point(281, 163), 20);
    else
      at = fitEllipse(p, Point(156, 110), p.y < 110 ? 200.f : 20.f);
    if (at) {
      putInto(node, this, *at);
      return true;
    }
  }
  // Reached by props that missed the top and by every node that is not a prop.
  BaseMainLayer* l = LifeTool.layer();
  auto* mask = l ? l->publishedNode<S_electronics_tableMask>("_electronics_tableMask") : nullptr;
  if (!mask || isNodeGone(mask)) return false;
  return mask->staticJudgeNode(node);
}

// ---------------- Gaming shelf ----------------

void S_gaming_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_gaming_cabinet";
  _imgName.clear();
  _ignoreTouch = true;
  _anchor = Point(0, 0);
  _hasAnchor = true;
  _contentSize = Size(102, 210);
}

// There is no picture to take a size from, so it is set by hand and must match the one in ctor().
void S_gaming_cabinet::loadOther() { setContentSize(Size(102, 210)); }

void S_gaming_cabinet::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l)) Tool.cascadeSetIgnoreDetect(l, true);
}

bool S_gaming_cabinet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  if (!(p.y > 0 && b.h < 60 && b.w < 80)) return false;
  // Picks one of three boards: a drop at y 100 lands on 78. Equal minimum and maximum below pin y
  // to that board. The height limit of 60 fits under the next board, as the gaps are 64 and 66.
  float board = p.y > 126 ? 144.f : (p.y > 60 ? 78.f : 14.f);
  Tool.limitNodePos(p, 10 + b.w / 2, 92 - b.w / 2, board, board);
  Tool.cascadeSetIgnoreDetect(node, true);
  Point at = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  PlaceParams how;
  how.pos = at;
  how.high = 2;
  // A lower prop gets the higher order and so stands in front of one on a board above.
  how.z = int(-at.y);
  node->placeNode(this, how);
  return true;
}

void S_gaming_cabinet::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// ---------------- Colour cubbies ----------------

void S_color_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_color_cabinet";
  _imgName = std::string(kS) + "color_cabinet/" + std::to_string(_tag) + ".png";
  // It has no tap play of its own: a touch on it reaches the prop it shows or scrolls the floor.
  _ignoreTouch = true;
}

namespace {
// Base order for held props: one placed at y 40 gets 960 and one at y 90 gets 910.
constexpr int kHeldFront = 1000;
}  // namespace

void S_color_cabinet::loadOther() {
  Size s = getContentSize();
  // The cubby's own picture, tinted dark, lies at -1, just in front of the light at -2; the
  // particles go behind both at -4.
  auto mask = snode::addPicture(this, _imgName, Point(s.width / 2, s.height / 2), -1);
  mask->setColor(Color3(47, 33, 72));
  _mask = mask;
  snode::addPicture(this, std::string(kS) + "color_cabinet/light.png", Point(101, 164), -2, Point(0.5f, 1));
  if (_tag == 1) snode::addPicture(this, std::string(kS) + "color_cabinet/base.png", Point(309, 2.5f), -1000);
}

void S_color_cabinet::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l) && bottomOf(l) <= 270) {
      l->setScale(relativeScale(this, 0.8f * l->_size));
      Tool.cascadeSetIgnoreDetect(l, true);
    }
  snode::addParticle(this, "shop_cameraguang", Point(101, 140), -4);
  // The two fade times are drawn once per cubby, so each keeps a steady rhythm while neighbours
  // drift out of step.
  float t1 = float(N.random(25, 40)) / 100, t2 = float(N.random(25, 40)) / 100;
  runAction(act::repeatForever(act::sequence({act::fadeTo(t1, 200), act::fadeIn(t2)})));
}

bool S_color_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  float width = getContentSize().width;
  if (p.x < 0 || p.x > width || b.w > 120) return false;
  if (!isProp(node) || !(p.y > 0 && b.h < 160)) return false;
  // Height is pinned to 36, and the sides keep 60 units free on the left and 52 on the right.
  Tool.limitNodePos(p, 60 + b.w / 2, width - b.w / 2 - 52, 36.f, 36.f);
  Tool.cascadeSetIgnoreDetect(node, true);
  Point at = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  PlaceParams how;
  how.pos = at;
  how.high = 2;
  // Same factor as in initData(), so dropped props match those the cubby started with.
  how.size = 0.8f * node->_size;
  // In front of the cubby's own picture (the layout's props stand at 0 and above), a lower one
  // in front of a higher one.
  how.z = kHeldFront - int(at.y);
  node->placeNode(this, how);
  return true;
}

void S_color_cabinet::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

// ---------------- Computer desk ----------------

void S_computer_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_computer_table";
  _imgName = std::string(kS) + "computer_table/1.png";
  _ignoreTouch = true;
}

void S_computer_table::loadOther() {
  snode::addPicture(this, std::string(kS) + "computer_table/1_1.png", Point(526.5f, 278), 500);
  snode::addPicture(this, std::string(kS) + "computer/mousepad.png", Point(277, 145), 50);
}

Rect S_computer_table::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  // The height is fixed whatever the picture measures, so the area reaches above the desk top
  // while its origin and width stay unchanged.
  r.size.height = 520;
  return r;
}

bool S_computer_table::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  if (!(p.y > 100 && p.x > 0 && p.x <= 530)) return false;
  // The desk top is a thin slanted band, so y is clamped before the side limits are derived from
  // it. At y 126 they are 15 and 500, at y 142 about 29 and 511. A drop up to 30 units outside
  // them is pulled in, and one further out is refused.
  p.y = std::clamp(p.y, 126.f, 142.f);
  float minX = (p.y - 126) * 0.9f + 15, maxX = (p.y - 126) * 0.7f + 500;
  if (!(p.x > minX - 30 && p.x < maxX + 30)) return false;
  Tool.limitNodePos(p, minX + b.w / 2, maxX - b.w / 2);
  putInto(node, this, p);
  return true;
}

// ---------------- Headphone stand ----------------

void S_headphone_stand::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_headphone_stand";
  _imgName = std::string(kS) + "headphone_stand/1.png";
  _ignoreTouch = true;
}

void S_headphone_stand::loadOther() {
  for (float y : _vacancyRange)
    snode::addPicture(this, std::string(kS) + "headphone_stand/1_1.png", Point(40, y), 500, Point(0.5f, 0));
}

void S_headphone_stand::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l)) l->setScale(relativeScale(this, 0.8f * l->_size));
}

bool S_headphone_stand::staticJudgeNode(LifeNode* node) {
  auto* hat = dynamic_cast<GenericProp*>(node);
  if (!hat || hat->_categoryName != "d_hat" || !hat->isHeadPhone(hat->_tag)) return false;
  Rect box = hat->getBoundingBoxWorld();
  float cy = convertToNodeSpace(box.center()).y;
  // Takes the nearer of the two hooks by the box's centre; a tie goes to the first. Neither is
  // checked for being occupied.
  float hook = std::fabs(cy - _vacancyRange[0]) <= std::fabs(cy - _vacancyRange[1]) ? _vacancyRange[0] : _vacancyRange[1];
  // The headphones hang, so y is measured down from the hook: with a hook at 200, a height of 60
  // and an offset of 5, y is 145.
  float y = hook - box.size.height + hat->_headPhonesOffsetY;
  PlaceParams how;
  how.pos = Point(40, y);
  how.size = 0.8f * hat->_size;
  how.z = 100;
  how.high = 0;
  hat->placeNode(this, how);
  Handle<S_headphone_stand> self = snode::handleOf(this);
  // Lifts the headphones 10 units above their place, starts the stand's wobble and drops them
  // back, so they end exactly at `y`.
  hat->runAction(act::sequence({act::moveTo(0.2, Point(40, y + 10)), act::fn([self] {
                                  if (auto* s = self.get()) s->shake();
                                }),
                                act::moveBy(0.05, Point(0, -10))}));
  return true;
}

// Wobbles the height only, for 0.38 s, and ends on the resting scale. A call made during a wobble
// is ignored, so two sequences never fight over the scale.
void S_headphone_stand::shake() {
  if (_isShaking) return;
  _isShaking = true;
  float s = relativeScale(getParent(), _size);
  Handle<S_headphone_stand> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.15, s, 0.97f * s), act::scaleTo(0.1, s, 1.02f * s),
                           act::scaleTo(0.08, s, 0.97f * s), act::scaleTo(0.05, s, s), act::fn([self] {
                             if (auto* st = self.get()) st->_isShaking = false;
                           })}));
}

}  // namespace town::luxurymall
