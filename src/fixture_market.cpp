/*
 * Builds and registers a small two-floor place from a shelf, a seat, a backdrop, a main layer, a
 * button layer and a scene. The registration function ties each class to a string name in the
 * package, and both floors use the same backdrop class. The scene settles the floor number, and
 * the main layer then sets up the strip, floor and walkable area. The seat moves its sitter
 * between floors by writing the target into the character's own info before it asks the layer to
 * change floor.
 */
#include "src/fixture_market.h"

#include <filesystem>

#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/scene_base.h"

namespace town {

namespace {

// A shelf that takes props at the drop point.
class S_fixShelf : public StaticNode {
 public:
  void loadDisplay() override { display("fixture/shelf.png"); }
  bool staticJudgeNode(LifeNode* node) override {
    if (node->_myType != "DynamicNode") return false;
    Rect box = node->getInteractiveBox();
    Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    // Only x comes from the drop: a prop whose bottom middle is 70 units right of the shelf's
    // origin lands at (70, shelf height), so it stands on the top edge. Nothing clamps x to the
    // shelf's width.
    p.y = getContentSize().height;
    PlaceParams pp;
    pp.pos = p;
    pp.z = 5;
    node->placeNode(this, pp);
    return true;
  }
};

// A seat that holds a character across floors and visits (holder id from `tblIndex`).
class S_fixSeat : public StaticNode {
 public:
  void loadDisplay() override { display("fixture/seat.png"); }
  void loadOther() override {
    if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
  }
  bool staticJudgeNode(LifeNode* node) override {
    if (node->_myType != "RoleNode") return false;
    PlaceParams pp;
    pp.pos = Point(50, 40);
    pp.z = 5;
    node->placeNode(this, pp);
    return true;
  }
  // Sends the character sitting here to the same seat on the other floor.
  void onTouchEnded2(float, float, const Touches&) override {
    auto* layer = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
    if (!layer) return;
    for (auto& c : getChildren()) {
      auto* role = asLife(c.get());
      if (!role || role->_myType != "RoleNode") continue;
      // Floor 1 gives 2, and any other floor gives 1. The loop ends at the first character found,
      // so one tap moves at most one.
      int target = layer->_nowIndex == 1 ? 2 : 1;
      role->_myInfo["sceneId"] = Value(layer->_sceneId);
      role->_myInfo["nowIndex"] = Value(target);
      layer->enterNextFloor(target, true, true);
      return;
    }
  }
};

class FixtureFloor : public FloorBackdrop {
 public:
  void loadNodes() override {
    auto ground = Sprite::create("fixture/ground.png");
    ground->setAnchorPoint({0, 0});
    ground->to(this, 0);
    // A picture the fixture's manifest leaves out on purpose, for the layout check to find.
    Sprite::create("fixture/unsized.png")->p(2800, 600)->to(this, 0);
  }
  Polygon getFloorEdgePos() override { return {{0, 40}, {3000, 40}, {3000, 260}, {0, 260}}; }
};

class FixtureMainLayer : public MultistoreyMainLayer {
 public:
  FixtureMainLayer() { TAG = "FixtureMain"; }
  void ctor(const Value& params) override {
    MultistoreyMainLayer::ctor(params);
    // Set after the base ctor so that these values stand; the seat copies this id into its
    // sitter's info.
    _sceneId = 99;
    _minFloorNum = 1;
    _maxFloorNum = 2;
  }
  void onRender() override {
    // The same width as the right edge of the floor polygon (3000), so keep the two in step.
    createStrip(3000);
    loadFloor();
    initData();
    loadUI();
    // Comes after loadFloor(), since the polygon is read from the backdrop.
    if (auto* b = backdrop()) _poly = b->getFloorEdgePos();
  }
};

class FixtureButtonLayer : public BaseButtonLayer {};

class FixtureScene : public MarketScene {
 public:
  FixtureScene() { TAG = "FixtureScene"; }
  void ctor(const Value& params) override {
    MarketScene::ctor(params);
    // Without a numeric nowIndex the place opens on floor 1; the result is written back so that
    // _params and _nowIndex agree.
    if (!params.get("nowIndex").isNumber()) _nowIndex = 1;
    _params["nowIndex"] = _nowIndex;
  }
};

}  // namespace

void registerFixtureMarket() {
  auto& reg = PackageRegistry::instance();
  auto& p = reg.add("fixture", "app/fixture");
  p.folder = (std::filesystem::path(reg.root()) / "tests/fixtures/market_fixture").string();
  p.floors = 2;
  p.add<S_fixShelf>("app.fixture.node.S_fixShelf");
  p.add<S_fixSeat>("app.fixture.node.S_fixSeat");
  p.add<FixtureFloor>("app.fixture.node.Floor1");
  p.add<FixtureFloor>("app.fixture.node.Floor2");
  p.add<FixtureMainLayer>("app.fixture.layer.MainLayer");
  p.add<FixtureButtonLayer>("app.fixture.layer.ButtonLayer");
  registerMarketScene<FixtureScene>("fixture", "fixture");
}

}  // namespace town
