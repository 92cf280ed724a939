// A small place that holds one of each fault the reach and put-back sweeps look for: a board
// a curtain covers whole, a lamp with no size of its own, a cup on a tray in a shut drawer
// (the drawer makes only the tray untouchable, and the place's own touch search forgets that
// what an untouchable prop carries is out of reach too), and a cup on a shelf that refuses
// everything dropped on it; two twin cups on twin plates stand by, which are no fault.
// Registered with the other fixtures (TOWN_FIXTURES=1) as scene "sweepfix".
#include <algorithm>
#include <filesystem>

#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/life_tool.h"
#include "host/scene_base.h"
#include "src/fixture_market.h"

namespace town {

namespace {

class S_sweepBoard : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/board.png"); }
};

class S_sweepCurtain : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/curtain.png"); }
};

// Its picture is a child: the node itself has no size.
class S_sweepLamp : public StaticNode {
 public:
  void loadDisplay() override {
    auto s = Sprite::create("sweepfix/lamp.png");
    s->to(this, 0);
  }
};

// Shut at start: what lies in it is made untouchable, but only its direct children.
class S_sweepDrawer : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/drawer.png"); }
  void initData() override {
    for (auto& c : getChildren())
      if (auto* l = asLife(c.get())) l->_ignoreTouch = true;
  }
};

class D_sweepTray : public GenericProp {
 public:
  void loadDisplay() override { display("sweepfix/tray.png"); }
};

// The place's own touch search: every registered node under the point, without skipping the
// contents of an untouchable prop (the fault the reach sweep's `untouchable-reached` finds).
std::vector<LifeNode*> carelessTouchSearch(const Point& world, const std::vector<std::string>& kindsIn) {
  static const std::vector<std::string> kAll = {"DynamicNode", "RoleNode", "StaticNode"};
  std::vector<LifeNode*> out;
  for (auto& kind : kindsIn.empty() ? kAll : kindsIn) {
    auto kt = LifeTool.mapTable.find(kind);
    if (kt == LifeTool.mapTable.end()) continue;
    for (auto& [key, list] : kt->second)
      for (auto& h : list) {
        LifeNode* n = h.get();
        if (isNodeGone(n) || n->_ignoreTouch || !n->hasTapHandlers() || !n->isVisibleCascade()) continue;
        if (!n->getTouchBox().containsPoint(world) || !n->canBeTouch(world)) continue;
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
      }
  }
  return out;
}

// Holds a cup in its layout but takes nothing dropped on it.
class S_sweepShelf : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/shelf.png"); }
  bool staticJudgeNode(LifeNode*) override { return false; }
};

class SweepFloor : public FloorBackdrop {
 public:
  void loadNodes() override {
    auto ground = Sprite::create("sweepfix/ground.png");
    ground->setAnchorPoint({0, 0});
    ground->to(this, 0);
  }
  Polygon getFloorEdgePos() override { return {{0, 40}, {2000, 40}, {2000, 260}, {0, 260}}; }
};

class SweepMainLayer : public MultistoreyMainLayer {
 public:
  SweepMainLayer() { TAG = "SweepMain"; }
  void ctor(const Value& params) override {
    MultistoreyMainLayer::ctor(params);
    _sceneId = 98;
    _minFloorNum = 1;
    _maxFloorNum = 2;
  }
  void onRender() override {
    createStrip(2000);
    loadFloor();
    initData();
    loadUI();
    if (auto* b = backdrop()) _poly = b->getFloorEdgePos();
    LifeTool.getCanTocuhNodeByPoint = carelessTouchSearch;
  }
};

class SweepButtonLayer : public BaseButtonLayer {};

class SweepScene : public MarketScene {
 public:
  SweepScene() { TAG = "SweepScene"; }
  void ctor(const Value& params) override {
    MarketScene::ctor(params);
    if (!params.get("nowIndex").isNumber()) _nowIndex = 1;
    _params["nowIndex"] = _nowIndex;
  }
};

}  // namespace

void registerSweepFixture() {
  auto& reg = PackageRegistry::instance();
  auto& p = reg.add("sweepfix", "app/sweepfix");
  p.folder = (std::filesystem::path(reg.root()) / "tests/fixtures/market_sweepfix").string();
  p.floors = 2;
  p.add<S_sweepBoard>("app.sweepfix.node.S_sweepBoard");
  p.add<S_sweepCurtain>("app.sweepfix.node.S_sweepCurtain");
  p.add<S_sweepLamp>("app.sweepfix.node.S_sweepLamp");
  p.add<S_sweepDrawer>("app.sweepfix.node.S_sweepDrawer");
  p.add<D_sweepTray>("app.sweepfix.node.D_sweepTray");
  p.add<S_sweepShelf>("app.sweepfix.node.S_sweepShelf");
  p.add<SweepFloor>("app.sweepfix.node.Floor1");
  p.add<SweepFloor>("app.sweepfix.node.Floor2");
  p.add<SweepMainLayer>("app.sweepfix.layer.MainLayer");
  p.add<SweepButtonLayer>("app.sweepfix.layer.ButtonLayer");
  registerMarketScene<SweepScene>("sweepfix", "sweepfix");
}

}  // namespace town
