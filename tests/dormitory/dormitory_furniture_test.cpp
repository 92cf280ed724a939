// The dormitory's laptop and screens, chairs, seats, sofa and hook rails, music corner, fill
// light, shelves and holders, lamps and clocks.
#include <cmath>

#include "app/dormitory/node/Holders.h"
#include "app/dormitory/node/Lamps.h"
#include "app/dormitory/node/MusicCorner.h"
#include "app/dormitory/node/Seats.h"
#include "app/dormitory/node/Shared.h"
#include "app/dormitory/node/Shelves.h"
#include "dormitory_fixture.h"
#include "engine/random.h"
#include "engine/touch.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::dormitory {
namespace {

// Every test starts inside the running scene: SetUp enters it and keeps the layer in ml_, and the
// tests look furniture up below ml_->_bg. Most call the touch and judge methods on a node
// directly, then run the clock until the movement is over. A test that leaves and enters again
// takes a new ml_ and looks its nodes up again, because the earlier pointers belong to the visit
// that ended.
class DormitoryFurnitureTest : public DormitoryTest {
 protected:
  // The base set-up has to come first, as enter() needs the game it prepares. A fatal failure here
  // makes the test framework skip the test body, so the bodies can use ml_ without a check.
  void SetUp() override {
    DormitoryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    hideFixedBars();
  }
  // Runs after a failed test too, so a time set by setTime cannot reach the next test. Clearing is
  // done for all tests, whether or not they set a time.
  void TearDown() override {
    deviceClock().clearOverride();
    DormitoryTest::TearDown();
  }
  // Measures the node's own box without its children, which matches putAt with cascade false. The
  // result is in the holder's space, so it compares directly with the landing points in the
  // tables.
  static Point footIn(LifeNode* n, Node* holder) {
    Rect box = n->getBoundingBoxWorld();
    return holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  }
  // The size is set after the node is built and replaces the one it got from its picture. Width
  // limits can then be tested to the unit, such as 80 against 81. The picture is filled in only
  // when the caller names none.
  LifeNode* sized(const std::string& cls, Size s, Value extra = Value::table()) {
    if (!extra.get("imgName").isString()) extra["imgName"] = "dormitory/dynamic/book/2.png";
    LifeNode* n = make(cls, extra);
    n->setContentSize(s);
    return n;
  }
  // The override gives the same moment at each call, so the clock stands still until the next
  // setTime. The values are captured by copy because the function outlives this call. A tm_isdst
  // of -1 lets mktime work out daylight saving itself, so the local time is h:m:s.
  static void setTime(int h, int m, int s) {
    deviceClock().setOverride([h, m, s] {
      std::tm t{};
      t.tm_year = 126;
      t.tm_mon = 11;
      t.tm_mday = 27;
      t.tm_hour = h;
      t.tm_min = m;
      t.tm_sec = s;
      t.tm_isdst = -1;
      return std::mktime(&t);
    });
  }
  MainLayer* ml_ = nullptr;
};

// The status goes 1, 3, 4 and back to 1; status 4 is the dark screen, which has no _tvShow.
TEST_F(DormitoryFurnitureTest, LaptopCyclesItsScreensAndIgnoresTapsDuringAChange) {
  auto* pc = findNode<S_computer>(ml_->_bg.get(), "S_computer");
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(pc->_status, 1);
  EXPECT_NE(pc->_tvShow.get(), nullptr);
  // onTouchBegan2 takes world coordinates, so the point on the screen is converted from the space
  // of _tv first.
  Point screen = pc->_tv->convertToWorldSpace(Point(100, 70));
  int clicks = soundStarts("sfx26116054");
  // Starting at 1, the four rounds end at 3, 4, 1 and 3. Each round taps twice; if the second tap
  // counted, the first round would end at 4 instead of 3.
  for (int want : {3, 4, 1, 3}) {
    SCOPED_TRACE(want);
    pc->onTouchBegan2(screen.x, screen.y, {});
    pc->onTouchBegan2(screen.x, screen.y, {});  // during the change: ignored
    EXPECT_EQ(pc->_status, want);
    // Long enough for the change to finish: _canTouch must be true again, or the next round's
    // first tap would be lost as well.
    run(0.45f);
    EXPECT_TRUE(pc->_canTouch);
  }
  // Eight taps were sent, and the four ignored ones must make no sound.
  EXPECT_EQ(soundStarts("sfx26116054"), clicks + 4);
  // Saved off: starts dark, the first tap shows screen 1.
  auto* dark = dynamic_cast<S_computer*>(make("S_computer", Value::object({{"status", 4}})));
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->_tvShow.get(), nullptr);
  Point p = dark->_tv->convertToWorldSpace(Point(100, 70));
  dark->onTouchBegan2(p.x, p.y, {});
  run(0.45f);
  EXPECT_EQ(dark->_status, 1);
  EXPECT_NE(dark->_tvShow.get(), nullptr);
  leave();
  Value saved = savedLayout();
  // Searches the saved entries depth first and returns the first laptop's status. Zero means not
  // found, which works because the statuses used here are 1, 3 and 4. It is a std::function
  // because the lambda calls itself.
  std::function<int(const Value&)> status = [&](const Value& l) {
    for (auto& e : l.items()) {
      if (e.get("node").asString() == "S_computer") return e.get("params").get("status").asInt(0);
      if (int s = status(e.get("child"))) return s;
    }
    return 0;
  };
  // The scene's laptop was left at 3 by the last round, while the one made in this test ended at
  // 1, so the number also tells which of them was found.
  EXPECT_EQ(status(saved), 3);
}

// The line lies between 55 and 56 in the laptop's space: 55 is left alone and 56 is moved. The
// character at 80 shows that the rule covers characters as well as props.
TEST_F(DormitoryFurnitureTest, LaptopMovesWhatLandsAboveItsLineDownOnce) {
  auto* pc = findNode<S_computer>(ml_->_bg.get(), "S_computer");
  ASSERT_NE(pc, nullptr);
  struct Row {
    const char* cls;
    float y;
    bool moved;
  };
  for (Row r : {Row{"D_cup", 55, false}, Row{"D_cup", 56, true}, Row{"R_child", 80, true}}) {
    SCOPED_TRACE(std::string(r.cls) + " " + std::to_string(r.y));
    LifeNode* n = make(r.cls, Value::object({{"tag", 23}}));
    // Hangs the node on the layer itself, so that a parent other than ml_ later proves it was put
    // somewhere.
    n->changeParent(ml_, 100, true);
    // Bottom centre, with the anchor offset, at y in the laptop's space.
    Point want = pc->convertToWorldSpace(Point(100, r.y));
    // putAt is not used because the height compared here is the foot of the interactive box plus
    // the anchor offset. The code measures that point in the laptop's space, takes its world
    // distance to the wanted point and moves the node by it.
    Rect box = n->getInteractiveBox();
    Point off = snode::anchorOffset(n, Point(0.5f, 0));
    Point now = pc->convertToNodeSpace(Point(box.getMidX(), box.getMinY())) + off;
    Point shift = want - pc->convertToWorldSpace(now);
    n->setPosition(n->getPosition() + shift);
    EXPECT_EQ(pc->staticJudgeNode(n), r.moved);
    if (r.moved) {
      // The move down takes time, so the parent is read after it. The check that the node still
      // exists comes before the first use of the pointer.
      run(0.6f);
      ASSERT_FALSE(isNodeGone(n));
      EXPECT_NE(n->getParent(), ml_);  // placed below or on the floor, not left hanging
      EXPECT_NE(n->getParent(), pc);
    }
    Tool.removeNode(n);
  }
}

// On entry a display that is on plays one sound and a display that is off plays another, so the
// counts show how many start in each state.
TEST_F(DormitoryFurnitureTest, DisplaysSoundAtStartByStateAndSwitchAtEveryTap) {
  EXPECT_EQ(soundStarts("sfx26115002"), 3);
  auto* d = findNode<S_display>(ml_->_bg.get(), "S_display", 1, 2);
  ASSERT_NE(d, nullptr);
  d->onTouchBegan2(0, 0, {});
  EXPECT_EQ(d->_status, 0);
  EXPECT_FALSE(d->_content->isVisible());
  // The tap writes the status into the node's data at once, and the next visit starts from it. The
  // default of -1 keeps a missing entry from passing as 0.
  EXPECT_EQ(d->_myInfo.get("params").get("status").asInt(-1), 0);
  leave();
  // Counted after leaving, so that sounds from the tap are not included and the single new start
  // comes from entering.
  int offBefore = soundStarts("sfx26111019");
  ml_ = enter();
  EXPECT_EQ(soundStarts("sfx26111019"), offBefore + 1);
  d = findNode<S_display>(ml_->_bg.get(), "S_display", 1, 2);
  EXPECT_FALSE(d->_content->isVisible());
}

// The seat moves between y 40 (status 1) and y 60 (status 2). A call during the move must neither
// change the status nor play a sound, hence one start of each sound for three calls.
TEST_F(DormitoryFurnitureTest, ChairRaisesAndLowersItsSeatOnTaps) {
  auto* chair = findNode<S_chair1>(ml_->_bg.get(), "S_chair1", 2);
  ASSERT_NE(chair, nullptr);
  S_baseSwivelChairTop* top = chair->_top.get();
  ASSERT_NE(top, nullptr);
  int up = soundStarts("sfx26111001"), down = soundStarts("sfx26111002");
  chair->chairEvent();
  chair->chairEvent();  // during the move: ignored
  run(0.8f);
  EXPECT_EQ(chair->_status, 2);
  EXPECT_NEAR(top->getPositionX(), 44.5f, 0.01);
  EXPECT_NEAR(top->getPositionY(), 60, 0.01);
  chair->chairEvent();
  run(0.8f);
  EXPECT_EQ(chair->_status, 1);
  EXPECT_NEAR(top->getPositionY(), 40, 0.01);
  EXPECT_EQ(soundStarts("sfx26111001"), up + 1);
  EXPECT_EQ(soundStarts("sfx26111002"), down + 1);

  // A 6-point sideways move scrolls the strip and does not toggle; a still touch toggles.
  Point c = top->getBoundingBoxWorld().center();
  // Touches above world y 300 do not toggle the chair, so the seat must be below that line for the
  // following steps to mean anything.
  ASSERT_LT(c.y, 300);
  float x0 = ml_->_bg->getPositionX();
  // Sent through the dispatcher rather than to the seat, so that the strip gets the movement too.
  // A frame runs between the steps, as with a real finger.
  touchDispatcher().began(1, c);
  run(1 / 60.f);
  touchDispatcher().moved(1, c + Point(-6, 0));
  run(1 / 60.f);
  touchDispatcher().ended(1, c + Point(-6, 0));
  run(0.8f);
  EXPECT_EQ(chair->_status, 1);
  EXPECT_NE(ml_->_bg->getPositionX(), x0);
  tap(top);
  run(0.8f);
  EXPECT_EQ(chair->_status, 2);
  // A touch on the seat above world y 300 never toggles.
  top->onTouchBegan2(c.x, 301, {});
  top->onTouchEnded2(c.x, 301, {});
  run(0.8f);
  EXPECT_EQ(chair->_status, 2);
}

// Covers three kinds of seat. For the judge method, true means that the holder dealt with the
// node, not that the node stays: the sofa answers true for things it drops in front of itself.
TEST_F(DormitoryFurnitureTest, SeatsTakeOneCharacterAndTheirProps) {
  auto* top = findNode<S_chair_top>(ml_->_bg.get(), "S_chair_top", 3);  // the girls' chair
  ASSERT_NE(top, nullptr);
  EXPECT_FLOAT_EQ(top->_placePosX, 105);
  // At 120 wide the prop is refused, at the same point where the officer is taken next.
  LifeNode* wide = sized("D_normal", Size(120, 20));
  putAt(wide, top, {50, 20}, false);
  EXPECT_FALSE(top->staticJudgeNode(wide));
  LifeNode* officer = make("R_child");
  dynamic_cast<GenericRole*>(officer)->_roleType = "officer";
  putAt(officer, top, {50, 20}, false);
  ASSERT_TRUE(top->staticJudgeNode(officer));
  run(0.4f);
  // The height depends on the character: the foot lands at 23 minus its own sitAction().
  // Subtracting the anchor offset turns the node's position back into that foot point. The x is
  // the seat's _placePosX, 105.
  float d = dynamic_cast<GenericRole*>(officer)->sitAction();
  Point seat = officer->getPosition() - snode::anchorOffset(officer, Point(0.5f, 0));
  EXPECT_NEAR(seat.x, 105, 0.01);
  EXPECT_NEAR(seat.y, 23 - d, 0.01);
  LifeNode* second = make("R_child");
  putAt(second, top, {50, 20}, false);
  EXPECT_FALSE(top->staticJudgeNode(second));
  LifeNode* cup = sized("D_normal", Size(30, 20));
  putAt(cup, top, {50, 20}, false);
  EXPECT_FALSE(top->staticJudgeNode(cup));

  // Lounge seat with its pillow: one character; "strange" passes the gate anywhere.
  auto* seat1 = findNode<S_seat>(ml_->_bg.get(), "S_seat", 1);
  auto* seat3 = findNode<S_seat>(ml_->_bg.get(), "S_seat", 1, 2);
  ASSERT_TRUE(seat1 && seat3);
  putAt(second, seat1, {70, 10});
  ASSERT_TRUE(seat1->staticJudgeNode(second));
  LifeNode* third = make("R_child");
  putAt(third, seat1, {70, 10});
  EXPECT_FALSE(seat1->staticJudgeNode(third));
  putAt(third, seat3, {30, 10});
  ASSERT_TRUE(seat3->staticJudgeNode(third));
  // Put at x 500, far from the x 30 used for the ordinary character, and on a seat that has just
  // taken one. It is accepted all the same because of its name.
  LifeNode* odd = make("R_child", Value::object({{"name", "strange"}}));
  putAt(odd, seat3, {500, 10});
  EXPECT_TRUE(seat3->staticJudgeNode(odd));

  // Sofa: a bottom at most 10 up falls in front; once taken, the next falls in front too.
  auto* sofa = findNode<S_sofa>(ml_->_bg.get(), "S_sofa");
  ASSERT_NE(sofa, nullptr);
  // Three heights, three results: y 10 is accepted but dropped in front, y -5 is refused, and y 30
  // seats the character and clears _canPlaceRole. With that flag cleared, the next character at y
  // 30 is accepted but does not stay on the sofa.
  LifeNode* low = sized("D_normal", Size(30, 20));
  putAt(low, sofa, {100, 10}, false);
  ASSERT_TRUE(sofa->staticJudgeNode(low));
  run(0.8f);
  EXPECT_NE(low->getParent(), sofa);
  LifeNode* under = sized("D_normal", Size(30, 20));
  putAt(under, sofa, {100, -5}, false);
  EXPECT_FALSE(sofa->staticJudgeNode(under));
  LifeNode* sitter = make("R_child");
  putAt(sitter, sofa, {100, 30}, false);
  ASSERT_TRUE(sofa->staticJudgeNode(sitter));
  EXPECT_FALSE(sofa->_canPlaceRole);
  LifeNode* late = make("R_child");
  putAt(late, sofa, {100, 30}, false);
  ASSERT_TRUE(sofa->staticJudgeNode(late));
  run(0.8f);
  EXPECT_NE(late->getParent(), sofa);
}

TEST_F(DormitoryFurnitureTest, HookRailsHangOnTheNearestFreeHook) {
  // _hooked runs parallel to _placePosTable: entry i holds what hangs at position i, or null when
  // the hook is free. Hook numbers count from 1, so both tables are read at number minus 1.
  auto* rail = findNode<S_couple>(ml_->_bg.get(), "S_couple", 1, 2);  // four hooks, two taken
  ASSERT_NE(rail, nullptr);
  ASSERT_EQ(rail->_placePosTable.size(), 4u);
  int taken = 0;
  for (auto& h : rail->_hooked) taken += h.get() != nullptr;
  EXPECT_EQ(taken, 2);
  // Picks the last free hook and the first taken one. With hooks 3 and 4 taken, free becomes 2,
  // and busy starts at 1 and moves on to 3. The search for busy ends because two hooks are taken.
  int free = 0;
  for (size_t i = 0; i < 4; ++i)
    if (!rail->_hooked[i].get()) free = int(i) + 1;
  int busy = free == 1 ? 2 : 1;
  while (rail->_hooked[size_t(busy - 1)].get() == nullptr) ++busy;
  LifeNode* hang = make("D_hangings", Value::object({{"tag", 1}}));
  putAt(hang, rail, rail->_placePosTable[size_t(busy - 1)], false);
  // A taken nearest hook means refusal; the rail does not try the next one.
  EXPECT_FALSE(rail->staticJudgeNode(hang));  // nearest hook taken
  putAt(hang, rail, rail->_placePosTable[size_t(free - 1)], false);
  ASSERT_TRUE(rail->staticJudgeNode(hang));
  EXPECT_EQ(S_couple::hookIndexOf(hang), free);
  // Lower hook numbers are drawn in front: hook 1 gives z 9 and hook 4 gives z 6.
  EXPECT_EQ(hang->getLocalZOrder(), 10 - free);
  LifeNode* ball = make("D_bathball", Value::object({{"imgPre", "dormitory/dynamic/bathball/bathball1_"}}));
  putAt(ball, rail, {300, 15}, false);
  EXPECT_FALSE(rail->staticJudgeNode(ball));  // 200 or more from every hook
  // Lifting must empty the hook of the lifted node and leave the others as they are.
  rail->nodeTouchBegan(hang);
  EXPECT_EQ(rail->_hooked[size_t(free - 1)].get(), nullptr);
  EXPECT_NE(rail->_hooked[size_t(busy - 1)].get(), nullptr);
}

TEST_F(DormitoryFurnitureTest, MusicCornerAnswersTaps) {
  auto* organ = findNode<S_electronic_organ>(ml_->_bg.get(), "S_electronic_organ");
  auto* speaker = findNode<S_speaker>(ml_->_bg.get(), "S_speaker");
  auto* drum = findNode<S_drum_stand>(ml_->_bg.get(), "S_drum_stand");
  auto* rock = findNode<S_rock>(ml_->_bg.get(), "S_rock");
  ASSERT_TRUE(organ && speaker && drum && rock);
  int tune = soundStarts("sfx26101027");
  organ->onTouchBegan2(0, 0, {});
  ASSERT_EQ(organ->_particles.size(), 4u);
  // Keeps the four emitters of the first tap for comparison. Switching off and on again must reuse
  // them, not build new ones. The tune starts twice for the three taps, as the middle one switches
  // off.
  std::vector<ParticleSystem*> first;
  for (auto& h : organ->_particles) first.push_back(h.get());
  organ->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(organ->_isTurnOn);
  organ->onTouchBegan2(0, 0, {});
  EXPECT_EQ(soundStarts("sfx26101027"), tune + 2);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(organ->_particles[i].get(), first[i]);

  // The speaker fades the one track; it never starts another.
  int starts = soundStarts("bgm26172001");
  SoundHandle bgm = ml_->_bgm;
  EXPECT_EQ(speaker->_status, 2);
  speaker->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_EQ(speaker->_status, 1);
  // Status 1 is silent but not stopped: the volume is faded to 0 and the same sound handle goes on
  // playing, which is why the next tap can bring it back without a new start.
  EXPECT_NEAR(soundSystem().state(bgm)->volume, 0, 0.01);
  for (auto& h : speaker->_particles)
    if (ParticleSystem* p = h.get()) {
      EXPECT_FALSE(p->isActive());
    }
  speaker->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_NEAR(soundSystem().state(bgm)->volume, 1, 0.01);
  EXPECT_EQ(soundStarts("bgm26172001"), starts);
  EXPECT_TRUE(soundSystem().isPlaying(bgm));

  // Of the three hits the second comes at the same moment as the first and is ignored; the third,
  // 0.25 s later, counts again.
  int hits = soundStarts("sfx26139002");
  drum->onTouchBegan2(0, 0, {});
  drum->onTouchBegan2(0, 0, {});
  run(0.25f);
  drum->onTouchBegan2(0, 0, {});
  EXPECT_EQ(soundStarts("sfx26139002"), hits + 2);
  rock->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(rock->_busy);
  run(0.5f);
  EXPECT_FALSE(rock->_busy);
}

TEST_F(DormitoryFurnitureTest, HoldersTakePropsByTheirRules) {
  auto* compartment = findNode<S_blank_shelf>(ml_->_bg.get(), "S_blank_shelf", 1, 1);
  auto* makeup = findNode<S_cosmetics_shelf>(ml_->_bg.get(), "S_cosmetics_shelf");
  auto* box = findNode<S_storage_box>(ml_->_bg.get(), "S_storage_box");
  auto* wall = findNode<S_photo_wall>(ml_->_bg.get(), "S_photo_wall");
  auto* board = findNode<S_shelf>(ml_->_bg.get(), "S_shelf", 1, 1);
  auto* desk4 = findNode<S_blank_shelf>(ml_->_bg.get(), "S_blank_shelf", 1, 4);
  ASSERT_TRUE(compartment && makeup && box && wall && board && desk4);
  // at is the point in the holder's space where the prop's bottom centre is let go. An empty lands
  // or z means that the row does not check it.
  struct Row {
    const char* what;
    LifeNode* holder;
    Size size;
    Point at;
    bool taken;
    std::optional<Point> lands;
    std::optional<int> z;
  };
  // The compartment splits between x 39 and 40 and uses the place across the split: 39 lands at 54
  // and 40 at 30. On the make-up shelf z is 2000 minus the height of release, so y 100 gives 1900
  // and y 61 gives 1939. The board's limit is the width: 80 fits even at 140 tall, 81 does not
  // even at 100.
  const Row rows[] = {
      {"compartment 101 wide", compartment, {101, 20}, {50, 15}, false, {}, {}},
      {"compartment x 39", compartment, {30, 20}, {39, 15}, true, Point(54, 15), {}},
      {"compartment x 40", compartment, {30, 20}, {40, 15}, true, Point(30, 15), {}},
      {"anime desk middle gap", desk4, {20, 20}, {180, 40}, false, {}, {}},
      {"make-up shelf y 100", makeup, {30, 20}, {100, 100}, true, Point(100, 75), 1900},
      {"make-up shelf y 61", makeup, {30, 20}, {100, 61}, true, Point(100, 70), 1939},
      {"make-up shelf low at x 120", makeup, {30, 20}, {120, 30}, false, {}, {}},
      {"board 80 wide", board, {80, 140}, {20, 0}, true, {}, {}},
      {"board 81 wide", board, {81, 100}, {20, 0}, false, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = sized("D_normal", r.size);
    putAt(n, r.holder, r.at, false);
    EXPECT_EQ(r.holder->staticJudgeNode(n), r.taken);
    run(0.5f);
    if (r.lands) {
      Point f = footIn(n, r.holder);
      EXPECT_NEAR(f.x, r.lands->x, 0.5);
      EXPECT_NEAR(f.y, r.lands->y, 0.5);
    }
    if (r.z) {
      EXPECT_EQ(n->getLocalZOrder(), *r.z);
    }
    // Removed so that the next row does not meet a place already taken.
    Tool.removeNode(n);
  }
  LifeNode* shirt = make("D_clothes", Value::object({{"tag", 586}}));
  shirt->setContentSize(Size(30, 30));
  putAt(shirt, box, {40, 20}, false);
  EXPECT_FALSE(box->staticJudgeNode(shirt));
  // The cup, the photo and the character are let go at the same point, so the wall's answer
  // depends on what they are and not on where.
  LifeNode* cup = make("D_cup", Value::object({{"tag", 23}}));
  putAt(cup, wall, {100, 60});
  EXPECT_FALSE(wall->staticJudgeNode(cup));
  LifeNode* photo = make("D_photo", Value::object({{"imgName", "dormitory/dynamic/wall_photo/1.png"}}));
  putAt(photo, wall, {100, 60});
  ASSERT_TRUE(wall->staticJudgeNode(photo));
  run(0.5f);
  wall->nodeTouchBegan(photo);
  EXPECT_FLOAT_EQ(photo->getRotation(), 0);
  LifeNode* kid = make("R_child");
  putAt(kid, wall, {100, 60});
  EXPECT_FALSE(wall->staticJudgeNode(kid));
}

TEST_F(DormitoryFurnitureTest, BlindBoxShelfTakesDollsOntoItsRowsAndItsCoverOntoItsFront) {
  auto* shelf = findNode<S_blindbox_shelf>(ml_->_bg.get(), "S_blindbox_shelf");
  ASSERT_NE(shelf, nullptr);
  struct Row {
    const char* what;
    Point at;
    std::optional<Point> lands;
  };
  // The shelf picks a row by height and keeps x, except near an end: a doll 30 wide let go at x 3
  // lands at 15, half its width, so that it does not stick out on the left.
  const Row rows[] = {
      {"just above the front row", {60, 45}, Point(60, S_blindbox_shelf::kFrontRow)},
      {"nearer the back row", {100, 55}, Point(100, S_blindbox_shelf::kBackRow)},
      {"high over the shelf", {100, 150}, Point(100, S_blindbox_shelf::kBackRow)},
      {"at the left end", {3, 45}, Point(15, S_blindbox_shelf::kFrontRow)},
      {"below the front row", {100, 10}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* doll = sized("D_blind_box_doll", {30, 40}, Value::object({{"tag", 3}, {"imgName", "common/blind_box_doll/3.png"}}));
    putAt(doll, shelf, r.at, false);
    // The landing point doubles as the expected answer: a row without one expects a refusal.
    EXPECT_EQ(shelf->staticJudgeNode(doll), r.lands.has_value());
    run(0.5f);
    if (r.lands) {
      Point f = footIn(doll, shelf);
      EXPECT_NEAR(f.x, r.lands->x, 0.5);
      EXPECT_NEAR(f.y, r.lands->y, 0.5);
    }
    Tool.removeNode(doll);
  }
  // The shelf's own cover goes back over the dolls wherever it is let go on the shelf.
  LifeNode* cover = make("D_cover", Value::object({{"tag", 44}, {"imgName", "cover/1.png"}, {"matchName", "S_blindbox_shelf"}}));
  putAt(cover, shelf, {150, 70}, false);
  ASSERT_TRUE(shelf->staticJudgeNode(cover));
  run(0.5f);
  // Compared with the fixed kCoverPos and not with the point of release, unlike the dolls, which
  // keep their x.
  Point f = footIn(cover, shelf);
  EXPECT_NEAR(f.x, S_blindbox_shelf::kCoverPos.x, 0.5);
  EXPECT_NEAR(f.y, S_blindbox_shelf::kCoverPos.y, 0.5);
  EXPECT_EQ(cover->getLocalZOrder(), S_blindbox_shelf::kCoverZ);
}

TEST_F(DormitoryFurnitureTest, LampsKeepTheirStateAndClocksReadTheDeviceTime) {
  auto* lamp = findNode<S_lamp>(ml_->_bg.get(), "S_lamp", 1, 1);
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(lamp->_isBright);
  lamp->onTouchBegan2(0, 0, {});
  lamp->onTouchBegan2(0, 0, {});  // within 0.1 s: once
  EXPECT_FALSE(lamp->_isBright);
  auto* mirrored = findNode<S_lamp>(ml_->_bg.get(), "S_lamp", 2, 1);
  ASSERT_NE(mirrored, nullptr);
  // A negative x scale marks the mirrored lamp, which has to work like the others.
  EXPECT_LT(mirrored->getScaleX(), 0);
  leave();
  ml_ = enter();
  // Each lamp keeps its own state: the one that was tapped is off at the next visit, and the one
  // left alone is still bright.
  EXPECT_FALSE(findNode<S_lamp>(ml_->_bg.get(), "S_lamp", 1, 1)->_isBright);
  EXPECT_TRUE(findNode<S_lamp>(ml_->_bg.get(), "S_lamp", 2, 1)->_isBright);

  // The time has to be set before the clock is made, since the hands are read without running a
  // frame.
  setTime(15, 30, 0);
  auto* clock = dynamic_cast<S_clock*>(make("S_clock"));
  ASSERT_NE(clock, nullptr);
  // At 15:30 the hour hand is at 15 * 30 + 15 = 465 degrees, which is 105 after the full turn is
  // taken off. The minute hand is at 30 * 6 = 180.
  EXPECT_NEAR(std::fmod(clock->_hourHand->getRotation(), 360.f), 105, 0.01);
  EXPECT_NEAR(clock->_minuteHand->getRotation(), 180, 0.01);
  EXPECT_NEAR(clock->_secondHand->getRotation(), 0, 0.01);
  EXPECT_FLOAT_EQ(clock->_hourHand->getScaleY(), 1.2f);
  Size cs = clock->getContentSize();
  EXPECT_EQ(clock->_hourHand->getPosition(), Point(cs.width / 2 - 2, cs.height / 2 - 10));
  // A tick adds 6 degrees. From 354 it reaches 360, which is kept for that tick and not turned
  // into 0; the next tick gives 6, not 366.
  clock->_secondAngle = 354;
  clock->tickSecond();
  EXPECT_FLOAT_EQ(clock->_secondAngle, 360);
  clock->tickSecond();
  EXPECT_FLOAT_EQ(clock->_secondAngle, 6);

  setTime(9, 5, 0);
  auto* digits = dynamic_cast<S_lamp_clock*>(make("S_lamp_clock"));
  ASSERT_NE(digits, nullptr);
  // Unlike the hands above, the digits are read after one frame. 09:05 is stored from the right:
  // 5, 0, 9, 0.
  run(1 / 60.f);
  const char* shown[4] = {"num5", "num0", "num9", "num0"};  // cells 1 to 4: minute units first
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(digits->_numTable[size_t(i)]->getPicture().find(shown[i]), std::string::npos) << i;
  int on = soundStarts("sfx26109026");
  digits->onTouchBegan2(0, 0, {});
  EXPECT_EQ(soundStarts("sfx26109026"), on + 4);
}

}  // namespace
}  // namespace town::dormitory
