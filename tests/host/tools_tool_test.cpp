// Tool: clamping, anchors, re-parenting, removal, festivals, masks and the guide hands.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town {
namespace {

using OptF = std::optional<float>;

// Checks node placement, festivals, the full mask, the guide hands and number pictures by what can
// be seen afterwards: world boxes, parents, rendered pixels and return values. Tests build small
// trees with box, often under scaled or turned parents, so that an offset worked out in the wrong
// space shows up as a moved box. Transforms are compared with a small tolerance, since floats
// round. The device clock and the global registry are shared by the whole process, so both are put
// back after each test; otherwise a forced date or festival would leak into the next one.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    TextureCache::instance().clear();
    TextureCache::instance().setLogger([](const std::string&) {});
    V.set(1024, 768);
    globalRegistry().reset();
    scene = std::make_shared<Scene>();
    Director::instance().runScene(scene);
    // One step runs before the test body, so nodes join a scene that is already being stepped.
    frames(1);
  }
  void TearDown() override {
    deviceClock().clearOverride();
    globalRegistry().reset();
    scene.reset();
    Director::instance().reset();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  // The position is in the parent's units. The defaults give a bottom-left anchor with no scale
  // and no turn, so a test that cares about those has to pass them.
  NodePtr box(Node* parent, Point pos, Size size, Point anchor = {0, 0}, float scale = 1,
              float rot = 0) {
    auto n = Node::create();
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    n->setPosition(pos);
    n->setScale(scale);
    n->setRotation(rot);
    parent->addChild(n);
    return n;
  }
  static void expectNear(const Point& a, const Point& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
  }
  static void expectRectNear(const Rect& a, const Rect& b) {
    expectNear(a.origin, b.origin);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3f);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3f);
  }
  std::shared_ptr<Scene> scene;
};

TEST_F(ToolTest, LimitNodePosClampsInPlaceSkippingAbsentBounds) {
  struct Case {
    Point in;
    // An empty optional leaves that side open. Crossed bounds give their middle whatever the
    // input: 60 and 20 make (60 + 20) / 2 = 40, and 30 and 10 make 20.
    OptF minX, maxX, minY, maxY;
    Point out;
  } cases[] = {
      {{50, 50}, 0.f, 100.f, 0.f, 100.f, {50, 50}},   // inside
      {{-5, 150}, 0.f, 100.f, 0.f, 100.f, {0, 100}},  // both sides out
      {{-5, 999}, 0.f, 100.f, {}, {}, {0, 999}},      // y bounds absent
      {{-5, 150}, {}, {}, {}, 100.f, {-5, 100}},      // only an upper y
      {{-5, -50}, {}, 30.f, -20.f, {}, {-5, -20}},    // one bound per axis
      {{70, 10}, 40.f, 40.f, 5.f, 5.f, {40, 5}},      // equal bounds pin
      {{70, 10}, 60.f, 20.f, 0.f, 100.f, {40, 10}},   // crossed x: midpoint
      {{0, 0}, 0.f, 10.f, 30.f, 10.f, {0, 20}},       // crossed y: midpoint
  };
  for (const auto& c : cases) {
    Point p = c.in;
    Point& r = Tool.limitNodePos(p, c.minX, c.maxX, c.minY, c.maxY);
    // The point is changed in place and handed back by reference, so the result and the argument
    // must be the same object.
    EXPECT_EQ(&r, &p);
    expectNear(p, c.out);
  }
}

TEST_F(ToolTest, ChangeAnchorOffsetPutsTheAnchorOnTheTarget) {
  struct Case {
    Point anchor;
    float sx, sy, rot;
    Point target;
    Point offset;  // expected, for unrotated cases
  } cases[] = {
      {{0.5f, 0}, 1, 1, 0, {0.5f, 0}, {0, 0}}, {{0.5f, 0.5f}, 1, 1, 0, {0.5f, 0}, {0, 40}},
      {{0, 0}, 2, 2, 0, {0.5f, 0}, {-100, 0}}, {{0.5f, 0}, 1, 0.5f, 0, {0.5f, 1}, {0, -40}},
      {{1, 1}, 2, 3, 0, {0, 1}, {200, 0}},
  };
  // The offset is (anchor - target) x size x scale on each axis. For the third case x is (0 - 0.5)
  // x 100 x 2 = -100; for the last it is (1 - 0) x 100 x 2 = 200.
  for (const auto& c : cases) {
    auto n = box(scene.get(), {300, 200}, {100, 80}, c.anchor);
    n->setScale(c.sx, c.sy);
    expectNear(Tool.getChangeAnchorOffset(n.get(), c.target), c.offset);
    n->remove();
  }
  // Meaning, also when turned: position = point + offset puts the target anchor on the point.
  auto parent = box(scene.get(), {10, 20}, {0, 0}, {0, 0}, 1.5f);
  auto n = box(parent.get(), {0, 0}, {60, 40}, {0.3f, 0.7f}, 0.8f, 35);
  Point target(120, -30);
  n->setPosition(target + Tool.getChangeAnchorOffset(n.get(), Point(0.5f, 0)));
  // The target anchor (0.5, 0) on a 60 x 40 node is its local point (30, 0). The check stays in
  // the parent's space, so the parent's scale of 1.5 must not enter the offset.
  expectNear(n->nodeToParentTransform().apply(Point(30, 0)), target);
  EXPECT_EQ(Tool.getChangeAnchorOffset(nullptr, Point(0.5f, 0)), Point());
}

TEST_F(ToolTest, ChangeAnchorKeepsTheScreenPlace) {
  auto parent = box(scene.get(), {40, 60}, {0, 0}, {0, 0}, 2);
  auto n = box(parent.get(), {100, 50}, {80, 60}, {0.5f, 0}, 1.5f, 30);
  Rect before = n->getBoundingBoxWorld();
  // Setting the anchor alone would shift the picture, so the position has to move with it. The
  // turn of 30 and the parent's scale of 2 catch an offset that ignores either.
  Tool.changeAnchorP(n.get(), Point(0, 1));
  EXPECT_EQ(n->getAnchorPoint(), Point(0, 1));
  expectRectNear(n->getBoundingBoxWorld(), before);
}

TEST_F(ToolTest, ResetParentKeepsTheScreenPlaceAcrossScaledParents) {
  auto a = box(scene.get(), {100, 50}, {0, 0}, {0, 0}, 2);
  auto b = box(scene.get(), {300, 200}, {0, 0}, {0, 0}, 0.5f, 90);
  auto n = box(a.get(), {30, 20}, {40, 30}, {0.5f, 0}, 1.5f, 10);
  n->setLocalZOrder(4);
  Rect before = n->getBoundingBoxWorld();
  Point world = n->worldpoint();

  // To look the same under b, the node's own scale has to become 2 x 1.5 / 0.5 = 6 and its angle
  // 10 - 90 = -80.
  Tool.resetParent(n.get(), b.get(), 7);
  EXPECT_EQ(n->getParent(), b.get());
  EXPECT_EQ(n->getLocalZOrder(), 7);
  expectNear(n->worldpoint(), world);
  expectRectNear(n->getBoundingBoxWorld(), before);

  Tool.resetParent(n.get(), a.get());  // z kept when not given
  EXPECT_EQ(n->getParent(), a.get());
  EXPECT_EQ(n->getLocalZOrder(), 7);
  expectRectNear(n->getBoundingBoxWorld(), before);

  // By now n is back under a, so accepting this would close a loop in the tree.
  Tool.resetParent(a.get(), n.get());  // under its own child: refused
  EXPECT_EQ(a->getParent(), scene.get());
}

TEST_F(ToolTest, RemoveNodeIsSafeWhenGone) {
  auto n = box(scene.get(), {0, 0}, {10, 10});
  Node* raw = n.get();
  // The test still holds n, so raw points to a live object throughout: gone means removed, not
  // freed. A second removal finds nothing to do and returns false.
  EXPECT_TRUE(Tool.removeNode(raw));
  EXPECT_TRUE(isNodeGone(raw));
  EXPECT_FALSE(Tool.removeNode(raw));
  EXPECT_FALSE(Tool.remove(nullptr));
}

TEST_F(ToolTest, FestivalsFollowTheDeviceClockUnlessForced) {
  auto at = [](int month, int day) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // Noon keeps the date clear of midnight, and a daylight saving flag of -1 lets mktime decide
    // for itself.
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    deviceClock().setOverride([t] { return t; });
  };
  // Both ends of each season are tried with the day just outside: December 1 to 31, and October 15
  // to November 7.
  struct Case {
    int month, day;
    const char* festival;
  } cases[] = {{12, 1, "christmas"}, {12, 31, "christmas"}, {11, 30, ""},         {1, 1, ""},
               {10, 14, ""},         {10, 15, "halloween"}, {11, 7, "halloween"}, {11, 8, ""}};
  for (const auto& c : cases) {
    at(c.month, c.day);
    EXPECT_EQ(Tool.getNowFestival(), c.festival) << c.month << "/" << c.day;
    EXPECT_EQ(Tool.isChristmas(), std::string(c.festival) == "christmas");
    EXPECT_EQ(Tool.isHelloween(), std::string(c.festival) == "halloween");
  }
  at(12, 25);
  // The forced name wins over the date: "none" switches Christmas off on December 25, and
  // "Halloween" is matched despite its capital letter.
  globals.set("HOST_FESTIVAL", "none");
  EXPECT_FALSE(Tool.isChristmas());
  globals.set("HOST_FESTIVAL", "Halloween");
  EXPECT_TRUE(Tool.isHelloween());
  EXPECT_FALSE(Tool.isChristmas());
}

TEST_F(ToolTest, FullMaskHoleIsReadyAfterClosingInAndRemovable) {
  auto layer = box(scene.get(), {0, 0}, {1024, 768});
  int ready = 0;
  auto mask =
      Tool.loadFullMaskHole({layer.get(), Point(500, 300), 0.07f, true, 99, [&] { ++ready; }});
  ASSERT_TRUE(mask);
  // The callback must wait for the hole to finish closing in, so it has not run when the call
  // returns.
  EXPECT_EQ(ready, 0);
  frames(30);
  EXPECT_EQ(ready, 1);
  // The radius is given as a share of the 1024 width: 0.07 x 1024 = 71.68.
  EXPECT_NEAR(mask->holeRadius, 0.07f * 1024, 0.01f);
  // Dim everywhere but the hole.
  FrameBuffer fb(1024, 768);
  fb.render(scene.get(), Size(1024, 768), Color3(255, 255, 255));
  // Pixel rows count down from the top while points count up from the bottom, so y 300 is row 468.
  // The mask drops the top byte and compares colour only.
  EXPECT_EQ(fb.pixel(500, 768 - 300) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_LT(fb.pixel(20, 20) & 0xFF, 0x80u);
  // Touches inside the hole pass through; the dim part takes them.
  EXPECT_FALSE(mask->touchHit(Point(510, 300)));
  EXPECT_TRUE(mask->touchHit(Point(10, 10)));
  Tool.removeFullMaskHole(layer.get());
  EXPECT_TRUE(isNodeGone(mask.get()));
  Tool.removeFullMaskHole(layer.get());  // nothing left: no effect
}

TEST_F(ToolTest, GuideHandsLiveInTheParentsFields) {
  auto layer = box(scene.get(), {0, 0}, {1024, 768});
  GuideTool.loadHandGuide(layer.get(), Point(100, 100), Point(400, 120), 0);
  ASSERT_TRUE(GuideTool.hand(layer.get()) && GuideTool.motionStreak(layer.get()));
  Handle<Node> hand(GuideTool.hand(layer.get())->self());
  EXPECT_EQ(hand->getParent(), layer.get());
  frames(60);
  EXPECT_GT(hand->getPositionX(), 100);  // on its way to the end point
  GuideTool.loadHandGuide(layer.get(), Point(0, 0), Point(10, 10), 3);  // replaces the old hand
  EXPECT_TRUE(isNodeGone(hand));
  // One call takes away both the hand and its streak.
  GuideTool.removeHand(layer.get());
  EXPECT_EQ(GuideTool.hand(layer.get()), nullptr);
  EXPECT_EQ(GuideTool.motionStreak(layer.get()), nullptr);

  GuideTool.loadClickHand(layer.get(), Point(50, 60), 0.2f);
  ASSERT_TRUE(GuideTool.clickHand(layer.get()));
  GuideTool.removeClickHand(layer.get());
  EXPECT_EQ(GuideTool.clickHand(layer.get()), nullptr);
}

TEST_F(ToolTest, LimitRectMoveKeepsANodeOnScreen) {
  auto parent = box(scene.get(), {0, 0}, {0, 0}, {0, 0}, 2);
  auto n = box(parent.get(), {-20, 100}, {50, 40}, {0.5f, 0.5f});
  // In world units the box is 100 wide about x = -40, so its left edge is at -90 and it has to
  // move 90, which is 45 in the parent's units. The height already fits and stays. The result
  // tells whether anything moved, so the second call gives false.
  EXPECT_TRUE(qx::si::Tool::limitRectMove({n.get()}));
  Rect r = n->getBoundingBoxWorld();
  EXPECT_NEAR(r.getMinX(), 0, 1e-3f);
  EXPECT_NEAR(r.getMidY(), 200, 1e-3f);
  EXPECT_FALSE(qx::si::Tool::limitRectMove({n.get()}));
}

TEST_F(ToolTest, LoadNumLaysDigitsLeftToRight) {
  // Sizes from the manifest stand in for picture files, so the layout can be checked without them.
  TextureCache::instance().setManifestSize("num/1.png", Size(4, 20));
  TextureCache::instance().setManifestSize("num/8.png", Size(12, 20));
  auto num = Tool.loadNum("num/", 181, 7, 5);
  ASSERT_EQ(num->getChildrenCount(), 3u);
  // Slots 5 (the narrow "1" takes itemWidth), 12 and 5, with 7 between.
  EXPECT_EQ(num->getContentSize(), Size(5 + 7 + 12 + 7 + 5, 20));
  // The middle digit is placed by its centre: a slot of 5, a gap of 7 and half of 12 make 18.
  EXPECT_FLOAT_EQ(num->getChildren()[1]->getPositionX(), 5 + 7 + 6);
}

}  // namespace
}  // namespace town
