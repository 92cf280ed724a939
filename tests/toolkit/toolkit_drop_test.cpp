// Release offers: front-most holder first, the holder the node was lifted from included; a
// static node that lets a node go and releases it again is skipped on that release only, with
// every other one that did so in it; a release handed on too often falls to the floor.
#include "toolkit_fixture.h"

#include <algorithm>

#include "engine/touch.h"
#include "host/services/log.h"

namespace town {

namespace {
struct Recorder : StaticNode {
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool accept = false;
  bool staticJudgeNode(LifeNode* node) override {
    log->push_back(name);
    if (!accept) return false;
    PlaceParams pp;
    pp.pos = Point(150, 150);
    pp.high = 0;
    node->placeNode(this, pp);
    return true;
  }
};
// Takes what is offered and releases it again where it is, as a fixed-line release does;
// `to`, when set, is handed the node directly first (a holder passing a node to its desk).
struct Passer : StaticNode {
  std::vector<std::string>* log = nullptr;
  std::string name;
  Passer* to = nullptr;
  bool staticJudgeNode(LifeNode* node) override {
    log->push_back(name);
    if (to) return to->staticJudgeNode(node);
    node->_judgeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
    node->placeStaticNode();
    return true;
  }
};
}  // namespace

class DropTest : public PlaceTest {
 protected:
  std::shared_ptr<Recorder> make(BaseMainLayer* layer, const std::string& name, int z, bool accept) {
    auto r = std::make_shared<Recorder>();
    r->log = &log;
    r->name = name;
    r->accept = accept;
    r->_ignoreTouch = true;  // drop targets only
    r->setClassInfo("S_rec", "S_rec");
    r->setContentSize(Size(300, 300));
    r->setAnchorPoint({0, 0});
    r->setPosition(100, 50);
    layer->_bg->addChild(r, z);
    LifeTool.updateNodeData(r.get());
    return r;
  }
  std::shared_ptr<Passer> passer(BaseMainLayer* layer, const std::string& name, int z) {
    auto r = std::make_shared<Passer>();
    r->log = &log;
    r->name = name;
    r->_ignoreTouch = true;
    r->setClassInfo("S_pass", "S_pass");
    r->setContentSize(Size(300, 300));
    r->setAnchorPoint({0, 0});
    r->setPosition(100, 50);
    layer->_bg->addChild(r, z);
    LifeTool.updateNodeData(r.get());
    return r;
  }
  // Lifts the node and lets it go a little to the right.
  static void nudge(LifeNode* node, int id) {
    for (int i = 0; i < 30; ++i) Director::instance().step();
    Point start = node->getBoundingBoxWorld().center();
    auto& td = touchDispatcher();
    td.began(id, start);
    Director::instance().step();
    td.moved(id, start + Point(5, 0));
    td.ended(id, start + Point(5, 0));
  }
  std::vector<std::string> log;
};

TEST_F(DropTest, ReleaseIsOfferedFrontFirstToItsOwnHolderTooAndFallsWhenAllRefuse) {
  auto* layer = enter();
  auto back = make(layer, "back", -5, false);
  auto front = make(layer, "front", 5, false);
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  PlaceParams pp;
  pp.pos = Point(50, 50);
  pp.high = 0;
  cup->placeNode(back.get(), pp);
  // Lifted out of "back": a plain lift names no judge, so "back" is asked as well.
  nudge(cup, 1);
  EXPECT_FALSE(cup->_judgeNode);
  EXPECT_EQ(log, std::vector<std::string>({"front", "back"}));
  EXPECT_EQ(cup->getParent(), layer->_bg.get());  // everyone refused: the floor
  // Put back where it was taken from.
  back->accept = true;
  cup->placeNode(back.get(), pp);
  log.clear();
  nudge(cup, 2);
  EXPECT_EQ(log, std::vector<std::string>({"front", "back"}));
  EXPECT_EQ(cup->getParent(), back.get());
}

TEST_F(DropTest, ReReleaseSkipsTheStaticThatLetTheNodeGoOnThatReleaseOnly) {
  auto* layer = enter();
  auto back = make(layer, "back", -5, true);
  auto front = make(layer, "front", 5, true);
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  cup->setPosition(layer->_bg->convertToNodeSpace(front->convertToWorldSpace(Point(150, 150))));
  // "front" lets the cup go and releases it again where it is: "back" takes it.
  cup->_judgeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(front->self()));
  cup->placeStaticNode();
  EXPECT_EQ(log, std::vector<std::string>({"back"}));
  EXPECT_EQ(cup->getParent(), back.get());
  EXPECT_FALSE(cup->_judgeNode) << "the skip is for that one release";
  log.clear();
  nudge(cup, 3);
  EXPECT_EQ(log, std::vector<std::string>({"front"}));
  EXPECT_EQ(cup->getParent(), front.get());
}

TEST_F(DropTest, StaticsThatReleasedTheNodeAreAllSkippedForTheRestOfTheRelease) {
  // Two fixed-line releases over one holder, like the two laptops of a desk: each lets the
  // cup go where it is; neither is asked again, and the holder below takes it.
  auto* layer = enter();
  auto desk = make(layer, "desk", -5, true);
  auto left = passer(layer, "left", 5);
  auto right = passer(layer, "right", 6);
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  cup->setPosition(layer->_bg->convertToNodeSpace(desk->convertToWorldSpace(Point(150, 150))));
  LifeTool.updateNodeData(cup);
  nudge(cup, 1);
  EXPECT_EQ(log, std::vector<std::string>({"right", "left", "desk"}));
  EXPECT_EQ(cup->getParent(), desk.get());
  EXPECT_FALSE(cup->_judgeNode);
  // The next release starts with nothing skipped.
  log.clear();
  desk->accept = false;
  nudge(cup, 2);
  EXPECT_EQ(log, std::vector<std::string>({"right", "left", "desk"}));
}

TEST_F(DropTest, AReleaseHandedRoundForEverFallsToTheFloorWithALogLine) {
  // A holder that hands the node to a desk, and the desk that releases it again over the
  // holder: only the desk counts as having let it go, so the guard ends the round.
  auto* layer = enter();
  auto desk = passer(layer, "desk", -5);
  auto reg = passer(layer, "register", 5);
  reg->to = desk.get();
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  cup->setPosition(layer->_bg->convertToNodeSpace(desk->convertToWorldSpace(Point(150, 150))));
  LifeTool.updateNodeData(cup);
  clearReleaseLog();
  nudge(cup, 1);
  for (int i = 0; i < 30; ++i) Director::instance().step();
  EXPECT_EQ(cup->getParent(), layer->_bg.get());
  EXPECT_FALSE(cup->_isTouch);
  // The finger's release, then the register asked once after each of the desk's releases.
  EXPECT_EQ(std::count(log.begin(), log.end(), "register"), LifeNode::kMaxHandOns + 1);
  auto& lines = releaseLogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("[PLACE] handed on more than 4 times", 0) == 0; }),
            1);
  // A later release is judged afresh.
  log.clear();
  reg->to = nullptr;
  nudge(cup, 2);
  EXPECT_EQ(log.front(), "register");
}

}  // namespace town
