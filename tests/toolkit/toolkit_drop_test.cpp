// Release offers: front-most holder first, the holder the node was lifted from included; a
// static node that lets a node go and releases it again is skipped on that release only.
#include "toolkit_fixture.h"

#include "engine/touch.h"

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

}  // namespace town
