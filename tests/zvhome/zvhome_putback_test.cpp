// The home played as a child would, on its own floors as a first visit builds them: putting a
// thing back where it was taken from (a plain lift names no judge, so the holder the thing came
// from is asked like any other), nothing lost behind furniture, seats, the origami pad and the
// flower bed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/zvhome/node/LaundryMachine.h"
#include "app/zvhome/node/S_door.h"
#include "app/zvhome/node/S_doorbell.h"
#include "app/zvhome/node/S_grocery_room.h"
#include "app/zvhome/node/S_bird_cage.h"
#include "app/zvhome/node/S_safeBox.h"
#include "app/zvhome/node/S_soil.h"
#include "app/zvhome/node/S_sofa.h"
#include "host/props/generic_role.h"
#include "host/game.h"
#include "host/package.h"
#include "tests/support/market_test.h"

namespace town::zvhome::test {

// Plays floors of the home with simulated touches. A test enters a floor, looks its nodes up on
// the scrolling strip by class name, drags or taps them, and then checks parent, state or
// position. Most helpers are static and public so that the case lambdas further down, which are
// not members, can call them too; drop needs the fixture because it takes its touch id from it.
class PutBackTest : public testsupport::HomeTestBase {
 public:
  PutBackTest() : HomeTestBase("zvputback") {}
  void touch(Node* n) { tap(n); }
  static void wait(float seconds) { run(seconds); }

  // Enters a floor as a first visit builds it (no saved list yet).
  void enterFloor(int floor) {
    // Ending the running scene first is what makes a second call within one test count as the next
    // visit: the floor then comes back with what was saved. Nodes have to be looked up again after
    // each call, as pointers from the visit before belong to the ended scene.
    if (Director::instance().getRunningScene()) Director::instance().endRunningScene();
    game->enterScene("zvhome", Value::object({{"nowIndex", floor}, {"disableNewUserGuide", true}}));
    run(0.3f);
    hideFixedBars();
  }
  static Node* strip() { return LifeTool.strip(); }
  template <class T = LifeNode>
  static T* find(const std::string& cls, int nth = 1, std::optional<int> tag = std::nullopt) {
    // nth counts from 1 and a null result means there are no more, which is what ends the loops
    // that call this with a rising index. A tag narrows the search to nodes carrying it.
    return findNode<T>(strip(), cls, nth, tag);
  }
  // Scrolls the strip so that the node is in the middle of the screen.
  static void show(Node* n) {
    Strip* s = LifeTool.strip();
    LifeTool.stopSceneMove();
    // The strip is shifted by the distance from the node's middle to the screen's middle: with the
    // screen middle at 500 and the node at 800, it moves by -300. World points taken before this
    // call are stale afterwards.
    s->scrollTo(s->getPositionX() + (V.w_2 - n->getBoundingBoxWorld().getMidX()));
    run(0.05f);
  }
  // A point of the item that a finger picks it up by, if any.
  static std::optional<Point> grabPoint(LifeNode* item) {
    Rect box = item->getInteractiveBox();
    // Fifteen points are tried, the centre first, then along its row, then the other rows. For a
    // box at (100, 50) sized 200 by 100 they begin (200, 100), (160, 100), (240, 100). The game's
    // own hit test decides, so a point where something else would be picked is passed over, and
    // nullopt means that none of the fifteen reaches the item.
    for (float fy : {0.5f, 0.3f, 0.7f, 0.85f, 0.95f})
      for (float fx : {0.5f, 0.3f, 0.7f}) {
        Point p(box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height);
        if (LifeTool.getTouchNodeByPoint(p) == item) return p;
      }
    return std::nullopt;
  }
  // The first node of a class (among the children of `in` when given) that nothing covers.
  static LifeNode* reachable(const std::string& cls, Node* near = nullptr, Node* in = nullptr) {
    if (near) show(near);
    // The search ends when find returns null. A node counts as being inside `in` only as a direct
    // child, not deeper down.
    for (int i = 1; auto* n = find(cls, i); ++i)
      if ((!in || n->getParent() == in) && grabPoint(n)) return n;
    return nullptr;
  }
  // Drags the item from a point of it that nothing covers and lets it go with the bottom centre
  // of its box at `local` of `target`.
  void drop(LifeNode* item, Node* target, Point local, float settle = 1.5f) {
    // A failed ASSERT here leaves only drop, not the test that called it, so callers check the
    // item's parent or state themselves afterwards.
    ASSERT_TRUE(item && target);
    // Scrolling comes before the box and the grab point are read, since it moves the item on the
    // screen along with the target.
    show(target);
    Rect box = item->getInteractiveBox();
    std::optional<Point> grab = grabPoint(item);
    ASSERT_TRUE(grab) << item->className() << " cannot be picked up";
    // The finger travels as far as the bottom centre of the box has to. With the box's bottom
    // centre at (200, 50), the grab at (200, 100) and the goal at (600, 300), the shift is (400,
    // 250) and the finger ends at (600, 350), still 50 above the bottom of the item.
    Point to = *grab + (target->convertToWorldSpace(local) - Point(box.getMidX(), box.getMinY()));
    int id = nextTouch_++;
    auto& td = touchDispatcher();
    td.began(id, *grab);
    run(1 / 60.f);
    // Checked after one frame and before any movement, so a failed lift is reported as such and
    // not as a wrong landing.
    ASSERT_EQ(LifeTool.draggedNode(), item) << "not lifted";
    // The way is walked in ten steps with a frame after each, so the game sees the item travel
    // instead of jumping to the goal.
    for (int i = 1; i <= 10; ++i) {
      td.moved(id, *grab + (to - *grab) * (float(i) / 10));
      run(1 / 60.f);
    }
    td.ended(id, to);
    run(settle);
  }
};

// One row of the put-back table. prepare hands back holder and item through its reference
// parameters and must leave the item as a child of the holder; putAt is then used for the drop
// under test, and check may be null when being the holder's child is all that matters.
struct PutBackCase {
  const char* name;
  int floor;
  // Finds the holder and the thing, and brings the thing into the holder where needed.
  std::function<void(PutBackTest&, LifeNode*& holder, LifeNode*& item)> prepare;
  Point putAt;  // where it is let go again, in the holder's space
  // What must hold afterwards (the thing is the holder's child in every case).
  std::function<void(LifeNode* holder, LifeNode* item)> check;
};

class PutBackCases : public PutBackTest, public ::testing::WithParamInterface<PutBackCase> {};

TEST_P(PutBackCases, TheHolderItCameFromTakesItAgain) {
  const PutBackCase& c = GetParam();
  enterFloor(c.floor);
  LifeNode* holder = nullptr;
  LifeNode* item = nullptr;
  // An ASSERT that fails inside prepare returns from that lambda only. The two checks below stop
  // the test if a pointer stayed null or the item is not in its holder.
  c.prepare(*this, holder, item);
  ASSERT_TRUE(holder && item);
  ASSERT_EQ(item->getParent(), holder) << "the thing starts in its holder, not in " << item->getParent()->className() << " at " << item->getPositionX() << "," << item->getPositionY();
  drop(item, holder, c.putAt);
  EXPECT_EQ(item->getParent(), holder) << "in " << item->getParent()->className();
  if (c.check) c.check(holder, item);
  // And it is still there on the next visit.
  std::string cls = item->className();
  // Class names and tag are copied out before the floor is entered again, because the next visit
  // is searched by these values and not by the old pointers.
  int tag = item->_tag;
  std::string holderCls = holder->className();
  enterFloor(c.floor);
  bool found = false;
  // Every holder of that class is searched, and an item matches by class name and tag together, so
  // the check does not depend on the order of the nodes.
  for (int i = 1; auto* h = find(holderCls, i); ++i)
    for (auto& k : h->getChildren())
      if (auto* l = asLife(k.get()); l && l->className() == cls && l->_tag == tag) found = true;
  EXPECT_TRUE(found) << cls << " not kept in " << holderCls;
}


TEST_F(PutBackTest, APropDroppedOnTheShutSafeLandsInFrontOfItAndCanBeTakenAgain) {
  enterFloor(1);
  LifeNode* safe = find("S_safeBox");
  LifeNode* pen = find("D_pen");
  ASSERT_TRUE(safe && pen);
  // The pen is let go over the safe but has to end up as a child of the strip, that is, on the
  // floor. The later drop at (300, 60) shows that it can really be lifted from there.
  drop(pen, safe, Point(50, 60));
  ASSERT_EQ(pen->getParent(), strip());
  Rect sb = safe->getBoundingBoxWorld(), pb = pen->getBoundingBoxWorld();
  EXPECT_LT(pb.getMinY(), sb.getMinY()) << "on the floor in front of the safe";
  EXPECT_GT(pen->getLocalZOrder(), safe->getLocalZOrder()) << "drawn in front of it";
  ASSERT_TRUE(grabPoint(pen)) << "within reach";
  drop(pen, strip(), Point(300, 60));
  EXPECT_EQ(pen->getParent(), strip());
}

// Each piece answers where it is drawn: what stands in front takes no tap or drop meant for
// what is seen there.
TEST_F(PutBackTest, TheStoreroomBesideTheDiningTableRollsUpOnATapAndTakesItsThingsBack) {
  enterFloor(1);
  auto* room = find<S_grocery_room>("S_grocery_room");
  if (!room) room = find<S_grocery_room>(S_grocery_room::TAG);
  LifeNode* table = find("S_desk6");
  LifeNode* tool = find("D_clean_tool");
  ASSERT_TRUE(room && table && tool);
  ASSERT_EQ(tool->getParent(), room);
  // Nothing in the storeroom lies where the dining table would take it.
  EXPECT_FALSE(tool->getBoundingBoxWorld().intersectsRect(table->getInteractiveBox()));
  show(room);
  // The door is shut by a direct call, so that the tap below is what has to open it. Both waits of
  // two seconds let the door finish moving before its state is read.
  room->closeDoor();
  run(2);
  ASSERT_FALSE(room->_isOpen);
  Rect r = room->getBoundingBoxWorld();
  tapAt(Point(r.getMidX(), r.getMinY() + 30));
  run(2);
  ASSERT_TRUE(room->_isOpen);
  Point at = tool->getPosition();
  Rect box = tool->getInteractiveBox();
  // The goal is the tool's own present bottom centre, turned into the room's space so that
  // scrolling does not change it. The finger therefore ends where it picked the tool up, and the
  // tool must return to within one unit of its old position.
  drop(tool, room, room->convertToNodeSpace(Point(box.getMidX(), box.getMinY())));
  EXPECT_EQ(tool->getParent(), room) << "in " << tool->getParent()->className();
  EXPECT_LT(tool->getPosition().distance(at), 1.0f);
}

TEST_F(PutBackTest, TheOpenFrontDoorLeafAnswersItsOwnTapsAndTheUmbrellaGoesBackInItsStand) {
  enterFloor(1);
  auto* door = find<S_door>("S_door");
  auto* bell = find<S_doorbell>("S_doorbell");
  LifeNode* leaf = find("S_door_sigle");
  ASSERT_TRUE(door && bell && leaf);
  show(door);
  touch(leaf);
  run(0.8f);
  ASSERT_TRUE(door->_isOpen);
  // The bell's state is remembered because the tap on the open leaf must shut the door and leave
  // the bell alone. The boxes are checked not to overlap first, so the leaf's centre cannot lie on
  // the bell.
  bool bellWas = bell->_isOpen;
  EXPECT_FALSE(leaf->getBoundingBoxWorld().intersectsRect(bell->getBoundingBoxWorld()));
  tapAt(leaf->getBoundingBoxWorld().center());
  run(0.8f);
  EXPECT_FALSE(door->_isOpen) << "the leaf took the tap";
  EXPECT_EQ(bell->_isOpen, bellWas);

  LifeNode* stand = find("S_umbrella_bucket");
  LifeNode* umbrella = find("D_umbrella");
  ASSERT_TRUE(stand && umbrella);
  // The umbrella is first laid on the floor, so that the second drop brings it to the stand from
  // another parent.
  drop(umbrella, strip(), Point(2900, 60));
  ASSERT_NE(umbrella->getParent(), stand);
  drop(umbrella, stand, Point(30, 40));
  EXPECT_EQ(umbrella->getParent(), stand) << "in " << umbrella->getParent()->className();
}

TEST_F(PutBackTest, TheLoftBedsLeftDrawerOpensBesideTheToyBox) {
  enterFloor(2);
  LifeNode* bed = find("S_kid_bed");
  LifeNode* drawer = nullptr;
  // The class occurs in other places too, so the first drawer that is a direct child of the bed is
  // taken.
  for (int i = 1; auto* d = find("S_drawer", i); ++i)
    if (d->getParent() == bed && !drawer) drawer = d;
  LifeNode* box = find("S_toy_box");
  ASSERT_TRUE(drawer && box);
  EXPECT_NEAR(box->getPositionX(), 3869.3f, 0.01f);
  show(drawer);
  int before = drawer->_status;
  Rect d = drawer->getBoundingBoxWorld(), b = box->getBoundingBoxWorld();
  // Tapped beside the toy box, where nothing lies in front of the drawer.
  std::optional<Point> at;
  // Points are tried every 10 units from just right of the toy box to the drawer's right edge, row
  // by row, until one hits the drawer. With the box ending at 300 and the drawer at 350, a row
  // gives 310, 320, 330 and 340. Once a point is found, the remaining rows do nothing.
  for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
    for (float x = b.getMaxX() + 10; x < d.getMaxX() && !at; x += 10) {
      Point q(x, d.getMinY() + fy * d.size.height);
      if (LifeTool.getTouchNodeByPoint(q) == drawer) at = q;
    }
  ASSERT_TRUE(at) << "the drawer can be tapped beside the toy box";
  tapAt(*at);
  run(1);
  EXPECT_NE(drawer->_status, before);
}

TEST_F(PutBackTest, ACharacterSavedOnTheSofaOrAChairComesBackSeated) {
  enterFloor(1);
  // dynamic_cast passes a null through, so the ASSERT below catches both a missing character and
  // one of another type.
  auto* dad = dynamic_cast<GenericRole*>(find("R_zvFather"));
  auto* mum = dynamic_cast<GenericRole*>(reachable("R_zvMother", find("R_zvMother")));
  LifeNode* sofa = find("S_sofa", 1, 1);
  LifeNode* chair = find("S_chair", 1, 4);  // the study chair
  ASSERT_TRUE(dad && mum && sofa && chair);
  drop(dad, sofa, Point(210, 90));
  drop(mum, chair, Point(76, 90));
  ASSERT_EQ(dad->getParent(), sofa);
  ASSERT_EQ(mum->getParent(), chair);
  // These positions are in the space of the seat, as both are its children by now, so they can be
  // compared with those of the next visit however the strip is scrolled.
  Point dadAt = dad->getPosition(), mumAt = mum->getPosition();
  enterFloor(1);
  for (auto [cls, holderCls, at] : {std::tuple{"R_zvFather", "S_sofa", dadAt},
                                    std::tuple{"R_zvMother", "S_chair", mumAt}}) {
    auto* r = dynamic_cast<GenericRole*>(find(cls));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getParent()->className(), holderCls);
    EXPECT_EQ(r->_status, 2) << cls << " sits again";
    EXPECT_TRUE(r->getPosition().fuzzyEquals(at, 0.01f));
  }
  // Lifted off the seat it stands, and stands on the floor on the next visit.
  auto* r = dynamic_cast<GenericRole*>(find("R_zvFather"));
  drop(r, strip(), Point(4000, 60));
  EXPECT_EQ(r->_status, 1);
  enterFloor(1);
  EXPECT_EQ(dynamic_cast<GenericRole*>(find("R_zvFather"))->_status, 1);
}

TEST_F(PutBackTest, EveryTapOnTheOrigamiPadLeavesOneMoreOrigami) {
  enterFloor(2);
  LifeNode* pad = find("S_cut_paper");
  ASSERT_NE(pad, nullptr);
  show(pad);
  auto count = [] {
    int n = 0;
    for (int i = 1; find("D_origami", i); ++i) ++n;
    return n;
  };
  int before = count();
  // Ten taps only 0.1 seconds apart: each has to leave its own origami, even when it follows
  // closely on the one before.
  for (int i = 0; i < 10; ++i) {
    tapAt(pad->getBoundingBoxWorld().center());
    run(0.1f);
  }
  EXPECT_EQ(count(), before + 10);
  enterFloor(2);
  EXPECT_EQ(count(), before + 10) << "all saved";
}

TEST_F(PutBackTest, SeedsSownInTheFlowerBedGrowWithWateringAndRipen) {
  enterFloor(2);
  auto* soil = find<S_soil>("S_soil");
  LifeNode* bag = find("D_seed_bag", 1, 1);
  LifeNode* can = find("D_pout");
  ASSERT_TRUE(soil && bag && can);
  ASSERT_EQ(soil->_seedType, S_soil::kNoSeed);
  // Carried across the soil and let go back on the potting table.
  auto sweep = [&](LifeNode* prop) {
    show(soil);
    std::optional<Point> grab = grabPoint(prop);
    ASSERT_TRUE(grab) << prop->className();
    Node* parent = prop->getParent();
    Point anchor = parent->convertToWorldSpace(prop->getPosition());
    // This is the finger position that brings the prop's own position, not the finger, over the
    // middle of the soil. With the prop at (100, 50), the grab at (120, 90) and the soil's middle
    // at (500, 200), it is (520, 240).
    Point over = soil->getBoundingBoxWorld().center() + (*grab - anchor);
    int id = nextTouch_++;
    auto& td = touchDispatcher();
    td.began(id, *grab);
    run(1 / 60.f);
    for (int i = 1; i <= 10; ++i) {
      td.moved(id, *grab + (over - *grab) * (float(i) / 10));
      run(1 / 60.f);
    }
    // The way back ends at the grab point, so the prop is released where it was lifted and the
    // soil has to react to it passing over.
    for (int i = 1; i <= 10; ++i) {
      td.moved(id, over + (*grab - over) * (float(i) / 10));
      run(1 / 60.f);
    }
    td.ended(id, *grab);
    run(1);
  };
  sweep(bag);
  // The bag looked up above is the one with tag 1, and the soil is expected to take seed type 1
  // from it. Each later sweep of the can must raise the status by exactly one, from 3 to 5.
  EXPECT_EQ(soil->_seedType, 1);
  run(1);
  EXPECT_EQ(soil->_status, 3) << "the sprout is up";
  sweep(can);
  EXPECT_EQ(soil->_status, 4) << "watered, it grows";
  sweep(can);
  EXPECT_EQ(soil->_status, 5) << "watered again, it ripens";
  LifeNode* fruit = nullptr;
  for (auto& c : soil->getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "DynamicNode") fruit = l;
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->className(), "D_foodFruit");
  enterFloor(2);
  EXPECT_EQ(find<S_soil>("S_soil")->_status, 5) << "kept with the bed";
}

// Steps the game until the condition holds, at most limit times 60 steps, so 180 by default.
// Running out of steps is no failure in itself, which is why callers assert the condition
// afterwards.
static void waitUntil(const std::function<bool()>& done, float limit = 3) {
  for (int i = 0; i < int(limit * 60) && !done(); ++i) Director::instance().step();
}

INSTANTIATE_TEST_SUITE_P(
    Home, PutBackCases,
    ::testing::Values(
        PutBackCase{"CupAlongTheDiningTable", 1,
                    [](PutBackTest&, LifeNode*& h, LifeNode*& i) {
                      h = PutBackTest::find("S_desk6");
                      i = PutBackTest::find("D_cup", 1, 3);
                    },
                    Point(230, 200), nullptr},
        PutBackCase{"CupAlongTheWorktop", 1,
                    [](PutBackTest& t, LifeNode*& h, LifeNode*& i) {
                      h = PutBackTest::find("S_desk3_up");
                      i = PutBackTest::find("D_kitchenware");
                      // The first drop at x 700 puts the thing on the worktop; the drop under test
                      // then aims at 800. The bound of 760 in the check lies between the two, so a
                      // thing that slid back to its old place would fail.
                      t.drop(i, h, Point(700, 190));
                    },
                    Point(800, 190),
                    [](LifeNode* h, LifeNode* i) {
                      Rect b = i->getBoundingBoxWorld();
                      EXPECT_GT(h->convertToNodeSpace(Point(b.getMidX(), 0)).x, 760);
                    }},
        PutBackCase{"KeyBackIntoTheShutSafe", 1,
                    [](PutBackTest& t, LifeNode*& h, LifeNode*& i) {
                      auto* safe = PutBackTest::find<S_safeBox>("S_safeBox");
                      h = safe;
                      i = PutBackTest::find("D_key");
                      t.drop(i, h, Point(50, 60));
                      // Waits for the key to take touches again as well as for the safe to open,
                      // since the next drop has to lift it.
                      waitUntil([&] { return safe->_isOpen && !i->_ignoreTouch; });
                      ASSERT_TRUE(safe->_isOpen);
                      // Pulled out onto the floor: the safe shuts.
                      t.drop(i, PutBackTest::strip(), Point(250, 60));
                      ASSERT_FALSE(safe->_isOpen);
                      t.drop(i, h, Point(50, 60));
                      waitUntil([&] { return safe->_isOpen && !i->_ignoreTouch; });
                      // Out again and shut, straight from the keyhole.
                      t.drop(i, PutBackTest::strip(), Point(250, 60));
                      ASSERT_FALSE(safe->_isOpen);
                      t.drop(i, h, Point(50, 60));
                      waitUntil([&] { return !i->_ignoreTouch; });
                    },
                    Point(50, 60),
                    [](LifeNode* h, LifeNode* i) {
                      auto* safe = static_cast<S_safeBox*>(h);
                      waitUntil([&] { return !i->_ignoreTouch; });
                      EXPECT_EQ(safe->_key.get(), i);
                      EXPECT_TRUE(safe->_isOpen) << "the key went in, turned and opened the safe";
                    }},
        PutBackCase{"ParrotBackOnItsPerch", 2,
                    [](PutBackTest& t, LifeNode*& h, LifeNode*& i) {
                      auto* cage = PutBackTest::find<S_bird_cage>("S_bird_cage");
                      h = cage;
                      i = PutBackTest::find("D_tree_bird");
                      PutBackTest::show(cage);
                      t.touch(cage->_door.get());
                      PutBackTest::wait(0.6f);
                    },
                    Point(30, 100),
                    [](LifeNode*, LifeNode* i) {
                      // The bird is let go at (30, 100) but has to settle at this fixed place, so
                      // the cage decides where it sits and not the finger.
                      EXPECT_NEAR(i->getPositionX(), 66.7f, 0.01f);
                      EXPECT_NEAR(i->getPositionY(), 24.2f, 0.01f);
                    }},
        PutBackCase{"ShirtBackIntoTheOpenWasher", 2,
                    [](PutBackTest& t, LifeNode*& h, LifeNode*& i) {
                      auto* washer = PutBackTest::find<LaundryMachine>("S_washer");
                      h = washer;
                      // Scrolls to the basket and takes a garment that can be picked up there, as
                      // one lying under others would fail the lift in drop.
                      i = PutBackTest::reachable("D_clothes", PutBackTest::find("S_cloth_basket"));
                      PutBackTest::show(washer);
                      t.touch(PutBackTest::find("S_washer_door"));
                      PutBackTest::wait(0.8f);
                      ASSERT_EQ(washer->_doorStatus, 2);
                      t.drop(i, h, Point(100, 110));
                    },
                    Point(90, 100), nullptr},
        PutBackCase{"PropBackIntoTheBowl", 2,
                    [](PutBackTest& t, LifeNode*& h, LifeNode*& i) {
                      h = PutBackTest::find("S_wash_basin");
                      i = PutBackTest::find("D_toothpaste");
                      t.drop(i, h, Point(130, 100));
                    },
                    Point(120, 100), nullptr},
        PutBackCase{"CharacterToAnotherSofaSeat", 1,
                    [](PutBackTest& t, LifeNode*& h, LifeNode*& i) {
                      h = PutBackTest::find("S_sofa", 1, 1);
                      i = PutBackTest::find("R_zvFather");
                      t.drop(i, h, Point(98, 90));
                    },
                    Point(330, 90),
                    [](LifeNode* h, LifeNode* i) {
                      auto* sofa = static_cast<S_sofa*>(h);
                      // The drop at x 98 is expected to fill seat 1 and the one at 330 seat 3. The
                      // old seat must be given up, or the character would hold two. Asking count
                      // first keeps the lookups from adding an empty entry for a free seat.
                      ASSERT_TRUE(sofa->_seats.count(3));
                      EXPECT_EQ(sofa->_seats[3].get(), i);
                      EXPECT_FALSE(sofa->_seats.count(1) && sofa->_seats[1].get() == i);
                    }},
        PutBackCase{"ToyBackIntoTheToyBox", 2,
                    [](PutBackTest&, LifeNode*& h, LifeNode*& i) {
                      h = PutBackTest::find("S_toy_box");
                      // The ball: the toys lie under the mask and the plant pot in front.
                      i = PutBackTest::reachable("D_ball", h, h);
                    },
                    Point(120, 60), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace town::zvhome::test
