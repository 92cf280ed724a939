// Characters in the fixture place: carrying in hands and on the head, dropping what they
// carry, and poses.
#include "props_fixture.h"

namespace town {

class PropsRoleTest : public PropsTest {
 protected:
  GenericRole* kidOf(BaseMainLayer* layer) {
    return dynamic_cast<GenericRole*>(find(layer->_bg.get(), "R_child"));
  }
};

TEST_F(PropsRoleTest, APropDroppedOnAHandIsCarriedAndComesBackInThatHand) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  ASSERT_NE(kid, nullptr);
  ASSERT_NE(cup, nullptr);
  RolePart* hand = kid->getLeftHand();
  ASSERT_NE(hand, nullptr);
  // Centre the cup a little outside the hand, clear of the other hand and the head.
  drag(cup, worldCentre(hand) - Point(15, 0));
  EXPECT_EQ(cup->getParent(), hand);
  EXPECT_EQ(hand->_placeNode.get(), cup);
  EXPECT_EQ(hand->carried(), cup);
  // Saved as the hand's child entry, inside the character's entry.
  EXPECT_TRUE(ownerList(cup->_myInfo).same(hand->_myInfo.get("child")));
  EXPECT_TRUE(ownerList(hand->_myInfo).same(kid->_myInfo.get("child")));

  // A second prop is refused by the full hand (and does not stack on what it carries).
  auto* other = put<GenericProp>("D_cup", Point(1900, 100), Value::object({{"tag", 1}}));
  ASSERT_NE(other, nullptr);
  drag(other, worldCentre(hand) - Point(15, 0));
  EXPECT_EQ(other->getParent(), strip());

  restart();
  ASSERT_NE(enter(), nullptr);
  kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(count(strip(), "R_child"), 1);
  EXPECT_EQ(count(strip(), "PartNode"), 3);
  EXPECT_EQ(count(strip(), "D_cup"), 2);
  ASSERT_NE(kid->getLeftHand(), nullptr);
  EXPECT_EQ(count(kid->getLeftHand(), "D_cup"), 1);
  EXPECT_NE(kid->getLeftHand()->carried(), nullptr);
}

TEST_F(PropsRoleTest, HeadsTakeHatsOnlyAndHideTheHair) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  RolePart* head = kid->getHead();
  ASSERT_NE(head, nullptr);
  auto* hat = put<GenericProp>("D_hat", Point(1900, 60));
  auto* ball = put<GenericProp>("D_ball", Point(2100, 60));
  ASSERT_TRUE(hat && ball);
  EXPECT_FALSE(head->staticJudgeNode(ball));
  ASSERT_TRUE(head->staticJudgeNode(hat));
  EXPECT_EQ(hat->getParent(), head);
  ASSERT_FALSE(kid->_hairs.empty());
  EXPECT_FALSE(kid->_hairs[0]->isVisible());
}

TEST_F(PropsRoleTest, RoleNodeFallDropsWhatTheChosenPartsCarry) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  auto* cup = dynamic_cast<GenericProp*>(find(strip(), "D_cup"));
  auto* hat = put<GenericProp>("D_hat", Point(1900, 60));
  auto* glasses = put<GenericProp>("D_glasses", Point(2000, 60));
  ASSERT_TRUE(cup && hat && glasses);
  ASSERT_TRUE(kid->getRightHand()->staticJudgeNode(cup));
  ASSERT_TRUE(kid->getHead()->staticJudgeNode(hat));
  steps(30);

  kid->roleNodeFall({"hand"});
  steps(60);
  EXPECT_EQ(cup->getParent(), strip());
  EXPECT_TRUE(ownerList(cup->_myInfo).same(strip()->_myInfo.get("child")));
  EXPECT_EQ(kid->getRightHand()->carried(), nullptr);
  EXPECT_EQ(hat->getParent(), kid->getHead());  // only the hands were asked

  kid->roleNodeFall();
  steps(60);
  EXPECT_EQ(hat->getParent(), strip());
  EXPECT_TRUE(kid->_hairs[0]->isVisible());

  // Worn items flagged to stay are kept on the head.
  glasses->_ignoreUpdatePlaceNode = true;
  ASSERT_TRUE(kid->getHead()->staticJudgeNode(glasses));
  kid->roleNodeFall();
  EXPECT_EQ(glasses->getParent(), kid->getHead());
}

TEST_F(PropsRoleTest, SittingAndLyingChangeThePoseAndRecoveryStands) {
  ASSERT_NE(enter(), nullptr);
  GenericRole* kid = kidOf(layer_);
  ASSERT_NE(kid, nullptr);
  RoleLimb* leg = kid->_parts[5].get();
  ASSERT_NE(leg, nullptr);
  ASSERT_EQ(kid->_status, 1);

  float sitOffset = kid->sitAction();
  EXPECT_NE(kid->_status, 1);
  EXPECT_GT(sitOffset, 0);
  EXPECT_LT(leg->getScaleY(), 1);

  kid->recovery();
  EXPECT_EQ(kid->_status, 1);
  EXPECT_FLOAT_EQ(leg->getScaleY(), 1);
  EXPECT_EQ(leg->getPosition(), leg->_position);

  kid->lieAction();
  kid->play_sleep();
  EXPECT_EQ(kid->_status, 3);
  EXPECT_FLOAT_EQ(kid->getRotation(), -90);
  EXPECT_TRUE(kid->_isSleep);
  kid->recovery();
  EXPECT_EQ(kid->_status, 1);
  EXPECT_FLOAT_EQ(kid->getRotation(), 0);
  EXPECT_FALSE(kid->_isSleep);

  // A sleeping character is no drop target until it is detectable again.
  kid->setIgnoreDetect(true);
  EXPECT_TRUE(kid->getLeftHand()->_ignoreDetect);
  kid->setIgnoreDetect();
  EXPECT_FALSE(kid->getLeftHand()->_ignoreDetect);

  // An entry saved seated is built seated.
  auto* sitter = put<GenericRole>("R_adult", Point(2200, 60), Value::object({{"status", 2}}));
  ASSERT_NE(sitter, nullptr);
  EXPECT_EQ(sitter->_status, 2);
  EXPECT_LT(sitter->_parts[6]->getScaleY(), 1);
}

}  // namespace town
