// Small nodes of the hospital: the robot plate's limits, the signs on a paper, the pillow.
#include "app/hospital/node/S_normal.h"
#include "app/hospital/node/S_pillow.h"
#include "app/hospital/node/S_robotPlate.h"
#include "engine/texture.h"
#include "host/props/robot_waiter.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalNodesTest : public HospitalTest {};

// The plate is loaded as a child entry of the waiter, so the waiter's own count can be checked
// against what the tray accepted.
TEST_F(HospitalNodesTest, RobotPlateTakesSmallPropsUpToTen) {
  auto& tc = TextureCache::instance();
  // The two heights straddle the limit: 100 is accepted and 101 is refused.
  tc.setManifestSize("test/prop100.png", Size(40, 100));
  tc.setManifestSize("test/prop101.png", Size(40, 101));
  Value plate = layoutEntry("S_robotPlate", Point(0, 150));
  setFloor(1, {layoutEntry("D_robot7", Point(1900, 140), Value::table(), {plate})});
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  auto* waiter = find<D_robot7>("D_robot7");
  auto* tray = find<S_robotPlate>("S_robotPlate");
  ASSERT_TRUE(waiter && tray);
  EXPECT_EQ(waiter->_plate.get(), tray);
  auto prop = [&](const char* pic) {
    return LifeTool.loadUI(layoutEntry("D_normal", Point(1900, 400), Value::object({{"imgName", pic}})), ml->_bg.get());
  };
  LifeNode* tall = prop("test/prop101.png");
  // The judge returns true for a refused prop too, so only the parent tells whether the tray took
  // it.
  EXPECT_TRUE(tray->staticJudgeNode(tall));
  EXPECT_NE(tall->getParent(), tray);  // 101 high: falls
  // Eleven props of accepted height go in, so the last one can fail only because of the count.
  for (int i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    LifeNode* p = prop("test/prop100.png");
    EXPECT_TRUE(tray->staticJudgeNode(p));
    EXPECT_EQ(p->getParent() == tray, i <= 10);  // the front layer counts: ten props at most
    if (i == 1) {
      // The tray's own scale is multiplied in, so 0.85 is the prop's size relative to the tray's
      // parent.
      EXPECT_NEAR(p->getScale() * tray->getScale(), 0.85f, 1e-4);
      EXPECT_GE(p->getPositionY(), 3 - 0.01);
    }
  }
  // Neither the tall prop nor the eleventh one was counted.
  EXPECT_EQ(waiter->_putInCount, 10);
}

TEST_F(HospitalNodesTest, ThirdSignRetiresTheOldest) {
  auto& tc = TextureCache::instance();
  tc.setManifestSize("test/paper.png", Size(200, 120));
  setFloor(2, {layoutEntry("S_normal", Point(1700, 200), Value::object({{"name", "paper"}, {"imgName", "test/paper.png"}})),
               layoutEntry("S_normal", Point(1500, 200), Value::object({{"name", "plain"}}))});
  MainLayer* ml = enter(Value::object({{"nowIndex", 2}}));
  ASSERT_NE(ml, nullptr);
  auto* paper = find<S_normal>("S_normal");
  ASSERT_NE(paper, nullptr);
  ASSERT_EQ(paper->_name.asString(), "paper");
  EXPECT_EQ(paper->_categoryName, "s_normal");
  Point corner = paper->convertToWorldSpace(Point(0, 0));
  paper->drawSign(corner);
  paper->drawSign(corner);  // during the 0.4 s fade: nothing
  EXPECT_EQ(signTable().size(), 1u);
  run(0.45f);
  // A point outside the 200 by 120 paper is pulled inside: (500, 500) ends at (160, 40), just as
  // the corner (0, 0) ends at (30, 30).
  paper->drawSign(paper->convertToWorldSpace(Point(500, 500)));
  run(0.45f);
  ASSERT_EQ(signTable().size(), 2u);
  // Taken before the third sign is drawn, because the table then drops its oldest entry and slot 0
  // holds another sign.
  Handle<LifeNode> first = signTable()[0];
  EXPECT_EQ(first->getPosition(), Point(30, 30));
  EXPECT_EQ(signTable()[1]->getPosition(), Point(160, 40));
  paper->drawSign(corner);
  run(0.45f);
  EXPECT_EQ(signTable().size(), 2u);
  EXPECT_TRUE(isNodeGone(first.get()));
  Value kids = paper->_myInfo.get("child");
  EXPECT_EQ(kids.size(), 2u);  // the retired sign's entry is gone
  for (auto& k : kids.items()) {
    int angle = k.get("params").get("angle").asInt();
    EXPECT_TRUE(angle >= 20 && angle <= 90);
    EXPECT_EQ(k.get("params").get("name").asString(), "word");
  }
  // Signs come back with the floor, in load order.
  Director::instance().reset();
  enter(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(signTable().size(), 2u);
  // Signs are S_normal nodes as well: the paper is 1, its two restored signs are 2 and 3, so the
  // plain node is 4.
  auto* plain = find<S_normal>("S_normal", 4);
  ASSERT_NE(plain, nullptr);
  plain->drawSign(corner);  // not a paper: nothing
  EXPECT_EQ(signTable().size(), 2u);
}

TEST_F(HospitalNodesTest, PillowSquashesOncePerTapRun) {
  setFloor(1, {layoutEntry("S_pillow", Point(1900, 200), Value::object({{"imgName", "test/pillow.png"}}))});
  enter();
  auto* pillow = find<S_pillow>("S_pillow");
  ASSERT_NE(pillow, nullptr);
  EXPECT_TRUE(pillow->_ignoreDetect);
  EXPECT_EQ(pillow->_categoryName, "S_pillow");
  pillow->onTouchBegan2(0, 0, {});
  run(0.1f);
  // Only 0.1 s into the squash, so this tap is ignored and the sound count stays at 1.
  pillow->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26102052"), 1);
  run(0.3f);
  // After 0.4 s in all the scale is back to 1, and the next tap starts a new run. The sound count
  // is cumulative, hence 2.
  EXPECT_FLOAT_EQ(pillow->getScaleX(), 1);
  pillow->onTouchBegan2(0, 0, {});
  EXPECT_EQ(started("sfx26102052"), 2);
}

}  // namespace
}  // namespace town::hospital::testing
