// The classroom floor's desks, laptops, clocks, lamps, desktop, seats, ladder, radio and balance.
#include <cmath>

#include "app/seniorhighschool/node/S_classroom.h"
#include "app/seniorhighschool/node/S_radioBalance.h"
#include "host/props/generic_role.h"
#include "school_fixture.h"

namespace town::seniorhighschool::testing {
namespace {

// Builds small layouts on floor 1 (floor 2 for the radio's first half), enters the place and
// drives the props directly, then checks their state, position, light and sound. The fixture's
// helpers replace the strip's content, read its darkness, and find and move characters. A typical
// test drops a node by moving it with putAt and passing it to staticJudgeNode, then runs frames so
// the movement ends before positions are read. Picking a node up through LifeTool undoes the
// placing. Pointers belong to one visit, so nodes are looked up again after each new entry.
class SchoolClassroomTest : public SchoolTest {
 protected:
  MainLayer* room(std::initializer_list<Value> list) {
    // An open place is left before the list is set, because leaving saves the floor and would
    // write over the new list.
    if (layer()) {
      game->enterScene("select", Value::table());
      run(0.2f);
    }
    setFloor(1, list);
    return enter();
  }
  static int maskLevel() {
    Strip* s = layer()->_bg.get();
    // A set _maskLevel wins over the drawn opacity, so a lamp's step can be read right after its
    // event, with no frames run.
    return s->_maskLevel ? *s->_maskLevel : int(s->_mask->getOpacity());
  }
  static GenericRole* floorRole(int nth) {
    // Counting starts at 1. The decrement stands last in the condition, so other children and
    // removed characters do not use up a number.
    for (auto& c : layer()->_bg->getChildren())
      if (auto* r = dynamic_cast<GenericRole*>(c.get()); r && !isNodeGone(r) && --nth == 0) return r;
    return nullptr;
  }
  // Puts `n` with its bottom centre at point `p` of `space`.
  static void putAt(LifeNode* n, Node* space, Point p) {
    Rect r = n->getInteractiveBox();
    Point foot = space->convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
    // The shift is worked out in world space and converted back through the node's own parent, so
    // `space` need not be that parent. The node is only moved, never reparented.
    Point delta = space->convertToWorldSpace(p) - space->convertToWorldSpace(foot);
    Node* parent = n->getParent();
    n->setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()) + delta));
  }
  static Point footOf(LifeNode* n, Node* space) {
    Rect r = n->getInteractiveBox();
    return space->convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
  }
};

TEST_F(SchoolClassroomTest, DeskBands) {
  S_learn_desk learn;
  learn.setContentSize(Size(300, 150));
  S_front_desk front;
  front.setContentSize(Size(290, 120));
  struct Case {
    S_bandDesk* desk;
    Size b;
    Point p;
    std::optional<Point> at;
  };
  // The learn desk cases fit x edges of 100 and 200 moved in by half the prop's width: width 60
  // gives 130 to 170, so x 20 lands at 130 and 190 at 170. Width 120 gives 160 and 140, which
  // cross, hence 150. Height 60 is raised to 80 and 120 lowered to 110, while 40 is refused.
  const Case cases[] = {
      {&learn, {60, 20}, {20, 90}, Point(130, 90)},   {&learn, {60, 20}, {190, 120}, Point(170, 110)},
      {&learn, {120, 20}, {150, 60}, Point(150, 80)},  // crossed bounds: the midpoint
      {&learn, {60, 20}, {20, 40}, std::nullopt},      {&learn, {304, 20}, {150, 90}, Point(150, 90)},
      {&learn, {305, 20}, {150, 90}, std::nullopt},    {&front, {40, 20}, {100, 60}, Point(100, 75)},
      {&front, {40, 20}, {10, 100}, Point(50, 95)},    {&front, {290, 20}, {100, 60}, std::nullopt},
      {&front, {40, 20}, {100, 40}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y) + " w " + std::to_string(c.b.width));
    auto at = c.desk->landing(c.b, c.p);
    // This must be an ASSERT: c.at is dereferenced below whenever `at` has a value.
    ASSERT_EQ(at.has_value(), c.at.has_value());
    if (at) {
      EXPECT_FLOAT_EQ(at->x, c.at->x);
      EXPECT_FLOAT_EQ(at->y, c.at->y);
    }
  }
}

TEST_F(SchoolClassroomTest, LampsStepTheMaskOnceEachInEitherOrder) {
  room({layoutEntry("S_desk_lamp", Point(500, 100), Value::object({{"status", 2}})), layoutEntry("S_top_light", Point(800, 700)),
        layoutEntry("S_clock", Point(300, 500))});
  auto* lamp = findType<S_desk_lamp>();
  auto* top = findType<S_top_light>();
  ASSERT_TRUE(lamp && top);
  ASSERT_TRUE(layer()->_bg->_mask);
  int base = 0;
  // The desk lamp is saved off (status 2) and the top light starts on, so just one step of 15 is
  // present.
  EXPECT_EQ(maskLevel(), base + 15);
  EXPECT_FALSE(lamp->_light->isVisible());
  EXPECT_LT(lamp->getScaleX(), 0);
  top->lampEvent();
  EXPECT_EQ(maskLevel(), base + 30);
  lamp->lampEvent();
  EXPECT_EQ(maskLevel(), base + 15);
  top->lampEvent();
  EXPECT_EQ(maskLevel(), base);
  EXPECT_EQ(layer()->_bg->_mask->getOpacity(), 0);
  // Ten events are five off and on pairs without a frame between them; a step applied twice or
  // lost would leave the level away from base.
  for (int i = 0; i < 10; ++i) top->lampEvent();
  EXPECT_EQ(maskLevel(), base);
  EXPECT_TRUE(top->isOn());
  // The school's clock class is the package's, over the host's wall clock.
  auto* clock = findType<S_clock>();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->_imgName, "seniorhighschool/static/clock/1.png");
}

TEST_F(SchoolClassroomTest, DeskChairBenchAndLadder) {
  room({layoutEntry("S_desk", Point(600, 150), Value::table(),
              {layoutEntry("S_chair", Point(150, 1), Value::table(),
                     {layoutEntry("D_school_bag", Point(35, 45), Value::object({{"tag", 1}}))})}),
        layoutEntry("S_cabinet3_chair", Point(1200, 30)), layoutEntry("S_ladder", Point(1600, 200)),
        layoutEntry("R_child", Point(900, 40)), layoutEntry("R_child", Point(950, 40)), layoutEntry("R_child", Point(1000, 40))});
  auto* chair = findType<S_chair>();
  auto* bench = findType<S_cabinet3_chair>();
  auto* ladder = findType<S_ladder>();
  // All three are fetched before anyone sits down: a seated character becomes a child of its seat,
  // which would shift the numbers of the rest.
  GenericRole* a = floorRole(1);
  GenericRole* b = floorRole(2);
  GenericRole* c = floorRole(3);
  ASSERT_TRUE(chair && bench && ladder && a && b && c);
  // The chair with the bag hands the character to its desk (which takes props only).
  putAt(a, chair, Point(35, 60));
  EXPECT_FALSE(chair->staticJudgeNode(a));
  LifeNode* bag = find("D_school_bag");
  // Picking up and then placing on the floor follows a real drag, and frees the chair for the
  // character.
  LifeTool.pickNode(bag);
  bag->placeFloor();
  run(0.5f);
  putAt(a, chair, Point(35, 60));
  ASSERT_TRUE(chair->staticJudgeNode(a));
  run(0.5f);
  EXPECT_EQ(chair->_status, 1);
  EXPECT_NE(a->_status, 1);
  LifeTool.pickNode(a);
  EXPECT_EQ(a->_status, 1);
  EXPECT_EQ(chair->_status, 0);
  // Bench: the left seat, refused on the taken left half, the right seat; the border goes left.
  struct Seat {
    float x;
    int seat;
  };
  for (Seat s : {Seat{109, 1}, Seat{110, 1}, Seat{111, 2}}) EXPECT_EQ(S_cabinet3_chair::seatAt(s.x), s.seat);
  EXPECT_FLOAT_EQ(S_cabinet3_chair::seatX(1), 55);
  EXPECT_FLOAT_EQ(S_cabinet3_chair::seatX(2), 165);
  putAt(b, bench, Point(50, 50));
  ASSERT_TRUE(bench->staticJudgeNode(b));
  run(0.5f);
  EXPECT_NEAR(b->getPositionX(), 55, 1);
  // x 60 belongs to the left half, where b sits. The character is refused, not passed on to the
  // free right seat.
  putAt(c, bench, Point(60, 50));
  EXPECT_FALSE(bench->staticJudgeNode(c));
  putAt(c, bench, Point(180, 50));
  ASSERT_TRUE(bench->staticJudgeNode(c));
  run(0.5f);
  EXPECT_NEAR(c->getPositionX(), 165, 1);
  // Ladder: high on it the upper step, a second character refused; kept next visit.
  LifeTool.pickNode(a);
  putAt(a, ladder, Point(60, 100));
  ASSERT_TRUE(ladder->staticJudgeNode(a));
  run(0.5f);
  // The foot was dropped at 100 and is drawn to the step at 110.
  EXPECT_NEAR(footOf(a, ladder).y, 110, 1);
  EXPECT_EQ(ladder->_status, 1);
  LifeTool.pickNode(b);
  putAt(b, ladder, Point(60, 20));
  EXPECT_FALSE(ladder->staticJudgeNode(b));
  enter();
  EXPECT_EQ(findType<S_ladder>()->_status, 1);
}

TEST_F(SchoolClassroomTest, RadioWithAndWithoutMusic) {
  // On the club floor `_bgm` is empty: a radio built on starts music 40001.
  setFloor(2, {layoutEntry("S_sound", Point(600, 200))});
  MainLayer* ml = enter(Value::object({{"nowIndex", 2}}));
  auto* radio = findType<S_sound>();
  ASSERT_TRUE(ml && radio);
  EXPECT_TRUE(radio->isOn());
  EXPECT_EQ(soundSystem().state(ml->_bgm)->id, "bgm26140001");
  int taps = started("sfx26102052");
  tap(radio);
  EXPECT_EQ(started("sfx26102052"), taps + 1);
  EXPECT_FALSE(radio->isOn());
  run(0.6f);
  // Switching off only lowers the volume. The track keeps its state, so the next tap can raise it
  // again.
  EXPECT_DOUBLE_EQ(soundSystem().state(ml->_bgm)->volume, 0);
  tap(radio);
  run(0.6f);
  EXPECT_DOUBLE_EQ(soundSystem().state(ml->_bgm)->volume, 1);
  EXPECT_EQ(radio->_particles.size(), 3u);
  // On the classroom floor a radio saved off fades the floor's music to silence.
  room({layoutEntry("S_sound", Point(600, 200), Value::object({{"status", 1}}))});
  run(0.6f);
  // The id is still the floor's own music: this radio does not start 40001 when _bgm is already
  // set.
  EXPECT_EQ(soundSystem().state(layer()->_bgm)->id, "bgm26167001");
  EXPECT_DOUBLE_EQ(soundSystem().state(layer()->_bgm)->volume, 0);
}

TEST_F(SchoolClassroomTest, BalanceWeighsWhatLiesOnItsPans) {
  auto pan = [](int loc, float x) {
    // The anchor is the pan's top centre, so the pan hangs down from its position.
    return layoutEntry("S_balance_plate", Point(x, 95.5f), Value::object({{"locTag", loc}, {"anchor", Value(Point(0.5f, 1))}}));
  };
  room({layoutEntry("S_balance", Point(500, 100), Value::table(), {pan(1, 12.2f), pan(2, 126.6f)}),
        layoutEntry("D_cup", Point(300, 40), Value::object({{"tag", 27}})), layoutEntry("D_cup", Point(350, 40), Value::object({{"tag", 27}}))});
  auto* bal = findType<S_balance>();
  ASSERT_NE(bal, nullptr);
  ASSERT_EQ(bal->_plates.size(), 2u);
  EXPECT_FLOAT_EQ(bal->_rack->getRotation(), 0);
  struct Case {
    float left, right;
    float angle;
  };
  // The angle is right minus left in degrees: 13 - 10 gives 3, while 10 - 50 = -40 is held at -25.
  // The 20 degree case must stay last, as the rest point below is measured in that pose.
  for (Case c : {Case{10, 10, 0}, Case{10, 13, 3}, Case{50, 10, -25}, Case{0, 20, 20}}) {
    bal->_weight[0] = c.left;
    bal->_weight[1] = c.right;
    // The weights are written directly here, so the turn has to be asked for by hand.
    bal->adjustBalanceRotate();
    run(1.4f);
    EXPECT_NEAR(bal->_rack->getRotation(), c.angle, 0.01) << c.left << " " << c.right;
  }
  // The right pan's rest point at 20 degrees.
  auto* right = bal->_plates[1].get();
  EXPECT_NEAR(right->getPositionX(), 124.78, 0.01);
  EXPECT_NEAR(right->getPositionY(), 73.66, 0.01);
  // A cup put on the left pan adds its weight; taken off, it is gone again.
  bal->_weight[0] = bal->_weight[1] = 0;
  auto* left = bal->_plates[0].get();
  LifeNode* cup = find("D_cup");
  float w = S_balance::weightOf(cup);
  ASSERT_TRUE(left->staticJudgeNode(cup));
  EXPECT_FLOAT_EQ(bal->_weight[0], w);
  LifeTool.pickNode(cup);
  // Compared with a tolerance, since adding and subtracting a float may leave a small remainder.
  EXPECT_NEAR(bal->_weight[0], 0, 1e-3);
  // Pets up to 80 wide; never a pen container.
  EXPECT_TRUE(S_balance_plate::takes("d_pet", Size(79, 100)));
  // Width 79 is taken and 80 is not, whatever the height. The cup below is refused at 50, so the
  // limit depends on the category.
  EXPECT_FALSE(S_balance_plate::takes("d_pet", Size(80, 10)));
  EXPECT_FALSE(S_balance_plate::takes("d_cup", Size(50, 10)));
  EXPECT_FALSE(S_balance_plate::takes("d_pen_container", Size(5, 5)));
}

}  // namespace
}  // namespace town::seniorhighschool::testing
