// The nursery's bathroom: the bathtubs' drop rule and filling, the shower across visits, the
// washstand's limits and its automatic stop, the toilet's seat and flush, the dustbins and the
// tissue box.
#include "app/nursery/node/Bath.h"
#include "app/nursery/node/Fixtures.h"
#include "app/nursery/node/Washroom.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/tools/tools.h"
#include "nursery_fixture.h"

namespace town::nursery::testing {
namespace {

using BathTest = NurseryTest;

// Makes the fixture's setLayout reachable from the free function below, which is not a member of
// the fixture.
struct NurseryTestAccess : NurseryTest {
  using NurseryTest::setLayout;
};

// A place of just the fixtures under test, standing on the floor.
void bathroomOnly() {
  // Must run before enter(), which builds the place from this layout. The tap is nested in the
  // sink's entry, so its position is relative to the sink.
  NurseryTestAccess::setLayout({layoutEntry("S_bathtub", {600, 100}, Value::object({{"tag", 2}})),
             layoutEntry("S_stool", {900, 100}),
             layoutEntry("S_dustbin", {1100, 100}, Value::object({{"tag", 1}, {"imgName", "nursery/static/dustbin/dustbin2.png"}})),
             layoutEntry("S_sink", {300, 150}, Value::object({{"tag", 1}, {"imgName", "nursery/static/washstand/1.png"}}),
                         {layoutEntry("S_tap", {72.7f, 114.7f}, Value::object({{"tag", 1}, {"z", 100}}))})});
}

// Scale 1 makes the content size the size on screen before any parent's scale, so a case's numbers
// can be set directly against a fixture's limits.
LifeNode* sized(LifeNode* n, Size s) {
  n->setContentSize(s);
  n->setScale(1);
  return n;
}

TEST_F(BathTest, TubTakesOneCharacterAndSmallPropsAndSendsTheRestDown) {
  bathroomOnly();
  enter();
  auto* tub = find<S_bathtub>("S_bathtub");
  ASSERT_NE(tub, nullptr);
  // A baby lies at y 65 and keeps its clothes.
  LifeNode* baby = build("R_baby", {100, 400}, Value::object({{"name", "21"}}));
  standAt(baby, tub, {90, 80});
  EXPECT_TRUE(tub->staticJudgeNode(baby));
  run(0.5f);
  EXPECT_EQ(baby->getParent(), tub);
  // Subtracting the anchor offset turns the node's position into that of its bottom centre, the
  // point that has to rest at 65.
  EXPECT_NEAR(baby->getPositionY() - Tool.getChangeAnchorOffset(baby, {0.5f, 0}).y, 65, 0.5f);
  EXPECT_TRUE(tub->_isRole);
  // A second character is refused and stays where it was.
  LifeNode* adult = build("R_adult", {200, 400}, Value::object({{"sex", 1}}));
  standAt(adult, tub, {90, 80});
  EXPECT_FALSE(tub->staticJudgeNode(adult));
  // The baby lifted out: the next adult is dressed for the bath by its sex.
  tub->roleTouchBegan(baby);
  baby->placeFloor(Point(100, 40));
  run(0.5f);
  for (int sex : {1, 2}) {
    LifeNode* a = build("R_adult", {200, 400}, Value::object({{"sex", sex}}));
    standAt(a, tub, {90, 80});
    EXPECT_TRUE(tub->staticJudgeNode(a));
    run(0.5f);
    auto* role = dynamic_cast<GenericRole*>(a);
    ASSERT_NE(role->getClothesNode(), nullptr);
    EXPECT_EQ(role->getClothesNode()->_tag, sex == 1 ? 39 : 40);
    tub->roleTouchBegan(a);
    a->placeFloor(Point(200, 40));
    run(0.5f);
  }
  // One cloth for each of the two adults. The baby kept its own clothes and adds none.
  EXPECT_EQ(tub->_bathClothes.list.size(), 2u) << "each bath cloth made is on record";
  // Props: a narrow one is taken, one 110 wide goes to the floor, a low drop goes to the floor,
  // and a small holder of characters that is not taken is refused.
  struct Case {
    Size size;
    Point at;
    bool canPlaceRole;
    std::optional<bool> answer;
    bool inTub;
  };
  // True means the tub has dealt with the drop, not that the prop lies inside: the 110 wide prop
  // and the one released at y 20 both answer true yet end up outside. Only the holder of
  // characters answers false.
  for (Case c : {Case{{60, 30}, {90, 80}, false, true, true}, Case{{110, 30}, {90, 80}, false, true, false},
                 Case{{60, 30}, {90, 20}, false, true, false}, Case{{60, 30}, {90, 80}, true, false, false}}) {
    LifeNode* prop = sized(build("D_toy", {300, 400}, Value::object({{"tag", 40}})), c.size);
    prop->_canPlaceRole = c.canPlaceRole;
    standAt(prop, tub, c.at);
    EXPECT_EQ(tub->staticJudgeNode(prop), *c.answer) << c.size.width << " " << c.at.y;
    run(0.5f);
    EXPECT_EQ(prop->getParent() == tub, c.inTub) << c.size.width << " " << c.at.y;
  }
}

TEST_F(BathTest, ShowerFillsTheTubOnceAndTheNextVisitOpensFilled) {
  enter();
  auto* tub = find<S_bathtub>("S_bathtub", 1, 2);
  auto* small = find<S_bathtub>("S_bathtub", 1, 1);
  ASSERT_TRUE(tub && small);
  EXPECT_EQ(tub->_status, 0);
  EXPECT_TRUE(tub->_waves.empty());
  // The tag 1 tub is full from the start, while the tag 2 tub depends on the shower.
  EXPECT_EQ(small->_status, 1);
  EXPECT_EQ(small->_waves.size(), 2u);
  auto* tap = find<S_tap>("S_tap", 1, 2);
  tap->onTouchBegan2(0, 0, {});  // as the shower head passes it on
  EXPECT_EQ(tap->_status, 2);
  EXPECT_NE(tap->_showerParti.get(), nullptr);
  EXPECT_TRUE(tub->_waves.empty()) << "the water comes 0.5 s later";
  run(0.6f);
  EXPECT_EQ(tub->_waves.size(), 2u);
  tap->onTouchBegan2(0, 0, {});
  run(0.4f);
  EXPECT_EQ(tap->_status, 1);
  EXPECT_EQ(tub->_waves.size(), 2u) << "closing the shower keeps the water";
  tap->onTouchBegan2(0, 0, {});
  run(0.6f);
  EXPECT_EQ(tub->_waves.size(), 2u) << "filled once a visit";
  leave();
  enter();
  // Leaving the place ends the life of its nodes, so tub and tap are looked up again. What they
  // show now can only come from saved state.
  tub = find<S_bathtub>("S_bathtub", 1, 2);
  tap = find<S_tap>("S_tap", 1, 2);
  EXPECT_GT(tub->_status, 0);
  EXPECT_EQ(tub->_waves.size(), 2u);
  EXPECT_EQ(tap->_status, 2);
  EXPECT_NE(tap->_showerParti.get(), nullptr) << "a shower left open runs again";
}

TEST_F(BathTest, WashstandTakesSmallPropsUpToItsLimitAndStopsAfterFiveSeconds) {
  bathroomOnly();
  enter();
  auto* sink = find<S_sink>("S_sink");
  auto* tap = find<S_tap>("S_tap");
  ASSERT_TRUE(sink && tap);
  EXPECT_EQ(sink->_tap.get(), tap);
  struct Case {
    Size size;
    bool canPlaceRole;
    bool taken;
  };
  // Each refused case breaks one limit alone: 101 is too wide, 71 too high, and the last prop has
  // a fitting size but can hold characters. Here false is a plain refusal, unlike the tub's true
  // for things sent to the floor.
  for (Case c : {Case{{50, 30}, false, true}, Case{{101, 30}, false, false}, Case{{50, 71}, false, false},
                 Case{{50, 30}, true, false}}) {
    LifeNode* prop = sized(build("D_cup", {100, 450}, Value::object({{"tag", 12}})), c.size);
    prop->_canPlaceRole = c.canPlaceRole;
    standAt(prop, sink, {82, 90});
    EXPECT_EQ(sink->staticJudgeNode(prop), c.taken) << c.size.width << "x" << c.size.height;
    run(0.4f);
  }
  // Filled up to 13 children, the basin takes nothing more.
  while (sink->getChildrenCount() < size_t(S_sink::kMaxChildren)) sink->addChild(std::make_shared<Node>());
  // At 40 by 30 this cup would fit, so the refusal can only come from the number of children.
  LifeNode* late = sized(build("D_cup", {100, 450}, Value::object({{"tag", 12}})), {40, 30});
  standAt(late, sink, {82, 90});
  EXPECT_FALSE(sink->staticJudgeNode(late));
  // The water runs five seconds and stops by itself; the tap shows closed again.
  tap->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(sink->_isOpen);
  // The button's x tells the state: 35.3 while the water runs, 40.3 when closed.
  EXPECT_FLOAT_EQ(tap->_button->getPositionX(), 35.3f);
  // 4.8 s is just before the automatic stop and the further 0.4 s, 5.2 in all, just after it.
  run(4.8f);
  EXPECT_TRUE(sink->_isOpen);
  run(0.4f);
  EXPECT_FALSE(sink->_isOpen);
  EXPECT_FLOAT_EQ(tap->_button->getPositionX(), 40.3f);
  // A tap during the run closes it and cancels the automatic stop.
  tap->onTouchBegan2(0, 0, {});
  run(0.3f);
  tap->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(sink->_isOpen);
  // A stop left pending would act on the next run of water and cut it short.
  EXPECT_EQ(sink->_autoAct, 0);
}

TEST_F(BathTest, ToiletSeatsOneCharacterAndFlushesTissuesAndUsedDiapers) {
  bathroomOnly();
  enter();
  auto* stool = find<S_stool>("S_stool");
  ASSERT_NE(stool, nullptr);
  LifeNode* child = build("R_child", {100, 400});
  standAt(child, stool, {50, 40});
  EXPECT_TRUE(stool->staticJudgeNode(child));
  run(0.5f);
  // The seated child blocks the lid, so the tap below leaves the status at 1, lid up. Lifting the
  // child makes the toilet touchable again.
  EXPECT_FALSE(stool->_canTouch);
  stool->onTouchBegan2(0, 0, {});
  EXPECT_EQ(stool->_status, 1) << "no lid while a character sits";
  LifeNode* other = build("R_child", {100, 400});
  standAt(other, stool, {50, 40});
  EXPECT_FALSE(stool->staticJudgeNode(other));
  stool->roleTouchBegan(child);
  EXPECT_TRUE(stool->_canTouch);
  // Diapers flush only in status 3; tissue always, with the lid up.
  struct Case {
    const char* cls;
    int status;
    bool flushed;
  };
  for (Case c : {Case{"D_diaper", 1, false}, Case{"D_diaper", 3, true}, Case{"D_paper", 1, true}}) {
    LifeNode* p = sized(build(c.cls, {100, 450}, Value::object({{"status", c.status}})), {40, 30});
    // Status is set on the node itself as well as in its parameters, so the case holds whatever
    // the prop's own set-up made of the parameter.
    p->_status = c.status;
    standAt(p, stool, {50, 60});
    EXPECT_EQ(stool->staticJudgeNode(p), c.flushed) << c.cls << c.status;
    // A flushed prop is removed while time runs, so the check afterwards goes through a handle
    // instead of the raw pointer.
    Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(p->self()));
    run(0.6f);
    EXPECT_EQ(isNodeGone(h.get()), c.flushed) << c.cls << c.status;
  }
  // Flushing must also take the tissue out of the saved layout, or it would be back on the next
  // visit.
  EXPECT_EQ(countClass(savedLayout(), "D_paper"), 0);
  stool->onTouchBegan2(0, 0, {});
  EXPECT_EQ(stool->_status, 2);
  LifeNode* paper = sized(build("D_paper", {100, 450}), {40, 30});
  standAt(paper, stool, {50, 60});
  EXPECT_FALSE(stool->staticJudgeNode(paper)) << "lid down";
  // The splash grows with the thing that falls in: 0.5 for 20 by 20, 0.8 for 60 by 40 and 1.3 for
  // 100 by 100.
  EXPECT_EQ(S_stool::splashScale({20, 20}), 0.5f);
  EXPECT_FLOAT_EQ(S_stool::splashScale({60, 40}), 0.8f);
  EXPECT_EQ(S_stool::splashScale({100, 100}), 1.3f);
}

TEST_F(BathTest, AClosedBinRefusesAndAnOpenOneSwallowsForGood) {
  bathroomOnly();
  enter();
  auto* bin = find<S_dustbin>("S_dustbin");
  ASSERT_NE(bin, nullptr);
  // The bin starts open, so this first tap closes it.
  bin->onTouchBegan2(0, 0, {});
  run(0.3f);
  EXPECT_FALSE(bin->_isOpen);
  LifeNode* toy = sized(build("D_toy", {100, 450}, Value::object({{"tag", 40}})), {40, 30});
  standAt(toy, bin, {40, 60});
  EXPECT_FALSE(bin->staticJudgeNode(toy));
  leave();
  enter();
  bin = find<S_dustbin>("S_dustbin");
  EXPECT_FALSE(bin->_isOpen) << "left closed, it opens closed";
  bin->onTouchBegan2(0, 0, {});
  run(0.5f);
  EXPECT_TRUE(bin->_isOpen);
  toy = sized(build("D_toy", {100, 450}, Value::object({{"tag", 40}})), {40, 30});
  // Saved on purpose before the drop: the count of 1 proves the toy was in the layout, so the
  // later 0 shows that the bin removed it there too.
  LifeTool.saveData(toy);
  EXPECT_EQ(countClass(savedLayout(), "D_toy"), 1);
  standAt(toy, bin, {40, 60});
  EXPECT_TRUE(bin->staticJudgeNode(toy));
  run(0.6f);
  EXPECT_EQ(find("D_toy"), nullptr);
  EXPECT_EQ(countClass(savedLayout(), "D_toy"), 0);
}

TEST_F(BathTest, EachPullOfTheHangingTissueHangsExactlyOneNew) {
  enter();
  auto* box = find<S_carton>("S_carton");
  ASSERT_NE(box, nullptr);
  // Counts only tissues that are still children of the box and not already on their way out, so a
  // pulled one drops out of the number.
  auto papers = [&] {
    int n = 0;
    for (auto& c : box->getChildren())
      if (auto* l = asLife(c.get()); l && l->_categoryName == "d_paper" && !isNodeGone(l)) ++n;
    return n;
  };
  ASSERT_EQ(papers(), 1);
  // The second round pulls the replacement, which shows that a new tissue can be pulled just like
  // the first.
  for (int pull = 1; pull <= 2; ++pull) {
    LifeNode* hanging = nullptr;
    for (auto& c : box->getChildren())
      if (auto* l = asLife(c.get()); l && l->_categoryName == "d_paper") hanging = l;
    ASSERT_NE(hanging, nullptr);
    // Pulled by a finger at its lower part, below the box.
    Rect r = hanging->getBoundingBoxWorld();
    Point from(r.getMidX(), r.getMinY() + 3);
    // Each pull uses a fresh touch number, so the dispatcher cannot confuse it with an earlier
    // finger.
    int id = nextTouch_++;
    touchDispatcher().began(id, from);
    // A frame passes between the touch steps so that the drag is handled as movement over time,
    // not as one jump.
    run(1 / 60.f);
    touchDispatcher().moved(id, from + Point(60, -10));
    run(1 / 60.f);
    touchDispatcher().ended(id, from + Point(120, -20));
    Handle<LifeNode> pulled(std::static_pointer_cast<LifeNode>(hanging->self()));
    run(1);
    // The pulled tissue must live on outside the box. Had it been destroyed, the box would still
    // hold one tissue and the count alone would not show the loss.
    ASSERT_NE(pulled.get(), nullptr) << pull;
    EXPECT_NE(pulled->getParent(), box) << pull;
    EXPECT_EQ(papers(), 1) << pull;
  }
  LifeNode* fresh = nullptr;
  for (auto& c : box->getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "d_paper") fresh = l;
  ASSERT_NE(fresh, nullptr);
  // The replacement must hang at the fixed spot (28, -23), wherever the last one was dragged.
  EXPECT_NEAR(fresh->getPositionX(), 28.0f, 0.01f);
  EXPECT_NEAR(fresh->getPositionY(), -23.f, 0.01f);
}

}  // namespace
}  // namespace town::nursery::testing
