/*
 * Places the scenery of both floors and supplies the outlines for walking and for the walls. Both
 * floors use one strip's coordinates, so floor 2's points begin at y 744, above floor 1's highest
 * walk point of about 354. Most depths are offsets from the main layer's base, which keeps the
 * pictures in order if that base changes. Skirting lines and columns go to the host as tables,
 * while pictures are added directly. Floor 1 also runs endless sway and leaf actions.
 */
#include "app/diyhome/node/HomeFloor.h"

#include "app/diyhome/home_values.h"
#include "engine/action.h"
#include "host/diy/diyroom_tool.h"
#include "host/layers/multistorey_main_layer2.h"
#include "host/life_tool.h"
#include "host/tools/action_fn.h"
#include "host/tools/table.h"

namespace town::diyhome {

namespace {
const std::string kDir = "diyhome/background/";

// The cast gives null both for no layer and for a layer of another type; either way the home's
// constant -10100 stands in.
int limitZor() {
  auto* l = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  return l ? l->_limitZor : kLimitZor;
}

// A sway of N(lo, hi) / 100 seconds and `degrees`.
void sway(Node* n, int lo, int hi, float degrees) {
  // The cast to float comes before the division, so 80 to 100 gives 0.8 to 1 second instead of a
  // whole number. A picture that was not created is skipped.
  if (n) actionFn.breathAction2(n, float(RD.num(lo, hi)) / 100, degrees);
}

Value wallLine(Point at, int z, float length) {
  return Value::object({{"pos", Value(at)}, {"z", z}, {"length", length}});
}
Value column(Point at, int z) {
  return Value::object({{"pos", Value(at)}, {"z", z}, {"isFlip", true}, {"index", 1}});
}
}  // namespace

void Floor1::loadNodes() {
  const int L = limitZor();
  const Point corner(0, 0), foot(0.5f, 0);
  // Floor.
  addPicture(kDir + "floor/1.png", {-5, -7}, L - 14);
  addPicture(kDir + "floor/2.png", {1018, -7}, L - 14);
  addPicture(kDir + "floor/3.png", {1281.1f, -16.9f}, L);
  // This depth is absolute and does not follow L: with the base at -10100 it lies 2700 in front of
  // it.
  addPicture(kDir + "floor/4_1.png", {562.8f, 731}, -7400);
  // Fence.
  addPicture(kDir + "fence/1.png", {-81.2f, -38.0f}, L - 3);
  addPicture(kDir + "fence/2.png", {865, 360.1f}, L - 1);
  addPicture(kDir + "fence/3.png", {1355, 361.7f}, L - 1);
  addPicture(kDir + "fence/4.png", {1901, -8.6f}, L);
  // Skirting lines and the column.
  BaseMainLayer* layer = LifeTool.layer();
  Value lines = Value::table();
  lines.push(wallLine({2000, 259}, L - 2, 950));
  lines.push(wallLine({3000, 257}, L - 2, 550));
  DiyroomTool.loadWallLine(layer, lines);
  Value cols = Value::table();
  cols.push(column({2995, 373}, L));
  DiyroomTool.loadColumn(layer, cols);
  // Windows.
  addPicture(kDir + "window/1/1.png", {2730, 315}, L - 2);
  addPicture(kDir + "window/2/2.png", {3525, -58}, L - 5);
  addPicture(kDir + "window/2/1.png", {3525, -58}, L - 1);
  // The swaying piece lies at L - 4, between the window's picture 2 at L - 5 and picture 1 at L -
  // 1. Its anchor at the middle of the left edge is the point it turns about.
  sway(addPicture(kDir + "window/2/3.png", {3525, 485}, L - 4, {0, 0.5f}), 80, 100, 2);
  // Outside view.
  addPicture(kDir + "view/1.png", {-7.3f, 530}, L - 1004, corner);
  addPicture(kDir + "view/2.png", {1012, 530}, L - 1004, corner);
  sway(addPicture(kDir + "tree/1.png", {32, 101}, L - 4, foot), 120, 200, 0.5f);
  sway(addPicture(kDir + "tree/2.png", {1892, 154}, L - 1004, foot), 120, 200, 0.5f);
  sway(addPicture(kDir + "tree/3.png", {990, 410}, L - 1004, {0.5f, 0.2f}), 60, 100, 0);
  // Each plant is two pictures at one point: the first is anchored at its foot and sways about it,
  // the `_1` picture is centred on the same point and stays still.
  for (auto [n, at] : {std::pair{4, Point(359, 384)}, std::pair{5, Point(425, 403)}}) {
    std::string k = std::to_string(n);
    sway(addPicture(kDir + "tree/" + k + ".png", at, L, foot), 80, 120, 2);
    addPicture(kDir + "tree/" + k + "_1.png", at, L, {0.5f, 0.5f});
  }
  // The leaves' parent: the tree's box without its picture (fully transparent), so that the
  // leaves it holds still show.
  if (Node* strip = LifeTool.strip()) {
    auto holder = Node::create();
    // The sprite is made just to read the picture's size. Size, foot anchor and position must
    // match tree/1.png above, because the leaves take their start points from this box; at depth L
    // they fall in front of that tree, which is at L - 4.
    holder->setContentSize(Sprite::create(kDir + "tree/1.png")->getContentSize());
    holder->setAnchorPoint(foot);
    holder->setPosition(32, 101);
    strip->addChild(holder, L);
    loadLeaves(holder.get());
  }
  addPicture(kDir + "view/3.png", {488, 328}, L - 3, foot);
}

void Floor1::loadLeaves(Node* tree) {
  auto spawner = Node::create();
  spawner->to(tree, -27);
  // The repeating action holds a handle instead of the raw pointer, so a burst that finds the tree
  // gone ends without touching it.
  Handle<Node> ht(tree->self());
  auto burst = [ht] {
    Node* t = ht.get();
    if (!t) return;
    int n = RD.num(1, 4);
    float w = t->getContentSize().width;
    for (int i = 0; i < n; ++i) {
      auto leaf = Sprite::create("common/leaf1.png");
      leaf->setPosition(float(RD.num(-100, int(w) + 20)), float(RD.num(500, 600)));
      leaf->setOpacity(50);
      leaf->to(t, 998);
      double time = double(RD.num(20, 60)) / 10;
      Point by(float(RD.num(100, 150)), -float(RD.num(250, 350)));
      // A leaf fades in for 0.12 s, then drifts, turns and fades out together over 2 to 6 s, and
      // removes itself. Without that last step leaves would pile up; with it about 32 exist at
      // most, eight bursts of four. One starting at y 550 and falling 300 vanishes at y 250.
      leaf->runAction(act::sequence(
          {act::fadeTo(0.12, 255),
           act::spawn({act::moveBy(time, by), act::rotateBy(time, float(RD.num(-180, 180))), act::fadeTo(time, 0)}),
           act::remove()}));
    }
  };
  spawner->runAction(act::repeatForever(act::sequence({act::fn(burst), act::delay(0.8)})));
}

// The points run from the lower left along the back edge to the lower right. The dips keep walkers
// off obstacles: between x 2944 and 3035 the edge drops from about 245 to 170, around the column
// placed at x 2995.
Polygon Floor1::getFloorEdgePos() {
  return {{30, 0},          {208.59f, 328.78f}, {454.34f, 324.75f}, {538.39f, 354.08f}, {1057.54f, 352.97f},
          {1113.86f, 203},  {1515.96f, 170},    {1578.77f, 265.99f}, {1916.93f, 271.08f}, {1905.75f, 139.41f},
          {2009.93f, 143.59f}, {2028.37f, 245}, {2944.45f, 244.82f}, {2944.27f, 169.83f}, {3035.45f, 171.28f},
          {3033.55f, 243.73f}, {3977.96f, 245}, {4100, 0}};
}

// Three separate wall areas; the gap from x 2943 to 3014 leaves out the column. The second is
// L-shaped, its lower edge rising from 266 to 342 beyond x 2729.
std::vector<Polygon> Floor1::getWallEdgePos() {
  return {{{1560, 302}, {1560, 646}, {1940, 646}, {1940, 302}},
          {{2000, 266}, {2000, 646}, {2729, 646}, {2729, 342}, {2943, 342}, {2943, 266}},
          {{3014, 266}, {3014, 646}, {3521, 646}, {3521, 266}}};
}

void Floor2::loadNodes() {
  const int L = limitZor();
  addPicture(kDir + "floor/4.png", {563.2f, 698.8f}, L - 3);
  addPicture(kDir + "fence/5.png", {1306.1f, 734}, L - 3);
  BaseMainLayer* layer = LifeTool.layer();
  Value lines = Value::table();
  lines.push(wallLine({1854, 1016}, L - 1, 650));
  lines.push(wallLine({3110, 1016}, L - 1, 661));
  DiyroomTool.loadWallLine(layer, lines);
  Value cols = Value::table();
  cols.push(column({2548, 1121}, L));
  DiyroomTool.loadColumn(layer, cols);
  addPicture(kDir + "window/3/1.png", {1479, 1010}, L - 1);
  addPicture(kDir + "window/4/1.png", {2549, 1005}, L - 1);
  // 1 / 0.95 enlarges the picture by about 5 percent.
  if (Sprite* w = addPicture(kDir + "window/5/1.png", {3754, 838}, L - 1)) w->setScale(1 / 0.95f);
}

// The dip to y 918 between x 2481 and 2589 goes round the column at x 2548. From x 2632 to 3032
// the edge instead rises by about 100, opening a recess 400 wide that can be walked into.
Polygon Floor2::getFloorEdgePos() {
  return {{617.08f, 744},  {712.04f, 970},  {1373.57f, 970}, {1380.53f, 890},     {1478.02f, 890},
          {1502.61f, 1004}, {2465.65f, 1004}, {2481.27f, 918}, {2589.14f, 918},     {2632, 1004},
          {2632, 1103.28f}, {3032, 1103.76f}, {3032, 1004},    {3971.51f, 1004},    {4121.69f, 744}};
}

// No wall area covers x 2500 to 3116, the stretch holding the column and the recess. The first
// area's left side slants, from x 1903.79 at the bottom to 1671.89 at the top.
std::vector<Polygon> Floor2::getWallEdgePos() {
  return {{{1903.79f, 1024}, {2500, 1024}, {2500, 1385}, {1671.89f, 1385}, {1721.69f, 1299.45f},
           {1773.32f, 1294.91f}, {1906.12f, 1193.58f}},
          {{3116, 1024}, {3116, 1384}, {3751, 1384}, {3751, 1024}}};
}

}  // namespace town::diyhome
