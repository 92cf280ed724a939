// The garden: cat tree, tree and crowns, webs, tree hole, radish tree, fountain, lawns, dog
// house, villa, ladder and hutches.
#include "app/petshop/node/CatTree.h"
#include "app/petshop/node/Fountain.h"
#include "app/petshop/node/PetHouses.h"
#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/RadishTree.h"
#include "app/petshop/node/S_normal.h"
#include "app/petshop/node/S_treehole.h"
#include "app/petshop/node/Tree.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "petshop_fixture.h"

namespace town::petshop {
namespace {

class PetshopGardenTest : public PetshopTest {
 protected:
  void SetUp() override {
    PetshopTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  LifeNode* pet(float w, float h, Value extra = Value::table()) { return prop("D_cat", w, h, extra); }
  MainLayer* ml_ = nullptr;
};

TEST_F(PetshopGardenTest, BallSwingsOnceAtATimeAndPetsOnPlatformsSwingIt) {
  S_cattree* tree = catTree();
  ASSERT_NE(tree, nullptr);
  S_treeball* ball = tree->_ball.get();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->_lights.size(), 6u);
  ball->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(ball->swinging());
  EXPECT_EQ(started("sfx26102052"), 0);  // silent
  run(0.5f);
  tree->putInEffect();  // during the swing: the sound, no second swing
  EXPECT_EQ(started("sfx26102052"), 1);
  run(0.7f);
  EXPECT_FALSE(ball->swinging());
  // Platform 3: a prop of any size is kept in the band; a pet swings the ball 0.2 s later.
  auto* plat = findNode<S_platform>(ml_->_bg.get(), "S_treeball", 1, 3);
  ASSERT_NE(plat, nullptr);
  LifeNode* box = prop("D_toy", 150, 30);
  putAt(box, plat, {100, 40});
  EXPECT_TRUE(plat->staticJudgeNode(box));
  run(0.4f);
  ASSERT_EQ(box->getParent(), plat);
  Point f = footOf(box, plat);
  EXPECT_GE(f.y, 28.6f - 0.5f);
  EXPECT_LE(f.y, 58.6f + 0.5f);
  EXPECT_FALSE(ball->swinging());
  LifeNode* cat = pet(40, 30);
  putAt(cat, plat, {60, 40});
  LifeNode* beyond = prop("D_toy", 20, 20);
  putAt(beyond, plat, {plat->band().size.width + 15, 40});
  EXPECT_FALSE(plat->staticJudgeNode(beyond));
  EXPECT_TRUE(plat->staticJudgeNode(cat));
  run(0.3f);
  EXPECT_TRUE(ball->swinging());
  EXPECT_EQ(started("sfx26102052"), 2);
}

TEST_F(PetshopGardenTest, HollowTakesOnePetAndSmallProps) {
  auto* tree = findNode<S_tree>(ml_->_bg.get(), "S_tree");
  ASSERT_NE(tree, nullptr);
  run(2);
  EXPECT_GT(tree->leavesFalling(), 0);
  EXPECT_LE(tree->leavesFalling(), 24);
  LifeNode* big = pet(120, 60);
  putAt(big, tree, {150, 60});
  EXPECT_TRUE(tree->staticJudgeNode(big));
  run(0.4f);
  ASSERT_EQ(big->getParent(), tree);
  Point f = footOf(big, tree);
  EXPECT_NEAR(f.x, 130 + 120 / 4.f, 0.6f);  // wide: moved right, no hop
  EXPECT_NEAR(f.y, 20, 0.6f);               // tall: sits low
  EXPECT_EQ(big->getLocalZOrder(), 4);
  LifeNode* second = pet(30, 30);
  putAt(second, tree, {150, 60});
  EXPECT_FALSE(tree->staticJudgeNode(second));
  LifeNode* nut = prop("D_toy", 30, 30);
  putAt(nut, tree, {150, 60});
  EXPECT_TRUE(tree->staticJudgeNode(nut));
  LifeNode* log = prop("D_toy", 121, 30);
  putAt(log, tree, {150, 60});
  EXPECT_FALSE(tree->staticJudgeNode(log));
  putAt(nut, tree, {50, 60});
  EXPECT_FALSE(tree->staticJudgeNode(nut));
}

TEST_F(PetshopGardenTest, CrownsSwayAndBushesBounce) {
  auto* crown = findNode<S_treecrown>(ml_->_bg.get(), "S_treecrown", 1, 2);
  ASSERT_NE(crown, nullptr);
  ASSERT_EQ(crown->_tag, 2);
  Point at = crown->getBoundingBoxWorld().center();
  crown->onTouchBegan2(at.x, at.y, {});
  run(0.3f);
  crown->onTouchBegan2(at.x, at.y, {});
  EXPECT_EQ(started("sfx26112023"), 2);
  EXPECT_EQ(started("sfx26109036"), 1);
  run(0.4f);
  EXPECT_FALSE(crown->swaying());
  crown->onTouchBegan2(at.x, at.y, {});
  EXPECT_EQ(started("sfx26109036"), 2);
}

TEST_F(PetshopGardenTest, SpiderSpinsWebsAndSweepingReleasesIt) {
  auto* crown = findNode<S_treecrown>(ml_->_bg.get(), "S_treecrown", 1, 1);
  ASSERT_TRUE(crown && crown->_tag == 1);
  auto* web = findNode<S_spider_web>(crown, "S_spider_web");
  ASSERT_NE(web, nullptr);
  LifeNode* spider = findNode(web, "D_pet_spider");
  ASSERT_NE(spider, nullptr);
  EXPECT_TRUE(isSpider(spider));
  EXPECT_EQ(crown->webCount(), 1);
  // Only the spider: crown 1 makes a new web where it is dropped, saved at once.
  EXPECT_FALSE(crown->staticJudgeNode(prop("D_toy", 20, 20)));
  LifeTool.pickNode(spider);
  putAt(spider, crown, {60, 100});
  EXPECT_TRUE(crown->staticJudgeNode(spider));
  run(0.4f);
  EXPECT_EQ(crown->webCount(), 2);
  auto* fresh = dynamic_cast<S_spider_web*>(spider->getParent());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(LifeTool.inPlaceLayout(fresh));
  // On the old web: raised to 9999, the saved z stays its own.
  LifeTool.pickNode(spider);
  EXPECT_TRUE(web->staticJudgeNode(spider));
  run(0.4f);
  EXPECT_EQ(web->getLocalZOrder(), 9999);
  web->onExitTransitionStart();
  EXPECT_EQ(web->_myInfo.get("params").get("z").asInt(), 1);
  // Sweeping: the spider is released, the web leaves the layout.
  Value entry = web->_myInfo;
  Handle<S_spider_web> swept = snode::handleOf(web);
  web->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_TRUE(isNodeGone(swept.get()));
  EXPECT_NE(spider->getParent(), nullptr);
  Value list = ml_->_bg->_myInfo.get("child");
  std::function<bool(const Value&)> has = [&](const Value& l) {
    for (size_t i = 0; i < l.size(); ++i)
      if (l.at(i).same(entry) || has(l.at(i).get("child"))) return true;
    return false;
  };
  EXPECT_FALSE(has(list));
  // The cap: at six webs a spider dropped away from them is refused by the crown.
  for (int i = 0; crown->webCount() < S_treecrown::kMaxWebs && i < 10; ++i)
    crown->loadNet(Point(30 + 20 * float(i), 60));
  EXPECT_EQ(crown->webCount(), S_treecrown::kMaxWebs);
  putAt(spider, crown, {60, 150});
  EXPECT_FALSE(crown->staticJudgeNode(spider));
}

TEST_F(PetshopGardenTest, TreeHoleLedgesHollowAndGecko) {
  auto* hole = findNode<S_treehole>(ml_->_bg.get(), "S_treehole");
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->getContentSize().width, 240);
  struct Row {
    const char* what;
    Point corner;  // lower-left corner of a 20 x 20 box in the hole's space
    int rect;
  };
  const Row rows[] = {
      {"left ledge", {60, 92}, 1},
      {"upper ledge", {100, 106}, 2},
      {"hollow", {150, 100}, 3},
      {"ledge and hollow, corner in neither: lower index", {120, 80}, 1},
      {"nowhere", {5, 5}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LifeNode* n = prop("D_toy", 20, 20);
    putAt(n, hole, r.corner + Point(10, 0));
    EXPECT_EQ(hole->judgeRect(n).index.value_or(0), r.rect);
  }
  LifeNode* n = prop("D_toy", 40, 30);
  putAt(n, hole, {170, 110});
  EXPECT_TRUE(hole->staticJudgeNode(n));
  run(0.4f);
  Point f = footOf(n, hole);
  EXPECT_NEAR(f.x, 172, 0.6f);
  EXPECT_NEAR(f.y, 95, 0.6f);
  EXPECT_FALSE(hole->staticJudgeNode(prop("D_toy", 161, 30)));
  // The gecko has its spot and sets `_ignoreHappy` until it is lifted out.
  LifeNode* gecko = findNode(ml_->_bg.get(), "D_pet_houselizard");
  ASSERT_NE(gecko, nullptr);
  LifeTool.pickNode(gecko);
  putAt(gecko, hole, {130 + gecko->getInteractiveBox().size.width / 2, 106});
  EXPECT_TRUE(hole->staticJudgeNode(gecko));
  run(0.4f);
  EXPECT_TRUE(hole->_ignoreHappy);
  EXPECT_NEAR(footOf(gecko, hole).x, 195, 0.6f);
  hole->nodeTouchBegan(gecko);
  EXPECT_FALSE(hole->_ignoreHappy);
  EXPECT_EQ(gecko->fields.count("_holeTag"), 0u);
}

TEST_F(PetshopGardenTest, CarrotRegrowsAndIsTakenAfter455) {
  auto* tree = findNode<S_radishtree>(ml_->_bg.get(), "S_radishtree");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->_radishtreeTbl.size(), 2u);
  auto* line = dynamic_cast<S_line*>(tree->_radishtreeTbl[0].get());
  ASSERT_NE(line, nullptr);
  LifeNode* carrot = findNode(line, "D_normal");
  ASSERT_NE(carrot, nullptr);
  LifeTool.pickNode(carrot);
  EXPECT_FALSE(line->isVisible());
  LifeNode* fresh = findNode(line, "D_normal", 2);
  ASSERT_TRUE(fresh && fresh != carrot);
  EXPECT_TRUE(LifeTool.inPlaceLayout(fresh));
  EXPECT_TRUE(fresh->_ignoreTouch);
  run(4.5f);
  EXPECT_TRUE(line->isVisible());
  EXPECT_TRUE(fresh->_ignoreTouch);
  run(0.1f);
  EXPECT_FALSE(fresh->_ignoreTouch);
  // Dropped on the tree: never back on a string, and never behind the tree, which stands in
  // front of the whole floor at its feet: it rests beside the tree on the side it was let go.
  Rect treeBox = tree->getBoundingBoxWorld();
  struct Case {
    Point at;
    bool right;
  };
  for (Case c : {Case{{20, 150}, false}, Case{{120, 150}, true}, Case{{110, 40}, true}, Case{{30, 60}, false}}) {
    SCOPED_TRACE(c.at.x);
    putAt(carrot, tree, c.at);
    EXPECT_TRUE(tree->staticJudgeNode(carrot));
    run(0.6f);
    EXPECT_EQ(carrot->getParent(), ml_->_bg.get());
    Rect box = carrot->getBoundingBoxWorld();
    if (c.right)
      EXPECT_GE(box.getMinX(), treeBox.getMaxX());
    else
      EXPECT_LE(box.getMaxX(), treeBox.getMinX());
  }
  // What falls to the floor behind the tree by another way rests beside it too.
  putAt(carrot, tree, {100, 250});
  carrot->placeFloor();
  run(0.6f);
  EXPECT_GE(carrot->getBoundingBoxWorld().getMinX(), treeBox.getMaxX());
}

TEST_F(PetshopGardenTest, FountainCyclesAndAPetAdvancesIt) {
  auto* f = findNode<S_fountain>(ml_->_bg.get(), "S_fountain");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->_status, 0);
  EXPECT_FALSE(f->canEatWater());
  f->onTouchBegan2(0, 0, {});
  EXPECT_EQ(f->_status, 1);
  EXPECT_TRUE(f->busy());
  f->onTouchBegan2(0, 0, {});  // while the start run plays
  EXPECT_EQ(f->_status, 1);
  run(0.7f);
  EXPECT_FALSE(f->busy());
  EXPECT_TRUE(f->canEatWater());
  EXPECT_EQ(started("sfx26107002"), 1);
  f->onTouchBegan2(0, 0, {});
  EXPECT_EQ(f->_status, 2);
  EXPECT_FALSE(f->busy());
  // A pet on top advances it 0.1 s later: off, with the stop run.
  LifeNode* cat = pet(40, 30);
  Size cs = f->getContentSize();
  putAt(cat, f, {cs.width / 2, cs.height * 0.75f});
  EXPECT_TRUE(f->staticJudgeNode(cat));
  run(0.2f);
  EXPECT_EQ(f->petOnTop(), cat);
  EXPECT_EQ(f->_status, 0);
  // A second pet goes to the floor; the upper left corner refuses.
  LifeNode* other = pet(30, 30);
  putAt(other, f, {cs.width / 2, cs.height * 0.75f});
  EXPECT_TRUE(f->staticJudgeNode(other));
  run(0.5f);
  EXPECT_NE(other->getParent(), f);
  LifeNode* toy = prop("D_toy", 20, 20);
  putAt(toy, f, {20, 160});
  EXPECT_FALSE(f->staticJudgeNode(toy));
  leave();
  ml_ = enter();
  EXPECT_EQ(findNode<S_fountain>(ml_->_bg.get(), "S_fountain")->_status, 0);
}

TEST_F(PetshopGardenTest, LawnBandsAndTheBackLine) {
  auto* big = findNode<S_lawn>(ml_->_bg.get(), "S_lawn", 3);
  ASSERT_TRUE(big && big->_tag == 1);
  LifeNode* right = prop("D_toy", 30, 30);
  putAt(right, big, {400, 60});
  EXPECT_TRUE(big->staticJudgeNode(right));
  run(0.4f);
  EXPECT_NEAR(footOf(right, big).y, 130, 0.6f);
  LifeNode* left = prop("D_toy", 30, 30);
  putAt(left, big, {100, 200});
  EXPECT_TRUE(big->staticJudgeNode(left));
  run(0.4f);
  EXPECT_NEAR(footOf(left, big).y, 130, 0.6f);  // clamped to the band's top
  GenericRole* kid = role();
  putAt(kid, big, {100, 60});
  EXPECT_TRUE(big->staticJudgeNode(kid));
  run(0.4f);
  EXPECT_EQ(kid->getParent(), big);
}

TEST_F(PetshopGardenTest, DogHouseFlapAndMask) {
  auto* house = findNode<S_doghouse>(ml_->_bg.get(), "S_doghouse");
  ASSERT_NE(house, nullptr);
  ASSERT_TRUE(house->isOpen());
  S_normal* mask = house->_mask.get();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->_ignoreDetect);
  house->onTouchBegan2(0, 0, {});
  EXPECT_EQ(house->_myInfo.get("params").get("status").asInt(), 2);
  house->onTouchBegan2(0, 0, {});  // within 0.2 s: nothing
  EXPECT_FALSE(house->isOpen());
  run(0.6f);
  EXPECT_FALSE(mask->_ignoreDetect);
  // Shut: a prop over the mask high enough falls to its own floor point, a low one is refused.
  LifeNode* toy = prop("D_toy", 20, 20);
  putAt(toy, mask, {50, 10});
  EXPECT_TRUE(mask->staticJudgeNode(toy));
  LifeNode* low = prop("D_toy", 20, 20);
  putAt(low, mask, {50, -30});
  EXPECT_FALSE(mask->staticJudgeNode(low));
  // Open again: the second pet lands in front.
  house->onTouchBegan2(0, 0, {});
  run(0.6f);
  ASSERT_TRUE(house->isOpen());
  EXPECT_TRUE(house->hasPet());
  LifeNode* cat = pet(40, 30);
  putAt(cat, house, {100, 40});
  EXPECT_TRUE(house->staticJudgeNode(cat));
  run(0.4f);
  EXPECT_NE(cat->getParent(), house);
}

TEST_F(PetshopGardenTest, VillaLadderAndHutch) {
  auto* villa = findNode<S_pethouse>(ml_->_bg.get(), "S_pethouse");
  auto* ladder = findNode<S_ladder>(ml_->_bg.get(), "S_ladder");
  auto* hutch = findNode<S_rabbithouse>(ml_->_bg.get(), "S_rabbithouse", 1, 1);
  ASSERT_TRUE(villa && ladder && hutch);
  EXPECT_EQ(ml_->roleHolder(20), ladder);
  // Villa: into rectangle 1; a character by its foot x.
  LifeNode* bag = prop("D_toy", 40, 30);
  putAt(bag, villa, {530, 50});
  EXPECT_EQ(villa->judgeRect(bag), 1);
  EXPECT_TRUE(villa->staticJudgeNode(bag));
  run(0.4f);
  EXPECT_EQ(bag->getParent(), villa);
  GenericRole* kid = role();
  putAt(kid, villa, {80, 10});
  EXPECT_FALSE(villa->staticJudgeNode(kid));
  putAt(kid, villa, {300, 10});
  EXPECT_TRUE(villa->staticJudgeNode(kid));
  run(0.8f);
  // Ladder: the cat of the layout holds rung 3; a pet within 30 of rung 1 takes it, one 31 away
  // is refused.
  EXPECT_EQ(ladder->_standInfo[2], 1);
  LifeNode* cat = pet(30, 30);
  putAt(cat, ladder, S_ladder::standPos(1) + Point(0, 29));
  EXPECT_TRUE(ladder->staticJudgeNode(cat));
  EXPECT_EQ(ladder->_standInfo[0], 1);
  LifeNode* far = pet(30, 30);
  putAt(far, ladder, S_ladder::standPos(2) + Point(31, 0));
  EXPECT_FALSE(ladder->staticJudgeNode(far));
  run(0.4f);
  ladder->nodeTouchBegan(cat);
  EXPECT_EQ(ladder->_standInfo[0], 0);
  // Hutch 1 holds a rabbit: a second pet is refused, small props still taken at x = front x + 7.
  EXPECT_TRUE(hutch->hasPet());
  LifeNode* other = pet(30, 30);
  putAt(other, hutch, {100, 40});
  EXPECT_FALSE(hutch->staticJudgeNode(other));
  LifeNode* carrot = prop("D_toy", 20, 20);
  putAt(carrot, hutch, {100, 40});
  EXPECT_TRUE(hutch->staticJudgeNode(carrot));
  run(0.4f);
  EXPECT_NEAR(footOf(carrot, hutch).x, 121.8f + 7, 0.6f);
  EXPECT_NEAR(footOf(carrot, hutch).y, 20, 0.6f);
}

}  // namespace
}  // namespace town::petshop
