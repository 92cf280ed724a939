/*
 * Decides where things dropped on the shop's furniture end up: on a shelf or the counter top, or
 * on the floor behind, beside or in front. Each `staticJudgeNode` turns the dropped node's foot
 * into the fixture's own coordinates, tests it against fixed zones, and then either places the
 * node as a child or sends it to the floor. Returning false leaves the drop untaken. The billboard
 * and the computer also answer a tap, both through `fixtureHop`.
 */
#include "app/petshop/node/ShopFixtures.h"

#include <algorithm>
#include <cmath>

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::petshop {

// `_isTouch` locks the owner for 0.5 s, so taps during a hop are ignored. The shadow needs 0.3 s
// to shrink and grow back, and so is done before the next hop can start.
void fixtureHop(LifeNode* owner, Node* picture, Node* shadow) {
  if (!owner || owner->_isTouch) return;
  owner->_isTouch = true;
  if (picture) actionFn.jumpAction(picture);
  if (shadow)
    shadow->runAction(act::sequence({act::scaleTo(0.1, 0.85f, 0.85f), act::scaleTo(0.2, 1, 1)}));
  // The owner may be gone when the timer fires, so it is reached through a handle.
  Handle<LifeNode> h = snode::handleOf(owner);
  owner->plan(
      [h] {
        if (LifeNode* o = h.get()) o->_isTouch = false;
      },
      0.5f);
}

// ---------------- Billboard ----------------

void S_adBorad::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_adBorad";
  _tag = params.get("tag").asInt(1);
  _imgName = params.get("imgName").asString();
  _imgPath = "petshop/static/adborad/";
  // What lands on it goes behind it on purpose (where a finger still reaches it).
  _keepsFallBehind = true;
}

void S_adBorad::loadOther() {
  auto show = snode::addPicture(this, _imgPath + std::to_string(_tag) + ".png", Point(-20, -10), 100,
                                Point(0, 0));
  Tool.changeAnchorP(show.get(), Point(0.5f, 0));
  _show = Handle<Sprite>(show);
  auto shadow = snode::addPicture(this, _imgPath + "shadow.png", Point(kSize.width / 2 + 5, -7), 1);
  _shadow = Handle<Sprite>(shadow);
  // Set last, so the drop zones in `staticJudgeNode` rest on 180 x 150 and not on the size of a
  // picture.
  setContentSize(kSize);
}

bool S_adBorad::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point b = footOf(node, this);
  Size cs = getContentSize();
  if (!((b.x > -5 && b.x <= cs.width) || b.y <= 0)) return false;
  Point mine = LifeTool.getFloorPoint(this);
  Point own = LifeTool.getFloorPoint(node);
  // Behind the board: a character lands 75 above the board's floor point, anything else 140 above
  // it, and x stays as dropped.
  Point land(own.x, node->_myType == "RoleNode" ? mine.y + cs.height / 2 : mine.y + cs.height - 10);
  // The lower right quarter, x from 90 and y from 0 to 75, sends the node beside the board
  // instead. With the board at x 500 and a node 60 wide, that is 500 + 90 + 30 = 620.
  if (b.x >= cs.width / 2 && b.y >= 0 && b.y <= cs.height / 2)
    land = Point(mine.x + cs.width / 2 + node->getBoundingBoxWorld().size.width / 2, own.y);
  node->placeFloor(land + anchorOffset(node));
  return true;
}

void S_adBorad::onTouchBegan2(float, float, const Touches&) {
  fixtureHop(this, _show.get(), _shadow.get());
}

TOWN_PACKAGE_CLASS("petshop", S_adBorad::kModule, S_adBorad);

// ---------------- Cabinet ----------------

void S_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_cabinet";
  _imgName = "petshop/static/cabinet/1.png";
}

// The high z order draws this picture over the props on the shelves.
void S_cabinet::loadOther() {
  snode::addPicture(this, "petshop/static/cabinet/2.png", Point(142.4f, 147.6f), 1000);
}

bool S_cabinet::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Point p = interactiveFoot(node, this);
  Rect box = node->getCascadeBoundingBoxWorld();
  float w = box.size.width;
  if (box.size.height > 65) return false;
  // A foot at exactly y = 100 belongs to the upper shelf. That shelf also catches drops further
  // left, from 55, though the prop is then moved in as on the lower one.
  if (p.x > 55 && p.x < 265 && p.y >= 100 && p.y < 230) {
    // Half the width is kept free at both ends: a prop 50 wide gets x from 100 to 235. The narrow
    // y range sets it on the board whatever height it was let go at.
    Tool.limitNodePos(p, 75 + w / 2, 260 - w / 2, 145, 155);
  } else if (p.x > 75 && p.x < 265 && p.y > 10 && p.y < 100) {
    Tool.limitNodePos(p, 75 + w / 2, 260 - w / 2, 50, 60);
  } else {
    return false;
  }
  setStacking(node, false);
  PlaceParams pp;
  pp.pos = p + anchorOffset(node);
  pp.high = 5;
  node->placeNode(this, pp);
  return true;
}

void S_cabinet::nodeTouchBegan(LifeNode* node) { setStacking(node, true); }

TOWN_PACKAGE_CLASS("petshop", S_cabinet::kModule, S_cabinet);

// ---------------- Counter ----------------

void S_cashier::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cashier";
  _imgName = "petshop/static/cashier/cashier.png";
  _canPlaceRole = true;
  // Characters go behind it on purpose (where a finger still reaches them).
  _keepsFallBehind = true;
}

// The box is made 600 high from the counter's bottom, whatever the picture's height.
Rect S_cashier::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height = 600;
  return r;
}

Point S_cashier::getCorrectPos(LifeNode* node, Point p) {
  // The left edge runs from (1.3, 115) to (99, 57.5); the node's left side moves onto it.
  const Point a(1.3f, 115), b(99, 57.5f);
  // `p` is taken as the middle of the node, so its left side lies half a width further left.
  float half = node->getInteractiveBox().size.width / 2;
  Point left(p.x - half, p.y);
  if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) return p;
  // The share of the way down the edge. At y = 86.25 it is 0.5 and the edge is at x = 50.15; a
  // node 60 wide at x = 60 has its left side at 30 and moves right by 20.15. A left side already
  // past the edge stays, as does any point above or below it.
  float t = (p.y - a.y) / (b.y - a.y);
  float edgeX = a.x + t * (b.x - a.x);
  if (edgeX >= left.x && edgeX <= left.x + 300) p.x += edgeX - left.x;
  return p;
}

bool S_cashier::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = interactiveFoot(node, this);
  Size cs = getContentSize();
  // Characters are tested before the top, so over this stretch they always go to the floor behind
  // and never onto the counter.
  if (node->_myType == "RoleNode" && p.x >= 100 && p.y > 10 && p.x < cs.width) {
    Point land = LifeTool.getFloorPoint(node);
    Strip* strip = LifeTool.strip();
    float myX = strip ? strip->convertToNodeSpace(worldpoint()).x : getPositionX();
    // Keeps the character from landing more than 40 left of the counter's own x.
    land.x = std::max(land.x, myX - 40);
    land.y = node->_categoryName == "baby" ? 300 : 250;
    node->placeFloor(land);
    return true;
  }
  float w = node->getInteractiveBox().size.width;
  bool top = p.x > 160 && p.x < 440 && p.y > 60 && p.y <= 175 && w < 200;
  // Limited while `p` is still the foot; the anchor offset is added only afterwards, and
  // `getCorrectPos` then works on the shifted point.
  if (top) Tool.limitNodePos(p, w / 2, 440 - w / 2, 62, 110);
  p = getCorrectPos(node, p + anchorOffset(node));
  if (top) {
    PlaceParams pp;
    pp.pos = p;
    node->placeNode(this, pp);
    return true;
  }
  // Over the middle stretch, what does not fit the top is refused; to the left or right of it, it
  // goes to the floor.
  if (p.x > 160 && p.x < 440) return false;
  placeFloorFor(node, -5, false);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_cashier::kModule, S_cashier);

// ---------------- Column ----------------

void S_colum::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_colum";
  _name = params.get("name");
  _tag = params.get("tag").asInt(1);
  Size r = params.get("rect").asSize(Size(120, 450));
  // A size with a zero or negative side is ignored and the default of 120 x 450 stays.
  if (r.width > 0 && r.height > 0) _rect = r;
  _imgName.clear();
  // It has no tap of its own: touches over it go to what lies in and behind it; it still
  // takes drops.
  _ignoreTouch = true;
}

void S_colum::loadOther() { setContentSize(_rect); }

bool S_colum::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point b = footOf(node, this);
  if (b.y <= 0) return false;
  Size cs = getContentSize();
  Point mine = LifeTool.getFloorPoint(this);
  Point own = LifeTool.getFloorPoint(node);
  // Normally straight behind the wall, at the wall's full height. Tags 1 and 3 add 150 at one end:
  // with a height of 450 the node lands 600 above the wall's floor point.
  Point land(own.x, mine.y + cs.height);
  // For a wall of 120 x 450 this is x up to 60 and y up to 225. A node 80 wide then lands 60 + 40
  // = 100 left of the wall's floor point, at its own height.
  if (_tag == 2 && b.x <= cs.width / 2 && b.y <= cs.height / 2)
    land = Point(mine.x - cs.width / 2 - node->getBoundingBoxWorld().size.width / 2, own.y);
  else if ((_tag == 1 && b.x <= 140) || (_tag == 3 && b.x >= 115))
    land.y += 150;
  node->placeFloor(land + anchorOffset(node));
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_colum::kModule, S_colum);

// ---------------- Computer ----------------

void S_computer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_computer";
  _ignoreDetect = true;
  _imgName = params.get("imgName").asString("petshop/static/computer/1.png");
}

void S_computer::loadOther() {
  if (Node* counter = getParent()) {
    // The shadow is a child of the counter, one step below the computer, so it does not hop along.
    // Without a parent there is none, which `fixtureHop` accepts.
    auto shadow = snode::addPicture(counter, "petshop/static/computer/2.png", Point(85.7f, 99.0f),
                                    getLocalZOrder() - 1);
    _shadow = Handle<Sprite>(shadow);
  }
}

Rect S_computer::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height = 500;
  return r;
}

void S_computer::onTouchBegan2(float, float, const Touches&) { fixtureHop(this, this, _shadow.get()); }

void S_computer::placeFloorFor(LifeNode* node, float disy, bool behind) {
  // Handed to the counter so the floor spot is worked out from the counter, not from the computer
  // standing on it.
  if (auto* counter = asLife(getParent()))
    counter->placeFloorFor(node, disy, behind);
  else
    StaticNode::placeFloorFor(node, disy, behind);
}

TOWN_PACKAGE_CLASS("petshop", S_computer::kModule, S_computer);

}  // namespace town::petshop
