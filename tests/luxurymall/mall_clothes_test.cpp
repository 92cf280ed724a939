// The mall's mannequin, tray, tie rack and tie slots (the couture shop's with the first floor's
// pictures) and the second floor's clothes stands.
#include "app/luxurymall/node/ClothesTwins.h"
#include "mall_fixture.h"

namespace town::luxurymall {
namespace {

class MallClothesTest : public MallTest {};

void expectAt(const LifeNode* n, Point want) {
  EXPECT_NEAR(n->getPositionX(), want.x, 1e-3);
  EXPECT_NEAR(n->getPositionY(), want.y, 1e-3);
}

TEST_F(MallClothesTest, FirstFloorTwinsUseTheMallPicturesAndKeepTheLayoutGarmentInPlace) {
  ASSERT_NE(enterFloor(1), nullptr);
  Node* strip = mall()->_bg.get();
  auto* m = findNode<S_model2>(strip, "S_model2");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_imgName, "luxurymall/1/static/model/master.png");
  LifeNode* worn = m->_clothNode.get();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->_tag, 241);
  expectAt(worn, Point(36.8f, 192.4f));
  auto* tray = findNode<S_tray>(strip, "S_tray");
  auto* rack = findNode<S_tie_rack>(strip, "S_tie_rack");
  ASSERT_TRUE(tray && rack);
  EXPECT_EQ(tray->_imgName, "luxurymall/1/static/tray/master.png");
  EXPECT_EQ(rack->_imgName, "luxurymall/1/static/tierack/master.png");
  EXPECT_TRUE(rack->_ignoreDetect);
  auto slots = childrenOf(rack, "S_tie_empty");
  ASSERT_EQ(slots.size(), 3u);
  for (LifeNode* s : slots) EXPECT_TRUE(dynamic_cast<S_tie_empty*>(s)->detectChild());
  // A new garment: the old one comes off and is not offered back to the mannequin.
  LifeNode* cloth = LifeTool.loadUIAndChild(testsupport::layoutEntry("D_clothes", Point(900, 100),
                                                                      Value::object({{"tag", 250}})),
                                            strip);
  ASSERT_TRUE(m->staticJudgeNode(cloth));
  run(0.6f);
  EXPECT_NE(worn->getParent(), m);
  EXPECT_EQ(m->_clothNode.get(), cloth);
}

TEST_F(MallClothesTest, SecondFloorStandsWearAtTheirOwnPointAndSize) {
  ASSERT_NE(enterFloor(2), nullptr);
  Node* strip = mall()->_bg.get();
  auto* small = findNode<S_model4>(strip, "S_model4", 2);
  auto* plain = findNode<S_model4>(strip, "S_model4", 1);
  ASSERT_TRUE(small && plain);
  EXPECT_EQ(small->_imgName, "luxurymall/2/static/model2.png");
  // The layout's garment hangs at the stand's point, where the stand hangs one it is given,
  // and its saved record says so.
  LifeNode* worn = small->_clothNode.get();
  ASSERT_NE(worn, nullptr);
  expectAt(worn, Point(28.3f, 98.2f));
  EXPECT_NEAR(worn->_myInfo.get("params").get("position").asPoint().y, 98.2f, 0.01f);
  EXPECT_FLOAT_EQ(worn->getScaleX(), 0.6f);
  auto make = [&](const char* cls, int tag) {
    return LifeTool.loadUIAndChild(testsupport::layoutEntry(cls, Point(900, 100), Value::object({{"tag", tag}})), strip);
  };
  LifeNode* cloth = make("D_clothes", 250);
  ASSERT_TRUE(small->staticJudgeNode(cloth));
  run(0.5f);
  expectAt(cloth, Point(28.3f, 98.2f));
  EXPECT_FLOAT_EQ(cloth->getScaleX(), 0.6f);
  EXPECT_NE(worn->getParent(), small);
  LifeNode* hat = make("D_hat", 88);
  ASSERT_TRUE(small->staticJudgeNode(hat));
  run(0.5f);
  expectAt(hat, Point(28, 120));
  EXPECT_FLOAT_EQ(hat->getScaleX(), 0.55f);
  LifeNode* cap = make("D_headgear", 36);
  ASSERT_TRUE(small->staticJudgeNode(cap));
  run(0.5f);
  EXPECT_NE(hat->getParent(), small);
  EXPECT_EQ(cap->getParent(), small);
  // Defaults: the garment at (36.8, 192.4) at scale 1.
  LifeNode* other = make("D_clothes", 251);
  ASSERT_TRUE(plain->staticJudgeNode(other));
  run(0.5f);
  expectAt(other, Point(36.8f, 192.4f));
  EXPECT_FLOAT_EQ(other->getScaleX(), 1);
  EXPECT_FALSE(plain->staticJudgeNode(make("D_toy", 1)));
}

}  // namespace
}  // namespace town::luxurymall
