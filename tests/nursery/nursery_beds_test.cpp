// The nursery's baby beds and bed lamp: what a bed takes and where refused things land, the
// lying variants, the lamp that follows the tag-2 bed's baby, the saved curtain and the lamp's
// taps and floor rule.
#include "app/nursery/node/Beds.h"
#include "app/nursery/node/S_normal.h"
#include "host/props/generic_role.h"
#include "host/tools/tools.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

Value bedEntry(int tag, Point pos, std::initializer_list<Value> kids = {}) {
  Value extra = Value::object({{"tag", tag}});
  if (tag != 1) extra["imgName"] = "nursery/static/bed1/" + std::to_string(tag) + "/1.png";
  return layoutEntry("S_bed1", pos, extra, kids);
}

class BedsTest : public NurseryTest {
 protected:
  // A prop of the given width standing with its bottom centre at `local` of `holder`.
  static LifeNode* propAt(Node* holder, float width, Point local, const std::string& cls = "D_toy") {
    LifeNode* p = build(cls, {100, 500});
    p->setScale(1);
    p->setContentSize(Size(width / layer()->_bg->getScale(), 20));
    standAt(p, holder, local);
    return p;
  }
};

TEST_F(BedsTest, DropJudgeTakesOneBabyAndFewPropsAndDropsTheRestInFront) {
  setLayout({bedEntry(3, {600, 150})});
  enter();
  auto* bed = find<S_bed1>("S_bed1");
  ASSERT_NE(bed, nullptr);
  Rect r = bed->lyingRect();
  // Four props fit at the foot end; a wide one, one too low and a fifth do not.
  for (int i = 0; i < 4; ++i) {
    LifeNode* p = propAt(bed, 30, {150, 90});
    EXPECT_TRUE(bed->staticJudgeNode(p));
    run(0.4f);
    ASSERT_EQ(p->getParent(), bed);
    // Crossed x bounds give the middle of the foot end.
    Point b = p->getPosition() - Tool.getChangeAnchorOffset(p, Point(0.5f, 0));
    EXPECT_NEAR(b.x, r.getMinX() + (r.size.width / 1.3f + r.size.width - 17) / 2, 0.5f);
  }
  LifeNode* baby = build("R_baby", {100, 500});
  standAt(baby, bed, {100, 90});
  EXPECT_TRUE(bed->staticJudgeNode(baby));
  run(0.5f);
  EXPECT_EQ(baby->getParent(), bed);
  EXPECT_EQ(bed->_status, 1);
  EXPECT_FLOAT_EQ(baby->getRotation(), -90.f);  // the first lie-down takes variant 1
  struct Case {
    const char* what;
    float width;
    Point at;
  };
  LifeNode* second = build("R_baby", {100, 500});
  standAt(second, bed, {100, 90});
  EXPECT_TRUE(bed->staticJudgeNode(second));
  run(0.6f);
  EXPECT_NE(second->getParent(), bed);
  for (const Case& c : {Case{"wide", 100, {150, 90}}, Case{"low", 20, {150, 19}}}) {
    LifeNode* p = propAt(bed, c.width, c.at);
    EXPECT_TRUE(bed->staticJudgeNode(p)) << c.what;
    run(0.6f);
    EXPECT_NE(p->getParent(), bed) << c.what;
    // Refused things land in front of (below) the bed's floor line, never below y 20.
    Point floor = LifeTool.getFloorPoint(bed);
    float y = p->getPositionY() - Tool.getChangeAnchorOffset(p, Point(0.5f, 0)).y;
    EXPECT_NEAR(y, std::max(20.f, std::min(floor.y - 20, LifeTool.getFloorPoint(p).y)), 0.5f) << c.what;
  }
  // Props are taken while the bed has at most 10 children (its pictures count).
  int taken = 0;
  for (;;) {
    size_t before = bed->getChildren().size();
    LifeNode* p = propAt(bed, 20, {150, 90});
    bed->staticJudgeNode(p);
    run(0.4f);
    if (p->getParent() != bed) {
      EXPECT_GT(before, 10u);
      break;
    }
    ASSERT_LT(++taken, 10);
  }
  // Clothes over the cradle are refused with false for the next candidate.
  LifeNode* clothes = propAt(bed, 200, {150, 90}, "D_clothes");
  EXPECT_FALSE(bed->staticJudgeNode(clothes));
  // Lifting the baby clears the bed; the next lie-down takes variant 2.
  bed->roleTouchBegan(baby);
  EXPECT_EQ(bed->_status, 0);
  EXPECT_FLOAT_EQ(baby->getRotation(), 0.f);
  bed->bedPlaceRole(baby, true);
  EXPECT_FLOAT_EQ(baby->getRotation(), 90.f);
  // With five or more props inside, a baby is not laid down.
  bed->_status = 0;
  LifeNode* third = build("R_baby", {100, 500});
  standAt(third, bed, {100, 90});
  bed->staticJudgeNode(third);
  run(0.6f);
  EXPECT_NE(third->getParent(), bed);
}

TEST_F(BedsTest, TheTag2BedStartsAndStopsTheLampWithItsBaby) {
  setLayout({bedEntry(2, {600, 150}, {layoutEntry("S_bedlamp", {91.6f, 133.8f})})});
  enter();
  auto* bed = find<S_bed1>("S_bed1");
  auto* lamp = find<S_bedlamp>("S_bedlamp");
  ASSERT_TRUE(bed && lamp);
  EXPECT_EQ(layer()->_bedlamp.get(), lamp);
  EXPECT_EQ(lamp->_status, 0);
  LifeNode* baby = build("R_baby", {100, 500});
  standAt(baby, bed, {90, 70});
  EXPECT_TRUE(bed->staticJudgeNode(baby));
  EXPECT_EQ(lamp->_status, 1);
  Point before = lamp->_lampTbl[0].get()->getPosition();
  run(1.0f);
  EXPECT_NE(lamp->_lampTbl[0].get()->getPosition(), before);  // the beads circle
  bed->roleTouchBegan(baby);
  EXPECT_EQ(lamp->_status, 0);
  before = lamp->_lampTbl[0].get()->getPosition();
  run(0.5f);
  EXPECT_EQ(lamp->_lampTbl[0].get()->getPosition(), before);
  // Taps: on, ignored during the squash, then off.
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_status, 1);
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_status, 1);
  run(0.6f);
  lamp->onTouchBegan2(0, 0, {});
  EXPECT_EQ(lamp->_status, 0);
  EXPECT_EQ(started("sfx26102052"), 2);
  // High over the lamp a thing falls beside it; low, the bed judges it.
  LifeNode* toy = propAt(lamp, 20, {lamp->getContentSize().width * 0.75f, 40});
  EXPECT_TRUE(lamp->staticJudgeNode(toy));
  run(0.8f);
  EXPECT_NE(toy->getParent(), bed);
  EXPECT_GT(toy->getParent()->convertToWorldSpace(toy->getPosition()).x,
            lamp->convertToWorldSpace(Point(lamp->getContentSize().width, 0)).x);
}

TEST_F(BedsTest, AClosedCurtainIsSavedAndReopensClosedSilently) {
  setLayout({bedEntry(1, {600, 150})});
  enter();
  auto* bed = find<S_bed1>("S_bed1");
  ASSERT_NE(bed, nullptr);
  ASSERT_TRUE(bed->_mask.get());
  EXPECT_TRUE(bed->_mask.get()->_ignoreDetect);
  bed->onTouchBegan2(0, 0, {});
  EXPECT_EQ(bed->_curtainStatus, 2);
  bed->onTouchBegan2(0, 0, {});  // ignored during the roll
  run(1.0f);
  EXPECT_FALSE(bed->_mask.get()->_ignoreDetect);
  leave();
  Value saved = savedLayout();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved.at(0).get("params").get("curtainStatus").asNumber(), 2);
  int closings = started("sfx26118006");
  enter();
  bed = find<S_bed1>("S_bed1");
  ASSERT_TRUE(bed && bed->_mask.get());
  EXPECT_EQ(bed->_curtainStatus, 2);
  EXPECT_FALSE(bed->_mask.get()->_ignoreDetect);
  EXPECT_FALSE(bed->_mask.get()->_ignoreTouch);
  EXPECT_EQ(started("sfx26118006"), closings);
  // A prop released over the closed curtain falls through the mask to the floor.
  LifeNode* toy = propAt(bed, 20, {150, 70});
  EXPECT_TRUE(bed->_mask.get()->staticJudgeNode(toy));
  run(0.8f);
  EXPECT_NE(toy->getParent(), bed);
}

TEST_F(BedsTest, ATapSwingsTheCradleAndRockingResumesWithABaby) {
  setLayout({bedEntry(3, {600, 150}, {layoutEntry("R_baby", {100, 100})})});
  enter();
  auto* bed = find<S_bed1>("S_bed1");
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->_status, 1);
  EXPECT_TRUE(bed->_workAct.get());  // rocking from the start
  Point c = bed->convertToWorldSpace(Point(bed->getContentSize().width / 2, bed->getContentSize().height / 2));
  bed->onTouchBegan2(c.x, c.y, {});
  EXPECT_FALSE(bed->_workAct.get());
  EXPECT_TRUE(bed->_isTouch);
  EXPECT_EQ(started("sfx26109062"), 1);
  bed->onTouchBegan2(c.x, c.y, {});  // nothing during the swing
  EXPECT_EQ(started("sfx26109062"), 1);
  run(6.0f);
  EXPECT_FALSE(bed->_isTouch);
  EXPECT_TRUE(bed->_workAct.get());
  EXPECT_EQ(started("sfx26118007"), 2);
}

TEST_F(BedsTest, TheTablesBabyLiesInTheLampBedAtGameStart) {
  enter();
  auto* bed = find<S_bed1>("S_bed1", 1, 2);
  auto* lamp = find<S_bedlamp>("S_bedlamp");
  ASSERT_TRUE(bed && lamp);
  EXPECT_EQ(bed->_status, 1);
  EXPECT_EQ(bed->_bedStatus, 2);  // the table's baby took the first variant
  run(0.3f);
  EXPECT_EQ(lamp->_status, 1);
  auto* cradle = find<S_bed1>("S_bed1", 1, 3);
  ASSERT_NE(cradle, nullptr);
  EXPECT_EQ(cradle->_status, 0);
  EXPECT_EQ(find<LifeNode>("D_toy", 1, 41)->getParent(), cradle);
}

}  // namespace
}  // namespace town::nursery::testing
