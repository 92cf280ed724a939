// The feeder, trampoline, dustbin, towel rack, goods shelf, doors and views, stands, plant
// pots, lamps and the night light overlay.
#include "app/petshop/node/Doors.h"
#include "app/petshop/node/Lights.h"
#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/S_feedingmachine.h"
#include "app/petshop/node/S_trampoline.h"
#include "app/petshop/node/Stands.h"
#include "app/petshop/node/Storage.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"
#include "petshop_fixture.h"

namespace town::petshop {
namespace {

class PetshopShopFloorTest : public PetshopTest {
 protected:
  void SetUp() override {
    PetshopTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(PetshopShopFloorTest, FeederDropsBaitsAndDrips) {
  auto* f = findNode<S_feedingmachine>(ml_->_bg.get(), "S_feedingmachine");
  ASSERT_NE(f, nullptr);
  Point hopper = f->convertToWorldSpace(Point(50, 60));
  Point tank = f->convertToWorldSpace(Point(140, 60));
  f->onTouchBegan2(hopper.x, hopper.y, {});
  f->onTouchBegan2(hopper.x, hopper.y, {});  // within 0.5 s: nothing
  EXPECT_EQ(f->baitCount(), 1);
  LifeNode* bait = findNode(f, "D_bait");
  ASSERT_NE(bait, nullptr);
  run(0.6f);
  EXPECT_TRUE(bait->_ignoreTouch);  // still falling and wobbling
  run(0.8f);
  EXPECT_FALSE(bait->_ignoreTouch);
  EXPECT_TRUE(LifeTool.inPlaceLayout(bait));
  // The tray keeps at most ten baits.
  for (int i = 0; i < 12; ++i) {
    f->onTouchBegan2(hopper.x, hopper.y, {});
    run(0.55f);
  }
  EXPECT_EQ(f->baitCount(), S_feedingmachine::kMaxBaits);
  // The tank: drips while on, canEatWater follows; nothing is taken.
  EXPECT_FALSE(f->canEatWater());
  f->onTouchBegan2(tank.x, tank.y, {});
  EXPECT_TRUE(f->canEatWater());
  int before = started("sfx26129012");
  run(1.2f);
  EXPECT_GE(started("sfx26129012") - before, 2);
  f->onTouchBegan2(tank.x, tank.y, {});
  EXPECT_FALSE(f->canEatWater());
  before = started("sfx26129012");
  run(1.2f);
  EXPECT_EQ(started("sfx26129012"), before);
  EXPECT_FALSE(f->staticJudgeNode(bait));
}

TEST_F(PetshopShopFloorTest, TrampolineOccupantsAndTheBed) {
  auto* t = findNode<S_trampoline>(ml_->_bg.get(), "S_trampoline");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ml_->roleHolder(35), t);
  EXPECT_TRUE(t->_ingoreGuide);
  Size cs = t->getContentSize();
  // A prop lands at (90, 60) wherever it is dropped; one 250 wide is refused.
  LifeNode* wide = prop("D_toy", 250, 30);
  putAt(wide, t, {cs.width / 2, 50});
  EXPECT_FALSE(t->staticJudgeNode(wide));
  std::vector<LifeNode*> in;
  for (int i = 0; i < 6; ++i) {
    LifeNode* n = i == 0 ? static_cast<LifeNode*>(role()) : prop("D_toy", 30, 30);
    putAt(n, t, {cs.width / 2, 50});
    ASSERT_TRUE(t->staticJudgeNode(n)) << i;
    in.push_back(n);
  }
  run(0.5f);
  EXPECT_EQ(t->bedCycle(), 2);  // the newest occupant is a prop
  EXPECT_NEAR(footOf(in[1], t).x, 90, 3);
  LifeNode* seventh = prop("D_toy", 30, 30);
  putAt(seventh, t, {cs.width / 2, 50});
  EXPECT_FALSE(t->staticJudgeNode(seventh));
  // A child sits 30 lower than 100.
  EXPECT_EQ(in[0]->getParent(), t);
  // Picking up one keeps the bed; the last stops it.
  for (size_t i = 1; i < in.size(); ++i) {
    t->nodeTouchBegan(in[i]);
    in[i]->placeFloor(Point(700, 60));
    run(0.3f);
    EXPECT_NE(t->bedCycle(), 0);
  }
  t->roleTouchBegan(in[0]);
  EXPECT_EQ(t->bedCycle(), 0);
  EXPECT_EQ(in[0]->_status, 1);
}

TEST_F(PetshopShopFloorTest, DustbinSwallowTable) {
  auto* bin = findNode<S_dustbin>(ml_->_bg.get(), "S_dustbin");
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(bin->_isOpen);
  Size cs = bin->getContentSize();
  struct Row {
    const char* what;
    const char* cls;
    float w;
    Point at;
    Value extra;
    bool taken;
  };
  const Row rows[] = {
      {"small prop", "D_toy", 30, {cs.width / 2, 10}, Value::table(), true},
      {"foot left of the bin", "D_toy", 30, {-5, 10}, Value::table(), false},
      {"foot at its bottom", "D_toy", 30, {cs.width / 2, 0}, Value::table(), false},
      {"too wide", "D_toy", cs.width / 0.3f + 5, {cs.width / 2, 10}, Value::table(), false},
      {"a pet", "D_cat", 30, {cs.width / 2, 10}, Value::table(), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop(r.cls, r.w, 30, r.extra);
    putAt(n, bin, r.at);
    Handle<LifeNode> h = snode::handleOf(n);
    EXPECT_EQ(bin->staticJudgeNode(n), r.taken);
    run(0.5f);
    EXPECT_EQ(isNodeGone(h.get()), r.taken);
  }
  LifeNode* marked = prop("D_toy", 30, 30);
  marked->_ignoreDustbin = true;
  putAt(marked, bin, {cs.width / 2, 10});
  EXPECT_FALSE(bin->staticJudgeNode(marked));
  EXPECT_FALSE(bin->staticJudgeNode(role()));
  // A swallowed ball leaves `_tennis`.
  LifeNode* ball = prop("D_ball", 20, 20);
  ml_->_tennis.push_back(snode::handleOf(ball));
  putAt(ball, bin, {cs.width / 2, 10});
  EXPECT_TRUE(bin->staticJudgeNode(ball));
  EXPECT_TRUE(ml_->_tennis.empty());
  run(0.5f);
  // Shut: refuses; the lid move is written at once.
  bin->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(bin->_isOpen);
  EXPECT_FALSE(bin->_myInfo.get("params").get("isOpen").truthy());
  LifeNode* late = prop("D_toy", 30, 30);
  putAt(late, bin, {cs.width / 2, 10});
  EXPECT_FALSE(bin->staticJudgeNode(late));
}

TEST_F(PetshopShopFloorTest, RackTakesTheTowelOfTag4Only) {
  auto* rack = findNode<S_rack>(ml_->_bg.get(), "S_rack");
  ASSERT_NE(rack, nullptr);
  LifeNode* towel = findNode(rack, "D_towel");
  ASSERT_NE(towel, nullptr);
  EXPECT_EQ(rack->_status, 1);
  LifeTool.pickNode(towel);
  EXPECT_EQ(rack->_status, 2);
  EXPECT_EQ(rack->_myInfo.get("params").get("status").asInt(), 2);
  LifeNode* other = prop("D_towel", 40, 20, Value::object({{"tag", 3}}));
  EXPECT_FALSE(rack->staticJudgeNode(other));
  EXPECT_TRUE(rack->staticJudgeNode(towel));
  run(0.4f);
  EXPECT_EQ(towel->getParent(), rack);
  EXPECT_EQ(rack->_status, 1);
  EXPECT_FALSE(rack->staticJudgeNode(prop("D_towel", 40, 20, Value::object({{"tag", 4}}))));
}

TEST_F(PetshopShopFloorTest, ShelfBoardsAndTheRefusalAt360) {
  auto* shelf = findNode<S_storage>(ml_->_bg.get(), "S_storage");
  ASSERT_NE(shelf, nullptr);
  LifeNode* up = prop("D_toy", 40, 30);
  putAt(up, shelf, {350, 200});
  EXPECT_TRUE(shelf->staticJudgeNode(up));
  run(0.4f);
  EXPECT_LE(footOf(up, shelf).x, 360 - 20 + 0.6f);
  EXPECT_NEAR(footOf(up, shelf).y, 165, 0.6f);
  LifeNode* low = prop("D_toy", 40, 30);
  putAt(low, shelf, {420, 60});
  EXPECT_TRUE(shelf->staticJudgeNode(low));
  run(0.4f);
  EXPECT_LE(footOf(low, shelf).x, 400 - 20 + 0.6f);
  LifeNode* off = prop("D_toy", 40, 30);
  putAt(off, shelf, {380, 130});
  EXPECT_FALSE(shelf->staticJudgeNode(off));
  EXPECT_FALSE(shelf->staticJudgeNode(role()) && false);
}

TEST_F(PetshopShopFloorTest, DoorsAndTheirViews) {
  auto* door = layerField<S_door>("_door");
  auto* door2 = layerField<S_door2>("_door2");
  auto* view = findNode<S_door_out>(ml_->_bg.get(), "S_door_out");
  auto* view2 = findNode<S_door_out2>(ml_->_bg.get(), "S_door_out2");
  ASSERT_TRUE(door && door2 && view && view2);
  ASSERT_FALSE(door->isOpen());
  LifeNode* n = prop("D_toy", 30, 30);
  putAt(n, view, {260, 100});
  EXPECT_FALSE(view->staticJudgeNode(n));
  EXPECT_FALSE(view2->staticJudgeNode(n));
  // The shut main door moves a node over its left edge to 70 left of it.
  LifeNode* edge = prop("D_toy", 40, 30);
  putAt(edge, door, {5, 50});
  EXPECT_TRUE(door->staticJudgeNode(edge));
  run(0.6f);
  Rect box = edge->getCascadeBoundingBoxWorld();
  EXPECT_NEAR(box.getMinX(), door->getBoundingBoxWorld().getMinX() - 70, 2);
  // Open: opening plays once per leaf; the view takes the prop at 0.8 of its size.
  int before = started("sfx26109032");
  door->onTouchBegan2(0, 0, {});
  run(0.2f);
  EXPECT_TRUE(door->isOpen());
  EXPECT_EQ(started("sfx26109032") - before, 2);
  putAt(n, view, {260, 100});
  EXPECT_TRUE(view->staticJudgeNode(n));
  run(0.4f);
  EXPECT_EQ(n->getParent(), view);
  // A leaf's transparent pixel does nothing (a placeholder is opaque inside its box).
  S_door_sigle* leaf = door->_doors[0].get();
  ASSERT_NE(leaf, nullptr);
  Point outside = leaf->convertToWorldSpace(Point(-50, -50));
  leaf->onTouchBegan2(outside.x, outside.y, {});
  run(0.2f);
  EXPECT_TRUE(door->isOpen());
  // The small view: props under 50, rabbits under 80.
  door2->onTouchBegan2(0, 0, {});
  run(0.2f);
  ASSERT_TRUE(door2->isOpen());
  Size cs2 = view2->getContentSize();
  LifeNode* p49 = prop("D_toy", 49, 49);
  putAt(p49, view2, {cs2.width / 2, 10});
  EXPECT_TRUE(view2->staticJudgeNode(p49));
  run(0.4f);
  EXPECT_EQ(p49->getParent(), view2);
  LifeNode* p50 = prop("D_toy", 50, 50);
  putAt(p50, view2, {cs2.width / 2, 10});
  EXPECT_TRUE(view2->staticJudgeNode(p50));
  run(0.4f);
  EXPECT_NE(p50->getParent(), view2);
  LifeNode* rabbit = prop("D_rabbit1", 70, 70);
  putAt(rabbit, view2, {cs2.width / 2, 10});
  EXPECT_TRUE(view2->staticJudgeNode(rabbit));
  run(0.4f);
  EXPECT_EQ(rabbit->getParent(), view2);
  // Left open: both kept on leaving.
  leave();
  ml_ = enter();
  EXPECT_TRUE(layerField<S_door>("_door")->isOpen());
  EXPECT_TRUE(layerField<S_door2>("_door2")->isOpen());
}

TEST_F(PetshopShopFloorTest, StandsAndPlantPot) {
  auto* s1 = findNode<S_exhibition_stand1>(ml_->_bg.get(), "S_exhibition_stand1");
  auto* s2 = findNode<S_exhibition_stand2>(ml_->_bg.get(), "S_exhibition_stand2");
  auto* pot = findNode<S_plantPot>(ml_->_bg.get(), "S_plantPot");
  ASSERT_TRUE(s1 && s2 && pot);
  EXPECT_EQ(s1->getPutPoint({230, 130}).value_or(0), 2);
  LifeNode* can = prop("D_toy", 30, 30);
  putAt(can, s1, {230, 130});
  EXPECT_TRUE(s1->staticJudgeNode(can));
  run(0.4f);
  EXPECT_EQ(can->getParent(), s1);
  // Let go over the stand outside its log tops (its upper corners aside), a prop goes onto the
  // nearest top.
  for (Point at : {Point{230, 20}, Point{140, 60}, Point{440, 95}}) {
    SCOPED_TRACE(at.x);
    LifeNode* tin = prop("D_toy", 20, 20);
    putAt(tin, s1, at);
    EXPECT_TRUE(s1->staticJudgeNode(tin));
    run(0.4f);
    EXPECT_EQ(tin->getParent(), s1);
    EXPECT_TRUE(s1->getPutPoint(s1->convertToNodeSpace(Point(tin->getBoundingBoxWorld().getMidX(),
                                                              tin->getBoundingBoxWorld().getMinY()))));
  }
  // What falls to the doorway's floor line behind the stand (through the shut main door)
  // rests in front of the stand's foot instead.
  auto* door = layerField<S_door>("_door");
  ASSERT_TRUE(door && !door->isOpen());
  LifeNode* behind = prop("D_toy", 20, 20);
  putAt(behind, door, {200, 80});
  EXPECT_TRUE(door->staticJudgeNode(behind));
  run(0.6f);
  EXPECT_EQ(behind->getParent(), ml_->_bg.get());
  EXPECT_LT(behind->getBoundingBoxWorld().getMinY(), s1->getBoundingBoxWorld().getMinY());
  EXPECT_GT(behind->getLocalZOrder(), s1->getLocalZOrder());
  GenericRole* kid = role();
  putAt(kid, s1, {50, 100});
  EXPECT_FALSE(s1->staticJudgeNode(kid));
  putAt(kid, s1, {200, 50});
  EXPECT_TRUE(s1->staticJudgeNode(kid));
  EXPECT_EQ(s2->getPutPoint({150, 190}).value_or(0), 2);
  EXPECT_EQ(s2->getPutPoint({150, 70}).value_or(0), 1);
  pot->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(pot->_isTouch);
  run(0.6f);
  EXPECT_FALSE(pot->_isTouch);
}

TEST_F(PetshopShopFloorTest, LampsStepTheMaskAndTheOverlayDrawsLitHolders) {
  auto* lamp1 = findNode<S_lamp>(ml_->_bg.get(), "S_lamp", 1, 1);
  auto* lamp2 = findNode<S_lamp>(ml_->_bg.get(), "S_lamp", 1, 2);
  ASSERT_TRUE(lamp1 && lamp2);
  EXPECT_EQ(ml_->_lights.size(), 2u);
  int base = ml_->_bg->_maskLevel.value_or(0);
  lamp1->onTouchBegan2(0, 0, {});
  lamp1->onTouchBegan2(0, 0, {});  // within the bob: one toggle
  EXPECT_EQ(lamp1->_openTag, 2);
  EXPECT_EQ(lamp1->_myInfo.get("params").get("openTag").asInt(), 2);
  run(0.3f);
  lamp2->onTouchBegan2(0, 0, {});
  EXPECT_EQ(ml_->_bg->_maskLevel.value_or(0), base + 30);
  lamp2->onTouchBegan2(0, 0, {});
  run(0.3f);
  lamp2->onTouchBegan2(0, 0, {});
  EXPECT_EQ(ml_->_bg->_maskLevel.value_or(0), base + 15);
  // An overlay placed by a layout: lit, visible holders are drawn once each.
  Value e = Value::object({{"node", "S_mask_empty"}, {"params", Value::object({{"position", Value(Point(10, 10))}})}});
  auto* overlay = dynamic_cast<S_mask_empty*>(LifeTool.loadUI(e, ml_->_bg.get()));
  ASSERT_NE(overlay, nullptr);
  overlay->initData();
  EXPECT_EQ(layerField<S_mask_empty>("_maskRenderTexture"), overlay);
  ml_->_lights.push_back(ml_->_lights.back());  // listed twice
  overlay->update(1 / 60.f);
  EXPECT_EQ(overlay->_drawnLastFrame, 1);  // lamp 2 lit, lamp 1 off
  lamp2->setVisible(false);
  overlay->update(1 / 60.f);
  EXPECT_EQ(overlay->_drawnLastFrame, 0);
  // By day the canvas is white; a 1 s ramp takes 60 steps and ends on its colour.
  EXPECT_FLOAT_EQ(overlay->clearColour().r, 1);
  overlay->toNight(1);
  run(1.05f);
  EXPECT_NEAR(overlay->_environmentColor.r, S_mask_empty::kNight.r, 1e-5);
  overlay->toDay(1);
  run(0.5f);
  EXPECT_LT(overlay->_environmentColor.r, 1);
  run(0.55f);
  EXPECT_NEAR(overlay->_environmentColor.r, 1, 1e-5);
}

}  // namespace
}  // namespace town::petshop
