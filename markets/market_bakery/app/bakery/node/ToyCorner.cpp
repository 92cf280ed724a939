/*
 * Sorts what is dropped on the toy cabinet onto one of three shelves, and passes what is dropped
 * on the standee to whichever neighbour should have it. The cabinet works from the prop's bottom
 * centre and box size, and sends whatever fits no shelf to the floor. The standee publishes itself
 * as _breadBoard so that other nodes can hand it drops, and finds the display cabinet and the pool
 * by their published names. Either may be absent.
 */
#include "app/bakery/node/ToyCorner.h"

#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

// ---------------- Toy cabinet ----------------

void S_cabinet_toy::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_toy";
  // No tap of its own: a touch on it reaches what its shelves hold and what stands behind it.
  _ignoreTouch = true;
}

void S_cabinet_toy::loadOther() {
  setContentSize(Size(170, 400));
  addPicture(this, "bakery/static/cabinet_toy/mask1.png", {81.5f, 106.85f}, 50);
  addPicture(this, "bakery/static/cabinet_toy/mask2.png", {81.5f, 305}, 50);
}

void S_cabinet_toy::giftCoverDealWith(LifeNode* node, bool ignoreTouch) {
  // Other nodes are ignored, so callers can pass whatever they hold without checking its kind.
  if (!node || node->_categoryName != "d_giftbox") return;
  eachProp(node, [&](LifeNode* l) { l->_ignoreTouch = ignoreTouch; });
}

void S_cabinet_toy::initData() {
  eachProp(this, [this](LifeNode* p) {
    // Shelves are told apart by the height of the prop's bottom edge, so its anchor offset is
    // taken off first. The limits 200 and 50 match those in judgeDynamicNode.
    Point o = Tool.getChangeAnchorOffset(p, Point(0.5f, 0));
    if (p->_position.y - o.y >= 200)
      p->setScale(relativeScale(this, kTopScale * p->_size));
    else if (p->_position.y < 50)
      giftCoverDealWith(p, true);
  });
}

std::optional<S_cabinet_toy::Slot> S_cabinet_toy::judgeDynamicNode(LifeNode* node, Point p, float w,
                                                                   float h) const {
  if (!isProp(node) || !(p.x > 0 && p.x < 180) || p.y <= -10) return std::nullopt;
  Slot s;
  // Shelves are tried from the bottom up and their ranges overlap between 40 and 50. A prop at y
  // 45 and 60 high goes to the bottom shelf; one 80 high is too tall for it and goes to the
  // middle.
  if (p.y < 50 && h < 70) {
    Tool.limitNodePos(p, 16 + w / 2, 143 - w / 2, 24.f, 30.f);
    // Taken after the limit, so z lies between -24 and -30: a prop set lower on the shelf is drawn
    // in front of one set higher.
    s.z = -int(p.y);
    s.bottom = true;
  } else if (p.y > 40 && p.y < 200 && h < 100) {
    Tool.limitNodePos(p, 16 + w / 2, 158 - w / 2, 80.f, 98.f);
    s.z = 0;
  } else if (p.y >= 200 && h < 70) {
    // The side limits allow for half the width: a prop 30 wide keeps its centre between 31 and
    // 128.
    Tool.limitNodePos(p, 16 + w / 2, 143 - w / 2, 215.f, 217.f);
    s.top = true;
  } else {
    return std::nullopt;
  }
  s.target = p;
  return s;
}

bool S_cabinet_toy::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, true);
  std::optional<Slot> slot = judgeDynamicNode(node, b.p, b.w, b.h);
  if (!slot) {
    placeFloorFor(node, 0, true);
    return true;
  }
  PlaceParams pp;
  // Must agree with the scale initData gives top-shelf props, or a toy would change size after a
  // reload.
  pp.size = slot->top ? kTopScale * node->_size : node->_size;
  if (slot->bottom) pp.z = slot->z;
  placeBottomAt(node, this, slot->target, pp);
  // While the box stands on the bottom shelf its contents take no touch; nodeTouchBegan releases
  // them when the box is picked up.
  if (slot->bottom) giftCoverDealWith(node, true);
  return true;
}

void S_cabinet_toy::nodeTouchBegan(LifeNode* node) { giftCoverDealWith(node, false); }

// ---------------- Standee ----------------

void S_bread_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bread_board";
  _size = 0.85f;
  _contentSize = Size(322, 400);
  publish("_breadBoard", this);
}

void S_bread_board::loadOther() {
  setContentSize(Size(322, 400));
  addPicture(this, "bakery/static/oceanball/board.png", {161, 0}, 0, {0.5f, 0});
}

bool S_bread_board::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  // High drops belong to what stands behind the standee: food goes to the display cabinet, and
  // characters are refused so the caller can deal with them. Other props go on to the tests below.
  if (p.y > 260) {
    if (isProp(node) && node->_categoryName == "d_food") {
      auto* cabinet = published<LifeNode>("_cabinet");
      return cabinet && !isNodeGone(cabinet) ? cabinet->staticJudgeNode(node) : false;
    }
    if (isRole(node)) return false;
  }
  const std::string& c = node->_categoryName;
  if ((c == "d_cup" || c == "d_filterScreen") && p.y > 380 && p.x > 210) return false;
  // Above 125 the node is put beside the standee, except in the strip from x 50 to 150, which
  // leads to the pool like the low drops. So (200, 300) goes to the side and (100, 300) to the
  // pool.
  if (p.y > 125 && !(p.x > 50 && p.x < 150)) {
    LifeTool.placeNodeSide(this, node);
    return true;
  }
  auto* pool = published<LifeNode>("_oceanUnder");
  if (pool && !isNodeGone(pool)) {
    // The pool places whatever it is given; should it ever refuse, the node still lands.
    if (!pool->staticJudgeNode(node) && !isNodeGone(node)) placeFloorFor(node, 0, true);
  } else {
    placeFloorFor(node, 0, true);
  }
  return true;
}

// Touches on transparent pixels pass through to what is behind.
bool S_bread_board::canBeTouch(const Point& world) { return isTouchNotAlpha(world.x, world.y, true); }

void S_bread_board::onTouchBegan2(float, float, const Touches&) { boardAction(); }

void S_bread_board::boardAction() {
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26106002");
  // The resting scale is worked out from _size, not read from the node, so the swing ends on the
  // right scale whatever the current one is.
  float s = relativeScale(getParent(), _size);
  Handle<S_bread_board> h(std::static_pointer_cast<S_bread_board>(self()));
  runAction(act::sequence({act::scaleTo(0.1, 1.02f * s, 0.98f * s), act::scaleTo(0.1, 0.98f * s, 1.02f * s),
                           act::scaleTo(0.1, s, s), act::fn([h] {
                             if (S_bread_board* b = h.get()) b->_isTouch = false;
                           })}));
}

TOWN_PACKAGE_CLASS("bakery", S_cabinet_toy::kModule, S_cabinet_toy);
TOWN_PACKAGE_CLASS("bakery", S_bread_board::kModule, S_bread_board);

}  // namespace town::bakery
