// Host DIY furniture: doors, taps, drawers and props set on furniture.
#include "engine/texture.h"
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

// A wardrobe whose two shut doors close only its lower part: what comes down above the doors
// (its open rail) goes in; what comes down at the doors' height lands in front until a door is
// opened. An oven's door without an anchor of its own drops down from its bottom middle.
TEST_F(SNodesTest, ShutDoorsKeepOutOnlyWhatComesDownAtTheirHeight) {
  auto& tc = TextureCache::instance();
  tc.setManifestSize("diyroom/static/s_doorcabinet/2.png", Size(300, 380));
  tc.setManifestSize("diyroom/static/s_cabinet_door/door1_2.png", Size(55, 66));
  tc.setManifestSize("diyroom/static/s_cabinet_door/door2_2.png", Size(55, 66));
  auto door = [](int tag, Point at) {
    return entry("S_cabinet_door", Value::object({{"position", Value(at)}, {"tag", tag}, {"status", 2},
                                                  {"z", 1000}, {"parentTag", 2}, {"isDiyroom", true}}));
  };
  Value wardrobe = entry("S_doorcabinet", Value::object({{"position", Value(Point(600, 60))}, {"tag", 2},
                                                          {"isDiyroom", true}}));
  wardrobe["child"] = Value::list({door(1, Point(30, 155)), door(2, Point(139.6f, 155))});
  Value oven = entry("S_oven", Value::object({{"position", Value(Point(1200, 60))}, {"tag", 1}, {"isDiyroom", true}}));
  oven["child"] = Value::list({entry("S_oven_door", Value::object({{"position", Value(Point(60, 3))}, {"tag", 1}}))});
  Value cup = entry("D_cup", Value::object({{"position", Value(Point(2000, 100))}}));
  auto* layer = enterWith(Value::list({wardrobe, oven, cup}));
  ASSERT_TRUE(layer);
  auto* cab = find<S_doorcabinet>(layer->_bg.get(), "S_doorcabinet");
  auto* left = find<S_cabinet_door>(cab, "S_cabinet_door");
  auto* ovenDoor = find<S_oven_door>(layer->_bg.get(), "S_oven_door");
  LifeNode* c = find(layer->_bg.get(), "D_cup");
  ASSERT_TRUE(cab && left && ovenDoor && c);
  EXPECT_TRUE(ovenDoor->getAnchorPoint().fuzzyEquals(Point(0.5f, 0)));

  // Releases with the cup's foot at a point of the wardrobe's own space.
  auto dropAt = [&](Point foot) {
    Rect b = c->getBoundingBoxWorld();
    Point world = cab->convertToWorldSpace(foot);
    drag(c, Point(world.x, world.y + b.size.height / 2));
    seconds(0.6f);
  };
  dropAt(Point(220, 250));  // on the rail, above the doors (they reach up to y 188)
  EXPECT_EQ(c->getParent(), cab);
  dropAt(Point(220, 150));  // beside the doors, at their height
  EXPECT_NE(c->getParent(), cab);
  left->doorEvent();
  seconds(0.4f);
  ASSERT_EQ(left->_status, 1);
  dropAt(Point(220, 150));
  EXPECT_EQ(c->getParent(), cab);
}

}  // namespace town
