// The beds, the bathrooms, the rim and the dustbins of the dormitory.
#include <cmath>

#include "app/dormitory/node/Bathroom.h"
#include "app/dormitory/node/Catchers.h"
#include "app/dormitory/node/S_bed.h"
#include "dormitory_fixture.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::dormitory {
namespace {

// Each test works on the furniture of a freshly entered scene. The usual pattern is to put a node
// at a point in the holder's space, ask the holder's staticJudgeNode, run the clock for the
// movement and then check parent, position and z. Lifting is imitated by calling roleTouchBegan on
// the holder.
class DormitoryNodesTest : public DormitoryTest {
 protected:
  // A failed entry is fatal here and skips the test body, so the tests can rely on ml_.
  void SetUp() override {
    DormitoryTest::SetUp();
    ml_ = enter();
    ASSERT_NE(ml_, nullptr);
  }
  // Finds a bed by its holder id. The result is null when no holder has the id or when the holder
  // is not a bed, so callers check it first.
  S_bed* bed(int id) { return dynamic_cast<S_bed*>(ml_->roleHolder(id)); }
  static Point footIn(LifeNode* n, Node* holder) {
    Rect box = n->getBoundingBoxWorld();
    return holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  }
  MainLayer* ml_ = nullptr;
};

TEST_F(DormitoryNodesTest, BedTakesOneSleeperInsideItsLengthAtItsKindOffset) {
  S_bed* left = bed(10);
  S_bed* right = bed(12);
  ASSERT_TRUE(left && right);
  struct Row {
    float x;
    bool taken;
  };
  // Both limits are exclusive: 20 and 480 are refused, 21 and 479 are taken.
  for (Row r : {Row{20, false}, Row{21, true}, Row{479, true}, Row{480, false}}) {
    SCOPED_TRACE(r.x);
    LifeNode* zv = make("R_zv");
    putAt(zv, left, {r.x, 60}, false);
    EXPECT_EQ(left->staticJudgeNode(zv), r.taken);
    if (!r.taken) continue;
    EXPECT_EQ(zv->getParent(), left);
    EXPECT_EQ(left->_isPlaceRole, S_bed::kTaken);
    EXPECT_FLOAT_EQ(zv->getRotation(), -90);
    // Taken: a second sleeper is refused; lifting the first frees the bed.
    LifeNode* other = make("R_child");
    putAt(other, left, {250, 60}, false);
    EXPECT_FALSE(left->staticJudgeNode(other));
    // Lifting undoes what laying down did: the bed is free again and the sleeper's turn of -90
    // degrees goes back to 0. Both nodes are then removed so that the next row finds an empty bed.
    left->roleTouchBegan(zv);
    EXPECT_EQ(left->_isPlaceRole, S_bed::kFree);
    EXPECT_FLOAT_EQ(zv->getRotation(), 0);
    Tool.removeNode(zv);
    Tool.removeNode(other);
  }
  struct Kind {
    const char* kind;
    S_bed* bed;
    Point at;
  };
  // All four are let go at the same point, so the different places come from the kind and the side
  // of the bed. For "nobody" the right-hand bed lies 20 further along x than the left-hand one,
  // for "baby" 10 less.
  for (Kind k : {Kind{"nobody", left, {225, 85}}, Kind{"nobody", right, {245, 85}},
                 Kind{"baby", left, {240, 20}}, Kind{"baby", right, {230, 20}}}) {
    SCOPED_TRACE(std::string(k.kind) + (k.bed == right ? " right" : " left"));
    LifeNode* role = make("R_child");
    role->_categoryName = k.kind;
    putAt(role, k.bed, {250, 60}, false);
    ASSERT_TRUE(k.bed->staticJudgeNode(role));
    EXPECT_NEAR(role->getPosition().x, k.at.x, 0.01);
    EXPECT_NEAR(role->getPosition().y, k.at.y, 0.01);
    // A sleeper is shown at half its own size; relativeScale turns that into a scale below the
    // bed, whatever the bed's own scale is.
    EXPECT_FLOAT_EQ(role->getScaleX(), relativeScale(k.bed, 0.5f * role->_size));
    k.bed->roleTouchBegan(role);
    Tool.removeNode(role);
  }
}

TEST_F(DormitoryNodesTest, BedLaysPropsInThreeBandsAndRefusesPlantPots) {
  S_bed* b = bed(11);
  ASSERT_NE(b, nullptr);
  struct Row {
    float x;
    bool taken;
    std::optional<float> centre;  // where the prop's bottom centre lands
    int z;
  };
  // Up to 30 a prop is refused, 31 to 69 is moved to 70 behind the bed's front at z -1, 70 to 400
  // is taken, and from 401 the z is -5. An empty centre or a z of 0 means that the row does not
  // check it. The cups stay on the bed, so a prop does not block the next one.
  for (Row r : {Row{30, false, {}, 0}, Row{31, true, 70.f, -1}, Row{69, true, 70.f, -1},
                Row{70, true, {}, 0}, Row{400, true, {}, 0}, Row{401, true, {}, -5}}) {
    SCOPED_TRACE(r.x);
    LifeNode* cup = make("D_cup", Value::object({{"tag", 23}}));
    putAt(cup, b, {r.x, 20});
    EXPECT_EQ(b->staticJudgeNode(cup), r.taken);
    run(0.4f);
    if (!r.taken) continue;
    ASSERT_EQ(cup->getParent(), b);
    if (r.centre) {
      EXPECT_NEAR(footIn(cup, b).x, *r.centre, 0.5);
    }
    if (r.z) {
      EXPECT_EQ(cup->getLocalZOrder(), r.z);
    }
  }
  LifeNode* pot = make("D_cup", Value::object({{"tag", 23}}));
  // Same class and tag as the cups, and x 200 lies within the accepted range, so the category name
  // alone causes the refusal.
  pot->_categoryName = "d_plant_pot3";
  putAt(pot, b, {200, 20});
  EXPECT_FALSE(b->staticJudgeNode(pot));
}

TEST_F(DormitoryNodesTest, BedLaysDownEveryCharacterFoundAtGameStart) {
  Value kid = Value::object({{"node", "R_child"}, {"params", Value::object({{"position", Value(Point(200, 45))}})}});
  Value kids = Value::table();
  kids.push(kid);
  // Copied so that the two children do not share one table of data.
  kids.push(kid.deepCopy());
  Value e = Value::object({{"node", Value("S_bed")},
                           {"params", Value::object({{"position", Value(Point(4000, 520))}, {"tblIndex", 90}})},
                           {"child", kids}});
  auto* b = dynamic_cast<S_bed*>(LifeTool.loadUIAndChild(e, ml_->_bg.get()));
  ASSERT_NE(b, nullptr);
  // Laying down happens here, so the children have to be loaded before it. Unlike a drop during
  // play, it accepts more than one character.
  b->initData();
  std::vector<LifeNode*> roles;
  for (auto& c : b->getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "RoleNode") roles.push_back(l);
  ASSERT_EQ(roles.size(), 2u);
  for (LifeNode* r : roles) {
    // The bed stands at x 4000, which makes it a right-hand one, so its sleepers are turned by 90
    // and not by -90.
    EXPECT_FLOAT_EQ(r->getRotation(), 90);
    EXPECT_EQ(r->getLocalZOrder(), -1);
    EXPECT_NEAR(r->getPosition().x, 200, 0.01);
  }
  EXPECT_EQ(b->_isPlaceRole, S_bed::kTaken);
  // The taken mark is a single state and not a count: lifting one of the two sleepers frees the
  // bed although the other is still there.
  b->roleTouchBegan(roles[0]);
  EXPECT_EQ(b->_isPlaceRole, S_bed::kFree);
}

TEST_F(DormitoryNodesTest, ToiletSeatsOneStandingCharacterWithTheLidUp) {
  auto* stool = findNode<S_closestool>(ml_->_bg.get(), "S_closestool");
  ASSERT_NE(stool, nullptr);
  EXPECT_EQ(ml_->publishedNode<S_closestool>("_stool") != nullptr, true);
  // Uses the same point for each node, so a different answer comes from the state of the node or
  // of the toilet.
  auto drop = [&](LifeNode* n) {
    putAt(n, stool, {70, 60});
    return stool->staticJudgeNode(n);
  };
  LifeNode* cup = make("D_cup", Value::object({{"tag", 23}}));
  EXPECT_FALSE(drop(cup));
  // Status 2 is the lid down, which refuses the character; 1 is the lid up.
  stool->_status = 2;
  LifeNode* kid = make("R_child");
  EXPECT_FALSE(drop(kid));
  stool->_status = 1;
  kid->_status = 2;  // seated elsewhere: refused unless it is the role 11
  EXPECT_FALSE(drop(kid));
  kid->_name = Value(11);
  ASSERT_TRUE(drop(kid));
  run(0.4f);
  // The seat point without the anchor offset is (78, 83) less the character's own sitAction() in
  // height.
  Point child = kid->getPosition() - snode::anchorOffset(kid, Point(0.5f, 0));
  float kidSit = dynamic_cast<GenericRole*>(kid)->sitAction();
  EXPECT_NEAR(child.x, 78, 0.01);
  EXPECT_NEAR(child.y, 83 - kidSit, 0.01);
  EXPECT_FALSE(stool->_canTouch);
  LifeNode* second = make("R_child");
  EXPECT_FALSE(drop(second));
  // A tap while someone sits does nothing.
  stool->onTouchBegan2(0, 0, {});
  EXPECT_EQ(stool->_status, 1);
  // The flush starts 1.5 s after sitting down and lasts 1.2 s more.
  EXPECT_TRUE(stool->_pumpAct);
  // With the 0.4 s already run this makes 2.8 s, just past the 2.7 s at which the flush ends.
  run(2.4f);
  EXPECT_FALSE(stool->_pumpAct);
  EXPECT_EQ(stool->_water.get(), nullptr);
  stool->roleTouchBegan(kid);
  EXPECT_TRUE(stool->_canTouch);
  EXPECT_EQ(kid->_status, 1);
  // An adult sits 5 lower than the child did.
  kid->removeFromPlay();
  LifeNode* adult = make("R_adult");
  ASSERT_TRUE(drop(adult));
  run(0.4f);
  Point seat = adult->getPosition() - snode::anchorOffset(adult, Point(0.5f, 0));
  EXPECT_NEAR(seat.x, 78, 0.01);
  EXPECT_NEAR(seat.y, 78 - dynamic_cast<GenericRole*>(adult)->sitAction(), 0.01);
  stool->roleTouchBegan(adult);
  // Lets the flush started by the adult run out. Otherwise _pumpAct would still be set below and
  // would say nothing about the button.
  run(3);
  // The button flushes only with the lid down.
  Point btn = stool->convertToWorldSpace(Point(125.1f, 147.3f));
  // The first press on the button finds the lid up and just closes it. After the lid has had time
  // to come down, the second press flushes and leaves the lid closed.
  stool->onTouchBegan2(btn.x, btn.y, {});
  EXPECT_EQ(stool->_status, 2);
  EXPECT_FALSE(stool->_pumpAct);
  run(1.5f);
  stool->onTouchBegan2(btn.x, btn.y, {});
  EXPECT_EQ(stool->_status, 2);
  EXPECT_TRUE(stool->_pumpAct);
}

TEST_F(DormitoryNodesTest, ShowerTapsToggleWithoutGuardAndBasinIgnoresTapsDuringItsBounce) {
  auto* shower = findNode<S_shower>(ml_->_bg.get(), "S_shower");
  auto* basin = findNode<S_wash_basin>(ml_->_bg.get(), "S_wash_basin");
  ASSERT_TRUE(shower && basin);
  // An even number of taps brings the shower back to status 1, off. The pauses of 0.08 s are
  // shorter than the time the shower takes to put its emitter away, so a guard against quick taps
  // would change the result.
  for (int i = 0; i < 4; ++i) {
    shower->onTouchBegan2(0, 0, {});
    run(0.08f);
  }
  run(0.3f);
  EXPECT_EQ(shower->_status, 1);
  EXPECT_EQ(shower->_showerParti.get(), nullptr);
  EXPECT_FALSE(shower->_waterSound);
  // Off and on again within 0.2 s: the new emitter keeps running.
  shower->onTouchBegan2(0, 0, {});
  shower->onTouchBegan2(0, 0, {});
  shower->onTouchBegan2(0, 0, {});
  run(0.4f);
  ASSERT_NE(shower->_showerParti.get(), nullptr);
  EXPECT_EQ(shower->_showerParti->getPosition(), shower->getPosition() + Point(-35, 86));
  EXPECT_TRUE(soundSystem().isPlaying(shower->_waterSound));

  // The second tap falls into the bounce and is ignored; otherwise the basin would be closed
  // again.
  basin->onTouchBegan2(0, 0, {});
  basin->onTouchBegan2(0, 0, {});
  EXPECT_TRUE(basin->_isOpen);
  run(0.25f);
  EXPECT_TRUE(basin->_water->isVisible());
  basin->onTouchBegan2(0, 0, {});
  EXPECT_FALSE(basin->_isOpen);
  run(0.5f);
  EXPECT_FALSE(basin->_water->isVisible());
}

TEST_F(DormitoryNodesTest, RimCatchesSmallPropsOverTheRingAndFliesThemThrough) {
  auto* rim = findNode<S_rim>(ml_->_bg.get(), "S_rim");
  ASSERT_NE(rim, nullptr);
  EXPECT_EQ(ml_->publishedNode<S_rim>("_rim"), rim);
  struct Row {
    const char* what;
    float width;  // content width; judged at 0.9 of it
    Point at;
    bool taken;
  };
  // Edge points a hair outside the ring's bounds, which float arithmetic cannot hit exactly.
  for (Row r : {Row{"96 wide", 96 / 0.9f, {62.2f, 60}, false},
                Row{"95 wide", 95 / 0.9f, {62.2f, 60}, true},
                Row{"at y 27", 40, {62.2f, 26.99f}, false},
                Row{"at x 22.2", 40, {22.19f, 60}, false},
                Row{"at x 102.2", 40, {102.21f, 60}, false},
                Row{"at x 23", 40, {23, 60}, true}}) {
    SCOPED_TRACE(r.what);
    LifeNode* n = make("D_normal", Value::object({{"imgName", "dormitory/dynamic/book/2.png"}}));
    n->setContentSize(Size(r.width, 20));
    float own = n->getScaleX();
    // Put where the rim judges it: at 0.9 of its size.
    n->setScale(0.9f * own);
    // The order matters: the scale is set first, so that the foot is placed for the size at which
    // the rim judges. A refused prop must get its own scale back.
    putAt(n, rim, r.at);
    EXPECT_EQ(rim->staticJudgeNode(n), r.taken);
    if (!r.taken) EXPECT_FLOAT_EQ(n->getScaleX(), own);
    else EXPECT_EQ(n->getParent(), rim);
    Tool.removeNode(n);
  }
  LifeNode* ball = make("R_child");
  putAt(ball, rim, {62.2f, 60});
  EXPECT_FALSE(rim->staticJudgeNode(ball));
  // 275 units from the ring: half a second to it, then the ring shakes (z 50).
  LifeNode* n = make("D_normal", Value::object({{"imgName", "dormitory/dynamic/book/2.png"}}));
  n->setContentSize(Size(30, 20));
  // _rimPos is in the rim's space, so the node has to be a child of the rim before its position is
  // set from it.
  n->changeParent(rim, 0, false);
  n->setPosition(rim->_rimPos + Point(275, 0));
  rim->throw2Rim(n, false);
  // 275 units in half a second. At 0.45 s the prop is still on its way at z 600; at 0.55 s it has
  // reached the ring and dropped to z 50. In the end it leaves the rim for another parent.
  run(0.45f);
  EXPECT_EQ(n->getLocalZOrder(), 600);
  run(0.1f);
  EXPECT_EQ(n->getLocalZOrder(), 50);
  run(2);
  EXPECT_NE(n->getParent(), rim);
}

TEST_F(DormitoryNodesTest, DustbinSwallowsOnlyWhenOpen) {
  auto* bin = findNode<S_dustbin2>(ml_->_bg.get(), "S_dustbin2");
  ASSERT_NE(bin, nullptr);
  Size cs = bin->getContentSize();
  LifeNode* book = make("D_book", Value::object({{"tag", 2}, {"imgPath", "dormitory/dynamic/book2/"}}));
  // Starts at 1 so that both cases can be told apart: a closed bin leaves it at 1, while an open
  // one sets it to 2 even for a book it refuses.
  book->_status = 1;
  putAt(book, bin, {cs.width / 2, 40});
  EXPECT_FALSE(bin->staticJudgeNode(book));
  EXPECT_EQ(book->_status, 1);  // a closed bin does not touch it
  bin->onTouchBegan2(0, 0, {});
  bin->onTouchBegan2(0, 0, {});  // within 0.3 s: ignored
  EXPECT_EQ(bin->_status, 2);
  run(0.4f);
  EXPECT_EQ(bin->_myInfo.get("params").get("status").asInt(), 2);
  // Just outside the left edge, so the open bin refuses the book because of its place.
  putAt(book, bin, {-2, 40});
  EXPECT_FALSE(bin->staticJudgeNode(book));
  EXPECT_EQ(book->_status, 2);  // set even though refused
  LifeNode* kept = make("D_cup", Value::object({{"tag", 23}}));
  kept->_ignoreDustbin = true;
  putAt(kept, bin, {cs.width / 2, 40});
  EXPECT_FALSE(bin->staticJudgeNode(kept));
  LifeNode* kid = make("R_child");
  putAt(kid, bin, {cs.width / 2, 40});
  EXPECT_FALSE(bin->staticJudgeNode(kid));
  LifeNode* cup = make("D_cup", Value::object({{"tag", 23}}));
  LifeTool.saveData(cup);
  // The cup has to be in the layout first, or its absence at the end would prove nothing.
  ASSERT_TRUE(LifeTool.inPlaceLayout(cup));
  // Taken before the drop, because the cup no longer exists when the layout is searched for its
  // entry.
  Value entry = cup->_myInfo;
  putAt(cup, bin, {cs.width / 2, 40});
  ASSERT_TRUE(bin->staticJudgeNode(cup));
  EXPECT_TRUE(bin->_dropping);
  // The handle can still be asked after the node is gone, which the plain pointer cannot.
  Handle<LifeNode> h = snode::handleOf(cup);
  run(0.5f);
  EXPECT_FALSE(bin->_dropping);
  EXPECT_TRUE(isNodeGone(h.get()));
  EXPECT_FALSE(findEntry(savedLayout(), entry, nullptr, nullptr));
}

TEST_F(DormitoryNodesTest, ShowerRunsAgainNextVisitAndBasinIsShut) {
  auto* shower = findNode<S_shower>(ml_->_bg.get(), "S_shower");
  auto* basin = findNode<S_wash_basin>(ml_->_bg.get(), "S_wash_basin");
  ASSERT_TRUE(shower && basin);
  // One tap each turns the shower on and opens the basin. The shower's state is brought back with
  // its emitter and sound, while the basin starts shut whatever it was.
  shower->onTouchBegan2(0, 0, {});
  basin->onTouchBegan2(0, 0, {});
  run(0.3f);
  leave();
  ml_ = enter();
  ASSERT_NE(ml_, nullptr);
  shower = findNode<S_shower>(ml_->_bg.get(), "S_shower");
  basin = findNode<S_wash_basin>(ml_->_bg.get(), "S_wash_basin");
  EXPECT_EQ(shower->_status, 2);
  EXPECT_NE(shower->_showerParti.get(), nullptr);
  EXPECT_TRUE(soundSystem().isPlaying(shower->_waterSound));
  EXPECT_FALSE(basin->_isOpen);
}

}  // namespace
}  // namespace town::dormitory
