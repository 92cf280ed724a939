// The second floor's washroom (cubicle, door, toilet, tissue box, dustbins) and its basin
// corner (sink and tap, shelf, hand dryer, lamp, plant).
#include "app/luxurymall/node/BasinCorner.h"
#include "app/luxurymall/node/Washroom.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "tests/luxurymall/mall_fixture.h"

namespace town::luxurymall {
namespace {

// Tries the washroom's fittings one by one, with the second floor entered afresh for each test.
// Props are scaled and aimed by propAt(), dropped through staticJudgeNode(), and read back with
// footIn() once their hop is over. Tapped fittings are usually tapped twice in quick succession to
// show that a running animation holds off the second tap. Where state must survive a visit, the
// test enters the floor again and looks the node up anew.
class MallWashroomTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    enterFloor(2);
  }
  template <class T>
  static T* first(const std::string& cls) {
    return findNode<T>(LifeTool.strip(), cls);
  }
  // A prop `width` world units wide with its bottom centre on `local` of `holder`.
  static LifeNode* propAt(Node* holder, Point local, float width = 0, const std::string& cls = "D_cup") {
    LifeNode* n = LifeTool.loadUI(testsupport::layoutEntry(cls, Point(100, 100)), LifeTool.strip());
    // Width 0 keeps the prop's own size. The scale has to be set before footTo(), which measures
    // the box as it then stands.
    if (width > 0) n->setScale(width / n->getContentSize().width / bgScale());
    footTo(n, holder, local);
    return n;
  }
  static void footTo(LifeNode* n, Node* holder, Point local) {
    Rect b = n->getBoundingBoxWorld();
    Point shift = holder->convertToWorldSpace(local) - Point(b.getMidX(), b.getMinY());
    Node* parent = n->getParent();
    n->setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()) + shift));
  }
  static Point footIn(LifeNode* n, Node* holder) {
    Rect b = n->getBoundingBoxWorld();
    // This reverses footTo(): it goes through world space, so it also works when the node is not a
    // child of the holder.
    return holder->convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  }
  Touches none;
};

TEST_F(MallWashroomTest, TheDoorSwingsFromItselfOrTheCubicleAndDropsByState) {
  auto* room = first<S_toilet>("S_toilet");
  auto* door = first<S_toilet_door>("S_toilet_door");
  ASSERT_TRUE(room && door);
  EXPECT_EQ(room->roomDoor(), door) << "registered on the room";
  LifeNode* kid = roleAt(Point(4800, 300));
  EXPECT_TRUE(door->staticJudgeNode(kid)) << "shut: falls in front";
  run(1);
  EXPECT_EQ(kid->getParent(), LifeTool.strip());
  room->onTouchBegan2(0, 0, none);
  // The room's tap has already started the swing. Were this one accepted as well, the door would
  // turn back and its status would not be 2.
  door->onTouchBegan2(0, 0, none);
  EXPECT_EQ(door->_status, 2) << "one swing at a time";
  run(0.4f);
  EXPECT_TRUE(door->_ignoreDetect) << "open: drops pass to what is behind";
  EXPECT_FALSE(door->staticJudgeNode(kid));
  EXPECT_NEAR(door->getPositionY(), 300, 0.01f);
  door->onTouchBegan2(0, 0, none);
  run(0.5f);
  EXPECT_EQ(door->_status, 1);
  EXPECT_FALSE(door->_ignoreDetect);
  // The door's own position depends on its state: y 300 when open and 346.5 when shut.
  EXPECT_NEAR(door->getPositionY(), 346.5f, 0.01f);
}

TEST_F(MallWashroomTest, TheButtonClosesAnOpenLidThenFlushesOnceAtATime) {
  auto* stool = first<S_closestool>("S_closestool");
  ASSERT_NE(stool, nullptr);
  // Taps are given in world coordinates, and their place decides the action: the button flushes or
  // closes an open lid, the bowl works the lid. Status 1 is an open lid, 2 a closed one.
  Point button = stool->convertToWorldSpace(Point(125.1f, 147.3f));
  Point bowl = stool->convertToWorldSpace(Point(70, 60));
  ASSERT_EQ(stool->_status, 1);
  stool->onTouchBegan2(button.x, button.y, none);
  EXPECT_EQ(stool->_status, 2) << "the open lid closes instead of a flush";
  EXPECT_FALSE(stool->_pumpAct);
  stool->onTouchBegan2(button.x, button.y, none);
  EXPECT_TRUE(stool->_pumpAct);
  stool->onTouchBegan2(button.x, button.y, none);
  EXPECT_EQ(stool->_status, 2) << "nothing while it flushes, not even the lid";
  run(1.3f);
  EXPECT_FALSE(stool->_pumpAct) << "done after 1.2 s";
  stool->onTouchBegan2(bowl.x, bowl.y, none);
  EXPECT_EQ(stool->_status, 1);
}

TEST_F(MallWashroomTest, ASitterFlushesLaterAndFreesTheSeatWhenLifted) {
  auto* stool = first<S_closestool>("S_closestool");
  ASSERT_NE(stool, nullptr);
  auto* kid = dynamic_cast<GenericRole*>(roleAt(Point(100, 100)));
  footTo(kid, stool, Point(70, 60));
  // Set directly so that only the lid's state decides the answer; the same drop succeeds as soon
  // as it is 1.
  stool->_status = 2;
  EXPECT_FALSE(stool->staticJudgeNode(kid)) << "lid closed";
  stool->_status = 1;
  int flush = started("sfx26104104");
  ASSERT_TRUE(stool->staticJudgeNode(kid));
  EXPECT_EQ(kid->_status, 2);
  EXPECT_FALSE(stool->_canTouch);
  EXPECT_TRUE(kid->_notRaiseHand);
  LifeNode* other = roleAt(Point(100, 100));
  footTo(other, stool, Point(70, 60));
  EXPECT_FALSE(stool->staticJudgeNode(other)) << "one sitter";
  // The flush is timed from the moment of sitting: silent at 1.4 s, heard once by 1.6 s.
  run(1.4f);
  EXPECT_EQ(started("sfx26104104"), flush);
  run(0.2f);
  EXPECT_EQ(started("sfx26104104"), flush + 1) << "1.5 s after sitting down";
  stool->onTouchBegan2(0, 0, none);
  EXPECT_EQ(stool->_status, 1) << "taps do nothing while someone sits";
  // Touching the sitter undoes what sitting did: the stool accepts taps again and the character
  // stands and can receive drops.
  stool->roleTouchBegan(kid);
  EXPECT_TRUE(stool->_canTouch);
  EXPECT_EQ(kid->_status, 1);
  EXPECT_FALSE(kid->_ignoreDetect);
}

TEST_F(MallWashroomTest, ASitterIsFoundSeatedAfterAVisit) {
  auto* stool = first<S_closestool>("S_closestool");
  ASSERT_NE(stool, nullptr);
  LifeNode* kid = roleAt(Point(100, 100));
  footTo(kid, stool, Point(70, 60));
  ASSERT_TRUE(stool->staticJudgeNode(kid));
  run(0.5f);
  enterFloor(2);
  // The status and both flags must come back from the saved state alone, since nobody is dropped
  // on the stool this time.
  stool = first<S_closestool>("S_closestool");
  auto* again = findNode<GenericRole>(stool, "R_child");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->_status, 2);
  EXPECT_FALSE(stool->_canTouch);
  EXPECT_TRUE(again->_notRaiseHand);
}

TEST_F(MallWashroomTest, TheTissueBoxCarriesNarrowPropsAndCapsItsTissues) {
  auto* box = first<S_toilet_carton>("S_toilet_carton");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(mall()->publishedNode<S_baseCarton>("_carton"), box);
  // At 53 the prop is one unit too wide. The next is 52 and falls from height 300 to rest at 20,
  // so height does not matter to the box.
  EXPECT_FALSE(box->staticJudgeNode(propAt(box, Point(25, 30), 53)));
  LifeNode* cup = propAt(box, Point(25, 300), 52);
  ASSERT_TRUE(box->staticJudgeNode(cup)) << "high above the box, as wide as allowed";
  run(0.5f);
  EXPECT_EQ(cup->getParent(), box);
  EXPECT_NEAR(footIn(cup, box).y, 20, 0.5f);
  auto* paper = findNode<LifeNode>(box, "D_paper");
  ASSERT_NE(paper, nullptr);
  box->nodeTouchBegan(paper);
  // Touching the same tissue twice must add one entry, not two. The box then holds two tissues:
  // the reported one, still its child, and the refill.
  box->nodeTouchBegan(paper);
  run(0.3f);
  EXPECT_EQ(box->_papers.size(), 1u) << "reported once";
  EXPECT_EQ(childrenOf(box, "D_paper").size(), 2u) << "a new tissue in the slot";
  std::vector<Handle<LifeNode>> pulled;
  // One tissue is already listed, so 19 more make 20. The next refill removes the front entry,
  // which is the oldest, and leaves 19.
  for (int i = 0; i < 19; ++i) {
    LifeNode* p = LifeTool.loadUI(testsupport::layoutEntry("D_paper", Point(100 + i, 100)), LifeTool.strip());
    box->addPaper(p);
    pulled.push_back(handleOf(p));
  }
  Handle<LifeNode> oldest = box->_papers.front();
  box->loadNewPaper();
  run(0.1f);
  EXPECT_TRUE(isNodeGone(oldest.get())) << "the twentieth pulled tissue pushes the oldest out";
  EXPECT_EQ(box->_papers.size(), 19u);
}

TEST_F(MallWashroomTest, TheDustbinSwallowsPropsNarrowerThanItselfOnly) {
  auto* bin = first<S_toilet_dustbin1>("S_toilet_dustbin1");
  ASSERT_NE(bin, nullptr);
  float w = bin->getBoundingBoxWorld().size.width;
  // The limit is the bin's own width, exclusive: a prop exactly as wide is refused, one unit less
  // goes in.
  EXPECT_FALSE(bin->staticJudgeNode(propAt(bin, Point(25, 10), w)));
  EXPECT_FALSE(bin->staticJudgeNode(roleAt(Point(100, 100))));
  LifeNode* cup = propAt(bin, Point(25, 10), w - 1);
  Handle<LifeNode> h = handleOf(cup);
  ASSERT_TRUE(bin->staticJudgeNode(cup));
  // The flag is up only while the prop falls; by 0.4 s the prop is gone and the flag is down.
  EXPECT_TRUE(bin->_dropping);
  run(0.4f);
  EXPECT_TRUE(isNodeGone(h.get()));
  EXPECT_FALSE(bin->_dropping);
}

TEST_F(MallWashroomTest, TheSinkTakesSmallPropsOnItsLedgeAndCounter) {
  auto* sink = first<S_toilet_sink>("S_toilet_sink");
  ASSERT_NE(sink, nullptr);
  EXPECT_FALSE(sink->staticJudgeNode(propAt(sink, Point(150, 100), 61)));
  EXPECT_FALSE(sink->staticJudgeNode(propAt(sink, Point(60, 100), 30))) << "left of the basin";
  // Height decides first: at 190 the ledge takes the prop although x 220 lies beyond it. It is
  // moved back so that its right edge stays within 125, which puts the centre of a 30 wide prop at
  // 125 - 15 = 110 or less.
  LifeNode* high = propAt(sink, Point(220, 190), 30);
  ASSERT_TRUE(sink->staticJudgeNode(high)) << "above the ledge whatever its x";
  run(0.5f);
  Point p = footIn(high, sink);
  EXPECT_LE(p.x, 125 - 15 + 0.5f);
  EXPECT_GE(p.y, 199.5f);
  LifeNode* low = propAt(sink, Point(150, 100), 30);
  ASSERT_TRUE(sink->staticJudgeNode(low));
  run(0.5f);
  EXPECT_NEAR(footIn(low, sink).y, 95, 0.5f);
}

TEST_F(MallWashroomTest, TheShelfBoardsSplitAtSeventy) {
  auto* shelf = first<S_toilet_shelf>("S_toilet_shelf");
  ASSERT_NE(shelf, nullptr);
  // Exactly 70 belongs to neither board. Below it a prop rests at 10, above it somewhere from 80
  // to 90.
  EXPECT_FALSE(shelf->staticJudgeNode(propAt(shelf, Point(50, 70), 20)));
  struct Case {
    float y, lo, hi;
  } cases[] = {{40, 10, 10}, {120, 80, 90}};
  for (const Case& c : cases) {
    LifeNode* n = propAt(shelf, Point(50, c.y), 20);
    ASSERT_TRUE(shelf->staticJudgeNode(n)) << c.y;
    run(0.5f);
    float y = footIn(n, shelf).y;
    EXPECT_GE(y, c.lo - 0.5f) << c.y;
    EXPECT_LE(y, c.hi + 0.5f) << c.y;
  }
}

TEST_F(MallWashroomTest, TheTapTogglesOncePerSquashAndRunsAgainAfterAVisit) {
  auto* tap = first<S_toilet_tap>("S_toilet_tap");
  ASSERT_NE(tap, nullptr);
  auto* cup = findNode<GenericProp>(tap->getParent(), "D_cup");
  ASSERT_NE(cup, nullptr);
  tap->onTouchBegan2(0, 0, none);
  tap->onTouchBegan2(0, 0, none);
  EXPECT_TRUE(tap->_isOpen) << "the second tap falls into the squash";
  EXPECT_EQ(tap->_status, 2);
  run(0.3f);
  // Counted while the water already runs, so the one extra start can only come from entering the
  // floor again.
  int water = started("sfx26108005");
  enterFloor(2);
  tap = first<S_toilet_tap>("S_toilet_tap");
  ASSERT_NE(tap, nullptr);
  EXPECT_TRUE(tap->_isOpen) << "saved running";
  EXPECT_EQ(started("sfx26108005"), water + 1) << "with its sound";
  tap->onTouchBegan2(0, 0, none);
  // The wait covers the closing, after which the flag is down and the water is hidden as well.
  run(1.5f);
  EXPECT_FALSE(tap->_isOpen);
  EXPECT_FALSE(tap->_water->isVisible());
}

TEST_F(MallWashroomTest, TheDryerBlowsTwoSecondsAndTheLampKeepsItsState) {
  auto* dryer = first<S_toilet_handdryer>("S_toilet_handdryer");
  auto* lamp = first<S_toilet_lamp>("S_toilet_lamp");
  ASSERT_TRUE(dryer && lamp);
  int blow = started("sfx26142018");
  dryer->onTouchBegan2(0, 0, none);
  run(1.5f);
  // 1.5 s into the blow this tap is dropped; the one at 2.1 s starts a second blow, hence two
  // sounds from three taps.
  dryer->onTouchBegan2(0, 0, none);
  EXPECT_EQ(started("sfx26142018"), blow + 1) << "nothing during the blow";
  run(0.6f);
  dryer->onTouchBegan2(0, 0, none);
  EXPECT_EQ(started("sfx26142018"), blow + 2);
  lamp->onTouchBegan2(0, 0, none);
  EXPECT_EQ(lamp->_status, 2);
  enterFloor(2);
  EXPECT_EQ(first<S_toilet_lamp>("S_toilet_lamp")->_status, 2);
}

}  // namespace
}  // namespace town::luxurymall
