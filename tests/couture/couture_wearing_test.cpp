// The couture shop's hangers, mannequin and hat stand, and the clothing table.
#include <cmath>

#include "app/couture/node/Wearing.h"
#include "couture_fixture.h"
#include "host/config/cloth_config.h"
#include "host/services/globals.h"

namespace town::couture {
namespace {

class CoutureWearingTest : public CoutureTest {
 protected:
  void SetUp() override {
    CoutureTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    hideFixedBars();
  }
  // Drops a prop over `judge` as a finger would: the toolkit's release judgement.
  void dropOn(LifeNode* n, Node* judge, Point local) {
    putAt(n, judge, local);
    Point from = n->getBoundingBoxWorld().center();
    drag(n, from);
    run(0.4f);
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(CoutureWearingTest, HangerShiftsWideGarmentsByTag) {
  struct Case {
    int tag;
    float dx;
  } cases[] = {{439, 35}, {726, -10}, {727, -10}, {250, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto* h = dynamic_cast<S_hanger*>(make("S_hanger", Value::object({{"position", Point(2000, 500)}})));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->_imgName, "couture/static/hanger/1.png");
    LifeNode* cloth = make("D_clothes", Value::object({{"tag", c.tag}}));
    Point base = h->setClothPos(cloth);
    h->placeNodeToHanger(cloth);
    run(0.4f);
    EXPECT_EQ(cloth->getParent(), h);
    EXPECT_NEAR(cloth->getPositionX(), base.x + c.dx, 1e-3);
    EXPECT_NEAR(cloth->getPositionY(), base.y, 1e-3);
    EXPECT_EQ(cloth->getLocalZOrder(), 1);
    EXPECT_TRUE(cloth->_ignoreDetect);
    EXPECT_EQ(h->clothNode(), cloth);
    h->removeFromPlay();
  }
}

TEST_F(CoutureWearingTest, MannequinKnocksOffOnlyTheGarmentItStillWears) {
  auto* m = findNode<S_model2>(ml_->_bg.get(), "S_model2");
  ASSERT_NE(m, nullptr);
  // The layout's garment is worn and shown at the couture point.
  LifeNode* first = m->_clothNode.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_tag, 251);
  EXPECT_NEAR(first->getPositionX(), 35.9f, 1e-3);
  EXPECT_NEAR(first->getPositionY(), 195.7f, 1e-3);
  EXPECT_TRUE(first->_ignoreDetect);
  // Not a garment: refused.
  LifeNode* hat = make("D_hat", Value::object({{"tag", 230}}));
  EXPECT_FALSE(m->staticJudgeNode(hat));
  // A second garment: the first comes off at a point inside the stand's box.
  Rect box = m->getBoundingBoxWorld();
  LifeNode* second = make("D_clothes", Value::object({{"tag", 439}}));
  ASSERT_TRUE(m->staticJudgeNode(second));
  EXPECT_NE(first->getParent(), m);
  EXPECT_EQ(first->_status, 2);
  EXPECT_FALSE(first->_ignoreDetect);
  EXPECT_EQ(second->getParent(), m);
  run(0.5f);
  EXPECT_NEAR(second->getPositionX(), 36.8f, 1e-3);
  EXPECT_NEAR(second->getPositionY(), 192.4f, 1e-3);
  EXPECT_FLOAT_EQ(second->getScaleX(), 1);
  EXPECT_EQ(m->_clothNode.get(), second);
  EXPECT_EQ(first->getParent(), ml_->_bg.get());  // fell to the floor from the release point
  float fx = ml_->_bg->convertToWorldSpace(first->getPosition()).x;
  EXPECT_GE(fx, box.getMinX() + 10 - 1e-3);
  EXPECT_LE(fx, box.getMaxX() - 10 + 1e-3);
  // Lifted off, the worn one is a drop target again; a new garment then knocks nothing off.
  LifeTool.pickNode(second);
  EXPECT_FALSE(second->_ignoreDetect);
  second->placeFloor();
  run(1);
  LifeNode* third = make("D_clothes", Value::object({{"tag", 250}}));
  Point secondAt = second->getPosition();
  ASSERT_TRUE(m->staticJudgeNode(third));
  run(0.5f);
  EXPECT_EQ(second->getPosition(), secondAt);
  EXPECT_EQ(m->_clothNode.get(), third);
  // A worn garment removed from play counts as none.
  third->removeFromPlay();
  run(0.1f);
  LifeNode* fourth = make("D_clothes", Value::object({{"tag", 251}}));
  EXPECT_TRUE(m->staticJudgeNode(fourth));
}

TEST_F(CoutureWearingTest, ClothingTableRecordsAndDefaults) {
  Value rec = clothRecord("hat_adult", 231);
  ASSERT_TRUE(rec.isTable());
  EXPECT_EQ(rec.get("pos").asPoint(), Point(0, 16));
  rec["size"] = Value(3);  // a copy: the table stays
  EXPECT_DOUBLE_EQ(ClothConfig().get("hat_adult").get("231").get("size").asNumber(), 0.95);
  EXPECT_EQ(clothTableName("d_headgear"), "headgear_adult");
  auto* stand = findNode<S_hat_model>(ml_->_bg.get(), "S_hat_model");
  ASSERT_NE(stand, nullptr);
  LifeNode* unknown = make("D_hat", Value::object({{"tag", 999}}));
  auto st = stand->getHatStatus(unknown);
  EXPECT_EQ(st.offset, Point(0, 0));
  EXPECT_EQ(st.size, 1);
  EXPECT_EQ(st.angle, 0);
  LifeNode* noSize = make("D_headgear", Value::object({{"tag", 41}}));
  st = stand->getHatStatus(noSize);
  EXPECT_EQ(st.offset.y, 40);
  EXPECT_EQ(st.size, 1);
}

TEST_F(CoutureWearingTest, HatStandPlacesHeadwearByTheTableAndLetsTheOldOneFall) {
  auto* stand = findNode<S_hat_model>(ml_->_bg.get(), "S_hat_model");
  ASSERT_NE(stand, nullptr);
  float w = stand->getContentSize().width;
  // The layout's hat came back quietly at its table position.
  LifeNode* layoutHat = findNode(stand, "D_hat");
  ASSERT_NE(layoutHat, nullptr);
  EXPECT_NEAR(layoutHat->getPositionY(), 60 + 20 / 2.f, 1e-3);
  EXPECT_FLOAT_EQ(layoutHat->getScaleX(), 0.85f);
  struct Case {
    const char* cls;
    int tag;
    float y;
    float angle;
  } cases[] = {{"D_headgear", 40, 10 + 24 / 2.f, 10}, {"D_hat", 232, -20, 0}, {"D_hat", 236, -20, 0},
               {"D_hat", 231, 60 + 16 / 2.f, -8}};
  LifeNode* before = layoutHat;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    LifeNode* item = make(c.cls, Value::object({{"tag", c.tag}}));
    putAt(item, stand, Point(w / 2, 40));
    ASSERT_TRUE(stand->staticJudgeNode(item));
    run(0.5f);
    EXPECT_EQ(item->getParent(), stand);
    EXPECT_NEAR(item->getPositionX(), w / 2, 1e-3);
    EXPECT_NEAR(item->getPositionY(), c.y, 1e-3);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(item->getRotation(), c.angle);
    EXPECT_EQ(item->getLocalZOrder(), 2);
    // What it wore before fell to the floor.
    EXPECT_EQ(before->getParent(), ml_->_bg.get());
    before = item;
  }
  // The release window: 20 units beyond either side is taken, 21 is refused; anything else let
  // go over the stand is not worn and falls to the floor in front of its foot (in front of the
  // headwear knocked off there too, where a finger takes it).
  LifeNode* hat = make("D_hat", Value::object({{"tag", 230}}));
  putAt(hat, stand, Point(-21, 40));
  EXPECT_FALSE(stand->staticJudgeNode(hat));
  putAt(hat, stand, Point(w + 21, 40));
  EXPECT_FALSE(stand->staticJudgeNode(hat));
  putAt(hat, stand, Point(-20, 40));
  EXPECT_TRUE(stand->staticJudgeNode(hat));
  LifeNode* cloth = make("D_clothes", Value::object({{"tag", 250}}));
  putAt(cloth, stand, Point(w / 2, 40));
  ASSERT_TRUE(stand->staticJudgeNode(cloth));
  run(0.5f);
  EXPECT_EQ(cloth->getParent(), ml_->_bg.get());
  EXPECT_LE(cloth->getBoundingBoxWorld().getMinY(), stand->getBoundingBoxWorld().getMinY() - kFallInFront + 1);
  EXPECT_GT(cloth->getLocalZOrder(), stand->getLocalZOrder());
}

TEST_F(CoutureWearingTest, HatStandRestoresQuietlyAndKeepsEveryEntry) {
  auto* stand = findNode<S_hat_model>(ml_->_bg.get(), "S_hat_model");
  LifeNode* item = make("D_headgear", Value::object({{"tag", 36}}));
  putAt(item, stand, Point(40, 40));
  ASSERT_TRUE(stand->staticJudgeNode(item));
  run(0.5f);
  leave();
  size_t records = soundSystem().records().size();
  ml_ = enter();
  stand = findNode<S_hat_model>(ml_->_bg.get(), "S_hat_model");
  ASSERT_NE(stand, nullptr);
  LifeNode* back = findNode(stand, "D_headgear");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(findNode(stand, "D_hat"), nullptr);  // fell off before and stays on the floor
  EXPECT_NEAR(back->getPositionY(), 10 + 30 / 2.f, 1e-3);
  EXPECT_FLOAT_EQ(back->getScaleX(), 0.85f);
  // No placement sound during the restore; the entry is written once under the stand.
  for (size_t i = records; i < soundSystem().records().size(); ++i)
    EXPECT_NE(soundSystem().records()[i].id, "sfx26101003");
  Value lst = savedLayout();
  int under = 0;
  for (auto& e : lst.items())
    if (e.get("node").asString() == "S_hat_model")
      for (auto& c : e.get("child").items()) under += c.get("node").asString() == "D_headgear";
  EXPECT_EQ(under, 1);
}

}  // namespace
}  // namespace town::couture
