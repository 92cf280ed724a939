// Dining chairs and the sofa: characters sit down, the sofa remembers who sits where, and what a
// seat cannot take is let down on the fixed line or at the foot.
#include "app/zvhome/node/S_chair1.h"
#include "app/zvhome/node/S_sofa.h"
#include "host/props/generic_role.h"
#include "zvhome_ground_fixture.h"

namespace town::zvhome::test {
namespace {

// The name given here is what roleNamed looks for, and in the sofa tests it is also the text that
// ends up in seatConfig.
Value role(const std::string& name, Point pos) {
  return layoutEntry("R_zv", pos, Value::object({{"name", Value(name)}}));
}

class SeatsTest : public GroundFloorTest {
 protected:
  // Asks find for the first, second, third and further R_zv until the name matches. Running out of
  // nodes ends the loop too, so an unknown name gives null instead of an endless search.
  LifeNode* roleNamed(const std::string& name) {
    for (int i = 1;; ++i) {
      LifeNode* r = find("R_zv", i);
      if (!r || r->_name.asString() == name) return r;
    }
  }
};

TEST_F(SeatsTest, AStandingCharacterSitsOnTheFreeSideChairAtItsSeatPoint) {
  // The kid starts 300 to the left of the chair, so only the drop below can bring it there.
  enter(layout({layoutEntry("S_chair1", {600, 100}, Value::object({{"tag", 2}, {"z", -600}})),
                role("kid", {300, 60})}));
  auto* chair = find<S_chair1>("S_chair");
  auto* kid = dynamic_cast<GenericRole*>(roleNamed("kid"));
  ASSERT_TRUE(chair && kid);
  drop(kid, chair, {70, 80});
  ASSERT_EQ(kid->getParent(), chair);
  EXPECT_EQ(kid->_status, 2);
  float offset = kid->sitAction();  // the same pose again: its offset
  Point at = bottomIn(kid, chair);
  EXPECT_NEAR(at.x, 69, 0.5f);
  // The seat point is (69, 65) in the chair's space. The pose shifts the character by its own
  // offset, so the bottom is expected that much lower than 65.
  EXPECT_NEAR(at.y, 65 - offset, 0.5f);

  // Lifted off, the character stands again.
  int id = lift(kid);
  EXPECT_EQ(kid->_status, 1);
  put(id, Point(300, 100));
}

TEST_F(SeatsTest, ATakenDiningChairLetsTheNextCharacterDownOnTheFixedLine) {
  // The cup is saved as a child of the chair at (69, 65), the point where a character would sit,
  // so the chair is already taken when the floor is built.
  enter(layout({layoutEntry("S_chair1", {600, 60}, Value::object({{"tag", 2}, {"z", -600}}),
                      {layoutEntry("D_cup", {69, 65}, sized(40, 30))}),
                role("kid", {300, 60})}));
  auto* chair = find<S_chair1>("S_chair");
  LifeNode* kid = roleNamed("kid");
  // Held over the middle of the chair (0 <= x < width): the line 130 up.
  Point over = chair->convertToWorldSpace(Point(60, 90));
  // A position counts in the parent's space, hence the conversion from world. The node is only
  // moved and the chair is then asked directly, so the result is this chair's answer alone.
  kid->setPosition(kid->getParent()->convertToNodeSpace(over));
  // True although the chair does not seat the kid: letting it down on the line also counts as
  // having dealt with it.
  EXPECT_TRUE(chair->staticJudgeNode(kid));
  EXPECT_EQ(kid->getParent(), strip());
  // The height is measured in the strip, not in the chair: 130, while the chair itself stands at
  // 60.
  EXPECT_NEAR(bottomIn(kid, strip()).y, 130, 0.5f);
  EXPECT_NE(kid->_status, 2);
}

TEST_F(SeatsTest, TheFixedLineReleaseLandsOnWhatLiesAtTheLineButNotOnTheChairThatMadeIt) {
  // Two chairs are needed: the nearer one, taken by a cup, makes the line, and a free one stands
  // 20 to the right and 40 higher. find numbers them in turn, so the second S_chair is the one
  // behind.
  enter(layout({layoutEntry("S_chair1", {600, 60}, Value::object({{"tag", 2}, {"z", -600}}),
                      {layoutEntry("D_cup", {69, 65}, sized(40, 30))}),
                layoutEntry("S_chair1", {620, 100}, Value::object({{"tag", 3}, {"z", -1000}})),
                role("kid", {300, 60})}));
  auto* taken = find<S_chair1>("S_chair");
  auto* behind = find<S_chair1>("S_chair", 2);
  LifeNode* kid = roleNamed("kid");
  ASSERT_TRUE(taken && behind && kid);
  Point over = taken->convertToWorldSpace(Point(60, 90));
  kid->setPosition(kid->getParent()->convertToNodeSpace(over));
  // Only the taken chair is asked, yet the kid ends up in the other one, so the release on the
  // line must itself look for something to land on. It has to pass over the chair that made the
  // line.
  EXPECT_TRUE(taken->staticJudgeNode(kid));
  // Released again 130 up, where the chair behind stands: it seats the character.
  EXPECT_EQ(kid->getParent(), behind);
  EXPECT_NE(kid->_status, 1);
  EXPECT_FALSE(kid->_judgeNode) << "the skip held for that release only";
}

TEST_F(SeatsTest, TheStudyChairLeavesItsCornerToTheDeskBehind) {
  enter(layout({layoutEntry("S_chair1", {600, 60}, Value::object({{"tag", 4}, {"z", -600}})),
                layoutEntry("D_cup", {300, 60}, sized(40, 30))}));
  auto* chair = find<S_chair1>("S_chair");
  LifeNode* cup = find("D_cup");
  // Moves the cup so that the bottom centre of its world box lies at a point of the chair's space.
  // The world distance is added straight to the position, which holds only while the cup's parent
  // is neither scaled nor turned.
  auto holdAt = [&](Point local) {
    Point world = chair->convertToWorldSpace(local);
    Rect box = cup->getBoundingBoxWorld();
    Point bottom(box.getMidX(), box.getMinY());
    cup->setPosition(cup->getPosition() + (world - bottom));
  };
  // Both points are at height 156 and differ by 2 in x, so the edge of the corner lies between 99
  // and 101. The refused point comes first, while the cup is still untouched by the chair.
  holdAt({99, 156});
  EXPECT_FALSE(chair->staticJudgeNode(cup));
  holdAt({101, 156});
  EXPECT_TRUE(chair->staticJudgeNode(cup));
}

TEST_F(SeatsTest, TheSofaSavesWhoSitsWhereAndRestoresItOnTheNextVisit) {
  enter(layout({layoutEntry("S_sofa", {600, 100}, Value::object({{"tag", 1}, {"z", -1100}})),
                role("dd", {200, 60})}));
  auto* sofa = find<S_sofa>("S_sofa");
  LifeNode* dd = roleNamed("dd");
  drop(dd, sofa, {207, 90});  // the middle third
  ASSERT_EQ(dd->getParent(), sofa);
  // seatConfig maps the seat number, written as text, to the name of the sitter. The middle third
  // is seat 2, so its key is "2".
  EXPECT_EQ(params(sofa).get("seatConfig").get("2").asString(), "dd");
  EXPECT_EQ(dd->getLocalZOrder(), 500);

  // The place is built anew, so the sofa and the character have to be looked up again before use.
  revisit();
  sofa = find<S_sofa>("S_sofa");
  dd = roleNamed("dd");
  ASSERT_EQ(dd->getParent(), sofa);
  // Checked before the indexing below, since indexing a standard map with a missing key would add
  // an empty seat.
  ASSERT_TRUE(sofa->_seats.count(2));
  EXPECT_EQ(sofa->_seats[2].get(), dd);
  EXPECT_EQ(params(sofa).get("seatConfig").get("2").asString(), "dd");
}

TEST_F(SeatsTest, ASofaSeatIsTheOneUnderTheCharacterOrTheNearestFreeOneToItsLeft) {
  // Seats 2 and 3 are taken by b and c, whose names match the two children saved in the sofa; seat
  // 1 stays free.
  Value seats = Value::object({{"2", "b"}, {"3", "c"}});
  enter(layout(
      {layoutEntry("S_sofa", {600, 100}, Value::object({{"tag", 1}, {"z", -1100}, {"seatConfig", seats}}),
             {role("b", {210, 80}), role("c", {315, 80})}),
       role("new", {200, 60})}));
  auto* sofa = find<S_sofa>("S_sofa");
  ASSERT_EQ(sofa->_seats.size(), 2u);
  LifeNode* fresh = roleNamed("new");
  // The search starts at seat 3, finds c, goes left to seat 2, finds b, and ends at seat 1, whose
  // sitting point is x 98.3.
  drop(fresh, sofa, {380, 90});  // the right third: seats 3 and 2 are taken
  ASSERT_EQ(fresh->getParent(), sofa);
  EXPECT_EQ(params(sofa).get("seatConfig").get("1").asString(), "new");
  EXPECT_NEAR(fresh->getPositionX(), 98.3f, 0.5f);
}

TEST_F(SeatsTest, NoFreeSeatToTheLeftMeansTheCharacterDropsAtTheFoot) {
  Value seats = Value::object({{"1", "a"}});
  enter(layout(
      {layoutEntry("S_sofa", {600, 100}, Value::object({{"tag", 1}, {"z", -1100}, {"seatConfig", seats}}),
             {role("a", {98.3f, 80})}),
       role("new", {200, 60})}));
  auto* sofa = find<S_sofa>("S_sofa");
  LifeNode* fresh = roleNamed("new");
  drop(fresh, sofa, {60, 90}, 1.5f);  // the left third, seat 1 taken
  EXPECT_EQ(fresh->getParent(), strip());
  // Seat 2 is free but lies to the right of the taken seat 1, and the search goes only to the
  // left.
  EXPECT_FALSE(params(sofa).get("seatConfig").has("2"));
}

TEST_F(SeatsTest, ACharacterWithoutANameKeepsItsSofaSeatByItsOwnIdOverVisits) {
  enter(layout({layoutEntry("S_sofa", {600, 100}, Value::object({{"tag", 1}, {"z", -1100}})),
                layoutEntry("R_zv", {200, 60}), layoutEntry("R_zv", {300, 60})}));
  auto* sofa = find<S_sofa>("S_sofa");
  LifeNode* first = find("R_zv");
  ASSERT_TRUE(hasRoleId(first->_name));
  // Both were saved without a name, so each must be given an id of its own; equal ids would make
  // the two sitters impossible to tell apart in seatConfig.
  EXPECT_NE(first->_name, find("R_zv", 2)->_name);
  drop(first, sofa, {207, 90});  // the middle third
  ASSERT_EQ(first->getParent(), sofa);
  Value id = first->_name;
  EXPECT_EQ(params(sofa).get("seatConfig").get("2"), id);

  revisit();
  sofa = find<S_sofa>("S_sofa");
  ASSERT_TRUE(sofa->_seats.count(2));
  EXPECT_EQ(sofa->_seats[2]->_name, id);
  LifeNode* second = nullptr;
  // Picks the character that is not on the sofa by its parent, so the order in which the two are
  // built does not matter.
  for (int i = 1; LifeNode* r = find("R_zv", i); ++i)
    if (r->getParent() == strip()) second = r;
  ASSERT_NE(second, nullptr);
  drop(second, sofa, {207, 90});
  // Seat 2 is taken: the nearest free one to its left.
  ASSERT_EQ(second->getParent(), sofa);
  EXPECT_NEAR(second->getPositionX(), 98.3f, 0.5f);
  EXPECT_EQ(params(sofa).get("seatConfig").get("1"), second->_name);
  EXPECT_EQ(params(sofa).get("seatConfig").get("2"), id);
}

TEST_F(SeatsTest, AnOldSaveWhoseSeatsNameNobodyIsRebuiltFromItsSitters) {
  struct Case {
    const char* what;
    Value seats;
  };
  // Three forms in which the seats fail to name a sitter: empty texts under the seat keys, a plain
  // list, and no seatConfig at all.
  const Case cases[] = {{"empty texts", Value::object({{"2", ""}, {"3", ""}})},
                        {"a list of empty texts", Value::list({"", "", ""})},
                        {"no list", Value()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value sofaParams = Value::object({{"tag", 1}, {"z", -1100}});
    // The copy keeps the case's own table apart from the entry handed to the scene. A nil case
    // leaves the key out altogether.
    if (!c.seats.isNil()) sofaParams["seatConfig"] = c.seats.deepCopy();
    // Saved without ids, sitting on seats 2 and 3.
    enter(layout({layoutEntry("S_sofa", {600, 100}, sofaParams,
                              {layoutEntry("R_zv", {210, 80}, Value::object({{"status", 2}})),
                               layoutEntry("R_zv", {315, 80}, Value::object({{"status", 2}}))}),
                  role("new", {200, 60})}));
    auto* sofa = find<S_sofa>("S_sofa");
    ASSERT_EQ(sofa->_seats.size(), 2u);
    // With no usable names, the seats have to follow from where the sitters are: x 210 belongs to
    // seat 2 and x 315 to seat 3.
    for (int k : {2, 3}) {
      ASSERT_TRUE(sofa->_seats.count(k));
      LifeNode* sitter = sofa->_seats[k].get();
      EXPECT_TRUE(hasRoleId(sitter->_name));
      EXPECT_EQ(params(sofa).get("seatConfig").get(std::to_string(k)), sitter->_name);
    }
    // A newcomer over seat 3 is not put on top of its sitter.
    drop(roleNamed("new"), sofa, {380, 90});
    // Seat 1 is the result only if both rebuilt seats count as taken; otherwise the newcomer would
    // get 3 or 2.
    EXPECT_EQ(params(sofa).get("seatConfig").get("1").asString(), "new");
  }
}

}  // namespace
}  // namespace town::zvhome::test
