#include "app/supermarket/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/supermarket/scene/SupermarketScene.h"
#include "engine/random.h"
#include "host/bar/fixed_bars.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::supermarket {

namespace {

float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

// One backdrop picture: strip units, anchor (0, 0) unless given.
struct BgPicture {
  const char* path;
  int z;
  Point pos;
  float scale = 1;
  bool flip = false;
  Point anchor{0, 0};
};

constexpr float kWide = 1 / 0.8f;
constexpr Point kCentre{0.5f, 0.5f};

const BgPicture kBackdrop[] = {
    {"supermarket/bg/1_view.png", -9999, {242, 589}, 1, true, kCentre},
    {"supermarket/bg/2_light.png", 9999, {1815, 456}, 1, false, kCentre},
    {"supermarket/bg/2_light.png", 9999, {2139, 456}, 1, true, kCentre},
    {"supermarket/bg/2_light_mask.png", 9999, {1994, 695}, 1, false, kCentre},
    {"supermarket/bg/1_view.png", -9999, {7315.3f, 610.1f}, 1, false, kCentre},
    {"supermarket/bg/1.png", -10000, {0, 0}, kWide},
    {"supermarket/bg/2.png", -10000, {1174.5f, 0}, kWide},
    {"supermarket/bg/3.png", -10000, {2351.4f, -11.8f}},
    {"supermarket/bg/3_1.png", -10000, {2562.6f, 132.4f}, kWide},
    {"supermarket/bg/4.png", -10000, {3739.3f, -12.4f}},
    {"supermarket/bg/5.png", -10001, {3887.5f, -0.4f}, kWide},
    {"supermarket/bg/6.png", -10001, {5064.7f, -0.4f}, kWide},
    {"supermarket/bg/7.png", -10001, {6241.6f, -0.7f}, kWide},
    {"supermarket/bg/7_1.png", -10004, {7335.2f, 282.4f}, kWide},
    {"supermarket/bg/8.png", -10020, {7420.5f, -0.6f}},
    {"supermarket/bg/9.png", -10001, {7328.9f, 88.7f}},
    {"supermarket/bg/10.png", 1, {2589.4f, 742.7f}},
    {"supermarket/bg/11.png", -9999, {5697.6f, 154.2f}},
    {"supermarket/bg/board.png", -9000, {3620.1f, 698.7f}},
    {"supermarket/bg/board2.png", -9000, {3954.6f, 553.3f}},
    {"supermarket/bg/flag1.png", 1, {3884.0f, 698.3f}},
    {"supermarket/bg/flag1.png", 1, {4546.3f, 669.9f}, 1, true},
    {"supermarket/bg/handler.png", -10000, {3889.5f, 356.8f}},
    {"supermarket/bg/flag2.png", -8000, {7087.2f, 346.5f}},
    {"supermarket/bg/board3.png", 1, {6467.0f, 572.4f}},
    {"supermarket/bg/crp.png", -9999, {7101.1f, 106.5f}},
    {"supermarket/bg/add/1.png", -8000, {1627.3f, 606.2f}},
    {"supermarket/bg/add/2.png", -8000, {2306.1f, -19.3f}},
    {"supermarket/bg/add/2.png", -1111111, {2526.1f, -95.9f}},
    {"supermarket/bg/add/2.png", -1111112, {2521.4f, -25.4f}},
    {"supermarket/bg/add/3.png", -19000, {3948.9f, 725.1f}},
    {"supermarket/bg/add/6.png", -19000, {4865.0f, 272.3f}},
    {"supermarket/bg/add/4.png", -19000, {2357.4f, 812.4f}},
};

// The foreground leaves that sway.
const Point kLeaves[] = {{2852.1f, -75.1f}, {3716.9f, -131.3f}};

const Polygon kFloorEdge = {
    {70.68f, -50.00f},   {303.00f, 333.00f},  {627.66f, 332.70f},  {667.80f, 259.25f},
    {806.82f, 274.73f},  {1173.31f, 275.01f}, {1206.77f, 310.55f}, {1585.39f, 312.91f},
    {1689.39f, 285.34f}, {1755.74f, 319.50f}, {2074.24f, 322.02f}, {2073.12f, 279.45f},
    {2316.38f, 278.24f}, {2429.37f, 486.80f}, {2917.13f, 488.98f}, {2914.00f, 412.81f},
    {3569.11f, 414.14f}, {3716.67f, 418.25f}, {4126.93f, 313.40f}, {4143.96f, 236.36f},
    {4791.73f, 235.45f}, {4792.04f, 257.08f}, {5136.31f, 261.82f}, {6244.50f, 279.98f},
    {6412.80f, 62.48f},  {6921.25f, 62.30f},  {6911.71f, 303.08f}, {7107.63f, 298.78f},
    {7326.91f, 364.40f}, {7678.16f, -58.30f},
};

SpritePtr addPicture(Node* parent, const std::string& path, int z, Point pos, Point anchor = {0, 0}) {
  auto s = D.img(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  s->to(parent, z);
  return s;
}

}  // namespace

MainLayer::MainLayer() {
  TAG = "Main";
  methods["addchristmasDecorate"] = [this] { addchristmasDecorate(); };
}

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _sceneId = kSceneId;
  _foodMaxLimit = 999;
  _nowIndex = 1;
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  if (MarketScene* sc = scene()) _isReset = sc->_isReset;
  loadBgNode();
  initData();
  loadBg();
  loadDecorate();
  loadBody();
  loadPeopleUI();
  setFloorEdgePos();
  // The night mask the hanging lamps darken.
  snode::loadNightMask();
}

void MainLayer::loadBgNode() {
  auto holder = Node::create();
  holder->setContentSize(Size(V.w, V.h));
  holder->setAnchorPoint({0, 0});
  holder->setPosition(0, 0);
  holder->setName(getName());
  holder->to(this, 0);
  _emptyNode = holder;
  createStrip(kStripWidth, holder.get());
}

void MainLayer::loadBg() {
  Strip* strip = _bg.get();
  if (!strip) return;
  for (const BgPicture& b : kBackdrop) {
    auto s = addPicture(strip, b.path, b.z, b.pos, b.anchor);
    s->setScale(b.scale);
    s->setFlippedX(b.flip);
  }
  auto patch = addPicture(strip, "supermarket/bg/add/5.png", -19000, {4992.3f, 733.6f});
  patch->setScale(10, 2);
  for (const Point& p : kLeaves) {
    auto leaf = addPicture(strip, "supermarket/bg/leaf1.png", 1, p, {0.5f, 0});
    actionFn.breathAction2(leaf.get(), float(N.random(80, 100)) / 50, 2);
  }
  load1GuardBar();
}

void MainLayer::load1GuardBar() {
  Strip* strip = _bg.get();
  if (!strip) return;
  for (int i = 1; i <= 3; ++i)
    addPicture(strip, "supermarket/bg/1guardBar/1.png", 10, {124.f * float(i) - 130, -22});
  addPicture(strip, "supermarket/bg/1guardBar/2.png", 10, {365, -22});
}

void MainLayer::loadDecorate() {
  if (!Tool.isChristmas() || !_bg) return;
  for (int i = 0; i < 2; ++i) {
    auto g = addPicture(_bg.get(), _prefixName + "supermarket/bg/decorate/2.png", -999,
                        i == 0 ? Point(2553.8f, 759) : Point(2764.7f, 759), {0.5f, 1});
    g->setFlippedX(i == 1);
  }
  std::string name = "add" + Tool.getNowFestival() + "Decorate";
  if (auto it = methods.find(name); it != methods.end()) it->second();
}

void MainLayer::addchristmasDecorate() {
  if (!_bg) return;
  struct Deco {
    int id;
    Point pos;
  };
  const Deco decos[] = {{1, {199.2f, 750}}, {1, {1010, 733}}, {2, {1245, 760}},
                        {1, {1491.4f, 733}}, {3, {3702.5f, 748}}};
  for (const Deco& d : decos) {
    auto s = Tool.loadChristmasDecorate(d.id, false);
    if (!s) continue;
    s->setAnchorPoint({0.5f, 1});
    s->setPosition(d.pos);
    s->setName("christmasDecorate");
    s->to(_bg.get(), -5000);
  }
}

void MainLayer::loadBody() {
  if (!_bg) return;
  LifeTool.loadUIByConfig(_bg->_myInfo.get("child"), _bg.get());
}

void MainLayer::loadPeopleUI() { loadFixedNode(this); }

void MainLayer::setFloorEdgePos() { _poly = kFloorEdge; }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::onEnterTransitionFinish() {
  BaseMainLayer::onEnterTransitionFinish();
  sound.playMusicBackground(kMusicDigits, true);
  if (!_isReset) soundVoice.playEffect(kWelcomeVoice);
}

void MainLayer::gameInitFinish() {
  BaseMainLayer::gameInitFinish();
  LifeTool.openRootNodeSchedule();
}

float MainLayer::bgShiftFor(float x, float s) {
  float w = 600 * s;
  float d = x + 2200 * s;
  if (d >= -1.7f * w && d <= w) return std::max(((d - w) / w) * 145 * s, -145 * s);
  if (d >= -3.4f * w) return std::min(std::fabs(d + 1.7f * w) / 4 - 145 * s, 0.f);
  return 0;
}

void MainLayer::updateBgNodeY() {
  Node* holder = _emptyNode.get();
  Strip* strip = _bg.get();
  if (!holder || !strip) return;
  float s = stripScale();
  float shift = bgShiftFor(strip->getPositionX(), s);
  holder->setPositionY(shift);
  if (Node* fixed = strip->_fixedNode.get()) fixed->setPositionY(-shift / s);
}

}  // namespace town::supermarket
