// The wall niche, the fish tank with its fish, and the water fountain.
#include "app/hospital/node/S_fishtank.h"
#include "app/hospital/node/S_hole.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "host/props/generic_prop.h"
#include "host/tools/tool.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalWaterTest : public HospitalTest {
 protected:
  void SetUp() override {
    HospitalTest::SetUp();
    auto& tc = TextureCache::instance();
    for (auto [w, h] : {std::pair{30, 20}, {30, 43}, {100, 90}, {80, 30}, {50, 40}, {90, 30}, {40, 50}})
      tc.setManifestSize(pic(w, h), Size(float(w), float(h)));
  }
  static std::string pic(int w, int h) { return "test/w" + std::to_string(w) + "x" + std::to_string(h) + ".png"; }
  LifeNode* prop(int w, int h, const std::string& cls = "D_normal") {
    return LifeTool.loadUI(layoutEntry(cls, Point(100, 600), Value::object({{"imgName", pic(w, h)}})), layer()->_bg.get());
  }
  // The node's bottom centre put at a point of `space`.
  static void putAt(LifeNode* node, Node* space, Point p) {
    Strip* strip = LifeTool.strip();
    node->setPosition(strip->convertToNodeSpace(space->convertToWorldSpace(p)) +
                      Tool.getChangeAnchorOffset(node, Point(0.5f, 0)));
  }
  static float bottomIn(LifeNode* node, Node* space) {
    Rect b = node->getBoundingBoxWorld();
    return space->convertToNodeSpace(Point(b.getMidX(), b.getMinY())).y;
  }
};

TEST_F(HospitalWaterTest, NicheTakesSmallThingsAndOnlyLowersTheRest) {
  setFloor(1, {layoutEntry("S_hole", Point(1900, 360), Value::object({{"z", -4500}}))});
  enter();
  auto* hole = find<S_hole>("S_hole");
  ASSERT_NE(hole, nullptr);
  float w = hole->getContentSize().width;
  ASSERT_GE(w, 40);
  // Small: inside, 5 to 10 above the bottom and 5 from either side, wherever it is dropped.
  for (Point at : {Point(-20, 30), Point(w + 30, 200), Point(w / 2, 20)}) {
    LifeNode* n = prop(30, 20);
    putAt(n, hole, at);
    EXPECT_TRUE(hole->staticJudgeNode(n));
    run(0.5f);
    ASSERT_EQ(n->getParent(), hole);
    float y = bottomIn(n, hole);
    float x = hole->convertToNodeSpace(n->getBoundingBoxWorld().center()).x;
    EXPECT_GE(y, 5 - 0.5f);
    EXPECT_LE(y, 10 + 0.5f);
    EXPECT_GE(x, 15 + 5 - 0.5f);
    EXPECT_LE(x, w - 15 - 5 + 0.5f);
  }
  // Too high for it, dropped high: lowered to 50 above the bottom less 5 to 10, at its x.
  LifeNode* tall = prop(30, 43);
  putAt(tall, hole, Point(w / 2, 120));
  float x0 = tall->getBoundingBoxWorld().getMidX();
  EXPECT_TRUE(hole->staticJudgeNode(tall));
  run(1);
  EXPECT_NE(tall->getParent(), hole);
  float y = bottomIn(tall, hole);
  EXPECT_GE(y, 40 - 0.5f);
  EXPECT_LE(y, 45 + 0.5f);
  EXPECT_NEAR(tall->getBoundingBoxWorld().getMidX(), x0, 0.5f);
  // Too large and already below that level: the floor point below it.
  LifeNode* big = prop(100, 90);
  putAt(big, hole, Point(w / 2, 20));
  Point expect = LifeTool.getFloorPoint(big);
  EXPECT_TRUE(hole->staticJudgeNode(big));
  run(2);
  Rect bb = big->getBoundingBoxWorld();
  Point landed = LifeTool.strip()->convertToNodeSpace(Point(bb.getMidX(), bb.getMinY()));
  EXPECT_NEAR(landed.x, expect.x, 0.5f);
  EXPECT_NEAR(landed.y, expect.y, 0.5f);
}

TEST_F(HospitalWaterTest, FishTankTakesSmallPropsThatDriftAndFishAreCaught) {
  setFloor(2, {layoutEntry("S_fishtank", Point(1900, 107), Value::object({{"z", -3000}}),
                           {layoutEntry("S_fish", Point(60, 80), Value::object({{"z", 5}, {"tag", 1}})),
                            layoutEntry("S_fish", Point(120, 60), Value::object({{"z", 5}, {"tag", 2}}))})});
  enter(Value::object({{"nowIndex", 2}}));
  hideFixedBars();
  auto* tank = find<S_fishtank>("S_fishtank");
  ASSERT_NE(tank, nullptr);
  run(3.5f);  // the first bubbles are gone
  float w = tank->getContentSize().width;
  struct Row {
    const char* what;
    int w, h;
    const char* cls;
    float y;
    bool taken;
  } rows[] = {{"small prop", 30, 20, "D_normal", 60, true},
              {"80 wide", 80, 30, "D_normal", 60, false},
              {"50 x 40 at y 10", 50, 40, "D_normal", 10, false},
              {"a character", 0, 0, "R_child", 60, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = r.w ? prop(r.w, r.h, r.cls)
                      : LifeTool.loadUI(layoutEntry(r.cls, Point(300, 150)), layer()->_bg.get());
    putAt(n, tank, Point(w / 2, r.y));
    EXPECT_TRUE(tank->staticJudgeNode(n));
    EXPECT_EQ(n->getParent() == tank, r.taken);
    EXPECT_EQ(n->fields.count("_sinAction") == 1, r.taken);
    run(1);
    if (!r.taken) Tool.removeNode(n);  // out of the way of the fish below
  }
  // Lifted out it stops drifting.
  LifeNode* floating = nullptr;
  for (auto& c : tank->getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") floating = l;
  ASSERT_NE(floating, nullptr);
  tank->nodeTouchBegan(floating);
  EXPECT_EQ(floating->getNumberOfRunningActions(), 0);
  EXPECT_EQ(floating->fields.count("_sinAction"), 0u);
  // 23 children: refused.
  while (tank->getChildrenCount() < 23) tank->addChild(Node::create());
  LifeNode* late = prop(30, 20);
  putAt(late, tank, Point(w / 2, 60));
  tank->staticJudgeNode(late);
  EXPECT_NE(late->getParent(), tank);

  // Tilt: the head points along the path, up and down included.
  auto* fish = find<S_fish>("S_fish");
  ASSERT_NE(fish, nullptr);
  struct Tilt {
    Point d;
    float deg;
    int dir;
  } tilts[] = {{Point(0, 40), -90, 1}, {Point(0, -40), 90, 1}, {Point(-30, -30), -45, -1}, {Point(-30, 30), 45, -1},
               {Point(40, 0), 0, 1}};
  for (const Tilt& t : tilts) {
    fish->stopAllActions();
    fish->_state = 0;
    fish->swimToPos(fish->getPosition() + t.d);
    EXPECT_EQ(fish->_dir, t.dir);
    EXPECT_NEAR(fish->getRotation(), t.deg, 0.01f);
  }
  // A touch on a fish catches it: straight, facing left, above lid and water; it follows the
  // finger within the tank and swims on when let go.
  fish->stopAllActions();
  fish->_state = 0;
  fish->setPosition(80, 100);
  run(1 / 60.f);
  int z = fish->getLocalZOrder();
  auto& td = touchDispatcher();
  td.began(3, fish->getBoundingBoxWorld().center());
  run(1 / 60.f);
  EXPECT_EQ(fish->getRotation(), 0);
  EXPECT_GT(fish->getScaleX(), 0);
  EXPECT_GT(fish->getLocalZOrder(), 480);
  EXPECT_EQ(started("sfx26109048"), 1);
  td.moved(3, tank->convertToWorldSpace(Point(-500, 100)));
  run(1 / 60.f);
  EXPECT_NEAR(fish->getPositionX(), fish->swimRange().getMinX(), 0.5f);
  td.ended(3, tank->convertToWorldSpace(Point(-500, 100)));
  run(1 / 60.f);
  EXPECT_EQ(fish->getLocalZOrder(), z);
  EXPECT_EQ(fish->_state, 1);
}

TEST_F(HospitalWaterTest, FountainRunsFiveSecondsAndFillsTheCupsOnItsTray) {
  setFloor(1, {layoutEntry("S_water_fountain", Point(1900, 252), Value::object({{"z", -2600}}),
                           {layoutEntry("D_cup", Point(30, 32), Value::object({{"z", 5}, {"tag", 1}}))})});
  enter();
  auto* fountain = find<S_water_fountain>("S_water_fountain");
  ASSERT_NE(fountain, nullptr);
  auto* cup = find<GenericProp>("D_cup", 1, fountain);
  ASSERT_NE(cup, nullptr);
  float w = fountain->getContentSize().width;
  // The tray: small props at y 32; 90 wide or 50 high fall to their floor point.
  struct Row {
    int w, h;
    bool taken;
  } rows[] = {{50, 40, true}, {90, 30, false}, {40, 50, false}};
  for (const Row& r : rows) {
    LifeNode* n = prop(r.w, r.h);
    putAt(n, fountain, Point(w / 2, 40));
    EXPECT_TRUE(fountain->staticJudgeNode(n));
    run(0.5f);
    EXPECT_EQ(n->getParent() == fountain, r.taken) << r.w << "x" << r.h;
    if (r.taken) {
      EXPECT_NEAR(bottomIn(n, fountain), 32, 0.5f);
    }
  }
  // Two taps within 5 s start and stop; the cup fills when the water starts.
  fountain->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(fountain->_isOpen);
  EXPECT_EQ(cup->_colorId, 1);
  EXPECT_EQ(started("sfx26102020"), 1);
  run(1);
  fountain->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(fountain->_isOpen);
  EXPECT_EQ(started("sfx26102021"), 1);
  // A cup set down while water runs waits for the next start; the water stops by itself.
  fountain->onTouchBegan2(0, 0, {});
  LifeNode* later = prop(30, 20, "D_cup");
  putAt(later, fountain, Point(w / 2, 40));
  fountain->staticJudgeNode(later);
  run(1);
  EXPECT_FALSE(dynamic_cast<GenericProp*>(later)->_colorId == 1);
  run(4.1f);
  EXPECT_FALSE(fountain->_isOpen);
  EXPECT_EQ(started("sfx26102021"), 2);
}

}  // namespace
}  // namespace town::hospital::testing
