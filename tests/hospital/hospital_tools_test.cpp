// The tethered treatment tools: the ward's oxygen masks and the tools on holder props (drip
// needle, stethoscope, clips): drag, tether, attach, seat check, break and return.
#include "app/hospital/node/S_oxygen_mask.h"
#include "app/hospital/node/S_stool.h"
#include "engine/particles.h"
#include "engine/touch.h"
#include "host/props/generic_role.h"
#include "host/props/tether_holder.h"
#include "host/tools/tool.h"
#include "hospital_fixture.h"

namespace town::hospital::testing {
namespace {

class HospitalToolsTest : public HospitalTest {
 protected:
  GenericRole* role(const std::string& cls, Point at) {
    auto* r = dynamic_cast<GenericRole*>(LifeTool.loadUI(layoutEntry(cls, at), layer()->_bg.get()));
    LifeTool.updateNodeData(r);
    return r;
  }
  static bool lists(GenericRole* r, LifeNode* n) {
    for (auto& h : r->_takeNodeTab)
      if (h.get() == n) return true;
    return false;
  }
  static Point centre(Node* n) { return n->getBoundingBoxWorld().center(); }
  // A finger takes the tool, moves through `path` (world points) and lifts at the last one.
  void dragTool(LifeNode* tool, std::vector<Point> path) {
    auto& td = touchDispatcher();
    int id = nextTouch_++;
    td.began(id, centre(tool));
    run(1 / 60.f);
    for (Point p : path) {
      td.moved(id, p);
      run(1 / 60.f);
    }
    td.ended(id, path.back());
    run(1 / 60.f);
  }
  static bool emitting(S_oxygen_mask* m) {
    auto* ps = dynamic_cast<ParticleSystem*>(m->_particle.get());
    return ps && ps->isActive();
  }
  static void expectAtRest(S_oxygen_mask* tool) {
    EXPECT_TRUE(tool->_recover);
    EXPECT_EQ(tool->getParent(), tool->initParent());
    EXPECT_EQ(tool->getPosition(), tool->_position);
    EXPECT_EQ(tool->getLocalZOrder(), -5200);
    EXPECT_FALSE(tool->_role);
  }
};

TEST_F(HospitalToolsTest, OxygenMaskAttachesToTheTopmostHeadAndFollowsItsWearer) {
  setFloor(2, {layoutEntry("S_oxygen_mask", Point(430, 330), Value::object({{"z", 200}, {"tag", 1}})),
               layoutEntry("S_oxygen_mask", Point(880, 330), Value::object({{"z", 200}, {"tag", 2}}))});
  enter(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(0, 0))}}));
  hideFixedBars();
  auto* mask = find<S_oxygen_mask>("S_oxygen_mask", 1);
  auto* mask2 = find<S_oxygen_mask>("S_oxygen_mask", 2);
  ASSERT_TRUE(mask && mask2);
  EXPECT_EQ(mask->_dot2.get()->getPosition(), Point(424, 547));
  EXPECT_EQ(mask2->_dot2.get()->getPosition(), Point(875, 547));
  EXPECT_EQ(mask->_line.get()->primitiveCount(), 1u);

  GenericRole* back = role("R_child", Point(520, 150));
  GenericRole* front = role("R_child", Point(520, 150));
  std::vector<LifeNode*> order{back, front};
  LifeTool.sortByPriority(order);
  GenericRole* top = dynamic_cast<GenericRole*>(order.front());
  GenericRole* other = top == front ? back : front;
  dragTool(mask, {centre(top->getHead())});
  EXPECT_EQ(mask->getParent(), top->getHead());
  EXPECT_TRUE(lists(top, mask));
  EXPECT_FALSE(lists(other, mask));
  EXPECT_TRUE(emitting(mask));
  EXPECT_EQ(started("sfx26103016"), 1);
  EXPECT_EQ(started("sfx26103017"), 1);

  // Small moves keep it on the head; carried 400 away it flies back to the wall.
  top->setPosition(top->getPosition() + Point(30, 10));
  run(0.1f);
  EXPECT_EQ(mask->getParent(), top->getHead());
  drag(top, centre(top) + Point(700, 0));
  run(0.1f);
  expectAtRest(mask);
  EXPECT_FALSE(lists(top, mask));
  EXPECT_FALSE(emitting(mask));
}

TEST_F(HospitalToolsTest, MaskReturnsFromASeatedWearerAndWhenItsTetherBreaks) {
  setFloor(2, {layoutEntry("S_oxygen_mask", Point(430, 330), Value::object({{"z", 200}, {"tag", 1}}))});
  enter(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(0, 0))}}));
  hideFixedBars();
  auto* mask = find<S_oxygen_mask>("S_oxygen_mask");
  ASSERT_NE(mask, nullptr);
  // A wearer in the role bar or on the toilet: attached, listed, then back at once.
  auto bar = Node::create();
  bar->setName("scrollview");
  layer()->_bg->addChild(bar);
  auto* toilet = dynamic_cast<S_stool*>(LifeTool.loadUI(layoutEntry("S_stool", Point(450, 60)), layer()->_bg.get()));
  ASSERT_NE(toilet, nullptr);
  struct Seat {
    const char* what;
    std::function<void(GenericRole*)> seat;
  } seats[] = {{"role bar", [&](GenericRole* r) { Tool.resetParent(r, bar.get()); }},
               {"toilet", [&](GenericRole* r) { ASSERT_TRUE(toilet->staticJudgeNode(r)); }}};
  for (auto& s : seats) {
    SCOPED_TRACE(s.what);
    GenericRole* r = role("R_adult", Point(500, 100));
    s.seat(r);
    run(0.5f);
    LifeTool.updateNodeData(r);
    dragTool(mask, {centre(r->getHead())});
    expectAtRest(mask);
    EXPECT_FALSE(lists(r, mask));
    EXPECT_FALSE(emitting(mask));
  }
  // Dragged past 400 from its wall point: back at once, and the rest of that touch does nothing.
  int puts = started("sfx26103017");
  auto& td = touchDispatcher();
  Point start = centre(mask);
  td.began(7, start);
  run(1 / 60.f);
  td.moved(7, start + Point(600, 0));
  run(2 / 60.f);
  expectAtRest(mask);
  td.moved(7, start + Point(100, 0));
  run(1 / 60.f);
  td.ended(7, start + Point(100, 0));
  run(1 / 60.f);
  expectAtRest(mask);
  EXPECT_EQ(started("sfx26103017"), puts);
  EXPECT_TRUE(mask->_line.get()->isVisible());
}

TEST_F(HospitalToolsTest, HolderToolsAttachToTheArmAndDriveTheHolder) {
  setFloor(2, {layoutEntry("D_infusion", Point(700, 200), Value::object({{"z", -5500}})),
               layoutEntry("D_stethoscope", Point(900, 200), Value::object({{"z", -5500}}))});
  enter(Value::object({{"nowIndex", 2}, {"nowBgPoint", Value(Point(0, 0))}}));
  hideFixedBars();
  auto* bottle = find<TetherHolder>("D_infusion");
  auto* stand = find<TetherHolder>("D_stethoscope");
  ASSERT_TRUE(bottle && stand);
  auto* needle = dynamic_cast<S_infusion_needle*>(bottle->tool());
  auto* steth = dynamic_cast<S_infusion_needle*>(stand->tool());
  ASSERT_TRUE(needle && steth);
  EXPECT_EQ(needle->_tag, 3);
  EXPECT_EQ(steth->_tag, 2);
  // Never saved: the holders' entries keep no child for their tools.
  EXPECT_FALSE(bottle->_myInfo.get("child").size() > 0);
  run(0.1f);

  // The search box is doubled from its lower-left corner.
  Rect b = needle->getBoundingBoxWorld(), s = needle->getInteractiveBox();
  EXPECT_EQ(s.origin, b.origin);
  EXPECT_FLOAT_EQ(s.size.width, 2 * b.size.width);
  EXPECT_FLOAT_EQ(s.size.height, 2 * b.size.height);

  // The stethoscope hangs straight at rest, sags 20 while held, and never attaches.
  Point a, c1, c2, e;
  ASSERT_TRUE(steth->lineGeometry(a, c1, c2, e));
  EXPECT_FLOAT_EQ(c1.y, (a.y + e.y) / 2);
  GenericRole* child = role("R_child", Point(600, 150));
  auto& td = touchDispatcher();
  td.began(8, centre(steth));
  run(1 / 60.f);
  ASSERT_TRUE(steth->lineGeometry(a, c1, c2, e));
  EXPECT_FLOAT_EQ(c1.y, (a.y + e.y) / 2 - 20);
  td.moved(8, centre(child));
  run(1 / 60.f);
  td.ended(8, centre(child));
  run(1 / 60.f);
  expectAtRest(steth);
  EXPECT_EQ(steth->getOpacity(), 0);

  // A tether resting in mode 1 is rebuilt in mode 2 when picked up.
  needle->changeMode(1);
  EXPECT_EQ(needle->_line.get()->getParent(), bottle);
  // The needle over the child's hand: on the arm of that side, at the kind's place.
  RolePart* hand = child->getRightHand();
  Point target = centre(hand) - Point(0, 50);
  td.began(9, centre(needle));
  run(1 / 60.f);
  EXPECT_EQ(needle->_drawMode, 2);
  EXPECT_EQ(needle->_line.get()->getParent(), needle);
  td.moved(9, target);
  run(1 / 60.f);
  td.ended(9, target);
  run(1 / 60.f);
  int side = child->convertToNodeSpace(needle->worldpoint()).x < child->getContentSize().width / 2 ? 7 : 8;
  RoleLimb* arm = child->_parts[side].get();
  ASSERT_EQ(needle->getParent(), arm);
  EXPECT_EQ(needle->getPosition(), Point(12, arm->getContentSize().height / 2 - 12));
  EXPECT_EQ(needle->getLocalZOrder(), 500);
  EXPECT_TRUE(lists(child, needle));
  EXPECT_TRUE(bottle->isPlaying());
  // Picking it up again stops the drip; dragged past 400 it returns.
  td.began(10, centre(needle));
  run(1 / 60.f);
  EXPECT_FALSE(bottle->isPlaying());
  EXPECT_FALSE(lists(child, needle));
  td.moved(10, centre(needle) + Point(0, 600));
  run(2 / 60.f);
  expectAtRest(needle);
  td.ended(10, centre(needle));
  run(1 / 60.f);
  expectAtRest(needle);
}

}  // namespace
}  // namespace town::hospital::testing
