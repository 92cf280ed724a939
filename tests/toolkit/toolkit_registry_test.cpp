// Touch registrations: each node clears its own slots, buckets stay compact, and searches
// see exactly the nodes that are registered now.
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

}  // namespace town
