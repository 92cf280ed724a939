// Touch registrations: each node clears its own slots, buckets stay compact, and searches
// see exactly the nodes that are registered now.
#include <cmath>
#include <set>

#include "toolkit_fixture.h"

namespace town {

namespace {
std::shared_ptr<DynamicNode> probe(Node* parent, Point pos) {
  auto n = std::make_shared<DynamicNode>();
  n->setClassInfo("D_probe", "D_probe");
  n->setContentSize(Size(20, 20));
  n->setAnchorPoint({0, 0});
  n->setPosition(pos);
  parent->addChild(n, 1);
  LifeTool.updateNodeData(n.get());
  return n;
}

size_t handlesIn(const std::string& kind) {
  size_t n = 0;
  for (auto& [key, list] : LifeTool.mapTable[kind]) n += list.size();
  return n;
}
}  // namespace

TEST_F(PlaceTest, RegistrationsFollowMovesAndRemovalsWithoutGrowing) {
  auto* layer = enter();
  Node* strip = layer->_bg.get();
  size_t before = handlesIn("DynamicNode");
  // Two hundred props in one bucket, a row of them.
  std::vector<std::shared_ptr<DynamicNode>> props;
  for (int i = 0; i < 200; ++i) props.push_back(probe(strip, Point(10 + (i % 10) * 22, 300 + (i / 10) * 22)));
  auto at = [&](const std::shared_ptr<DynamicNode>& n) {
    return n->getBoundingBoxWorld().center();
  };
  EXPECT_EQ(LifeTool.getTouchNodeByPoint(at(props[57]), {"DynamicNode"}), props[57].get());

  // Every other one leaves play; the rest move back and forth many times.
  for (int i = 0; i < 200; i += 2) props[i]->removeFromPlay();
  for (int round = 0; round < 50; ++round)
    for (int i = 1; i < 200; i += 2) {
      props[i]->setPositionX(props[i]->getPositionX() + (round % 2 ? -1 : 1));
      LifeTool.updateNodeData(props[i].get());
    }
  for (int i = 0; i < 200; ++i) {
    LifeNode* found = LifeTool.getTouchNodeByPoint(at(props[i]), {"DynamicNode"});
    if (i % 2) EXPECT_EQ(found, props[i].get()) << i;
    else EXPECT_NE(found, props[i].get()) << i;
  }
  Rect all(Point(0, 290), Size(250, 460));
  all.origin = strip->convertToWorldSpace(all.origin);
  EXPECT_EQ(LifeTool.getNodesByRect(all, {"DynamicNode"}).size(), 100u);
  // Cleared slots are reclaimed: the buckets hold about one handle per live prop.
  EXPECT_LE(handlesIn("DynamicNode") - before, 2 * 100u + 16);

  // Cleared on purpose, then registered again in a new table after a reset of the strip.
  props[1]->clearNodeData();
  EXPECT_NE(LifeTool.getTouchNodeByPoint(at(props[1]), {"DynamicNode"}), props[1].get());
  props[1]->updateNodeData();
  EXPECT_EQ(LifeTool.getTouchNodeByPoint(at(props[1]), {"DynamicNode"}), props[1].get());
}

// A node is registered in exactly the buckets its box covers, however many it spans (one, two,
// many) and wherever they lie (left of the strip, far to its right), and found there.
TEST_F(PlaceTest, RegistrationsHoldExactlyTheBucketsOfTheBox) {
  auto* layer = enter();
  Node* strip = layer->_bg.get();
  auto n = probe(strip, Point(10, 300));
  auto bucketsHolding = [&] {
    std::set<int> out;
    for (auto& [key, list] : LifeTool.mapTable["DynamicNode"])
      for (auto& h : list)
        if (h.get() == n.get()) out.insert(std::stoi(key));
    return out;
  };
  auto foundAt = [&](float x) {
    Point world = strip->convertToWorldSpace(Point(x, 310));
    return LifeTool.getTouchNodeByPoint(world, {"DynamicNode"}) == n.get();
  };
  struct Case {
    const char* what;
    float x, width;
  };
  const Case cases[] = {
      {"five buckets", 10, 1200},       {"one bucket", 300, 20},           {"two buckets", 250, 20},
      {"left of the strip", -700, 300}, {"far right", 256.0f * 400, 600}, {"many again", 0, 2000},
  };
  for (const Case& c : cases) {
    n->setPositionX(c.x);
    n->setContentSize(Size(c.width, 20));
    LifeTool.updateNodeData(n.get());
    std::set<int> want;
    for (int k = int(std::floor(c.x / 256)); k <= int(std::floor((c.x + c.width) / 256)); ++k) want.insert(k);
    EXPECT_EQ(bucketsHolding(), want) << c.what;
    for (float x = c.x + 5; x < c.x + c.width; x += 128) EXPECT_TRUE(foundAt(x)) << c.what << " at " << x;
  }
  n->clearNodeData();
  EXPECT_TRUE(bucketsHolding().empty());
  EXPECT_FALSE(foundAt(100));
  n->updateNodeData();
  EXPECT_EQ(bucketsHolding().size(), 8u);
  EXPECT_TRUE(foundAt(1900));
}

}  // namespace town
