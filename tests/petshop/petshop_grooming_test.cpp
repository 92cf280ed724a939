// The grooming room: bathtub and tap, wash stand and dryer.
#include "app/petshop/node/S_bathtub.h"
#include "app/petshop/node/S_dryer.h"
#include "app/petshop/node/S_tap.h"
#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/S_washstand.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "petshop_fixture.h"

namespace town::petshop {
namespace {

class PetshopGroomingTest : public PetshopTest {
 protected:
  void SetUp() override {
    PetshopTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
    tub_ = findNode<S_bathtub>(ml_->_bg.get(), "S_bathtub");
    tap_ = findNode<S_tap>(ml_->_bg.get(), "S_tap");
    ASSERT_TRUE(tub_ && tap_);
  }
  GenericProp* dirtyPet(float w = 60) {
    return dynamic_cast<GenericProp*>(prop("D_dog", w, 50, Value::object({{"hasBlot", true}})));
  }
  // Drops a node into the tub's area and lets it settle.
  bool dropInTub(LifeNode* n, Point at = {130, 70}) {
    putAt(n, tub_, at);
    bool r = tub_->staticJudgeNode(n);
    run(0.4f);
    return r;
  }
  void toggleTap() {
    tap_->onTouchBegan2(0, 0, {});
    run(0.3f);
  }
  MainLayer* ml_ = nullptr;
  S_bathtub* tub_ = nullptr;
  S_tap* tap_ = nullptr;
};

TEST_F(PetshopGroomingTest, TubCleansPetsAtItsMoments) {
  EXPECT_EQ(layerField<S_bathtub>("_bathtub"), tub_);
  EXPECT_EQ(tub_->_tap.get(), tap_);
  // Dropped while the shower is off: stays dirty.
  GenericProp* a = dirtyPet();
  ASSERT_TRUE(dropInTub(a));
  EXPECT_EQ(a->getParent(), tub_);
  EXPECT_TRUE(a->_hasBlot);
  // Shower on: washed at once and again by the first filling; the tub fills once.
  toggleTap();
  EXPECT_EQ(tap_->_status, 2);
  EXPECT_FALSE(a->_hasBlot);
  EXPECT_EQ(tub_->_status, 2);
  EXPECT_EQ(tub_->_myInfo.get("params").get("status").asInt(), 1);
  EXPECT_EQ(tap_->_myInfo.get("params").get("status").asInt(), 2);
  run(0.6f);
  ASSERT_EQ(tub_->_waves.size(), 1u);
  EXPECT_TRUE(tub_->_waves[0]->isVisible());
  // Dropped while it runs: washed.
  GenericProp* b = dirtyPet();
  ASSERT_TRUE(dropInTub(b, {110, 70}));
  EXPECT_FALSE(b->_hasBlot);
  // Off and on again: washed, no second filling.
  toggleTap();
  EXPECT_EQ(tap_->_status, 1);
  GenericProp* c = dirtyPet();
  ASSERT_TRUE(dropInTub(c, {150, 70}));
  EXPECT_TRUE(c->_hasBlot);
  toggleTap();
  EXPECT_FALSE(c->_hasBlot);
  EXPECT_EQ(tub_->_waves.size(), 1u);
}

TEST_F(PetshopGroomingTest, SteamRisesOnceWithinItsSixSeconds) {
  toggleTap();
  ParticleSystem* steam = tub_->_hotParticle.get();
  ASSERT_NE(steam, nullptr);
  toggleTap();
  toggleTap();  // on again within the steam's time: the same emitter
  EXPECT_EQ(tub_->_hotParticle.get(), steam);
  run(6.2f);
  EXPECT_EQ(tub_->_hotParticle.get(), nullptr);
  toggleTap();
  toggleTap();  // on again over a filled tub: steam again
  EXPECT_NE(tub_->_hotParticle.get(), nullptr);
}

TEST_F(PetshopGroomingTest, TubTakesPropsNarrowerThan200) {
  struct Row {
    float w;
    bool inside;
  };
  for (Row r : {Row{150, true}, Row{200, false}}) {
    SCOPED_TRACE(r.w);
    LifeNode* n = prop("D_toy", r.w, 30);
    EXPECT_TRUE(dropInTub(n));
    EXPECT_EQ(n->getParent() == tub_, r.inside);
  }
  // A foot at y 20 or lower in the tub goes to the floor in front of it.
  LifeNode* low = prop("D_toy", 40, 30);
  putAt(low, tub_, {130, 15});
  EXPECT_TRUE(tub_->staticJudgeNode(low));
  run(0.4f);
  EXPECT_NE(low->getParent(), tub_);
  // Only non-pets right of x 50 bob (a saved layout can hold one further left).
  LifeNode* right = prop("D_toy", 20, 20);
  GenericProp* pet = dirtyPet(20);
  ASSERT_TRUE(dropInTub(right, {180, 70}));
  ASSERT_TRUE(dropInTub(pet, {190, 70}));
  LifeNode* left = prop("D_toy", 20, 20);
  PlaceParams pp;
  pp.pos = Point(30, 70);
  left->placeNode(tub_, pp);
  run(0.4f);
  EXPECT_FALSE(tub_->canFloat(pet));
  EXPECT_TRUE(tub_->canFloat(right));
  EXPECT_FALSE(tub_->canFloat(left));
}

TEST_F(PetshopGroomingTest, OneCharacterBathesInBathClothes) {
  GenericRole* a = role();
  GenericRole* b = role();
  ASSERT_TRUE(a && b);
  putAt(a, tub_, {130, 90});
  EXPECT_TRUE(tub_->staticJudgeNode(a));
  run(0.5f);
  ASSERT_EQ(a->getParent(), tub_);
  EXPECT_TRUE(tub_->_isRole);
  GenericProp* cloth = a->getClothesNode();
  ASSERT_NE(cloth, nullptr);
  EXPECT_TRUE(cloth->_tag == 39 || cloth->_tag == 40);
  EXPECT_FALSE(tub_->_myInfo.get("params").get("isRole").truthy());  // entering writes nothing
  // A second character is refused and goes to the next candidate.
  putAt(b, tub_, {130, 90});
  EXPECT_FALSE(tub_->staticJudgeNode(b));
  // Lifting the first writes isRole false.
  tub_->roleTouchBegan(a);
  EXPECT_FALSE(tub_->_isRole);
  EXPECT_TRUE(tub_->_myInfo.get("params").get("isRole").isBool());
}

TEST_F(PetshopGroomingTest, TapSavedOpenSpraysAgainWithoutRefilling) {
  toggleTap();
  leave();
  soundSystem().reset();
  ml_ = enter();
  ASSERT_NE(ml_, nullptr);
  tub_ = findNode<S_bathtub>(ml_->_bg.get(), "S_bathtub");
  tap_ = findNode<S_tap>(ml_->_bg.get(), "S_tap");
  ASSERT_TRUE(tub_ && tap_);
  EXPECT_EQ(tap_->_status, 2);
  EXPECT_NE(tap_->_showerParti.get(), nullptr);
  EXPECT_EQ(started(S_tap::kWaterSound), 1);
  // Filled at game start without steam.
  EXPECT_TRUE(tub_->_hasLoadWater);
  EXPECT_EQ(tub_->_hotParticle.get(), nullptr);
  // Closing stops the sound and removes the spray 0.2 s later.
  toggleTap();
  EXPECT_EQ(tap_->_showerParti.get(), nullptr);
  EXPECT_FALSE(tap_->_waterSound.valid());
}

TEST_F(PetshopGroomingTest, WashStandKeepsPropsOnItsTop) {
  auto* stand = findNode<S_washstand>(ml_->_bg.get(), "S_washstand");
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->getPutPoint({120, 100}).value_or(0), 1);
  EXPECT_FALSE(stand->getPutPoint({120, 158}).has_value());
  LifeNode* comb = prop("D_toy", 30, 20);
  putAt(comb, stand, {120, 100});
  EXPECT_TRUE(stand->staticJudgeNode(comb));
  run(0.4f);
  EXPECT_EQ(comb->getParent(), stand);
  // Above the top outside the polygon: behind, off the stand.
  LifeNode* high = prop("D_toy", 30, 20);
  putAt(high, stand, {20, 150});
  EXPECT_TRUE(stand->staticJudgeNode(high));
  run(0.6f);
  EXPECT_NE(high->getParent(), stand);
  // Over the stand's front, below the top: set on the top's front part.
  for (Point at : {Point(120, 20), Point(5, 60), Point(240, 100)}) {
    LifeNode* n = prop("D_toy", 30, 20);
    putAt(n, stand, at);
    EXPECT_TRUE(stand->staticJudgeNode(n));
    run(0.6f);
    ASSERT_EQ(n->getParent(), stand) << at.x << "," << at.y;
    EXPECT_TRUE(stand->getPutPoint(footOf(n, stand)).has_value()) << at.x << "," << at.y;
  }
}

TEST_F(PetshopGroomingTest, DryerStates) {
  auto* dryer = findNode<S_dryer>(ml_->_bg.get(), "S_dryer");
  ASSERT_NE(dryer, nullptr);
  ASSERT_FALSE(dryer->isOpen());
  // Shut: a pet falls to the floor at its size.
  GenericProp* pet = dirtyPet();
  putAt(pet, dryer, {110, 40});
  EXPECT_TRUE(dryer->staticJudgeNode(pet));
  run(0.4f);
  EXPECT_NE(pet->getParent(), dryer);
  // Shutting an empty dryer lights nothing; open it.
  dryer->onTouchBegan2(0, 0, {});
  run(0.3f);
  ASSERT_TRUE(dryer->isOpen());
  EXPECT_FALSE(dryer->lit());
  // A prop is refused; a pet inside the window is taken at 0.8 of its size, pinned low.
  LifeNode* toy = prop("D_toy", 30, 20);
  putAt(toy, dryer, {110, 40});
  EXPECT_TRUE(dryer->staticJudgeNode(toy));
  run(0.4f);
  EXPECT_NE(toy->getParent(), dryer);
  putAt(pet, dryer, {110, 40});
  EXPECT_TRUE(dryer->staticJudgeNode(pet));
  run(0.4f);
  ASSERT_EQ(pet->getParent(), dryer);
  EXPECT_NEAR(pet->getScale(), 0.8f, 0.01f);
  // A second pet is refused.
  GenericProp* second = dirtyPet();
  putAt(second, dryer, {110, 40});
  EXPECT_TRUE(dryer->staticJudgeNode(second));
  run(0.4f);
  EXPECT_NE(second->getParent(), dryer);
  // Shut with a pet: lit, the machine sound runs; open: off.
  dryer->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_TRUE(dryer->lit());
  EXPECT_NE(dryer->_hotParticle.get(), nullptr);
  EXPECT_TRUE(dryer->_effect.valid());
  dryer->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_FALSE(dryer->lit());
  EXPECT_EQ(dryer->getPosition(), dryer->_position);
  run(1.1f);
  EXPECT_EQ(dryer->_hotParticle.get(), nullptr);
  // Left shut with the pet inside: lit again on the next visit.
  dryer->onTouchBegan2(0, 0, {});
  run(0.3f);
  leave();
  ml_ = enter();
  dryer = findNode<S_dryer>(ml_->_bg.get(), "S_dryer");
  ASSERT_NE(dryer, nullptr);
  EXPECT_FALSE(dryer->isOpen());
  EXPECT_TRUE(dryer->hasPet());
  EXPECT_TRUE(dryer->lit());
}

}  // namespace
}  // namespace town::petshop
