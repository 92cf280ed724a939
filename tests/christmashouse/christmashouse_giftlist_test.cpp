// The shared drop list: the sleigh's record of a thrown gift, the list's cap, the gift boxes,
// and a place taking its gifts in once.
#include "app/christmashouse/node/gift/GiftList.h"
#include "christmashouse_fixture.h"
#include "host/props/packing_box.h"
#include "host/services/drop_list.h"
#include "host/services/globals.h"
#include "host/tools/tools.h"

namespace town::christmashouse {
namespace {

class ChristmasGiftListTest : public ChristmasTest {
 protected:
  void SetUp() override {
    ChristmasTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  // The list as it lies in storage. Before the first gift it may be nil instead of an empty table.
  static Value stored() { return ST.getValueForKey(droplist::kKey); }
  MainLayer* ml_ = nullptr;
};

TEST_F(ChristmasGiftListTest, AThrownBoxIsRecordedAsAnUnchangingCopyForItsPlace) {
  auto* box = findNode<D_packingbox>("D_packingbox");
  ASSERT_NE(box, nullptr);
  // The box must have something in it, because an empty one is not recorded.
  ASSERT_GT(box->_myInfo.get("child").size(), 0u);
  // A deep copy stays as it was even if recording were to change the box's live entry.
  Value before = box->_myInfo.deepCopy();
  ASSERT_TRUE(setGiftSceneId(box, "petshop"));
  // Recording doesn't use the box up: the second call adds another entry, with 21 for the bakery
  // after 23 for the pet shop.
  ASSERT_TRUE(setGiftSceneId(box, "bakery"));
  Value l = stored();
  ASSERT_EQ(l.size(), 2u);
  Value e = l.at(0);
  EXPECT_EQ(e.get("sceneId").asInt(), 23);
  EXPECT_EQ(l.at(1).get("sceneId").asInt(), 21);
  EXPECT_EQ(e.get("nowIndex").asInt(), 1);
  EXPECT_EQ(e.get("node").asString(), "D_packingbox");
  Point p = e.get("params").get("position").asPoint();
  // The copy gets a new position high above the floor and loses its `z`, so that the gift can fall
  // into place on arrival.
  EXPECT_GE(p.x, 1100);
  EXPECT_LE(p.x, 1300);
  EXPECT_GE(p.y, 700);
  EXPECT_LE(p.y, 780);
  EXPECT_FALSE(e.get("params").has("z"));
  EXPECT_EQ(e.get("params").get("prePath").asString(), before.get("params").get("prePath").asString());
  EXPECT_EQ(e.get("child").at(0).get("node").asString(), "D_toy");
  // The box's own entry is untouched and the copy outlives the box.
  EXPECT_EQ(box->_myInfo.get("params").get("position").asPoint(), before.get("params").get("position").asPoint());
  Tool.removeNode(box);
  run(0.1f);
  EXPECT_EQ(stored().at(0).get("child").at(0).get("node").asString(), "D_toy");
}

TEST_F(ChristmasGiftListTest, EmptyBoxesAndBuildingsWithoutAPlaceAreNotRecorded) {
  // Built from a tag alone, this box wraps nothing, so it is refused although the pet shop has a
  // place.
  LifeNode* empty = make("D_packingbox", Value::object({{"tag", Value(1)}}));
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(setGiftSceneId(empty, "petshop"));
  auto* box = findNode<D_packingbox>("D_packingbox");
  // This box is a filled one, so here the building's name alone causes the refusal.
  for (const char* b : {"kyhome", "home", "mall", "castle", "cinema"}) EXPECT_FALSE(setGiftSceneId(box, b)) << b;
  EXPECT_TRUE(stored().isNil() || stored().size() == 0);
}

TEST_F(ChristmasGiftListTest, TheListKeepsItsNewestHundred) {
  auto* box = findNode<D_packingbox>("D_packingbox");
  // Even turns go to the bakery (21) and odd ones to the pet shop (23). After 102 turns the first
  // entry left is that of turn 2, a bakery one.
  for (int i = 0; i < 102; ++i) ASSERT_TRUE(setGiftSceneId(box, i % 2 ? "petshop" : "bakery"));
  Value l = stored();
  EXPECT_EQ(l.size(), droplist::kMaxEntries);
  EXPECT_EQ(l.at(0).get("sceneId").asInt(), 21);  // entries 0 and 1 went
}

TEST_F(ChristmasGiftListTest, APlaceTakesItsGiftsInOnceAndDropsUnbuildableEntries) {
  auto* box = findNode<D_packingbox>("D_packingbox");
  ASSERT_TRUE(setGiftSceneId(box, "christmashouse"));
  ASSERT_TRUE(setGiftSceneId(box, "petshop"));
  Value l = stored();
  // Both hand-made entries are addressed to scene 32, so the next visit removes them from the
  // list, but neither becomes a node.
  Value bad = Value::object({{"node", Value("S_bed")}, {"params", Value::table()}, {"sceneId", Value(32)}});
  Value noParams = Value::object({{"node", Value("D_toy")}, {"params", Value(3)}, {"sceneId", Value(32)}});
  l.push(bad);
  l.push(noParams);
  ST.setValueForKey(droplist::kKey, l);
  leave();
  // Counted before the visit, since gifts are taken in on entering.
  int before = countEntries(savedLayout());
  enter();
  run(1);
  Value after = stored();
  ASSERT_EQ(after.size(), 1u);
  // The pet shop's gift is left for its own place.
  EXPECT_EQ(after.at(0).get("sceneId").asInt(), 23);
  Value saved = savedLayout();
  // Two more entries for one gift: the box and the toy inside it.
  EXPECT_EQ(countEntries(saved), before + 2);
  const Value& last = saved.at(saved.size() - 1);
  // The gift is added at the end of the layout, without the `sceneId` that only the drop list
  // needs.
  EXPECT_EQ(last.get("node").asString(), "D_packingbox");
  EXPECT_FALSE(last.has("sceneId"));
  // It fell from above to the floor.
  EXPECT_LT(last.get("params").get("position").asPoint().y, 400);
  leave();
  enter();
  // A second visit adds nothing, because the entry left the list on the first.
  EXPECT_EQ(countEntries(savedLayout()), before + 2);
}

TEST_F(ChristmasGiftListTest, BoxesKeepWhatTheyWrapHiddenAndRewrap) {
  auto* box = findNode<D_packingbox>("D_packingbox");
  ASSERT_NE(box, nullptr);
  auto inside = box->wrapped();
  ASSERT_EQ(inside.size(), 1u);
  // The wrapped toy stays a real child, so it has to be hidden and kept out of touches and drop
  // detection.
  EXPECT_FALSE(inside[0]->isVisible());
  EXPECT_TRUE(inside[0]->_ignoreTouch);
  EXPECT_TRUE(inside[0]->_ignoreDetect);
  box->change(2);
  EXPECT_EQ(box->_tag, 2);
  // The new paper goes into the saved entry too, or the box would return in its old one.
  EXPECT_EQ(box->_myInfo.get("params").get("tag").asInt(), 2);
  LifeNode* two = make("D_packingbox2");
  ASSERT_NE(two, nullptr);
  // Both class names build the same type, and the flag tells them apart.
  EXPECT_TRUE(dynamic_cast<D_packingbox*>(two)->_isPackingBox2);
  EXPECT_FALSE(box->_isPackingBox2);
  leave();
  enter();
  // Searched for again because the place was rebuilt and the old pointer no longer holds.
  box = findNode<D_packingbox>("D_packingbox");
  EXPECT_FALSE(box->wrapped()[0]->isVisible());
}

}  // namespace
}  // namespace town::christmashouse
