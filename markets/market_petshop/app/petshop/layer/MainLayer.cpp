/*
 * Builds a wide scrolling place from fixed tables of pictures and keeps its view in step with the
 * scroll. Rendering makes a holder node, puts the strip inside it, fills the strip with backdrop
 * pieces for day or night, and then starts a ticker. The ticker reads the strip's x and moves the
 * holder's y, so horizontal and vertical motion never write to the same node. Separately, a burrow
 * can ask for a scroll to its twin, which a per-frame watcher on the strip ends.
 */
#include "app/petshop/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/petshop/node/S_burrow.h"
#include "engine/action.h"
#include "host/s_nodes/s_node_util.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::petshop {

namespace {

// Walkable outline in strip units, from x 3 to x 5183; the edge from the last point back to the
// first is its lower side. Around x 3306 to 3487 the outline doubles back on itself, so one x can
// have several edge heights and the points must keep their order.
const Polygon kFloor = {
    {3, 10},       {12, 39},      {43, 129},     {328, 127},    {743, 100},    {740, 151},
    {918, 147},    {919, 25},     {1274, 26},    {1277, 162},   {1549, 165},   {1645, 168},
    {1759, 152},   {1773, 111},   {1981, 111},   {1984, 178},   {2194.14f, 177.21f},
    {2514, 219},   {2513, 178},   {2726, 179},   {2774, 157},   {3345, 164},   {3380, 247},
    {3487, 251},   {3414, 160},   {3317, 133},   {3306, 19},    {3877, 19},    {3875, 177},
    {3758, 180},   {3760, 253},   {3869, 255},   {3959, 46},    {4253, 267},   {4248, 351},
    {4360, 352},   {4473, 355},   {4472, 184},   {5069, 195},   {5172, 248},   {5183, 10}};

// The tables fill this by position, so a row that sets `scale` must also spell out `sways` and
// `dayOnly` before it.
struct Piece {
  const char* path;
  Point pos;
  Point anchor;
  int z;
  bool sways = false;
  bool dayOnly = false;
  float scale = 1;
};

constexpr Point kBottomLeft{0, 0}, kTopCentre{0.5f, 1}, kBottomCentre{0.5f, 0}, kCentre{0.5f, 0.5f};

const Piece kScreen1[] = {
    {"petshop/background/bg/screen1/bg_1.png", {-21.4f, -24.2f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen1/bg_2.png", {800.4f, -27.8f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen1/vine_1.png", {57.5f, 767.8f}, kTopCentre, 10000, true},
    {"petshop/background/bg/screen1/vine_2.png", {271.7f, 747.1f}, kTopCentre, -9997, true},
    {"petshop/background/railing/1.png", {365.9f, -44.1f}, kBottomCentre, -1640},
    {"petshop/background/railing/2.png", {521.6f, 206.0f}, kBottomCentre, -1638},
    {"petshop/background/bg/screen1/light_1.png", {293.4f, 273.6f}, kCentre, 9999, false, true},
    {"petshop/background/bg/screen1/grass.png", {34.6f, -121.0f}, kBottomCentre, 100, true, false, 0.7f},
    {"petshop/static/lawn/1.png", {321.0f, -25.5f}, kBottomCentre, -388},
};

const Piece kScreen2[] = {
    {"petshop/background/bg/screen2/bg_1.png", {1638.2f, -28.0f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen2/bg_2.png", {2475.6f, -28.1f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen2/vine_1.png", {2110.1f, 733.6f}, kTopCentre, 1000, true},
    {"petshop/background/bg/screen2/vine_2.png", {2560.1f, 726.4f}, kTopCentre, -9999, true},
    {"petshop/background/bg/screen2/vine_3.png", {2723.1f, 750.9f}, kTopCentre, -9999, true},
    {"petshop/background/bg/screen2/vine_4.png", {3470.6f, 729.8f}, kTopCentre, -9999, true},
    {"petshop/background/railing/3.png", {1828.8f, 171.0f}, kBottomCentre, -1710},
    {"petshop/background/railing/5.png", {1798.6f, -31.5f}, kBottomCentre, -560},
};

const Piece kScreen3[] = {
    {"petshop/background/bg/screen3/bg_1.png", {2760.7f, -108.2f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen3/bg_2.png", {3591, -108.2f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen3/bg_3.png", {4409, -108.1f}, kBottomLeft, -10000},
    {"petshop/background/bg/screen3/flag.png", {3978.1f, 587.0f}, kBottomLeft, -9900},
    {"petshop/background/bg/screen3/light_1.png", {4806, 509.4f}, kCentre, 9999, false, true},
    {"petshop/background/bg/screen3/mask.png", {4199.4f, -34.9f}, kBottomCentre, 20},
    {"petshop/background/bg/screen3/mask2.png", {4381.9f, -34.4f}, kBottomCentre, 20},
    {"petshop/background/railing/4.png", {4061.3f, 280.3f}, kBottomCentre, -2803},
    {"petshop/background/boxshadow.png", {4763.4f, 388.3f}, kCentre, -4000, false, false, 0.85f},
};

const Point kNight[4] = {{105.1f, 546}, {4989.0f, 769}, {4128.1f, 548.9f}, {4748.9f, 548}};

// Taking the array by reference keeps its length N, so tables of different sizes share one loop
// without a count passed along.
template <size_t N>
void addPieces(MainLayer* layer, const Piece (&pieces)[N]) {
  Node* strip = layer->_bg.get();
  if (!strip) return;
  // Day or night is decided while the pictures are built: a day-only light is not created at
  // night, rather than created and hidden.
  bool night = globals.IS_MARKET_NIGHT();
  for (const Piece& p : pieces) {
    if (p.dayOnly && night) continue;
    auto s = snode::addPicture(strip, p.path, p.pos, p.z, p.anchor);
    if (p.scale != 1) s->setScale(p.scale);
    if (p.sways) layer->naturalPlantBreathe(s.get());
  }
}

}  // namespace

// The cast gives null when the running layer is of another class, so callers elsewhere must test
// the result.
MainLayer* mainLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  if (MarketScene* sc = scene()) _preScene = sc->_preScene;
  _sceneId = kSceneId;
  _nowIndex = 1;
  _noTouch = false;
  _guidePropTable = Value::table();
  _tennis.clear();
  _lights.clear();
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  // The strip has to exist before the backdrop is loaded, because the picture loaders return
  // without a word when `_bg` is null.
  loadBgNode();
  loadBgModule();
  initData();
  loadUI();
  updateBgNodePos();
}

void MainLayer::loadBgNode() {
  // The strip is created inside this holder, so shifting the holder slides the whole view
  // vertically while the strip's own position stays free for scrolling.
  auto holder = Node::create();
  holder->setContentSize(Size(V.w, V.h));
  holder->setAnchorPoint({0, 0});
  holder->setPosition(0, 0);
  addChild(holder, 0);
  _emptyNode = holder;
  createStrip(kStripWidth, holder.get());
  setFloorEdgePos();
  // The lamps step the strip's night mask (clear by day).
  snode::loadNightMask();
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

std::vector<Point> MainLayer::getEdgeLimitMinPos() {
  return {{0, 271}, {0, 49}, {797, 33}, {864, 150}, {990, 146}, {1071, 29}, {9999, 51}, {9999, 305}};
}

void MainLayer::loadBgModule() {
  loadScreen1();
  loadScreen2();
  loadScreen3();
  if (globals.IS_MARKET_NIGHT()) loadNightNode();
}

void MainLayer::loadScreen1() { addPieces(this, kScreen1); }
void MainLayer::loadScreen2() { addPieces(this, kScreen2); }
void MainLayer::loadScreen3() { addPieces(this, kScreen3); }

void MainLayer::loadNightNode() {
  // Depth -9998 puts these pictures over the backdrops at -10000 and under the first screen's
  // second vine at -9997.
  if (!_bg) return;
  for (int n = 1; n <= 4; ++n)
    snode::addPicture(_bg.get(), "petshop/background/bg/night/" + std::to_string(n) + ".png",
                      kNight[n - 1], -9998, kCentre);
}

void MainLayer::naturalPlantBreathe(Node* node) {
  if (!node) return;
  // Each half-swing draws its own time, so plants fall out of step with one another instead of
  // swaying as one.
  float t1 = float(N.random(10, 20)) / 10, t2 = float(N.random(10, 20)) / 10;
  node->runAction(act::repeatForever(
      act::sequence({act::skewTo(t1, 0.4f, 0), act::skewTo(t2, -0.4f, 0)})));
  _sways.push_back({Handle<Node>(node->self()), t1, t2});
}

// Zero while the strip is more than the slide range from its end, then linear down to the full
// depth. At scale 1, 520 units away gives 0, 260 gives -42 and 0 gives -84. The `w <= 0` test also
// guards the division.
float MainLayer::offsetFor(float stripX, float minX, float scale) {
  float d = std::fabs(stripX - minX);
  float w = kSlideRange * scale;
  if (d > w || w <= 0) return 0;
  return std::max(((d - w) / w) * kSlideDepth * scale, -kSlideDepth * scale);
}

void MainLayer::updateBgNodeY() {
  Node* holder = _emptyNode.get();
  Strip* strip = _bg.get();
  if (!holder || !strip) return;
  float s = snode::stripScale();
  float y = offsetFor(strip->getPositionX(), strip->minX, s);
  holder->setPositionY(y);
  // The fixed bars move against the holder so that they keep their height on the screen. The
  // offset is in screen units and is divided by the strip scale: -42 at scale 1.2 becomes +35.
  if (Node* fixed = strip->_fixedNode.get()) fixed->setPositionY(-y / (s > 0 ? s : 1));
}

void MainLayer::updateBgNodePos() {
  Handle<MainLayer> h(std::static_pointer_cast<MainLayer>(self()));
  auto tick = [h] {
    if (MainLayer* l = h.get()) l->updateBgNodeY();
  };
  // Run once directly so the view already stands at the right height before the repeating action
  // takes its first step.
  tick();
  runAction(act::repeatForever(act::sequence({act::fn(tick), act::delay(1 / 60.0)})));
}

void MainLayer::onEnterTransitionFinish() {
  BaseMainLayer::onEnterTransitionFinish();
  sound.playMusicBackground(kMusicDigits);
}

void MainLayer::onExitTransitionStart() {
  sound.stopMusic();
  BaseMainLayer::onExitTransitionStart();
}

void MainLayer::moveScreen(LifeNode* node, std::function<void()> cb) {
  (void)cb;
  if (!_hasBurrowTbl || !node || !_bg) return;
  auto* burrow = dynamic_cast<S_burrow*>(node);
  LifeNode* twin = burrow ? burrow->brother() : nullptr;
  if (!twin) return;
  Strip* strip = LifeTool.strip();
  if (!strip) return;
  // The view follows until the twin stands in the screen's middle (or the strip's end stops it),
  // so that what pops out beside it comes to rest on the screen.
  const bool toRight = twin->worldpoint().x > V.cw;
  LifeTool.sceneMove(this, toRight ? 2.f : -2.f);
  Handle<LifeNode> th = snode::handleOf(twin);
  struct Follow {
    int id = 0;
    float last = 0;
    int still = 0;  // frames the strip has not moved (at its end)
  };
  // Shared state, because the callback needs its own schedule id to remove itself and that id is
  // known only after `scheduleUpdate` returns.
  auto f = std::make_shared<Follow>();
  f->last = strip->getPositionX();
  f->id = _bg->scheduleUpdate([th, f, toRight, bg = Handle<Node>(_bg)](float) {
    LifeNode* t = th.get();
    Strip* st = LifeTool.strip();
    if (st) {
      // A move of up to 0.01 counts as standing still. One still frame is tolerated, the second in
      // a row ends the scroll, which covers a twin too near the strip's end to reach the middle.
      f->still = std::fabs(st->getPositionX() - f->last) > 0.01f ? 0 : f->still + 1;
      f->last = st->getPositionX();
    }
    // Scrolling goes on only while all of these hold; a vanished strip or twin also falls through
    // to the stop, so the scroll and the watcher are not left running.
    if (st && t && !isNodeGone(t) && f->still < 2 && (t->worldpoint().x > V.cw) == toRight) return;
    LifeTool.stopSceneMove();
    if (Node* b = bg.get()) b->unschedule(f->id);
  });
}

}  // namespace town::petshop
