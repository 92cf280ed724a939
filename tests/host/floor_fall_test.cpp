// The host's fall to the floor rests what a finger lets go where a finger takes it again: never
// under the buttons that stay on the screen while the floor scrolls, never below the screen,
// never inside a fixture that takes every touch over it; and the closed role bar takes nothing.
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/floor_fall.h"
#include "host/props/generic_role.h"
#include "host/tools/reach_sweep.h"
#include "snodes_fixture.h"

namespace town {

namespace {

// A fixture that shows no picture and takes every touch over its box (an invisible wall),
// standing in front of the floor behind it. Its entry's `pass` lets touches through instead.
class TestWall : public StaticNode {
 public:
  void ctor(const Value& params) override {
    StaticNode::ctor(params);
    _imgName.clear();
    _ignoreTouch = params.get("pass").truthy();
  }
  void loadOther() override { setContentSize(Size(300, 400)); }
};

// The cup of the layout that shows on the screen now.
LifeNode* cupOnScreen(Strip* strip) {
  for (auto& kid : strip->getChildren())
    if (auto* l = asLife(kid.get()); l && l->className() == "D_cup" && l->getBoundingBoxWorld().getMidX() > 0 &&
                                     l->getBoundingBoxWorld().getMidX() < V.w)
      return l;
  return nullptr;
}

struct Corner {
  const char* name;
  bool leftEnd;  // the strip stands at its left end (else its right end)
  Point letGo;   // world point where the finger lets the cup go
  bool middle = false;  // the strip stands between its ends (the button on that side)
};

}  // namespace

// At either end of the strip the floor runs into the screen's bottom corner, under the role
// bar's or the sticker bar's button; between the ends the strip comes to rest where it stands
// when the finger lets go. A cup let go there rests beside the button, and a finger beginning on
// the middle of the cup lifts it again.
TEST_F(SNodesTest, FallRestsClearOfTheScreenFixedButtons) {
  const Corner corners[] = {
      {"left end, under the role bar's button", true, Point(40, 60)},
      {"left end, the button's right part", true, Point(90, 90)},
      {"right end, under the sticker bar's button", false, Point(990, 60)},
      {"between the ends, under the role bar's button", true, Point(40, 60), true},
      {"between the ends, under the sticker bar's button", false, Point(990, 60), true},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    // A cup on the floor in view at each end of the strip (it shows strip x 0 to 1024 at its
    // left end, 1976 to 3000 at its right end).
    Value cups = Value::list({entry("D_cup", Value::object({{"position", Value(Point(500, 150))}, {"tag", 2}})),
                              entry("D_cup", Value::object({{"position", Value(Point(2500, 150))}, {"tag", 3}}))});
    BaseMainLayer* layer = enterWith(cups);
    ASSERT_TRUE(layer);
    Strip* strip = LifeTool.strip();
    FixedNode* fixed = fixedNodeOf(layer);
    ASSERT_TRUE(strip && fixed && fixed->_icon && fixed->_emojiBar && fixed->_emojiBar->_icon);
    strip->scrollTo(c.leftEnd ? 1e6f : -1e6f);
    // Between the ends, a screen short of the end the cup is in view from.
    if (c.middle) strip->scrollTo(strip->getPositionX() + (c.leftEnd ? -400.f : 400.f));
    steps(2);
    LifeNode* d = nullptr;
    for (int tag : {2, 3})
      for (auto& kid : strip->getChildren())
        if (auto* l = asLife(kid.get()); l && l->className() == "D_cup" && l->_tag == tag &&
                                         l->getBoundingBoxWorld().getMidX() > 0 && l->getBoundingBoxWorld().getMidX() < V.w)
          d = l;
    ASSERT_TRUE(d);
    drag(d, c.letGo);
    seconds(1);
    Rect button = (c.leftEnd ? fixed->_icon.get() : fixed->_emojiBar->_icon.get())->getBoundingBoxWorld();
    Rect box = d->getBoundingBoxWorld();
    ASSERT_EQ(d->getParent(), strip);
    EXPECT_FALSE(button.intersectsRect(box)) << box.origin.x << "," << box.origin.y;
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), V.w);
    // A finger on the cup's middle takes it again.
    EXPECT_EQ(LifeTool.probeTouch(box.center()), d);
    drag(d, Point(500, 200));
    seconds(1);
    EXPECT_GT(d->getBoundingBoxWorld().getMinX(), 300) << "the cup could not be lifted again";
    leave();
  }
}

// A cup let go over a wall that takes every touch there (no picture, drawn in front of the
// floor) rests beside it where a finger lifts it again, and on the next visit too; over a wall
// that lets touches through it rests where it fell.
TEST_F(SNodesTest, FallRestsWhereAFingerReachesIt) {
  PackageRegistry::instance().addHost<TestWall>("S_testWall");
  struct Case {
    const char* name;
    bool pass;
  } cases[] = {{"a wall that takes every touch", false}, {"a wall that lets touches through", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value list = Value::list({entry("D_cup", Value::object({{"position", Value(Point(200, 150))}, {"tag", 2}})),
                              entry("S_testWall", Value::object({{"position", Value(Point(500, 30))},
                                                                 {"anchor", Value(Point(0.5f, 0))},
                                                                 {"z", 30},
                                                                 {"pass", c.pass}}))});
    ASSERT_TRUE(enterWith(list));
    Strip* strip = LifeTool.strip();
    strip->scrollTo(1e6f);
    steps(2);
    LifeNode* cup = cupOnScreen(strip);
    ASSERT_TRUE(cup);
    LifeNode* wall = find(strip, "S_testWall");
    ASSERT_TRUE(wall);
    Rect w = wall->getBoundingBoxWorld();
    drag(cup, Point(w.getMidX(), w.getMinY() + 150));
    seconds(1);
    Rect box = cup->getBoundingBoxWorld();
    ASSERT_EQ(cup->getParent(), strip);
    RestReach r = restReach(cup);
    EXPECT_TRUE(r.known && r.reached) << box.origin.x << "," << box.origin.y;
    if (c.pass) {
      EXPECT_NEAR(box.getMidX(), w.getMidX(), 2) << "a reachable rest is not moved";
    } else {
      EXPECT_FALSE(w.containsPoint(box.center())) << box.origin.x << "," << box.origin.y;
      EXPECT_LT(std::fabs(box.getMidX() - w.getMidX()), w.size.width / 2 + box.size.width) << "the nearest place";
    }
    // On the next visit a finger takes it where it lies.
    Point lay = stored("D_cup").at(0).get("params").get("position").asPoint();
    restart();
    PackageRegistry::instance().load("fixture");
    game->enterScene("fixture", Value::table());
    steps(5);
    strip = LifeTool.strip();
    ASSERT_TRUE(strip);
    strip->scrollTo(1e6f);
    steps(2);
    cup = cupOnScreen(strip);
    ASSERT_TRUE(cup);
    EXPECT_NEAR(cup->getPositionX(), lay.x, 1);
    sweep::FingerReach f = sweep::probeFinger(cup);
    ASSERT_TRUE(f.grid.fingerSized && f.grid.anySelf);
    touchDispatcher().began(9, f.grid.at);
    steps(1);
    EXPECT_EQ(LifeTool.draggedNode(), cup);
    touchDispatcher().ended(9, f.grid.at);
    steps(30);
    leave();
  }
}

// While the role bar is closed (below the screen) the hands of its characters take nothing: a
// cup let go over one falls to the floor in view. Open, the bar still takes a character.
TEST_F(SNodesTest, ClosedRoleBarTakesNothing) {
  Value list = Value::list({entry("D_cup", Value::object({{"position", Value(Point(200, 150))}, {"tag", 2}})),
                            entry("R_child", Value::object({{"position", Value(Point(700, 150))}, {"tag", 5}}))});
  BaseMainLayer* layer = enterWith(list);
  ASSERT_TRUE(layer);
  Strip* strip = LifeTool.strip();
  strip->scrollTo(1e6f);
  steps(2);
  FixedNode* fixed = fixedNodeOf(layer);
  ASSERT_TRUE(fixed && fixed->_bar);
  ASSERT_FALSE(fixed->_bar->_isEnter);
  RolePart* hand = nullptr;
  std::function<void(Node*)> walk = [&](Node* n) {
    if (auto* p = dynamic_cast<RolePart*>(n); p && p->isHand() && !hand && p->isVisibleCascade()) hand = p;
    for (auto& c : n->getChildren()) walk(c.get());
  };
  walk(fixed->_bar.get());
  ASSERT_TRUE(hand) << "a character in the bar";
  LifeNode* cup = cupOnScreen(strip);
  ASSERT_TRUE(cup);
  Point over = hand->getBoundingBoxWorld().center();
  ASSERT_LT(over.y, 0);
  drag(cup, over);
  seconds(1);
  EXPECT_EQ(cup->getParent(), strip);
  EXPECT_FALSE(hand->carried());
  Rect box = cup->getBoundingBoxWorld();
  EXPECT_GE(box.getMaxY(), std::min(box.size.height / 2, 40.f) - 1) << "in view";
  EXPECT_TRUE(restReach(cup).reached);
  // Open, the bar takes a character let go over it.
  fixed->_bar->enter(true);
  steps(2);
  LifeNode* child = nullptr;
  for (auto& kid : strip->getChildren())
    if (auto* l = asLife(kid.get()); l && l->className() == "R_child") child = l;
  ASSERT_TRUE(child);
  drag(child, Point(V.w / 2, fixed->_bar->_height / 2));
  seconds(1);
  EXPECT_NE(child->getParent(), strip);
  leave();
}

}  // namespace town

namespace town {

// A cup let go behind a character standing in front of everything rests beside it, where a
// finger takes it.
TEST_F(SNodesTest, FallRestsBesideACharacterInFront) {
  Value list = Value::list({entry("D_cup", Value::object({{"position", Value(Point(500, 150))}, {"tag", 90}})),
                            entry("R_child", Value::object({{"position", Value(Point(300, 90))}, {"z", 100}}))});
  ASSERT_TRUE(enterWith(list));
  Strip* strip = LifeTool.strip();
  strip->scrollTo(1e6f);
  steps(2);
  LifeNode* cup = cupOnScreen(strip);
  LifeNode* child = find(strip, "R_child");
  ASSERT_TRUE(cup && child);
  drag(cup, child->getBoundingBoxWorld().center());
  seconds(1);
  RestReach r = restReach(cup);
  Rect b = cup->getBoundingBoxWorld();
  EXPECT_TRUE(r.known && r.reached) << b.origin.x << "," << b.origin.y << " front " << (r.front ? r.front->className() : "");
  leave();
}

}  // namespace town

namespace town {

// A character let go over a wall that takes every touch over its body, its legs below the
// wall's foot in view, rests where a finger on its body takes it: a finger-sized part of its
// legs is not enough.
TEST_F(SNodesTest, FallRestsWhereAFingerTakesACharacterByItsBody) {
  PackageRegistry::instance().addHost<TestWall>("S_testWall");
  Value list = Value::list({entry("R_child", Value::object({{"position", Value(Point(200, 60))}, {"tag", 5}})),
                            entry("S_testWall", Value::object({{"position", Value(Point(600, 120))},
                                                               {"anchor", Value(Point(0.5f, 0))},
                                                               {"z", 3000}}))});
  ASSERT_TRUE(enterWith(list));
  Strip* strip = LifeTool.strip();
  strip->scrollTo(1e6f);
  steps(2);
  LifeNode* child = find(strip, "R_child");
  LifeNode* wall = find(strip, "S_testWall");
  ASSERT_TRUE(child && wall);
  Rect w = wall->getBoundingBoxWorld(), c = child->getBoundingBoxWorld();
  // Its feet 60 below the wall's foot, its body over the wall.
  drag(child, Point(w.getMidX(), w.getMinY() - 60 + (c.center().y - c.getMinY())));
  seconds(1.5f);
  ASSERT_EQ(child->getParent(), strip);
  Rect b = child->getBoundingBoxWorld();
  auto order = touchDispatcher().frontToBack();
  bool body = false;
  for (const Point& p : sweep::bodyAims(child)) body = body || sweep::hitAt(p, order).life == child;
  EXPECT_TRUE(body) << "rests at " << b.origin.x << "," << b.origin.y << " wall " << w.origin.x << "," << w.origin.y;
  EXPECT_TRUE(restReach(child).reached);
  leave();
}

}  // namespace town
