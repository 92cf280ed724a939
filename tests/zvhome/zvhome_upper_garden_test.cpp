// The flower bed: seeds from the seed bag, water from the watering can, growth, harvest and the
// surprise rule, every step saved in the soil's entry.
#include "app/zvhome/node/S_soil.h"
#include "host/services/analytics.h"
#include "upper_fixture.h"

namespace town::zvhome::upperfloor {
namespace {

// The bed's own space starts at (450, 100); its soils stand far enough apart for what grows in
// them not to overlap.
const Point kBed(500, 100);

Value soilEntry(float x, Value extra = Value::table()) {
  return layoutEntry("S_soil", Point(x, 20), extra);
}

int grownEvents() {
  int n = 0;
  for (auto& e : analytics().events())
    if (e.name == "recordzvmkfst021") ++n;
  return n;
}

class UpperGardenTest : public UpperRoomsTest {
 protected:
  S_soil* soil(int i = 1) { return find<S_soil>("S_soil", i); }
  S_plant_bed* bed() { return find<S_plant_bed>("S_plant_bed"); }
  // Carries a planting prop over soil `i` and puts it back on the floor.
  void pourOver(const std::string& cls, int i, float settle) {
    Point over = soil(i)->convertToWorldSpace(Point(15, 60));
    LifeNode* prop = find(cls);
    ASSERT_NE(prop, nullptr);
    Point home = bottomOf(prop);
    ASSERT_TRUE(dragTo(prop, home, {over - Point(0, 0.5f), over}, settle));
  }
  static LifeNode* harvestOf(Node* s) {
    for (auto& c : s->getChildren())
      if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") return l;
    return nullptr;
  }
};

TEST_F(UpperGardenTest, SeedPlantedWateredGrownAndHarvestedSavedAtEachStep) {
  preset({layoutEntry("S_plant_bed", kBed, Value(), {soilEntry(20)}),
          layoutEntry("D_seed_bag", Point(150, 60), Value::object({{"tag", 1}})),
          layoutEntry("D_pout", Point(800, 60))});
  MainLayer* ml = enter();
  ASSERT_NE(ml, nullptr);
  S_soil* s = soil();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(ml->_soil.size(), 1u);
  EXPECT_EQ(ml->_soil[0].get(), s);
  EXPECT_FALSE(savedParams("S_soil").has("seedType"));

  pourOver("D_seed_bag", 1, 0.3f);
  EXPECT_EQ(s->_seedType, S_soil::kFruit);
  EXPECT_EQ(savedParams("S_soil").get("seedType").asInt(), 1);
  EXPECT_EQ(s->_status, S_soil::kGrowing);
  // Watering while the sprout still comes up does nothing.
  pourOver("D_pout", 1, 0.25f);
  EXPECT_EQ(s->_status, S_soil::kGrowing);
  run(0.8f);
  EXPECT_EQ(s->_status, S_soil::kGrown);
  EXPECT_EQ(savedParams("S_soil").get("status").asInt(), 3);
  ASSERT_NE(s->_sprout.get(), nullptr);
  EXPECT_NEAR(s->_sprout->getScale(), 0.6f, 1e-4);

  // First watering grows it (twice within the growth step counts once), the next ripens it.
  pourOver("D_pout", 1, 0.21f);
  pourOver("D_pout", 1, 0.05f);
  EXPECT_EQ(s->_status, S_soil::kGrown);
  run(0.4f);
  EXPECT_EQ(s->_status, S_soil::kGrownMore);
  EXPECT_EQ(savedParams("S_soil").get("status").asInt(), 4);
  int events = grownEvents();
  pourOver("D_pout", 1, 0.5f);
  EXPECT_EQ(s->_status, S_soil::kRipe);
  EXPECT_EQ(grownEvents() - events, 1);
  LifeNode* fruit = harvestOf(s);
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->className(), "D_foodFruit");
  EXPECT_TRUE(fruit->_ignoreDetect);
  EXPECT_EQ(s->_sprout.get(), nullptr);
  Point foot = s->convertToNodeSpace(bottomOf(fruit));
  EXPECT_NEAR(foot.x, 15, 0.01);
  EXPECT_NEAR(foot.y, 7, 0.01);
  Value soilSaved = savedEntry("S_soil");
  EXPECT_EQ(soilSaved.get("params").get("status").asInt(), 5);
  ASSERT_EQ(soilSaved.get("child").size(), 1u);
  EXPECT_EQ(soilSaved.get("child").at(0).get("node").asString(), "D_foodFruit");

  leave();
  ml = enter();
  s = soil();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_status, S_soil::kRipe);
  fruit = harvestOf(s);
  ASSERT_NE(fruit, nullptr);

  // Picking the fruit up empties the soil, which can be planted again.
  ASSERT_TRUE(dragTo(fruit, Point(700, 60)));
  EXPECT_EQ(fruit->getParent(), strip());
  EXPECT_EQ(s->_seedType, S_soil::kNoSeed);
  EXPECT_EQ(s->_status, S_soil::kNoSprout);
  EXPECT_FALSE(savedParams("S_soil").has("seedType"));
  EXPECT_EQ(savedParams("S_soil").get("status").asInt(), 1);
  EXPECT_TRUE(s->seed(2));
  EXPECT_FALSE(s->seed(1));
  EXPECT_EQ(s->_seedType, S_soil::kFlower);
}

TEST_F(UpperGardenTest, OneStandingSurpriseMakesTheNextADiamond) {
  Value grown = Value::object({{"seedType", 3}, {"status", 4}});
  preset({layoutEntry("S_plant_bed", kBed, Value(),
                {soilEntry(0, grown), soilEntry(150, grown), soilEntry(300, grown)})});
  ASSERT_NE(enter(), nullptr);
  S_plant_bed* b = bed();
  ASSERT_TRUE(b && soil(3));
  soil(1)->water();
  ASSERT_EQ(b->_surprise.size(), 1u);
  soil(2)->water();
  LifeNode* diamond = harvestOf(soil(2));
  ASSERT_NE(diamond, nullptr);
  EXPECT_EQ(diamond->className(), "D_diamond");
  EXPECT_EQ(soil(2)->_surpriseKind, 4);
  bool sparkle = false;
  for (auto& c : diamond->getChildren()) sparkle |= c->className() == "ParticleSystem";
  EXPECT_TRUE(sparkle);
  ASSERT_EQ(b->_surprise.size(), 2u);

  // Taking one away leaves one standing: the next is a diamond again.
  ASSERT_TRUE(dragTo(harvestOf(soil(1)), Point(700, 60)));
  EXPECT_EQ(b->_surprise.size(), 1u);
  soil(3)->water();
  EXPECT_EQ(harvestOf(soil(3))->className(), "D_diamond");

  // After a reload the items still stand but are no longer listed.
  leave();
  ASSERT_NE(enter(), nullptr);
  EXPECT_NE(harvestOf(soil(2)), nullptr);
  EXPECT_TRUE(bed()->_surprise.empty());
}

TEST_F(UpperGardenTest, FlowerPlantedInAnEmptySoilCountsAsRipe) {
  preset({layoutEntry("S_plant_bed", kBed, Value(),
                {soilEntry(20), soilEntry(200, Value::object({{"seedType", 1}, {"status", 3}}))}),
          layoutEntry("D_flower", Point(200, 60)), layoutEntry("D_normal", Point(300, 60))});
  ASSERT_NE(enter(), nullptr);
  LifeNode* flower = find("D_flower");
  ASSERT_TRUE(dragTo(flower, soil(1)->convertToWorldSpace(Point(15, 30))));
  ASSERT_EQ(flower->getParent(), soil(1));
  EXPECT_EQ(flower->getPosition(), Point(20, 15));
  EXPECT_EQ(soil(1)->_status, S_soil::kRipe);
  EXPECT_EQ(savedParams("S_soil").get("seedType").asInt(), 2);
  ASSERT_EQ(bed()->_plant.size(), 1u);
  soil(1)->water();
  run(0.5f);
  EXPECT_EQ(harvestOf(soil(1)), flower);

  // A flower on a planted soil, or any other item on a soil, goes to the bed, which declines.
  ASSERT_TRUE(dragTo(find("D_normal"), soil(2)->convertToWorldSpace(Point(15, 30))));
  EXPECT_EQ(find("D_normal")->getParent(), strip());

  // Flowers are listed again after a reload; picking the flower up empties the soil.
  leave();
  ASSERT_NE(enter(), nullptr);
  EXPECT_EQ(bed()->_plant.size(), 1u);
  ASSERT_TRUE(dragTo(find("D_flower"), Point(700, 60)));
  EXPECT_TRUE(bed()->_plant.empty());
  EXPECT_EQ(soil(1)->_status, S_soil::kNoSprout);
}

}  // namespace
}  // namespace town::zvhome::upperfloor
