// The cabinets and shelves: their areas, the lid of the long cabinet, the no-stack and no-drop
// marks.
#include "app/bakery/node/Cabinets.h"
#include "bakery_fixture.h"
#include "host/props/generic_prop.h"

namespace town::bakery {
namespace {

class BakeryCabinetsTest : public BakeryTest {
 protected:
  void SetUp() override {
    BakeryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  LifeNode* make(const std::string& cls, int tag) {
    Value params = Value::object({{"tag", tag}, {"position", Value(Point(1000, 100))}});
    LifeNode* n = LifeTool.loadUI(Value::object({{"node", Value(cls)}, {"params", params}}), ml_->_bg.get());
    if (n) n->updateNodeData();
    return n;
  }
  void putAt(LifeNode* n, Node* judge, Point local) {
    Rect box = n->getCascadeBoundingBoxWorld();
    Point d = judge->convertToWorldSpace(local) - Point(box.getMidX(), box.getMinY());
    Node* p = n->getParent();
    n->setPosition(p->convertToNodeSpace(p->convertToWorldSpace(n->getPosition()) + d));
  }
  static float footY(LifeNode* n, Node* holder) {
    Rect box = n->getCascadeBoundingBoxWorld();
    return holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY())).y;
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(BakeryCabinetsTest, AreasOfTheCabinetsAndShelves) {
  auto* display = findNode<S_cabinet>(ml_->_bg.get(), "S_cabinet");
  auto* stand = findNode<S_cabinet_normal>(ml_->_bg.get(), "S_cabinet_normal");
  auto* bowls = findNode<S_bowl_shelf>(ml_->_bg.get(), "S_bowl_shelf");
  ASSERT_TRUE(display && stand && bowls);
  EXPECT_EQ(ml_->publishedNode<S_cabinet>("_cabinet"), display);
  // Cakes only, on the shelf under the drop point; held cakes take no drops.
  LifeNode* cake = make("D_food", 80);
  putAt(cake, display, {100, 70});
  ASSERT_TRUE(display->staticJudgeNode(cake));
  run(0.3f);
  EXPECT_NEAR(footY(cake, display), 74, 0.5);
  EXPECT_TRUE(cake->_ignoreDetect);
  display->nodeTouchBegan(cake);
  EXPECT_FALSE(cake->_ignoreDetect);
  LifeNode* cup = make("D_cup", 17);
  putAt(cup, display, {100, 20});
  EXPECT_FALSE(display->staticJudgeNode(cup));
  // The stand sends filters down and takes the rest at y 22 to 25.
  ASSERT_TRUE(stand->staticJudgeNode(cup));
  run(0.3f);
  EXPECT_EQ(cup->getParent(), stand);
  LifeNode* filter = make("D_filterScreen", 1);
  EXPECT_TRUE(stand->staticJudgeNode(filter));
  run(0.5f);
  EXPECT_NE(filter->getParent(), stand);
  // The bowl shelf puts a small prop on the level under the drop point, marked no-stack.
  LifeNode* bowl = make("D_bowl", 1);
  putAt(bowl, bowls, {40, 120});
  ASSERT_TRUE(bowls->staticJudgeNode(bowl));
  run(0.3f);
  EXPECT_EQ(bowl->getParent(), bowls);
  EXPECT_NEAR(bowl->getLocalZOrder(), 460, 0);
  EXPECT_TRUE(dynamic_cast<GenericProp*>(bowl)->_superposition);
}

TEST_F(BakeryCabinetsTest, LidClosesTheLongCabinetToDropsAndIsSaved) {
  auto* cab = findNode<S_cabinet_long>(ml_->_bg.get(), "S_cabinet_long");
  ASSERT_NE(cab, nullptr);
  ASSERT_TRUE(cab->_door);
  S_cabinet_long_door* lid = cab->_door.get();
  EXPECT_TRUE(cab->_ignoreDetect);  // closed at first
  lid->onTouchBegan2(0, 0, {});
  lid->onTouchBegan2(0, 0, {});  // ignored while it turns
  run(0.6f);
  EXPECT_EQ(lid->_status, 1);
  EXPECT_FALSE(cab->_ignoreDetect);
  EXPECT_EQ(lid->_myInfo.get("params").get("status").asInt(), 1);
  leave();
  MainLayer* again = enter();
  auto* cab2 = findNode<S_cabinet_long>(again->_bg.get(), "S_cabinet_long");
  ASSERT_NE(cab2, nullptr);
  EXPECT_FALSE(cab2->_ignoreDetect);
}

}  // namespace
}  // namespace town::bakery
