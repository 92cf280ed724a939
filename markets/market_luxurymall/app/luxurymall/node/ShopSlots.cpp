/*
 * Decides where something released over a first-floor fixture comes to rest. In a RuleSlot,
 * staticJudgeNode measures the node, asks the subclass's where() for a point and, if it gets one,
 * puts the node there before calling afterPlace; an empty answer leaves the node alone. where()
 * first tests the drop, then pulls the point into range, so an accepted node may land away from
 * where it was let go. S_ball_partition and S_front_plant do without where() and place nodes
 * themselves.
 */
#include "app/luxurymall/node/ShopSlots.h"

#include <algorithm>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

// The prop's own unscaled content height.
float ownHeight(LifeNode* n) { return n ? n->getContentSize().height : 0; }

GenericRole* roleOf(LifeNode* n) { return dynamic_cast<GenericRole*>(n); }

}  // namespace

bool RuleSlot::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, false);
  std::optional<Point> at = where(node, b);
  if (!at) return false;
  putInto(node, this, *at);
  // Comes after putInto, so partNodeFall acts on a character that has already been put into the
  // slot.
  afterPlace(node);
  return true;
}

void S_bag_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bag_cabinet";
  _imgName = "luxurymall/1/static/bagcabinet/master.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_bag_empty1::ctor(const Value& params) {
  RuleSlot::ctor(params);
  _categoryName = "s_bag_empty1";
}

std::optional<Point> S_bag_empty1::where(LifeNode* node, const DropBox& b) {
  if (!isProp(node) || !(b.w < 210 && b.h < 250)) return std::nullopt;
  // The lower limit depends on the prop's unscaled height: one 60 high is accepted from y above 45
  // - 30 = 15.
  if (!(b.p.x > 0 && b.p.x < 210 && b.p.y > 45 - ownHeight(node) / 2)) return std::nullopt;
  Point p = b.p;
  clampPoint(p, b.w / 2 + 10, 190 - b.w / 2);
  // The shelf line slants, so y is derived from the clamped x and the released height is dropped.
  // A prop 60 wide let go at x 20 moves to x 40 and y 1.23 * 40 - 5.14 = 44.06; working out y
  // before the clamp would leave it off the line.
  p.y = 1.23f * p.x - 5.14f;
  return p;
}

void S_bag_empty2::ctor(const Value& params) {
  RuleSlot::ctor(params);
  _categoryName = "s_bag_empty2";
}

std::optional<Point> S_bag_empty2::where(LifeNode* node, const DropBox& b) {
  if (!isProp(node) || !(b.w < 80 && b.h < 250)) return std::nullopt;
  if (!(b.p.x > 0 && b.p.x < 135 && b.p.y > 36.5f - ownHeight(node) / 2)) return std::nullopt;
  Point p = b.p;
  clampPoint(p, b.w / 2 + 10, 125 - b.w / 2);
  // Again y follows the clamped x: a prop 40 wide may stand from x 30 to 105, so y runs from 25.8
  // to 100.8.
  p.y = p.x - 4.2f;
  return p;
}

void S_floor_empty::ctor(const Value& params) {
  RuleSlot::ctor(params);
  _categoryName = "s_floor_empty";
}

std::optional<Point> S_floor_empty::where(LifeNode* node, const DropBox& b) {
  if (!isProp(node) || !(b.w < 150 && b.h < 250)) return std::nullopt;
  if (!(b.p.x > 0 && b.p.x < 150 && b.p.y > -30)) return std::nullopt;
  Point p = b.p;
  return clampPoint(p, b.w / 2, 150 - b.w / 2, 5.0f, 45.0f);
}

void S_cashier_empty1::ctor(const Value& params) {
  RuleSlot::ctor(params);
  _categoryName = "s_cashier_empty1";
}

std::optional<Point> S_cashier_empty1::where(LifeNode* node, const DropBox& b) {
  if (!isProp(node) || !(b.w < 250 && b.h < 250)) return std::nullopt;
  if (!(b.p.x > 0 && b.p.x < 125 && b.p.y > -b.h)) return std::nullopt;
  Point p = b.p;
  clampPoint(p, b.w / 2, 105 - b.w / 2);
  // Left of x 46.5 the line drops below zero, where max holds the prop at y 0; at x 60 it stands
  // at 32.4.
  p.y = std::max(0.0f, 2.4f * p.x - 111.6f);
  return p;
}

void S_cashier_empty2::ctor(const Value& params) {
  RuleSlot::ctor(params);
  _categoryName = "s_cashier_empty2";
}

std::optional<Point> S_cashier_empty2::where(LifeNode* node, const DropBox& b) {
  if (!isProp(node) || !(b.w < 250 && b.h < 250)) return std::nullopt;
  if (!(b.p.x > 0 && b.p.x < 210 && b.p.y > -b.h / 2)) return std::nullopt;
  Point p = b.p;
  return clampPoint(p, b.w / 2, 210 - b.w / 2, 5.0f, 45.0f);
}

void S_cashier_empty3::ctor(const Value& params) {
  RuleSlot::ctor(params);
  _categoryName = "s_cashier_empty3";
  _canPlaceRole = true;
}

std::optional<Point> S_cashier_empty3::where(LifeNode* node, const DropBox& b) {
  if (!isRole(node)) return std::nullopt;
  if (!(b.p.x > 0 && b.p.x < 200 && b.p.y > -100)) return std::nullopt;
  Point p = b.p;
  return clampPoint(p, b.w / 2, 210 - b.w / 2, 0.0f, 50.0f);
}

void S_cashier_empty3::partNodeFall(LifeNode* node) {
  if (GenericRole* r = roleOf(node)) {
    r->roleNodeFall();
    r->_notRaiseHand = true;
  }
}

void S_cashier_empty3::initData() {
  // Characters that are children already at this point did not come through staticJudgeNode here,
  // so detection is switched off for them separately.
  for (auto& c : getChildren())
    if (GenericRole* r = roleOf(asLife(c.get()))) r->setIgnoreDetect(true);
}

void backToPlay(LifeNode* node) {
  GenericRole* r = roleOf(node);
  if (!r) return;
  r->_status = 1;
  r->_notRaiseHand = false;
  r->setIgnoreDetect(false);
  r->recovery();
}

void S_cashier_empty3::roleTouchBegan(LifeNode* node) { backToPlay(node); }

void S_ball_partition::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ball_partition";
}

void S_ball_partition::loadOther() {
  Size s = getContentSize();
  setContentSize(Size(s.width, s.height + 50));
}

bool S_ball_partition::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  if (!(b.p.y > 0)) return false;
  // The drop's x is not tested, just pulled in: on a shelf 300 wide, a prop 40 wide ends between x
  // 30 and 280.
  clampPoint(b.p, 10 + b.w / 2, getContentSize().width - b.w / 2, 20.0f, 30.0f);
  putInto(node, this, b.p);
  return true;
}

void S_discount_card::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_discount_card";
  _ignoreDetect = true;
}

void S_discount_card::cardEvent() {
  Handle<S_discount_card> self = handleOf(this);
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_discount_card* c = self.get()) c->_touchTag = false;
  });
}

void S_front_plant::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_front_plant";
  _imgName = "luxurymall/1/static/plant/master.png";
  _ignoreTouch = true;
}

void S_front_plant::loadOther() {
  Size s = getContentSize();
  auto top = Sprite::create("luxurymall/1/static/plant/top.png");
  top->p(s.width / 2, s.height / 2)->to(this, 50);
  breathe(top.get());
}

void S_front_plant::breathe(Sprite* top) {
  if (!top) return;
  // The two halves of the sway get their own lengths, drawn once and then repeated: a draw of 17
  // gives 1.7 s.
  double t1 = N.random(13, 23) / 10.0, t2 = N.random(13, 23) / 10.0;
  top->runAction(act::repeatForever(act::sequence({act::skewTo(t1, 3.2f, 0), act::skewTo(t2, -3.2f, 0)})));
}

bool S_front_plant::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFixPos(node);
  return true;
}

void S_front_plant::placeFixPos(LifeNode* node) {
  Node* parent = node->getParent();
  Point world = node->getParent() ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
  // The height is fixed in world space and scaled with the background (a bgScale of 2 gives 350),
  // so the point goes to world space and back to keep its x whatever the parent's own position.
  world.y = 175 * bgScale();
  if (parent) node->setPosition(parent->convertToNodeSpace(world));
  node->_judgeNode = handleOf<LifeNode>(this);
  node->placeFloor();
}

void S_carpet::ctor(const Value& params) {
  S_baseCarpet::ctor(params);
  _categoryName = "s_carpet";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/carpet/1.png";
  _ignoreDetect = true;
}

// #T turns the class name into the end of the module name, so renaming a class also changes the
// name it is registered under.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_bag_cabinet);
MALL_CLASS(S_bag_empty1);
MALL_CLASS(S_bag_empty2);
MALL_CLASS(S_floor_empty);
MALL_CLASS(S_cashier_empty1);
MALL_CLASS(S_cashier_empty2);
MALL_CLASS(S_cashier_empty3);
MALL_CLASS(S_ball_partition);
MALL_CLASS(S_discount_card);
MALL_CLASS(S_front_plant);
MALL_CLASS(S_carpet);
#undef MALL_CLASS

}  // namespace town::luxurymall
