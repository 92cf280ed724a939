// Gift delivery: the crystal ball's groups and pick, its display stand, the sleigh's drops and
// the whole delivery through the cut-scene into the shared drop list.
#include <set>

#include "app/christmashouse/node/S_carriage.h"
#include "app/christmashouse/node/S_crystalball.h"
#include "app/christmashouse/node/gift/PopupGift.h"
#include "christmashouse_fixture.h"
#include "host/layers/base_button_layer.h"
#include "host/props/packing_box.h"
#include "host/s_nodes/drop_box.h"
#include "host/services/drop_list.h"
#include "host/services/native.h"
#include "host/tools/tools.h"

namespace town::christmashouse {
namespace {

class ChristmasDeliveryTest : public ChristmasTest {
 protected:
  void SetUp() override {
    ChristmasTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    ball_ = findNode<S_crystalball>("S_crystalball");
    sleigh_ = S_carriage::current();
    ASSERT_NE(ball_, nullptr);
    ASSERT_NE(sleigh_, nullptr);
    ASSERT_EQ(ball_->_frames.size(), 3u);
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (auto& f : ball_->_frames) out.push_back(f->_buildingname);
    return out;
  }
  static int childrenTagged(Node* n, int tag) {
    int k = 0;
    for (auto& c : n->getChildren()) k += c->getTag() == tag;
    return k;
  }
  static int effects(const std::string& id) {
    int n = 0;
    for (auto& r : soundSystem().records()) n += r.op == "start" && r.id == id;
    return n;
  }
  static Value stored() { return ST.getValueForKey(droplist::kKey); }
  LifeNode* prop(const std::string& cls = "D_toy", int tag = 2) {
    return make(cls, Value::object({{"tag", Value(tag)}}));
  }
  // Releases a node onto the sleigh at a point of its own space.
  bool dropOnSleigh(LifeNode* n, Point local = {80, 150}) {
    putAt(n, sleigh_, local);
    return sleigh_->staticJudgeNode(n);
  }
  MainLayer* ml_ = nullptr;
  S_crystalball* ball_ = nullptr;
  S_carriage* sleigh_ = nullptr;
};

TEST_F(ChristmasDeliveryTest, GroupsCycleAndEmptyBubblesKeepTheirBuilding) {
  EXPECT_EQ(shown(), (std::vector<std::string>{"kyhome", "home", "petshop"}));
  std::map<int, std::vector<std::string>> want = {
      {3, {"luxurymall", "cinema", "citycenter"}},
      {6, {"aquarium", "parkadven", "parkcomplex"}},
      {8, {"fairytaleforest", "castle", "scienceroom"}},
      {9, {"diymushroom", "diypalace", "scienceroom"}},
      {10, {"diyhome", "diyhotel", "diyroom"}}};
  // Group n comes in 3.5 s after the start and every 3 s after that.
  run(0.5f);
  for (int g = 2; g <= 10; ++g) {
    run(3);
    ASSERT_EQ(ball_->_index, g);
    if (want.count(g)) {
      EXPECT_EQ(shown(), want[g]) << "group " << g;
    }
  }
  run(3);
  EXPECT_EQ(ball_->_index, 1);
}

TEST_F(ChristmasDeliveryTest, ATapDuringACrossFadeEndsItAndPicksTheBuilding) {
  run(3.7f);  // group 2 fading in, group 1 fading out, bubbles mid-change
  ASSERT_EQ(ball_->_index, 2);
  ASSERT_EQ(childrenTagged(ball_, S_crystalball::kBgTag), 2);
  S_crystalball_frame* third = ball_->_frames[2].get();
  tap(third);
  run(1 / 60.f);
  EXPECT_EQ(ball_->_buildingname, "citycenter");
  EXPECT_EQ(childrenTagged(ball_, S_crystalball::kBgTag), 1);
  EXPECT_EQ(ball_->_bg->getOpacity(), 255);
  for (auto& f : ball_->_frames) {
    EXPECT_EQ(childrenTagged(f.get(), S_crystalball_frame::kBuildingTag), 1);
    EXPECT_EQ(f->_building->getOpacity(), 255);
    EXPECT_TRUE(f->_ignoreTouch);
  }
  ASSERT_NE(ball_->_vortexEff.get(), nullptr);
  EXPECT_EQ(sleigh_->_type, 2);
  // No more cycling and no second pick.
  run(7);
  EXPECT_EQ(ball_->_index, 2);
  tap(ball_->_frames[0].get());
  run(0.1f);
  EXPECT_EQ(ball_->_buildingname, "citycenter");
}

TEST_F(ChristmasDeliveryTest, TheStandTakesOneSinglePropSmallAndSilent) {
  LifeNode* toy = prop();
  putAt(toy, ball_, {110, 150});
  size_t before = soundSystem().records().size();
  ASSERT_TRUE(ball_->staticJudgeNode(toy));
  run(0.5f);
  EXPECT_EQ(toy->getParent(), ball_);
  EXPECT_TRUE(toy->_ignoreDetect);
  EXPECT_NEAR(snode::worldScale(toy) / snode::worldScale(LifeTool.strip()), 0.8f * toy->_size, 0.01f);
  for (size_t i = before; i < soundSystem().records().size(); ++i)
    EXPECT_NE(soundSystem().records()[i].op, "start") << soundSystem().records()[i].id;
  // Outside the stand, a character, or a prop carrying another: refused.
  LifeNode* other = prop();
  putAt(other, ball_, {400, 150});
  EXPECT_FALSE(ball_->staticJudgeNode(other));
  LifeNode* role = make("R_adult");
  putAt(role, ball_, {110, 150});
  EXPECT_FALSE(ball_->staticJudgeNode(role));
}

TEST_F(ChristmasDeliveryTest, SleighWrapsPropsSeatsOneRiderAndHoldsSevenGifts) {
  ASSERT_EQ(sleigh_->gifts().size(), 3u);
  // A prop is wrapped into a box in the gift band, with the wrapping effect.
  int fx = effects("sfx26106031");
  LifeNode* toy = prop();
  ASSERT_TRUE(dropOnSleigh(toy));
  run(0.5f);
  ASSERT_EQ(sleigh_->gifts().size(), 4u);
  auto* box = dynamic_cast<D_packingbox*>(sleigh_->gifts().back());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(toy->getParent(), box);
  EXPECT_EQ(effects("sfx26106031"), fx + 1);
  Point foot = footIn(box, sleigh_);
  EXPECT_GE(foot.y, 139);
  EXPECT_LE(foot.y, 161);
  // A plain box keeps its own paper and gets no effect.
  LifeNode* plain = make("D_packingbox", Value::object({{"tag", Value(5)}}));
  ASSERT_TRUE(dropOnSleigh(plain));
  run(0.5f);
  EXPECT_EQ(plain->_tag, 5);
  EXPECT_EQ(plain->getParent(), sleigh_);
  EXPECT_EQ(effects("sfx26106031"), fx + 1);
  // Two more make seven; the eighth is refused.
  ASSERT_TRUE(dropOnSleigh(prop()));
  ASSERT_TRUE(dropOnSleigh(prop()));
  run(0.5f);
  EXPECT_EQ(sleigh_->gifts().size(), 7u);
  EXPECT_FALSE(dropOnSleigh(prop()));
  // A pet is never taken; one character sits at the seat, a second is refused.
  LifeNode* pet = make("D_dog");
  if (pet && pet->_categoryName == "d_pet") {
    EXPECT_FALSE(dropOnSleigh(pet, {200, 150}));
  }
  LifeNode* rider = make("R_adult");
  ASSERT_TRUE(dropOnSleigh(rider, {200, 50}));
  run(0.5f);
  EXPECT_EQ(rider->getParent(), sleigh_);
  EXPECT_EQ(sleigh_->_seatRole.get(), rider);
  EXPECT_FALSE(dropOnSleigh(make("R_adult"), {200, 50}));
  // Lifting a box out takes it out of the throwing order.
  LifeNode* first = sleigh_->gifts().front();
  sleigh_->nodeTouchBegan(first);
  EXPECT_EQ(sleigh_->gifts().size(), 6u);
}

TEST_F(ChristmasDeliveryTest, WrappedTagsComeInSeriesOfThree) {
  sleigh_->_maxGiftNum = 100;
  std::vector<int> tags;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(dropOnSleigh(prop()));
    tags.push_back(sleigh_->gifts().back()->_tag);
  }
  EXPECT_EQ(std::set<int>(tags.begin(), tags.begin() + 3), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(std::set<int>(tags.begin() + 3, tags.end()), (std::set<int>{1, 2, 3}));
}

TEST_F(ChristmasDeliveryTest, ADeliveryLocksThePlaceSendsTheGiftsAndFliesBack) {
  NV.addAd();
  ASSERT_TRUE(NV.bannerVisible());
  LifeNode* rider = make("R_adult");
  ASSERT_TRUE(dropOnSleigh(rider, {200, 50}));
  run(0.5f);
  tap(ball_->_frames[2].get());  // group 1: the pet shop
  run(1.5f);
  ASSERT_EQ(sleigh_->_type, 2);
  EXPECT_FALSE(sleigh_->_ignoreTouch);
  sleigh_->onTouchBegan2(0, 0, {});
  run(0.1f);
  EXPECT_TRUE(ml_->_noTouch);
  BaseButtonLayer* buttons = ml_->scene()->getButtonLayer();
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(buttons->isVisible());
  run(5);  // the cut-scene is open and the sleigh is crossing it
  auto* popup = dynamic_cast<PopupGift*>(sleigh_->getParent());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(NV.bannerVisible());
  EXPECT_NEAR(volume(ml_->track(2)), 1, 0.01);
  EXPECT_NEAR(volume(ml_->track(1)), 0, 0.01);
  EXPECT_TRUE(sleigh_->_role->isVisible());
  EXPECT_FALSE(rider->isVisible());
  run(6);  // all three thrown
  Value list = stored();
  ASSERT_EQ(list.size(), 3u);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list.at(i).get("sceneId").asInt(), 23);
    EXPECT_EQ(list.at(i).get("node").asString(), "D_packingbox");
    EXPECT_EQ(list.at(i).get("child").at(0).get("node").asString(), "D_toy");
  }
  run(12);  // off the screen, back along the curve, settled
  EXPECT_EQ(sleigh_->getParent(), LifeTool.strip());
  EXPECT_EQ(sleigh_->getPosition(), sleigh_->_position);
  EXPECT_EQ(sleigh_->getLocalZOrder(), -150);
  EXPECT_EQ(sleigh_->_type, 1);
  EXPECT_TRUE(sleigh_->gifts().empty());
  EXPECT_FALSE(ml_->_noTouch);
  EXPECT_TRUE(NV.bannerVisible());
  EXPECT_TRUE(buttons->isVisible());
  EXPECT_NEAR(volume(ml_->track(1)), 1, 0.01);
  EXPECT_NEAR(volume(ml_->track(2)), 0, 0.01);
  EXPECT_TRUE(rider->isVisible());
  EXPECT_FALSE(sleigh_->_role->isVisible());
  EXPECT_EQ(ball_->_vortexEff.get(), nullptr);
  for (auto& f : ball_->_frames) EXPECT_FALSE(f->_ignoreTouch);
  // The sleigh's saved entry holds the rider and no box.
  Value entry = sleigh_->_myInfo;
  for (size_t i = 0; i < entry.get("child").size(); ++i)
    EXPECT_NE(entry.get("child").at(i).get("node").asString(), "D_packingbox");
}

TEST_F(ChristmasDeliveryTest, AnEmptyDeliveryStillPlaysAndRecordsNothing) {
  for (LifeNode* g : sleigh_->gifts()) {
    sleigh_->nodeTouchBegan(g);
    Tool.removeNode(g);
  }
  run(0.1f);
  tap(ball_->_frames[0].get());  // "kyhome": no place of its own
  run(1.5f);
  sleigh_->onTouchBegan2(0, 0, {});
  run(10);
  EXPECT_NEAR(volume(ml_->track(2)), 1, 0.01);
  run(12);
  EXPECT_FALSE(ml_->_noTouch);
  EXPECT_NEAR(volume(ml_->track(1)), 1, 0.01);
  EXPECT_TRUE(stored().isNil() || stored().size() == 0);
  EXPECT_EQ(sleigh_->getParent(), LifeTool.strip());
}

}  // namespace
}  // namespace town::christmashouse
