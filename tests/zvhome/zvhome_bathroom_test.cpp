// The bathroom and the balcony of the upper floor: bath clothes and pets bathed clean, the bath
// tap and the shower, the wash basin's zones and its water, the curtains' rings, the toilet's
// flush, the racks and the tissue box, the basket and the bird cage, and what a second visit
// finds.
#include <functional>

#include "app/zvhome/node/S_bathroom_screen.h"
#include "app/zvhome/node/S_bathtub.h"
#include "app/zvhome/node/S_bird_cage.h"
#include "app/zvhome/node/S_closestool.h"
#include "app/zvhome/node/S_curtain.h"
#include "app/zvhome/node/S_rack.h"
#include "app/zvhome/node/S_shower.h"
#include "app/zvhome/node/S_tissue_box.h"
#include "app/zvhome/node/S_wash_basin.h"
#include "zvhome_wetroom_fixture.h"

namespace town::zvhome::wettest {
namespace {

// The extra params go on the character and the tag on its one child garment, so
// withClothes("R_child", pos, 5, {sex: 4}) gives a child of sex 4 wearing clothes 5.
Value withClothes(const std::string& role, Point pos, int clothesTag,
                  Value params = Value::table()) {
  return layoutEntry(role, pos, params,
               {layoutEntry("D_clothes", Point(50, 100), Value::object({{"tag", clothesTag}}))});
}

// Each case starts from the layout entered in SetUp. The raw pointers tub, shower and basin belong
// to the current visit, so a case that calls revisit must call refind before it uses them again.
class BathroomTest : public WetRoomTest {
 protected:
  // Everything the cases carry starts well inside the screen, away from the edges where a
  // drag scrolls the strip.
  static constexpr float kShowX = 2650;
  // The slanted curtain drawn aside, so that it covers nothing in the bath corner.
  void openSlantedCurtain() {
    // A tap toggles the curtain, so it is tapped only while its status is 1; tapping one that is
    // already aside would draw it back over the bath corner. The 0.8 s outlast the slide.
    auto* c = find<S_curtain2>("S_curtain2");
    if (c && c->_status == 1) {
      tap(c, Point(20, 250));
      run(0.8f);
    }
  }
  void SetUp() override {
    WetRoomTest::SetUp();
    // Every character wears a different clothes tag and every cup has its own, so a case can pick
    // one by tag. The first dog has no tag entry and is looked up as tag 1.
    enter({withClothes("R_zvFather", Point(2850, 60), 3),
           withClothes("R_zvMother", Point(2980, 60), 4),
           withClothes("R_child", Point(3480, 60), 5, Value::object({{"sex", 4}})),
           layoutEntry("D_dog", Point(3360, 60), Value::object({{"hasBlot", true}})),
           layoutEntry("D_dog", Point(3590, 60), Value::object({{"hasBlot", true}, {"tag", 2}})),
           layoutEntry("D_cup", Point(2730, 60), Value::object({{"tag", 2}})),
           layoutEntry("D_cup", Point(3160, 60), Value::object({{"tag", 3}, {"isDirty", true}})),
           layoutEntry("D_cup", Point(3220, 60), Value::object({{"tag", 4}})),
           layoutEntry("D_plate", Point(3290, 60), Value::object({{"isDirty", true}}))},
          kShowX);
    refind();
  }
  // Has to return void, because gtest's ASSERT macros leave the function with a plain return.
  void refind() {
    tub = find<S_bathtub>("S_bathtub");
    shower = find<S_shower>("S_shower");
    basin = find<S_wash_basin>("S_wash_basin");
    ASSERT_TRUE(tub && shower && basin);
  }
  GenericRole* role(const std::string& cls) { return find<GenericRole>(cls); }
  S_bath_button* bathTap() { return find<S_bath_button>("S_bath_button"); }
  // The point is in the tub's own coordinates and is where the item is released, not where it
  // comes to rest. The default is one the tub accepts for characters and pets.
  void bathe(LifeNode* n, Point at = Point(150, 80)) { drop(n, tub, at); }
  // Points of the shower and the bath tap that no curtain covers.
  void tapShower() { tap(shower, Point(150, 150)); }
  void tapBathTap() { tap(bathTap(), Point(3, 30)); }
  // The toothpaste stands in front of the tap's upper part.
  void tapBasinTap() { tap(find<S_tap>("S_tap"), Point(20, 5)); }

  S_bathtub* tub = nullptr;
  S_shower* shower = nullptr;
  S_wash_basin* basin = nullptr;
};

// ---------------- Bathtub ----------------

TEST_F(BathroomTest, CharactersChangeIntoBathClothesByTheirSex) {
  struct Case {
    const char* cls;
    int oldTag, bathTag;
  };
  // Both characters stay in the tub after their round, which is what makes the count of 2 and the
  // refusal of a third below possible.
  for (const Case& c : {Case{"R_zvFather", 3, 39}, Case{"R_zvMother", 4, 40}}) {
    SCOPED_TRACE(c.cls);
    GenericRole* r = role(c.cls);
    // Taken before the bath, because getClothesNode returns the bath set afterwards. The old
    // garment is moved elsewhere, not destroyed, so the pointer is still good for the checks
    // below.
    GenericProp* old = r->getClothesNode();
    ASSERT_TRUE(old && old->_tag == c.oldTag);
    bathe(r);
    ASSERT_EQ(r->getParent(), tub);
    EXPECT_NEAR(r->getScaleX(), 0.76f, 0.01f);
    GenericProp* now = r->getClothesNode();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->_tag, c.bathTag);
    EXPECT_TRUE(params(now).get("isNew").truthy());
    // The old clothes are thrown out to the left of the tub, loose and takeable.
    EXPECT_NE(old->getParent(), r);
    EXPECT_LT(old->getBoundingBoxWorld().getMaxX(), tub->getBoundingBoxWorld().getMinX());
    EXPECT_EQ(old->_status, 2);
    EXPECT_FALSE(old->_ignoreTouch);
    // Released at height 80, the character settles between 60 and 70; the extra 0.1 on each side
    // is rounding tolerance.
    Point p = bottomIn(r, tub);
    EXPECT_GE(p.y, 59.9f);
    EXPECT_LE(p.y, 70.1f);
    EXPECT_LT(r->getLocalZOrder(), 400);
  }
  EXPECT_EQ(tub->_roleNum, 2);
  // A third is refused, even inside the range.
  GenericRole* third = role("R_child");
  // The same character at the same point is accepted in an empty tub in the next case, so the
  // refusal here comes from the number already bathing.
  bathe(third);
  EXPECT_NE(third->getParent(), tub);
  EXPECT_EQ(third->getClothesNode()->_tag, 5);

  // Lifted out: full size, upright and standing again; the bath clothes stay on.
  GenericRole* mum = role("R_zvMother");
  // Taking her out brings the count down to 1, which leaves room for her return further down.
  toFloor(mum, 2950);
  EXPECT_NE(mum->getParent(), tub);
  EXPECT_EQ(tub->_roleNum, 1);
  EXPECT_NEAR(mum->getScaleX(), 1, 0.01f);
  EXPECT_FLOAT_EQ(mum->getRotation(), 0);
  EXPECT_EQ(mum->_status, 1);
  EXPECT_EQ(mum->getClothesNode()->_tag, 40);
  // Back in: no new clothes, nothing thrown out.
  int clothes = 0;
  // Walks the whole subtree and adds to the outer counter, so the counter must be set back to 0
  // before each new walk.
  std::function<void(Node*)> count = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      if (auto* l = asLife(c.get()); l && l->className() == "D_clothes") ++clothes;
      count(c.get());
    }
  };
  count(LifeTool.strip());
  int before = clothes;
  bathe(mum);
  EXPECT_EQ(mum->getParent(), tub);
  EXPECT_EQ(mum->getClothesNode()->_tag, 40);
  clothes = 0;
  count(LifeTool.strip());
  // Tag 40 alone would also fit a second bath set that replaced the first. An equal count over the
  // whole strip shows that no garment was added.
  EXPECT_EQ(clothes, before);
}

TEST_F(BathroomTest, SpecialCharactersKeepTheirClothesAndSex4GetsTheMaleSet) {
  GenericRole* kid = role("R_child");
  bathe(kid);
  ASSERT_EQ(kid->getParent(), tub);
  EXPECT_EQ(kid->getClothesNode()->_tag, 39);
  GenericRole* mum = role("R_zvMother");
  // Set on the live node before the drop, since the clothes are decided when she enters the tub.
  // Without the flag she would get 40, as in the case above; the smaller scale applies either way.
  mum->_isSpecialRole = true;
  bathe(mum);
  ASSERT_EQ(mum->getParent(), tub);
  EXPECT_EQ(mum->getClothesNode()->_tag, 4);
  EXPECT_NEAR(mum->getScaleX(), 0.76f, 0.01f);
}

TEST_F(BathroomTest, PropsLieOnTheWaterLineAndHighDropsAreRefused) {
  GenericProp* cup = prop("D_cup", 2);
  bathe(cup, Point(60, 40));
  ASSERT_EQ(cup->getParent(), tub);
  Point p = bottomIn(cup, tub);
  float w = cup->getBoundingBoxWorld().size.width;
  // The cup's left edge lands on the release x, and the water line slopes down to the right. A cup
  // 40 wide would rest at x = 60 + 20 = 80 and y = 98 + 140 * 0.1 = 112.
  EXPECT_NEAR(p.x, 60 + w / 2, 0.1f);
  EXPECT_NEAR(p.y, 98 + (220 - p.x) * 0.1f, 0.1f);
  GenericProp* other = prop("D_cup", 4);
  // These points lie lower, further right and higher than the drops the tub accepts in these
  // cases. Their x values differ, so the trace tells which one failed.
  for (Point at : {Point(120, 30), Point(250, 60), Point(100, 210)}) {
    SCOPED_TRACE(at.x);
    bathe(other, at);
    EXPECT_NE(other->getParent(), tub);
  }
  // High over the left part: its saved depth is cleared before it goes on.
  EXPECT_TRUE(params(other).has("z"));
}

TEST_F(BathroomTest, PetsAreWashedWhileTheShowerRuns) {
  GenericProp* rex = prop("D_dog", 1);
  GenericProp* fido = prop("D_dog", 2);
  // He goes in while the shower is off and stays dirty, which proves that the washing seen after
  // the tap comes from the water and not from the drop.
  bathe(rex);
  ASSERT_EQ(rex->getParent(), tub);
  EXPECT_TRUE(rex->_hasBlot);  // the shower is off
  tapShower();
  run(0.3f);
  ASSERT_EQ(shower->_status, 2);
  EXPECT_FALSE(rex->_hasBlot);
  EXPECT_FALSE(params(rex).get("hasBlot").truthy());
  EXPECT_TRUE(shower->_showerParti);
  // The shower holds the spray, but the spray hangs in the tub's node tree.
  EXPECT_EQ(shower->_showerParti->getParent(), tub);
  EXPECT_TRUE(playingState("sfx26108005")->area);
  // Refused by the tub (too far right) but washed all the same.
  bathe(fido, Point(260, 80));
  EXPECT_NE(fido->getParent(), tub);
  EXPECT_FALSE(fido->_hasBlot);
  tapShower();
  run(0.3f);
  EXPECT_EQ(shower->_status, 1);
  EXPECT_FALSE(shower->_showerParti);
  EXPECT_EQ(playing("sfx26108005"), 0);
}

TEST_F(BathroomTest, ShowerSavedRunningStartsWithTheNextVisit) {
  GenericProp* rex = prop("D_dog", 1);
  bathe(rex);
  tapShower();
  run(0.3f);
  // The shower has already washed him, so without this a clean dog after the revisit would prove
  // nothing. Now he can only be clean because the restored shower washed him again.
  rex->loadBlot(true);  // dirty again
  revisit(kShowX);
  refind();
  EXPECT_EQ(shower->_status, 2);
  EXPECT_TRUE(shower->_showerParti);
  EXPECT_EQ(playing("sfx26108005"), 1);
  GenericProp* back = prop("D_dog", 1);
  ASSERT_EQ(back->getParent(), tub);
  EXPECT_FALSE(back->_hasBlot);
}

TEST_F(BathroomTest, BathTapTurnsRunsAndIsRestored) {
  S_bath_button* b = bathTap();
  // The numbers run opposite to the shower's: here 2 is off and 1 is on, while a running shower
  // has status 2.
  EXPECT_EQ(b->_status, 2);
  tapBathTap();
  EXPECT_EQ(b->_status, 1);
  tapBathTap();  // during the turn: ignored
  EXPECT_EQ(b->_status, 1);
  // The status changes with the tap, but the water appears only once the turn is over, hence the
  // check before and after the wait.
  EXPECT_FALSE(tub->_water->isVisible());
  run(0.7f);
  EXPECT_TRUE(tub->_water->isVisible());
  auto st = playingState("sfx26108005");
  ASSERT_TRUE(st);
  EXPECT_TRUE(st->area);
  // rfind with position 0 equal to 0 means "starts with", so any picture from that folder passes.
  EXPECT_EQ(b->getPicture().rfind("zvhome/2/static/bathtub/bamboo/", 0), 0u);
  revisit(kShowX);
  refind();
  EXPECT_EQ(params(bathTap()).get("status").asInt(), 1);
  EXPECT_EQ(bathTap()->_status, 1);
  EXPECT_TRUE(tub->_water->isVisible());
  EXPECT_EQ(playing("sfx26108005"), 1);
  tapBathTap();
  // Turning off is not the mirror of turning on: sound and water stop with the tap itself, and
  // only the picture needs the turn to get back to its first frame.
  EXPECT_EQ(playing("sfx26108005"), 0);
  EXPECT_FALSE(tub->_water->isVisible());
  run(0.7f);
  EXPECT_EQ(bathTap()->getPicture(), "zvhome/2/static/bathtub/start/1.png");
}

TEST_F(BathroomTest, BathStatesComeBackOnTheNextVisit) {
  GenericRole* dad = role("R_zvFather");
  bathe(dad);
  ASSERT_EQ(dad->getParent(), tub);
  revisit(kShowX);
  refind();
  // The old pointer belongs to the place that was left, so he is looked up again. Scale, head
  // count and bath clothes must all be rebuilt from the saved layout.
  dad = role("R_zvFather");
  ASSERT_EQ(dad->getParent(), tub);
  EXPECT_NEAR(dad->getScaleX(), 0.76f, 0.01f);
  EXPECT_EQ(tub->_roleNum, 1);
  EXPECT_EQ(dad->getClothesNode()->_tag, 39);
  // The clothes thrown out lie where they fell.
  GenericProp* old = prop("D_clothes", 3);
  ASSERT_NE(old, nullptr);
  EXPECT_NE(old->getParent(), dad);
}

// ---------------- Wash basin ----------------

TEST_F(BathroomTest, BasinZonesPlaceAndFloatByWhereAPropIsReleased) {
  struct Case {
    const char* what;
    Point at;
    float minY, maxY;
    int zBase;
    bool floats;
  };
  // The bowl has one fixed height, 126, while the ledge and the shelf allow a range.
  const Case cases[] = {{"ledge", Point(40, 100), 109, 116, 999, false},
                        {"bowl", Point(130, 100), 126, 126, 999, true},
                        {"shelf", Point(80, 20), 30, 45, 300, false}};
  GenericProp* cup = prop("D_cup", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Going back to the floor first makes every zone a fresh drop from outside, not a move within
    // the basin.
    if (cup->getParent() == basin) toFloor(cup, 2730);
    drop(cup, basin, c.at);
    ASSERT_EQ(cup->getParent(), basin);
    Point p = bottomIn(cup, basin);
    EXPECT_GE(p.y, c.minY - 0.1f);
    EXPECT_LE(p.y, c.maxY + 0.1f);
    // Things standing lower are drawn in front: at the bowl's 126 the order is 999 - 126 = 873,
    // and at height 40 on the shelf it is 300 - 40 = 260.
    EXPECT_EQ(cup->getLocalZOrder(), int(c.zBase - p.y));
    // A prop that has no such field counts as not floating. The count comes first because any_cast
    // throws on an empty value.
    EXPECT_EQ(cup->fields.count("_isFloat") && std::any_cast<bool>(cup->fields["_isFloat"]),
              c.floats);
  }
  // Too big (the plate is 70 wide) or a character: on the floor below.
  GenericProp* plate = prop("D_plate", 1);
  // Released at the very point where the cup went into the bowl, so the place cannot be the reason
  // for the refusal.
  drop(plate, basin, Point(130, 100));
  EXPECT_NE(plate->getParent(), basin);
  GenericRole* dad = role("R_zvFather");
  drop(dad, basin, Point(100, 100));
  EXPECT_NE(dad->getParent(), basin);
}

TEST_F(BathroomTest, RunningWaterFillsCupsFloatsAndCleansThenDrains) {
  GenericProp* cup = prop("D_cup", 2);
  GenericProp* dirty = prop("D_cup", 3);
  drop(cup, basin, Point(40, 100));     // ledge
  drop(dirty, basin, Point(130, 100));  // bowl
  ASSERT_EQ(dirty->getParent(), basin);
  tapBasinTap();
  ASSERT_TRUE(basin->_isOpen);
  EXPECT_EQ(cup->_colorId.value_or(0), 4);
  EXPECT_TRUE(playingState("sfx26119041")->area);
  // Remembered before the level rises, so that the checks can tell lying still at 0.5 s from
  // floating at 1.1 s.
  Point rest = dirty->getPosition();
  run(0.5f);
  EXPECT_FALSE(basin->isFloating());  // the level is still rising
  EXPECT_EQ(dirty->getPosition(), rest);
  run(0.6f);
  EXPECT_TRUE(basin->isFloating());
  EXPECT_FALSE(dirty->_isDirty);
  EXPECT_NE(dirty->getPosition(), rest);
  // A cup arriving while the water runs is not filled.
  GenericProp* late = prop("D_cup", 4);
  // It stands on the ledge, where the first cup was filled, so only its late arrival differs: cups
  // fill at the moment the tap opens.
  drop(late, basin, Point(40, 100));
  ASSERT_EQ(late->getParent(), basin);
  EXPECT_FALSE(late->_colorId);
  tapBasinTap();
  EXPECT_FALSE(basin->_isOpen);
  EXPECT_FALSE(basin->isFloating());
  EXPECT_EQ(playing("sfx26119041"), 0);
  run(0.2f);
  auto drain = playingState("sfx26105023");
  ASSERT_TRUE(drain);
  // Only 0.2 s have passed since the tap was closed, so a position of 5 or more means the sound
  // starts well inside the recording.
  EXPECT_GE(drain->position, 5.0);
  // Off and on within the sinking time takes up the same water pictures; on again, the late
  // cup fills.
  Node* level = basin->_waves[0].get();
  // The pointer is kept to compare identity. Some 0.4 s after closing, the tap must take up this
  // same node and not build another.
  ASSERT_NE(level, nullptr);
  run(0.2f);
  tapBasinTap();
  EXPECT_EQ(basin->_waves[0].get(), level);
  EXPECT_EQ(late->_colorId.value_or(0), 4);
  revisit(kShowX);
  refind();
  // The tap was left open, yet the basin comes back closed, unlike the shower and the bath tap,
  // which are restored running.
  EXPECT_FALSE(basin->_isOpen);
  EXPECT_EQ(playing("sfx26119041"), 0);
}

// ---------------- Curtains, toilet, rack, tissue ----------------

TEST_F(BathroomTest, CurtainRingsSlideAndTheStateIsRestoredWithoutMotion) {
  auto* c1 = find<S_curtain1>("S_curtain1");
  auto* c2 = find<S_curtain2>("S_curtain2");
  ASSERT_TRUE(c1 && c2);
  ASSERT_EQ(c1->_ringList.size(), 14u);
  ASSERT_EQ(c2->_ringList.size(), 8u);
  tap(c1);
  tap(c1);  // within 0.7 s: moves once
  tap(c2);
  run(0.8f);
  EXPECT_EQ(c1->_status, 2);
  EXPECT_EQ(c2->_status, 2);
  EXPECT_EQ(started("sfx26111024"), 2);
  for (auto& h : c1->_ringList) {
    int i = CurtainBase::ringId(h.get());
    // The rings move closer together around the seventh. Ring 1 goes to 3206.6 + 168 + 6 = 3380.6,
    // ring 7 to 3445.4 and ring 14 to 3521, so the spacing shrinks from 38.8 to 10.8.
    EXPECT_NEAR(h->getPositionX(), 3206.6f + (i - 1) * 38.8f + 28 * (7 - i) + 6, 0.05f) << i;
    EXPECT_NEAR(h->getPositionY(), 578, 0.05f);
  }
  for (auto& h : c2->_ringList)
    EXPECT_NEAR(h->getPosition().distance(c2->ringOpen(CurtainBase::ringId(h.get()))), 0, 0.05f);
  EXPECT_NEAR(c1->getScaleX(), 0.3f, 0.01f);
  EXPECT_NEAR(c2->getSkewY(), 40, 0.01f);
  EXPECT_EQ(params(c1).get("status").asInt(), 2);

  revisit(kShowX);
  // Only this curtain is looked up again; c2 still points into the previous visit and must not be
  // used from here on.
  c1 = find<S_curtain1>("S_curtain1");
  EXPECT_EQ(c1->_status, 2);
  EXPECT_NEAR(c1->getScaleX(), 0.3f, 0.01f);
  EXPECT_EQ(c1->getLocalZOrder(), -9997);
  EXPECT_NEAR(c1->_ringList.front()->getPositionX(), 3206.6f + 28 * 6 + 6, 0.05f);
  EXPECT_EQ(started("sfx26111024"), 2);  // no motion on load
  tap(c1);
  run(0.8f);
  EXPECT_EQ(c1->_status, 1);
  EXPECT_NEAR(c1->getScaleX(), 1.1f, 0.01f);
  // The first ring has id 1, so its closed place is the formula's base with nothing added.
  EXPECT_NEAR(c1->_ringList.front()->getPositionX(), 3206.6f, 0.05f);
}

TEST_F(BathroomTest, ToiletSeatsOneStandingCharacterAndFlushes) {
  auto* toilet = find<S_closestool>("S_closestool");
  ASSERT_NE(toilet, nullptr);
  EXPECT_EQ(layer()->publishedNode<S_closestool>("_stool"), toilet);
  // A prop is refused.
  GenericProp* cup = prop("D_cup", 2);
  drop(cup, toilet, Point(54, 60));
  EXPECT_NE(cup->getParent(), toilet);
  toFloor(cup, 2730);
  GenericRole* dad = role("R_zvFather");
  drop(dad, toilet, Point(54, 60));
  ASSERT_EQ(dad->getParent(), toilet);
  GenericRole* mum = role("R_zvMother");
  drop(mum, toilet, Point(54, 60));
  EXPECT_NE(mum->getParent(), toilet);
  toFloor(mum, 2950);
  toFloor(dad, 2850);
  // The seat must be empty again before the next drop, so that the refusal can only come from her
  // posture.
  ASSERT_NE(dad->getParent(), toilet);
  // A character that is not standing is refused.
  mum->sitAction();
  drop(mum, toilet, Point(54, 60));
  EXPECT_NE(mum->getParent(), toilet);
  toFloor(mum, 2950);
  run(2);

  // The lid goes down and the lever flushes.
  ASSERT_EQ(toilet->_status, 1);
  tap(toilet, Point(54, 30));
  EXPECT_EQ(toilet->_status, 2);
  // A base count, so that the check below measures just the one flush caused by the lever.
  int flushes = started("sfx26104104");
  // Near the lever, inside the toilet.
  Node* lever = toilet->_switch.get();
  // The lever's position is relative to its own parent, while tap takes points of the toilet, so
  // it goes through world space. This holds however deep the lever is nested.
  Point at =
      toilet->convertToNodeSpace(lever->getParent()->convertToWorldSpace(lever->getPosition()));
  tap(toilet, at - Point(8, 0));
  EXPECT_TRUE(toilet->_pumpAct);
  run(0.1f);
  EXPECT_EQ(started("sfx26104104"), flushes + 1);
  // Still 2: a tap at the lever flushes and does not toggle the lid as well.
  EXPECT_EQ(toilet->_status, 2);
}

TEST_F(BathroomTest, RackTakesOnlyATag2TowelWhenEmptyAndKeepsItsState) {
  auto* rack = find<S_rack>("S_rack");
  GenericProp* towel = nullptr;
  for (GenericProp* t : childrenOf<GenericProp>(rack, "D_towel")) towel = t;
  ASSERT_NE(towel, nullptr);
  EXPECT_EQ(rack->_status, 1);
  // Status 1 means the towel hangs on the rack and 2 that the rack is empty. Dropping the towel
  // elsewhere must change both the live status and the saved one.
  drop(towel, basin, Point(40, 100));
  EXPECT_EQ(rack->_status, 2);
  EXPECT_EQ(params(rack).get("status").asInt(), 2);
  // A towel of another tag is refused.
  GenericProp* other = prop("D_towel", 1);
  // The rack is empty at this point, so the tag alone decides the refusal.
  drop(other, rack, Point(48.8f, 0));
  EXPECT_NE(other->getParent(), rack);
  revisit(kShowX);
  rack = find<S_rack>("S_rack");
  EXPECT_EQ(rack->_status, 2);
  // The revisit must not hang up a fresh towel; the one taken away is found by its tag where it
  // was left.
  EXPECT_TRUE(childrenOf(rack, "D_towel").empty());
  towel = prop("D_towel", 2);
  drop(towel, rack, Point(48.8f, -10));  // a little below the rail still reaches it
  ASSERT_EQ(towel->getParent(), rack);
  EXPECT_EQ(rack->_status, 1);
  EXPECT_EQ(towel->_status, 1);
  EXPECT_NEAR(towel->getPositionX(), 48.8f, 0.01f);
  EXPECT_EQ(towel->getLocalZOrder(), 99);
  // Two soaps lie at the same point of the holder.
  openSlantedCurtain();
  auto* soapBox = find<S_soap_box>("S_soap_box");
  GenericProp* soap = prop("D_soap", 1);
  // Moved to the floor first, so that finding it in the holder afterwards is the work of the drop.
  toFloor(soap, 2730);
  drop(soap, soapBox, Point(30, 10));
  ASSERT_EQ(soap->getParent(), soapBox);
  EXPECT_NEAR(soap->getPositionX(), 28.0f, 0.01f);
  EXPECT_NEAR(soap->getPositionY(), 8.8f, 0.01f);
}

TEST_F(BathroomTest, EveryPulledTissueMakesOneNewSavedTissue) {
  auto* box = find<S_tissue_box>("S_tissue_box");
  ASSERT_EQ(childrenOf(box, "D_paper").size(), 1u);
  for (int pull = 1; pull <= 2; ++pull) {
    SCOPED_TRACE(pull);
    // Looked up anew in each round, because the tissue pulled before has left the box and another
    // has taken its place.
    LifeNode* tissue = childrenOf(box, "D_paper").front();
    toFloor(tissue, 2730);
    EXPECT_EQ(static_cast<Sprite*>(tissue)->getPicture(), "common/paper/3.png");
    run(0.6f);
    auto now = childrenOf(box, "D_paper");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NEAR(now.front()->getPositionY(), -23.5f, 0.01f);
  }
  revisit(kShowX);
  box = find<S_tissue_box>("S_tissue_box");
  EXPECT_EQ(childrenOf(box, "D_paper").size(), 1u);
  // Nothing goes into the box.
  GenericProp* cup = prop("D_cup", 2);
  drop(cup, box, Point(35, 30));
  EXPECT_NE(cup->getParent(), box);
}

TEST_F(BathroomTest, WaterSoundsEndWithThePlace) {
  tapBathTap();
  tapShower();
  tapBasinTap();
  run(0.8f);
  // The bath tap and the shower play the same sound, one instance each, hence 2. The wait has to
  // cover the tap's turn, as its water starts only after it.
  ASSERT_EQ(playing("sfx26108005"), 2);
  ASSERT_EQ(playing("sfx26119041"), 1);
  Director::instance().endRunningScene();
  run(0.1f);
  EXPECT_EQ(playing("sfx26108005"), 0);
  EXPECT_EQ(playing("sfx26119041"), 0);
}

TEST_F(BathroomTest, FoldingScreenStartsFromItsEntryEveryVisit) {
  // Enters again with a layout of its own in place of the one from SetUp. The fixture's tub,
  // shower and basin are not looked up again, so this case leaves them alone.
  enter({layoutEntry("S_bathroom_screen", Point(2700, 40))}, kShowX);
  auto* screen = find<S_bathroom_screen>("S_bathroom_screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getPicture(), "zvhome/2/static/screen/1.png");
  tap(screen);
  tap(screen);  // during the bounce: ignored
  EXPECT_EQ(screen->_status, 2);
  EXPECT_EQ(screen->getPicture(), "zvhome/2/static/screen/2.png");
  EXPECT_EQ(started("sfx26116063"), 1);
  run(0.4f);
  tap(screen);
  EXPECT_EQ(screen->_status, 1);
  EXPECT_EQ(started("sfx26116062"), 1);
  tap(screen);
  run(0.4f);
  revisit(kShowX);
  // The screen was left at status 2, so coming back at 1 shows that the change was not carried
  // over to the next visit.
  EXPECT_EQ(find<S_bathroom_screen>("S_bathroom_screen")->_status, 1);
}

// ---------------- Balcony ----------------

class BalconyTest : public WetRoomTest {
 protected:
  void SetUp() override {
    WetRoomTest::SetUp();
    // The coaster lies on the floor right of the potting table, whose right part answers
    // touches up to x 754.
    enter({layoutEntry("D_coaster", Point(800, 60)), withClothes("R_zvFather", Point(250, 60), 3)}, 0);
  }
};

TEST_F(BalconyTest, BasketTakesClothesReleasedAboveItsRimAndDropsOthersInFront) {
  LifeNode* basket = find("S_cloth_basket");
  GenericProp* shirt = prop("D_clothes", 52);
  // Let go below the rim (70 up), the garment falls to the floor in front of the basket.
  drop(shirt, basket, Point(80, 60));
  EXPECT_NE(shirt->getParent(), basket);
  EXPECT_LT(shirt->getBoundingBoxWorld().getMinY(), basket->getBoundingBoxWorld().getMinY() - 19);
  drop(shirt, basket, Point(80, 90));
  ASSERT_EQ(shirt->getParent(), basket);
  EXPECT_NEAR(bottomIn(shirt, basket).y, 79.8f, 0.05f);
  EXPECT_EQ(shirt->getLocalZOrder(), -999 + 80);
  EXPECT_TRUE(shirt->_ignoreDetect);
  GenericProp* toy = prop("D_coaster", 1);
  // Released where the shirt was accepted, so the kind of prop makes the difference, not the
  // height.
  drop(toy, basket, Point(80, 90));
  EXPECT_NE(toy->getParent(), basket);
  EXPECT_LT(toy->getBoundingBoxWorld().getMinY(), basket->getBoundingBoxWorld().getMinY() - 19);
}

TEST_F(BalconyTest, CageDoorLocksTheParrotAndIsSaved) {
  auto* cage = find<S_bird_cage>("S_bird_cage");
  GenericProp* parrot = prop("D_tree_bird", 1);
  ASSERT_TRUE(cage && parrot);
  auto* door = cage->_door.get();
  ASSERT_NE(door, nullptr);
  // Here 2 is shut and 1 is open. While it is shut the parrot ignores touches, so it cannot be
  // lifted out.
  EXPECT_EQ(door->_status, 2);
  EXPECT_EQ(door->getLocalZOrder(), 1000);
  EXPECT_TRUE(parrot->_ignoreTouch);
  GenericProp* toy = prop("D_coaster", 1);
  drop(toy, cage, Point(70, 60));
  EXPECT_NE(toy->getParent(), cage);
  EXPECT_NE(toy->getParent(), parrot);  // nothing is stacked onto what is locked in
  toFloor(toy, 800);

  tap(door);
  run(0.4f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_EQ(params(door).get("status").asInt(), 1);
  EXPECT_FALSE(parrot->_ignoreTouch);
  dropAnchorAt(parrot, LifeTool.strip()->convertToWorldSpace(Point(60, 60)));
  ASSERT_NE(parrot->getParent(), cage);
  drop(parrot, cage, Point(30, 100));
  ASSERT_EQ(parrot->getParent(), cage);
  // The parrot snaps to its fixed place whatever the release point, here (30, 100). Its order is
  // the negated height cut to a whole number, 24.2 giving -24.
  EXPECT_NEAR(parrot->getPositionX(), 66.7f, 0.01f);
  EXPECT_NEAR(parrot->getPositionY(), 24.2f, 0.01f);
  EXPECT_EQ(parrot->getLocalZOrder(), -24);
  drop(toy, cage, Point(70, 60));
  ASSERT_EQ(toy->getParent(), cage);
  EXPECT_NEAR(toy->getPositionY(), 30, 0.01f);

  revisit(0);
  // The cage and the parrot are new nodes after the revisit. The parrot must be free because the
  // saved door is open, not because of anything done in this visit.
  cage = find<S_bird_cage>("S_bird_cage");
  EXPECT_EQ(cage->_door->_status, 1);
  EXPECT_FALSE(prop("D_tree_bird", 1)->_ignoreTouch);
}

TEST_F(BalconyTest, PottingTableTopAndCharactersOnTheFloorLine) {
  LifeNode* table = find("S_desk4");
  GenericProp* toy = prop("D_coaster", 1);
  drop(toy, table, Point(300, 40));
  ASSERT_EQ(toy->getParent(), table);
  Point p = bottomIn(toy, table);
  EXPECT_GE(p.y, 4.9f);
  EXPECT_LE(p.y, 55.1f);
  GenericRole* dad = find<GenericRole>("R_zvFather");
  drop(dad, table, Point(300, 40));
  EXPECT_NE(dad->getParent(), table);
  // He ends at the floor height of 60 that his entry gave him, although he was released over the
  // table top.
  EXPECT_NEAR(bottomIn(dad, LifeTool.strip()).y, 60, 1);
}

}  // namespace
}  // namespace town::zvhome::wettest
