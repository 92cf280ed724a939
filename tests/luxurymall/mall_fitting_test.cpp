// The second floor's fitting room: the booth, its curtain and its hangers.
#include <set>

#include "app/luxurymall/node/FittingRoom.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// Each test starts on the second floor with the booth and its curtain looked up. Both pointers
// belong to that visit, so a test that enters the floor again must look them up anew.
class MallFittingTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    // The list is static and outlives a test. Left filled, it would hold back tags used by an
    // earlier test and shift the cycle of generated outfits.
    S_fitting_room::excepts.clear();
    enterFloor(2);
    booth = findNode<S_fitting_room>(LifeTool.strip(), "S_fitting_room");
    ASSERT_NE(booth, nullptr);
    curtain = booth->curtain();
    ASSERT_NE(curtain, nullptr);
  }
  // A character standing in front of the booth.
  GenericRole* role(const std::string& cls = "R_child") {
    Point at = LifeTool.strip()->convertToNodeSpace(booth->convertToWorldSpace(Point(160, 40)));
    return dynamic_cast<GenericRole*>(roleAt(at, cls));
  }
  // The booth ignores a character that comes within 0.2 s of the last one, so the helper waits
  // 0.25 s first. placeRoleToRoom has three answers: true for taken in, false for refused, and no
  // value for ignored.
  GenericRole* putIn(const std::string& cls = "R_child") {
    GenericRole* r = role(cls);
    run(0.25f);
    EXPECT_EQ(booth->placeRoleToRoom(r), std::optional<bool>(true));
    return r;
  }
  // Gives 0 when there is no character or no garment, and also when the garment is gone or no
  // longer hangs on the character, so a stale pointer does not count as clothing.
  static int clothesTag(GenericRole* r) {
    GenericProp* c = r ? r->getClothesNode() : nullptr;
    return c && !isNodeGone(c) && c->getParent() == r ? c->_tag : 0;
  }
  // With nothing on the hangers, the booth has to generate outfits itself. childrenOf returns a
  // list of its own, so removing garments does not disturb the loop.
  void emptyHangers() {
    for (auto* hanger : childrenOf(booth, "S_play_hanger"))
      for (auto* cloth : childrenOf(hanger, "D_clothes")) cloth->removeFromPlay();
    run(0.1f);
  }
  // Closes the curtain by a tap on the booth and lets the change and the reopening run.
  void change() {
    Touches none;
    booth->onTouchBegan2(0, 0, none);
    run(1.8f);
  }
  S_fitting_room* booth = nullptr;
  S_curtain* curtain = nullptr;
};

// A second character does not get refused but takes the first one's place, which keeps the booth
// at one occupant. Only the closed curtain refuses.
TEST_F(MallFittingTest, TheOpenBoothTakesOneCharacterAndTheClosedOneNone) {
  EXPECT_EQ(curtain->_openTag, 1);
  EXPECT_TRUE(curtain->_ignoreDetect) << "the open curtain takes no drops";
  GenericRole* first = putIn();
  EXPECT_EQ(first->getParent(), booth);
  EXPECT_EQ(booth->placeRoleToRoom(role()), std::nullopt) << "within 0.2 s of the last one";
  GenericRole* second = putIn();
  EXPECT_EQ(second->getParent(), booth);
  EXPECT_NE(first->getParent(), booth) << "put out onto the floor";
  EXPECT_EQ(childrenOf(booth, "R_child").size(), 1u);
  Touches none;
  booth->onTouchBegan2(0, 0, none);
  // If this second tap counted, it would turn the curtain back to 1 (open) instead of leaving it
  // at 2 (closed).
  booth->onTouchBegan2(0, 0, none);
  EXPECT_EQ(curtain->_openTag, 2) << "one toggle while the curtain moves";
  run(0.3f);
  GenericRole* late = role();
  EXPECT_EQ(booth->placeRoleToRoom(late), std::optional<bool>(false));
  run(0.25f);
  EXPECT_TRUE(booth->staticJudgeNode(late)) << "a refused character falls to the floor";
  run(1);
  EXPECT_NE(late->getParent(), booth);
}

// Counted from the entry, the curtain is still open at 4.8 s, the new clothes are on at 5.8 s and
// the curtain is open again at 6.8 s. The second hanger's 260 goes first, then the first hanger's
// 259. After that an outfit is generated, so any tag from 257 to 262 will do.
TEST_F(MallFittingTest, FiveSecondsLaterTheCharacterWearsTheLaterHangersClothes) {
  GenericRole* kid = putIn();
  run(4.8f);
  EXPECT_EQ(curtain->_openTag, 1);
  run(1.0f);
  EXPECT_EQ(clothesTag(kid), 260);
  run(1.0f);
  EXPECT_EQ(curtain->_openTag, 1) << "open again after the change";
  auto hangers = childrenOf(booth, "S_play_hanger");
  ASSERT_EQ(hangers.size(), 2u);
  EXPECT_EQ(childrenOf(hangers[0], "D_clothes").size(), 1u) << "the first hanger keeps its clothes";
  change();
  EXPECT_EQ(clothesTag(kid), 259) << "nothing else to put on: the other hanger's";
  change();
  EXPECT_GE(clothesTag(kid), 257);
  EXPECT_LE(clothesTag(kid), 262);
}

TEST_F(MallFittingTest, GeneratedOutfitsCycleThroughSixTagsAndAreTrimmed) {
  emptyHangers();
  GenericRole* kid = putIn();
  std::set<int> cycle;
  for (int i = 0; i < 6; ++i) {
    // Calling replace() directly skips the curtain and its waiting time. Six calls must give six
    // different tags, and the list of used ones is empty again after the sixth.
    booth->replace();
    cycle.insert(clothesTag(kid));
  }
  EXPECT_EQ(cycle, (std::set<int>{257, 258, 259, 260, 261, 262}));
  EXPECT_TRUE(S_fitting_room::excepts.empty()) << "a new cycle starts with the seventh";
  for (int i = 0; i < 20; ++i) booth->replace();
  run(1);
  EXPECT_LE(booth->_clothes.size(), S_fitting_room::kMaxClothes + 1);
  int made = 0;
  // The count goes down through all descendants, because a generated outfit may be worn, lie in
  // the booth or be on the floor. Garments already removed but still in the tree are left out.
  std::function<void(Node*)> count = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      auto* p = dynamic_cast<GenericProp*>(c.get());
      made += p && !p->isRemoved() && p->_myInfo.get("params").get("isNew").asBool(false);
      count(c.get());
    }
  };
  count(LifeTool.strip());
  EXPECT_LE(made, int(S_fitting_room::kMaxClothes) + 1) << "old outfits leave play";
}

TEST_F(MallFittingTest, ParentsAndSpecialCharactersStayAsTheyAre) {
  for (const char* cls : {"R_zvFather", "R_zvMother"}) {
    GenericRole* r = role(cls);
    run(0.25f);
    ASSERT_EQ(booth->placeRoleToRoom(r), std::optional<bool>(true)) << cls;
    int before = clothesTag(r);
    // The 6.5 s cover the five-second wait and the time in which others are changed and the
    // curtain reopens. Here it stays closed, so the tap below must open it before the next
    // character can enter.
    run(6.5f);
    EXPECT_EQ(curtain->_openTag, 2) << cls << ": closed and stays closed";
    EXPECT_EQ(clothesTag(r), before) << cls;
    Touches none;
    curtain->onTouchBegan2(0, 0, none);
    run(1);
    ASSERT_EQ(curtain->_openTag, 1);
  }
}

// The hat starts in a hand and the bag on the head. Putting them right counts as the change, so
// the character keeps its clothes even though the empty hangers would otherwise lead to a
// generated outfit.
TEST_F(MallFittingTest, ItemsCarriedTheWrongWayAreWornProperly) {
  emptyHangers();
  GenericRole* kid = putIn();
  auto* hat = dynamic_cast<GenericProp*>(LifeTool.loadUI(testsupport::layoutEntry("D_hat", Point(100, 100)), LifeTool.strip()));
  auto* bag = dynamic_cast<GenericProp*>(LifeTool.loadUI(testsupport::layoutEntry("D_handbag", Point(100, 100)), LifeTool.strip()));
  ASSERT_TRUE(hat && bag);
  hat->PartNode(kid->part(2));
  bag->head(kid->getHead(), true);
  run(0.5f);
  ASSERT_EQ(hat->getParent(), kid->part(2));
  int before = clothesTag(kid);
  change();
  EXPECT_EQ(hat->getParent(), kid->getHead()) << "the hat ends on the head";
  EXPECT_TRUE(bag->getParent() == kid->part(2) || bag->getParent() == kid->part(3)) << "the bag in a hand";
  EXPECT_EQ(clothesTag(kid), before) << "something was put on: no outfit made";
}

TEST_F(MallFittingTest, ItemsLieInTheOpenBoothAndFallFromTheClosedOne) {
  LifeNode* cap = LifeTool.loadUI(testsupport::layoutEntry("D_hat", Point(100, 100)), LifeTool.strip());
  Rect b = cap->getBoundingBoxWorld();
  Point want = booth->convertToWorldSpace(Point(20, 200));
  // The wanted shift is measured in world units, while the position is in strip units, hence the
  // division by the strip's scale.
  cap->setPosition(cap->getPosition() + (want - Point(b.getMidX(), b.getMinY())) * (1 / bgScale()));
  EXPECT_EQ(booth->placeNodeToRoom(cap), std::optional<bool>(true));
  run(0.5f);
  EXPECT_EQ(cap->getParent(), booth);
  Point foot = booth->convertToNodeSpace(Point(cap->getBoundingBoxWorld().getMidX(), cap->getBoundingBoxWorld().getMinY()));
  EXPECT_NEAR(foot.y, 60, 1) << "clamped into the booth's floor band";
  EXPECT_GE(foot.x, 60);
  Touches none;
  booth->onTouchBegan2(0, 0, none);
  run(1);
  ASSERT_EQ(curtain->_openTag, 2);
  EXPECT_FALSE(curtain->_ignoreDetect);
  LifeNode* cup = LifeTool.loadUI(testsupport::layoutEntry("D_cup", Point(100, 100)), LifeTool.strip());
  EXPECT_TRUE(curtain->staticJudgeNode(cup));
  run(1);
  EXPECT_EQ(cup->getParent(), LifeTool.strip());
}

// The 6 s let the automatic change finish before the floor is entered again. The booth must then
// find its saved occupant by itself, still dressed in 260, with the curtain open.
TEST_F(MallFittingTest, TheCurtainAndTheCharacterInsideComeBack) {
  GenericRole* kid = putIn();
  run(6);
  ASSERT_EQ(clothesTag(kid), 260);
  enterFloor(2);
  auto* again = findNode<S_fitting_room>(LifeTool.strip(), "S_fitting_room");
  ASSERT_NE(again, nullptr);
  auto* inside = dynamic_cast<GenericRole*>(again->_roleNode.get());
  ASSERT_NE(inside, nullptr) << "found again inside";
  EXPECT_EQ(clothesTag(inside), 260);
  EXPECT_EQ(again->curtain()->_openTag, 1);
  EXPECT_EQ(again->_status, 1);
  EXPECT_FLOAT_EQ(inside->getScaleX(), relativeScale(again, 0.85f * inside->_size)) << "shown at 0.85";
}

}  // namespace
}  // namespace town::luxurymall
