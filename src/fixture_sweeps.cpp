// A small place that holds one of each fault the sweeps look for. Floor 1: a board a curtain
// covers whole, a lamp with no size of its own, a cup on a tray in a shut drawer (the drawer
// makes only the tray untouchable, and the place's own touch search forgets that what an
// untouchable prop carries is out of reach too), and a cup on a shelf that refuses everything
// dropped on it; two twin cups on twin plates stand by, which are no fault. Floor 2: the lamp
// again, a board a curtain covers all but a strip, a lamp whose light lies outside its touch
// box, a lid that a tap turns edge-on, and a cubby that puts a cup back behind its own
// picture. Floor 3: a chest that keeps what is let go over it behind its picture, and a griddle
// whose drops a rack above it takes over most of its picture. Floor 4: a bench whose seated
// character a menu board in front of it covers above the knees, and a door that a tap opens
// to the side but that is built shut over its cup again when the place is built from its save.
// Floor 5, with the screen-fixed bars and the role bar closed: a crate standing in front of the
// strip's bottom-left corner, two invisible walls (no picture, yet they take every touch over
// their boxes; the second keeps what is let go over it inside itself), a tall vase and a nook in
// the top-right corner that keeps what is let go over it behind its picture. Registered with the
// other fixtures (TOWN_FIXTURES=1) as scene "sweepfix".
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/action.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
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
std::vector<LifeNode*> carelessTouchSearch(const Point& world,
                                           const std::vector<std::string>& kindsIn) {
  static const std::vector<std::string> kAll = {"DynamicNode", "RoleNode", "StaticNode"};
  std::vector<LifeNode*> out;
  for (auto& kind : kindsIn.empty() ? kAll : kindsIn) {
    auto kt = LifeTool.mapTable.find(kind);
    if (kt == LifeTool.mapTable.end()) continue;
    for (auto& [key, list] : kt->second)
      for (auto& h : list) {
        LifeNode* n = h.get();
        if (isNodeGone(n) || n->_ignoreTouch || !n->hasTapHandlers() || !n->isVisibleCascade())
          continue;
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

// Its own picture is the lamp's foot, which its touch box is; the light it sheds hangs below.
class S_sweepLitLamp : public StaticNode {
 public:
  void loadDisplay() override {
    display("sweepfix/lamp_foot.png");
    auto light = Sprite::create("sweepfix/lamp_light.png");
    light->setAnchorPoint({0.5f, 1});
    light->setPosition(getContentSize().width / 2, 0);
    light->to(this, 1);
  }
};

// A tap turns it open edge-on (its x scale near zero) and a tap on what is left shuts it.
class S_sweepLid : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/lid.png"); }
  void onTouchEnded2(float, float, const Touches&) override {
    _open = !_open;
    stopAllActions();
    runAction(act::scaleTo(0.2, _open ? 0.02f : 1.f, 1.f));
  }

 private:
  bool _open = false;
};

// Puts what is let go over it back behind its own picture, where no finger finds it.
class S_sweepCubby : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/cubby.png"); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node || node->_myType != "DynamicNode") return false;
    Rect b = node->getInteractiveBox();
    Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    p.x = std::clamp(p.x, 30.f, getContentSize().width - 30);
    p.y = 10;
    PlaceParams pp;
    pp.pos = p;
    pp.z = -36;
    node->placeNode(this, pp);
    return true;
  }
};

// Takes every prop and character let go over it and keeps it behind its picture on purpose (the
// host's rest check leaves it); a tap on it does nothing.
class S_sweepChest : public StaticNode {
 public:
  void ctor(const Value& params) override {
    StaticNode::ctor(params);
    _keepsFallBehind = true;
  }
  void loadDisplay() override { display("sweepfix/chest.png"); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node) return false;
    PlaceParams pp;
    pp.pos = Point(getContentSize().width / 2, 20);
    pp.z = -1;
    node->placeNode(this, pp);
    return true;
  }
};

// Takes a prop on its plate at the drop point.
class S_sweepGriddle : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/griddle.png"); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node || node->_myType != "DynamicNode") return false;
    Rect b = node->getInteractiveBox();
    Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    p.x = std::clamp(p.x, 20.f, getContentSize().width - 20);
    p.y = getContentSize().height - 10;
    PlaceParams pp;
    pp.pos = p;
    node->placeNode(this, pp);
    return true;
  }
};

// A rack that stands over the griddle's left part: what is let go there lands on the rack.
class S_sweepRack : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/rack.png"); }
  // Drops reach it down to the griddle below and over most of its width.
  Rect getInteractiveBox() override {
    Rect b = getBoundingBoxWorld();
    return Rect(b.getMinX(), b.getMinY() - 90, b.size.width, b.size.height + 90);
  }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node || node->_myType != "DynamicNode") return false;
    Rect b = node->getInteractiveBox();
    Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
    p.x = std::clamp(p.x, 20.f, getContentSize().width - 20);
    p.y = getContentSize().height - 10;
    PlaceParams pp;
    pp.pos = p;
    node->placeNode(this, pp);
    return true;
  }
};

// Seats every character let go over it at its middle, behind the menu in front of it, on
// purpose: the host's rest check leaves it, so the sweeps meet a seat that covers its sitter.
class S_sweepBench : public StaticNode {
 public:
  void ctor(const Value& params) override {
    StaticNode::ctor(params);
    _keepsFallBehind = true;
  }
  void loadDisplay() override { display("sweepfix/bench.png"); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node || node->_myType != "RoleNode") return false;
    Point p(getContentSize().width / 2, 40);
    if (auto* r = dynamic_cast<GenericRole*>(node)) p.y -= r->sitAction();
    PlaceParams pp;
    pp.pos = p;
    pp.z = 5;
    node->placeNode(this, pp);
    return true;
  }
};

// A board that stands in front of the bench, over what sits there; it takes every touch on it.
class S_sweepMenu : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/menu.png"); }
};

// A door that a tap opens to the side and shuts again, saving its state; built open from the
// save, it stands where it stands shut, over what it keeps.
class S_sweepDoor : public StaticNode {
 public:
  void ctor(const Value& params) override {
    StaticNode::ctor(params);
    _open = params.get("status").asInt(0) == 1;
  }
  void loadDisplay() override { display("sweepfix/door.png"); }
  void onTouchEnded2(float, float, const Touches&) override {
    if (!_shutAt) _shutAt = getPosition();
    _open = !_open;
    setPosition(*_shutAt + Point(_open ? 240.f : 0.f, 0));
    LifeTool.saveNodeInfo(this, "status", Value(_open ? 1 : 0));
  }

 private:
  bool _open = false;
  std::optional<Point> _shutAt;
};

// Stands in front of what falls to the floor behind it and takes nothing let go over it.
class S_sweepCrate : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/crate.png"); }
  bool staticJudgeNode(LifeNode*) override { return false; }
};

// Lays a thing it keeps at `pos` inside itself, without the toolkit's placement, as a place's
// own holder may: no host placement rule sees it.
void keepInside(LifeNode* holder, LifeNode* node, Point pos) {
  node->stopAllActions();
  node->changeParent(holder, -1, false);
  node->setScale(relativeScale(holder, node->_size));
  node->setRotation(0);
  node->setPosition(pos);
  node->_ignoreTouch = false;
  LifeTool.saveData(node, pos, holder);
  LifeTool.updateNodeData(node);
}

// No picture, yet it takes every touch over its box. Tag 1 takes nothing let go over it (what
// falls to the floor there is the host's to lay); tag 2 keeps it inside itself.
class S_sweepWall : public StaticNode {
 public:
  void loadOther() override { setContentSize(Size(200, 300)); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node || _tag != 2) return false;
    keepInside(this, node, Point(getContentSize().width / 2, 40));
    return true;
  }
};

// Keeps what is let go over it behind its own picture, where no finger finds it.
class S_sweepNook : public StaticNode {
 public:
  void loadDisplay() override { display("sweepfix/nook.png"); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node) return false;
    keepInside(this, node, Point(getContentSize().width / 2, 30));
    return true;
  }
};

// No picture, yet it takes every touch over its box, and lays what is let go over it 900 units
// to its right, beyond the screen's edge while the strip stands at its left end: a finger
// reaches it there once the strip is scrolled to it, never where the strip came to rest.
class S_sweepChute : public StaticNode {
 public:
  void loadOther() override { setContentSize(Size(150, 300)); }
  bool staticJudgeNode(LifeNode* node) override {
    if (!node) return false;
    keepInside(this, node, Point(900, 60));
    return true;
  }
};

// A tall vase: taken by its middle and let go low, its foot reaches down below the screen.
class D_sweepVase : public GenericProp {
 public:
  void loadDisplay() override { display("sweepfix/vase.png"); }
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

// Floors 3 and 4: the walkable floor ends in front of the fixtures, so that what falls to the floor there
// lands in front of them.
class SweepFloor3 : public SweepFloor {
 public:
  Polygon getFloorEdgePos() override { return {{0, 40}, {2000, 40}, {2000, 120}, {0, 120}}; }
};

class SweepMainLayer : public MultistoreyMainLayer {
 public:
  SweepMainLayer() { TAG = "SweepMain"; }
  void ctor(const Value& params) override {
    MultistoreyMainLayer::ctor(params);
    _sceneId = 98;
    _minFloorNum = 1;
    _maxFloorNum = 5;
  }
  void onRender() override {
    createStrip(2000);
    loadFloor();
    initData();
    loadUI();
    if (auto* b = backdrop()) _poly = b->getFloorEdgePos();
    LifeTool.getCanTocuhNodeByPoint = carelessTouchSearch;
    if (_nowIndex == 5) loadFixedBars();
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
  p.floors = 5;
  p.add<S_sweepBoard>("app.sweepfix.node.S_sweepBoard");
  p.add<S_sweepCurtain>("app.sweepfix.node.S_sweepCurtain");
  p.add<S_sweepLamp>("app.sweepfix.node.S_sweepLamp");
  p.add<S_sweepDrawer>("app.sweepfix.node.S_sweepDrawer");
  p.add<D_sweepTray>("app.sweepfix.node.D_sweepTray");
  p.add<S_sweepShelf>("app.sweepfix.node.S_sweepShelf");
  p.add<S_sweepLitLamp>("app.sweepfix.node.S_sweepLitLamp");
  p.add<S_sweepLid>("app.sweepfix.node.S_sweepLid");
  p.add<S_sweepCubby>("app.sweepfix.node.S_sweepCubby");
  p.add<S_sweepChest>("app.sweepfix.node.S_sweepChest");
  p.add<S_sweepGriddle>("app.sweepfix.node.S_sweepGriddle");
  p.add<S_sweepRack>("app.sweepfix.node.S_sweepRack");
  p.add<S_sweepBench>("app.sweepfix.node.S_sweepBench");
  p.add<S_sweepMenu>("app.sweepfix.node.S_sweepMenu");
  p.add<S_sweepDoor>("app.sweepfix.node.S_sweepDoor");
  p.add<S_sweepCrate>("app.sweepfix.node.S_sweepCrate");
  p.add<S_sweepWall>("app.sweepfix.node.S_sweepWall");
  p.add<S_sweepChute>("app.sweepfix.node.S_sweepChute");
  p.add<S_sweepNook>("app.sweepfix.node.S_sweepNook");
  p.add<D_sweepVase>("app.sweepfix.node.D_sweepVase");
  p.add<SweepFloor>("app.sweepfix.node.Floor1");
  p.add<SweepFloor>("app.sweepfix.node.Floor2");
  p.add<SweepFloor3>("app.sweepfix.node.Floor3");
  p.add<SweepFloor3>("app.sweepfix.node.Floor4");
  p.add<SweepFloor>("app.sweepfix.node.Floor5");
  p.add<SweepMainLayer>("app.sweepfix.layer.MainLayer");
  p.add<SweepButtonLayer>("app.sweepfix.layer.ButtonLayer");
  registerMarketScene<SweepScene>("sweepfix", "sweepfix");
}

}  // namespace town
