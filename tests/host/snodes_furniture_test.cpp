// Host DIY furniture: doors, taps, drawers and props set on furniture.
#include "snodes_fixture.h"

namespace town {

namespace {

Value kitchen() {
  auto p = [](Point at, std::initializer_list<std::pair<const std::string, Value>> more = {}) {
    Value v = Value::object(more);
    v["position"] = Value(at);
    v["isDiyroom"] = true;
    return v;
  };
  Value cupboard =
      Value::object({{"node", "S_cupboard"}, {"params", p(Point(700, 60), {{"tag", 2}})}});
  Value door = Value::object(
      {{"node", "S_cabinet_door"},
       {"params",
        p(Point(20, 40), {{"tag", 1},
                          {"status", 2},
                          {"z", 1000},
                          {"doorInfo", Value::object({{"open", Value(Point(5, 20))},
                                                      {"close", Value(Point(20, 40))}})}})}});
  Value sink =
      Value::object({{"node", "S_sink"}, {"params", p(Point(60, 50), {{"tag", 3}, {"z", 7}})}});
  Value tap = Value::object({{"node", "S_tap"}, {"params", p(Point(50, 60), {{"tag", 7}})}});
  sink["child"] = Value::list({tap});
  cupboard["child"] = Value::list({door, sink});
  Value drawer = Value::object(
      {{"node", "S_drawer"},
       {"params", p(Point(1200, 100), {{"drawerInfo", Value::object({{"dis", 30}})}})}});
  Value table = Value::object({{"node", "S_table"}, {"params", p(Point(1600, 60), {{"tag", 5}})}});
  Value cup = Value::object(
      {{"node", "D_cup"}, {"params", Value::object({{"position", Value(Point(2000, 100))}})}});
  return Value::list({cupboard, drawer, table, cup});
}

}  // namespace

TEST_F(SNodesTest, DiyKitchenDoorsTapsDrawersAndTablesWork) {
  auto* layer = enterWith(kitchen());
  auto* door = find<S_cabinet_door>(layer->_bg.get(), "S_cabinet_door");
  auto* sink = find<S_sink>(layer->_bg.get(), "S_sink");
  auto* tap = find<S_tap>(layer->_bg.get(), "S_tap");
  auto* drawer = find<S_drawer>(layer->_bg.get(), "S_drawer");
  auto* table = find<S_table>(layer->_bg.get(), "S_table");
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  ASSERT_TRUE(door && sink && tap && drawer && table && cup);
  EXPECT_EQ(door->_typeName, "Furniture");

  // The cabinet door swings open to its open point, stops catching drops and saves it.
  door->doorEvent();
  seconds(0.3f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_TRUE(door->_ignoreDetect);
  EXPECT_TRUE(door->getPosition().fuzzyEquals(Point(5, 20)));
  EXPECT_EQ(stored("S_cabinet_door")[0].get("params").get("status").asInt(), 1);

  // The tap runs its sink's water, which stops by itself after 5 s.
  tap->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(sink->_isOpen);
  ASSERT_TRUE(sink->_water);
  EXPECT_TRUE(sink->_water->isVisible());
  seconds(5.2f);
  EXPECT_FALSE(sink->_isOpen);

  // The drawer slides out by its `dis`, and back.
  drawer->onTouchBegan2(0, 0, {});
  seconds(0.5f);
  EXPECT_TRUE(drawer->_isOpen);
  EXPECT_TRUE(drawer->getPosition().fuzzyEquals(Point(1200, 70)));
  drawer->onTouchBegan2(0, 0, {});
  seconds(0.5f);
  EXPECT_TRUE(drawer->getPosition().fuzzyEquals(Point(1200, 100)));

  // A cup released over the table stands on it and is saved there.
  Rect box = table->getBoundingBoxWorld();
  drag(cup, Point(box.getMidX(), box.getMidY() + 30));
  seconds(0.5f);
  EXPECT_EQ(cup->getParent(), table);
  auto tables = stored("S_table");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].get("child").size(), 1u);
}

}  // namespace town
