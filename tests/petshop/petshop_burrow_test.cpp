// The burrow pair: trips, the busy time, what falls outside and where.
#include "app/petshop/node/S_burrow.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"
#include "petshop_fixture.h"

namespace town::petshop {
namespace {

class PetshopBurrowTest : public PetshopTest {
 protected:
  void SetUp() override {
    PetshopTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    one_ = findNode<S_burrow>(ml_->_bg.get(), "S_burrow", 1, 1);
    two_ = findNode<S_burrow>(ml_->_bg.get(), "S_burrow", 1, 2);
    ASSERT_TRUE(one_ && two_);
  }
  Point inStrip(Node* n) { return ml_->_bg->convertToNodeSpace(n->worldpoint()); }
  MainLayer* ml_ = nullptr;
  S_burrow* one_ = nullptr;
  S_burrow* two_ = nullptr;
};

TEST_F(PetshopBurrowTest, PetTravelsComesOutDirtyAndBothStayBusy) {
  EXPECT_EQ(one_->brother(), two_);
  EXPECT_EQ(two_->brother(), one_);
  auto* dog = dynamic_cast<GenericProp*>(prop("D_dog", 60, 50));
  ASSERT_NE(dog, nullptr);
  ASSERT_FALSE(dog->_hasBlot);
  putAt(dog, one_, {100, 10});
  EXPECT_TRUE(one_->staticJudgeNode(dog));
  EXPECT_TRUE(one_->_cold && two_->_cold);
  run(0.8f);  // sunk and moved under the twin
  EXPECT_EQ(dog->getParent(), two_);
  EXPECT_TRUE(dog->_hasBlot);
  EXPECT_EQ(started("sfx26129017"), 1);
  // During the trip every drop on either burrow falls outside.
  LifeNode* ball = prop("D_toy", 30, 30);
  putAt(ball, two_, {100, 10});
  EXPECT_TRUE(two_->staticJudgeNode(ball));
  run(0.4f);
  EXPECT_NE(ball->getParent(), two_);
  run(1.0f);  // released at 2.0 s
  EXPECT_EQ(started("sfx26129018"), 1);
  // Let go as a finger would at its landing point: there the ladder, in front of the villa,
  // takes it on a rung.
  EXPECT_TRUE(dog->getParent() != one_ && dog->getParent() != two_) << dog->getParent()->className();
  EXPECT_TRUE(dog->getParent() == ml_->_bg.get() || dog->getParent()->className() == "S_ladder")
      << dog->getParent()->className();
  EXPECT_TRUE(dog->_myInfo.get("params").get("hasBlot").truthy());
  // Out of burrow 2 the traveller lands right of where it popped out.
  EXPECT_GT(inStrip(dog).x, 644 + 100);
  run(0.7f);
  EXPECT_TRUE(one_->_cold);  // until 1 s after the release
  run(0.2f);
  EXPECT_FALSE(one_->_cold || two_->_cold);
}

TEST_F(PetshopBurrowTest, WhatIsNotTakenFallsOutside) {
  struct Row {
    const char* what;
    S_burrow* burrow;
    float w;
    Point at;
  };
  const Row rows[] = {
      {"too wide on burrow 1", one_, 260, {100, 10}},
      {"beside the mouth of burrow 1", one_, 30, {20, 10}},
      {"below the mouth of burrow 2", two_, 30, {100, -40}},
      {"right of the mouth of burrow 2", two_, 30, {170, 10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop("D_toy", r.w, 30);
    putAt(n, r.burrow, r.at);
    Point before = ml_->_bg->convertToNodeSpace(n->getInteractiveBox().origin);
    EXPECT_TRUE(r.burrow->staticJudgeNode(n));
    EXPECT_FALSE(r.burrow->_cold);
    run(0.8f);
    EXPECT_EQ(n->getParent(), ml_->_bg.get());
    if (r.burrow == two_) {
      // 50 units behind burrow 2's floor line, at the prop's own x.
      Point foot = ml_->_bg->convertToNodeSpace(
          Point(n->getInteractiveBox().getMidX(), n->getInteractiveBox().getMinY()));
      EXPECT_NEAR(foot.y, LifeTool.getFloorPoint(two_).y + 50, 1.5f);
      EXPECT_NEAR(foot.x, before.x + r.w / 2, 1.5f);
    }
  }
}

TEST_F(PetshopBurrowTest, CharacterOnTheEdgeDropsWhatItHoldsAndTravels) {
  GenericRole* kid = role();
  ASSERT_NE(kid, nullptr);
  LifeNode* apple = prop("D_toy", 20, 20);
  RolePart* hand = kid->getLeftHand();
  ASSERT_NE(hand, nullptr);
  PlaceParams pp;
  pp.pos = Point(0, 0);
  apple->placeNode(hand, pp);
  run(0.4f);
  ASSERT_EQ(apple->getParent(), hand);
  putAt(kid, one_, {10, 10});  // on the edge
  EXPECT_TRUE(one_->staticJudgeNode(kid));
  EXPECT_TRUE(one_->_cold);
  run(0.8f);
  EXPECT_NE(apple->getParent(), hand);
  EXPECT_EQ(kid->getParent(), two_);
  run(1.5f);
  EXPECT_EQ(kid->getParent(), ml_->_bg.get());
}

TEST_F(PetshopBurrowTest, WithoutATwinEverythingFallsOutside) {
  Tool.removeNode(two_);
  run(1 / 60.f);
  LifeNode* n = prop("D_toy", 30, 30);
  putAt(n, one_, {100, 10});
  EXPECT_TRUE(one_->staticJudgeNode(n));
  EXPECT_FALSE(one_->_cold);
  run(0.5f);
  EXPECT_EQ(n->getParent(), ml_->_bg.get());
}

}  // namespace
}  // namespace town::petshop
