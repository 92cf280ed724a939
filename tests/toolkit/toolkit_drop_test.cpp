// Release offers: front-most holder first, never back to the one the node left.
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
    pp.pos = Point(10, 10);
    pp.high = 0;
    node->placeNode(this, pp);
    return true;
  }
};
}  // namespace

TEST_F(PlaceTest, ReleaseIsOfferedFrontFirstSkippingItsJudgeAndFallsWhenAllRefuse) {
  auto* layer = enter();
  std::vector<std::string> log;
  auto make = [&](const std::string& name, int z, bool accept) {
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
  };
  auto back = make("back", -5, false);
  auto front = make("front", 5, false);
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  // The cup sits in "back" first, so "back" is its judge when lifted.
  PlaceParams pp;
  pp.pos = Point(50, 50);
  pp.high = 0;
  cup->placeNode(back.get(), pp);
  Director::instance().step();
  Point start = cup->getBoundingBoxWorld().center();
  auto& td = touchDispatcher();
  td.began(1, start);
  Director::instance().step();
  td.moved(1, start + Point(5, 0));
  td.ended(1, start + Point(5, 0));
  EXPECT_EQ(log, std::vector<std::string>({"front"}));
  // Everyone refused: the cup fell to the floor of the strip.
  EXPECT_EQ(cup->getParent(), layer->_bg.get());
  front->accept = true;
  log.clear();
  for (int i = 0; i < 30; ++i) Director::instance().step();
  start = cup->getBoundingBoxWorld().center();
  td.began(2, start);
  td.ended(2, start);
  EXPECT_EQ(log, std::vector<std::string>({"front"}));
  EXPECT_EQ(cup->getParent(), front.get());
}

}  // namespace town
