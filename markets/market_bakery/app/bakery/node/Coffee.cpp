/*
 * Pours coffee or water at a machine with two outlets and blows bubbles at a steam nozzle. Outlets
 * are numbered 1 and 2, and 0 means none, so array indexes are the number less one. A cup and a
 * filter each have their own seat at an outlet; the number is stored on the prop and in its saved
 * info, while the seat flags are rebuilt from where the children stand. A tap picks the outlet by
 * its x, fills the cup there, runs the stream and locks the machine until the stream ends.
 */
#include "app/bakery/node/Coffee.h"

#include <algorithm>

#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

const Point kCupSeat[2] = {{30.7f, 17}, {80.7f, 17}};
const Point kFilterSeat[2] = {{30.4f, 52.9f}, {80.4f, 52.9f}};

bool isCup(const LifeNode* n) { return n && n->_categoryName == "d_cup"; }
bool isFilter(const LifeNode* n) { return n && n->_categoryName == "d_filterScreen"; }

// A missing entry, or one of another type, reads as 0, which matches neither outlet.
int posIndexOf(const LifeNode* n) {
  auto it = n->fields.find("_posIndex");
  if (it == n->fields.end()) return 0;
  auto* v = std::any_cast<int>(&it->second);
  return v ? *v : 0;
}

// The number is written twice: fields is read while playing, and the params entry is what initData
// reads back when the machine is loaded again.
void setPosIndex(LifeNode* n, int index) {
  n->fields["_posIndex"] = index;
  if (n->_myInfo.isTable()) n->_myInfo["params"]["posIndex"] = index;
}

template <class F>
void eachChild(Node* holder, F f) {
  // The loop runs over a copy of the child list, since the callback may change the children; the
  // copied pointers also keep them alive until the end.
  std::vector<NodePtr> kids = holder->getChildren();
  for (auto& c : kids)
    if (auto* l = asLife(c.get()); isProp(l) && !l->isRemoved()) f(l);
}

std::vector<std::string> pourFrames() {
  std::vector<std::string> v;
  for (int i = 1; i <= 13; ++i) v.push_back("bakery/static/coffee_machine/1/" + std::to_string(i) + ".png");
  return v;
}

}  // namespace

void S_coffee_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_coffee_machine";
  _canTouch = true;
}

void S_coffee_machine::loadOther() {
  Size cs = getContentSize();
  setContentSize(Size(cs.width, 190));
  for (int i = 0; i < 2; ++i) {
    auto w = addPicture(this, "bakery/static/coffee_machine/1/1.png", {i == 0 ? 31.f : 81.f, 70}, 5,
                        {0.5f, 1});
    w->setScale(1.05f);
    w->hide();
    _water[size_t(i)] = Handle<Sprite>(w);
    // The front half of a cup, drawn at z 8 over the stream at z 5, while the real cup sits at z
    // 1. The stream thus seems to fall into the cup.
    auto c = addPicture(this, "common/cup/cup2_2.png", kCupSeat[i], 8, {0.5f, 0});
    c->hide();
    _cup[size_t(i)] = Handle<Sprite>(c);
  }
  const float xs[3] = {70.9f, 78.8f, 88.7f};
  for (int i = 0; i < 3; ++i) {
    auto n = addPicture(this, "common/number/1/0.png", {xs[i], 100.8f}, 999);
    n->setScale(0.6f);
    n->setOpacity(0);
    _nums[size_t(i)] = Handle<Sprite>(n);
  }
  addPicture(this, "bakery/static/coffee_machine/machine2.png", {78.6f, 106}, 10);
  addPicture(this, "bakery/static/coffee_machine/shadow.png", {81, 12}, -10);
}

void S_coffee_machine::initData() {
  eachChild(this, [](LifeNode* n) {
    Value v = n->_myInfo.get("params").get("posIndex");
    if (v.isNumber()) n->fields["_posIndex"] = v.asInt();
  });
  // Done after the numbers are restored, though the flags come from the children's positions and
  // not from those numbers.
  resetSeats();
  resetSeats1();
}

void S_coffee_machine::onTouchBegan2(float x, float y, const Touches&) {
  if (!_canTouch) return;
  _canTouch = false;
  soundEffect.playEffect("sfx26104057");
  actionCoffeeFlowOut(outletAt(convertToNodeSpace(Point(x, y)).x));
  changeNum(100);
}

void S_coffee_machine::actionCoffeeFlowOut(int index) {
  _isOpen = true;
  // The cup is filled first because cupFullWater reads the filter's colour, and powderUse is
  // called on that same filter further down.
  cupFullWater(index);
  GenericProp* filter = nullptr;
  eachChild(this, [&](LifeNode* n) {
    if (isFilter(n) && posIndexOf(n) == index) filter = dynamic_cast<GenericProp*>(n);
  });
  // The stream is plain water blue unless the filter at this outlet has colour 2; then it is
  // coffee brown and the powder is used.
  Color3 colour(0, 232, 255);
  if (filter && filter->_color == 2) {
    colour = Color3(60, 30, 10);
    filter->powderUse();
  }
  Sprite* w = _water[size_t(index - 1)].get();
  Handle<S_coffee_machine> h(std::static_pointer_cast<S_coffee_machine>(self()));
  auto done = act::fn([h] {
    if (S_coffee_machine* m = h.get()) {
      m->_isOpen = false;
      m->_canTouch = true;
    }
  });
  if (!w) {
    // Without a stream sprite the machine still waits as long as the 13 frames would take, then
    // unlocks in the same way.
    runAction(act::sequence({act::delay(13 * kPourFrame), done}));
    return;
  }
  w->stopAllActions();
  w->setColor(colour);
  w->show();
  w->runAction(act::sequence({act::frames(pourFrames(), kPourFrame), act::hide(), done}));
}

void S_coffee_machine::cupFullWater(int index) {
  // With no filter at the outlet the cup gets colour 4; otherwise it gets the filter's own colour.
  int colour = 4;
  eachChild(this, [&](LifeNode* n) {
    if (isFilter(n) && posIndexOf(n) == index)
      if (auto* f = dynamic_cast<GenericProp*>(n)) colour = f->_color;
  });
  eachChild(this, [&](LifeNode* n) {
    // Cups stored on top of the machine are passed over, as are those at the other outlet.
    if (!isCup(n) || n->getPositionY() >= kTopY || posIndexOf(n) != index) return;
    if (Sprite* front = _cup[size_t(index - 1)].get()) {
      front->display("common/cup/cup" + std::to_string(n->_tag) + "_2.png");
      front->setScale(n->_size);
      front->show();
    }
    if (auto* cup = dynamic_cast<GenericProp*>(n)) cup->appearWater(colour);
  });
}

void S_coffee_machine::changeNum(int num) {
  num = std::clamp(num, 0, 999);
  // Values are held to 0 to 999 and split by place: 45 gives 0, 4, 5. A zero in the hundreds is
  // hidden, but one in the tens stays, so 5 shows as 05.
  int digits[3] = {num / 100, num / 10 % 10, num % 10};
  for (int i = 0; i < 3; ++i) {
    Sprite* s = _nums[size_t(i)].get();
    if (!s) continue;
    s->display("common/number/1/" + std::to_string(digits[i]) + ".png");
    s->setVisible(!(i == 0 && digits[0] == 0));
    s->stopAllActions();
    s->runAction(act::sequence({act::fadeTo(0.3, 255), act::delay(1), act::fadeTo(0.2, 0)}));
  }
}

void S_coffee_machine::resetSeats() {
  // Counting afresh from the children keeps the flags right even for a cup that left without a
  // touch.
  _seats = {0, 0};
  eachChild(this, [&](LifeNode* n) {
    if (isCup(n) && n->getPositionY() < kTopY) _seats[size_t(outletAt(n->getPositionX()) - 1)] = 1;
  });
}

void S_coffee_machine::resetSeats1() {
  _seats1 = {0, 0};
  eachChild(this, [&](LifeNode* n) {
    if (isFilter(n) && n->getPositionY() < kTopY) _seats1[size_t(outletAt(n->getPositionX()) - 1)] = 1;
  });
}

bool S_coffee_machine::putCup(LifeNode* node, Point& pos, int& z) {
  int seat = outletAt(pos.x);
  // A taken seat refuses the cup and leaves pos and z as they were; staticJudgeNode then sends it
  // to the floor.
  if (_seats[size_t(seat - 1)]) return false;
  _seats[size_t(seat - 1)] = 1;
  setPosIndex(node, seat);
  if (node->_tag == 2 || node->_tag == 17)
    if (auto* cup = dynamic_cast<GenericProp*>(node)) cup->dropCover(this);
  pos = kCupSeat[seat - 1];
  z = 1;
  return true;
}

bool S_coffee_machine::putFilterScreen(LifeNode* node, Point& pos, int& z) {
  int seat = outletAt(pos.x);
  if (_seats1[size_t(seat - 1)]) return false;
  _seats1[size_t(seat - 1)] = 1;
  setPosIndex(node, seat);
  pos = kFilterSeat[seat - 1];
  z = 8;
  return true;
}

bool S_coffee_machine::staticJudgeNode(LifeNode* node) {
  if (node->_canPlaceRole) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  bool placed = false;
  PlaceParams pp;
  pp.high = 5;
  if (isProp(node)) {
    int z = 0;
    // The top takes props other than filters. On a machine 160 wide, a prop 40 wide is held to x
    // 35 to 128, at y 120.
    if (p.y >= kTopY && !isFilter(node)) {
      Tool.limitNodePos(p, 15 + b.w / 2, getContentSize().width - b.w / 2 - 12, 120.f, 120.f);
      placed = true;
    } else if (p.y < kTopY && isCup(node)) {
      resetSeats();
      placed = putCup(node, p, z);
      pp.z = z;
    } else if (p.y < kTopY && isFilter(node)) {
      resetSeats1();
      placed = putFilterScreen(node, p, z);
      pp.z = z;
    }
  }
  if (placed) {
    placeBottomAt(node, this, p, pp);
    return true;
  }
  // What found no place goes to the floor: a second cup at an outlet, another prop held low, or a
  // role. The result is true because the node has been dealt with.
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_coffee_machine::nodeTouchBegan(LifeNode* node) {
  if (isCup(node) && node->getPositionY() < kTopY) {
    // The seat is worked out from the node's position, so this must run while that is still in the
    // machine's units. The front picture is hidden too, or half a cup would stay behind.
    int seat = outletAt(node->getPositionX());
    _seats[size_t(seat - 1)] = 0;
    if (Sprite* front = _cup[size_t(seat - 1)].get()) front->hide();
    setPosIndex(node, 0);
  } else if (isFilter(node)) {
    _seats1[size_t(outletAt(node->getPositionX()) - 1)] = 0;
    setPosIndex(node, 0);
  }
}

// ---------------- Steam nozzle ----------------

void S_injector::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_injector";
}

void S_injector::loadOther() {
  auto b = addPicture(this, "bakery/static/coffee_machine/2/1.png", {11.4f, -28}, -1);
  b->setOpacity(0);
  _bubble = Handle<Sprite>(b);
}

void S_injector::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  Sprite* b = _bubble.get();
  if (!b) return;
  std::vector<std::string> frames;
  for (int i = 1; i <= 5; ++i) frames.push_back("bakery/static/coffee_machine/2/" + std::to_string(i) + ".png");
  // A fade-out left from the last touch is stopped first, then the fade-in and the endless frames
  // run side by side.
  b->stopAllActions();
  b->runAction(act::fadeTo(0.2, 255));
  b->runAction(act::repeatForever(act::frames(frames, 0.05)), kBubbleTag);
}

void S_injector::onTouchMoved2(float x, float, const Touches&) {
  float d = x - worldpoint().x;
  float ratio = std::fabs(d) / 100;
  // The nozzle leans up to 30 degrees with the finger: 50 to the right gives -15, 50 to the left
  // gives 15. From 100 on it keeps its last angle.
  if (ratio >= 1) return;
  setRotation(d > 0 ? -30 * ratio : 30 * ratio);
}

void S_injector::onTouchEnded2(float, float, const Touches&) {
  Handle<S_injector> h(std::static_pointer_cast<S_injector>(self()));
  // A new touch is accepted once the nozzle is upright again, 0.1 s after release.
  runAction(act::sequence({act::rotateTo(0.1, 0), act::fn([h] {
                             if (S_injector* n = h.get()) n->_isTouch = false;
                           })}));
  if (Sprite* b = _bubble.get()) {
    // The frame loop has no end of its own, so it is stopped here before the bubbles fade.
    b->stopAllActions();
    b->runAction(act::fadeTo(0.2, 0));
  }
}

TOWN_PACKAGE_CLASS("bakery", S_coffee_machine::kModule, S_coffee_machine);
TOWN_PACKAGE_CLASS("bakery", S_injector::kModule, S_injector);

}  // namespace town::bakery
