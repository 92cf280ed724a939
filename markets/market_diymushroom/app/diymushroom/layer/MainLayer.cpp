/*
 * Builds the mushroom house's strip and keeps its scenery moving. onRender creates the strip
 * first, since loadBgModule hangs the pictures on _bg and gives up without it, and brings in the
 * fixed nodes and DIY pieces last. The small pieces run endless actions, and each water light
 * restarts its own drift from a callback. Entering the scene starts the music and opens touch;
 * leaving it closes the DIY tools and fades the music through the id kept in _musicTable.
 */
#include "app/diymushroom/layer/MainLayer.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/diy/diyroom_tool.h"
#include "host/scene_base.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/action_fn.h"
#include "host/life_tool.h"
#include "host/tools/table.h"

namespace town::diymushroom {

namespace {


// After the return the parent is what keeps the sprite alive, so parent must not be null and the
// raw pointer holds only while the sprite stays in the tree. Without an anchor the sprite keeps
// its default one.
Sprite* piece(Node* parent, const std::string& pic, Point pos, int z, std::optional<Point> anchor = std::nullopt) {
  auto s = Sprite::create(pic);
  if (anchor) s->setAnchorPoint(*anchor);
  s->p(pos)->to(parent, z);
  return s.get();
}

// Strip polygon of the floor: the lower edge along the bottom of the strip, the upper edge at
// the foot of the back walls.
const Polygon kFloor = {
    {8.14f, 10.56f},     {8.14f, 396.87f},    {64.95f, 175.86f},   {370.77f, 194.55f},  {791.93f, 346.98f},
    {894.69f, 240.46f},  {1252.56f, 244.33f}, {1317.13f, 329.97f}, {2228.74f, 330.98f}, {2247.46f, 119.65f},
    {2403.86f, 114.02f}, {2424.91f, 269.02f}, {3013.58f, 264.68f}, {3034.59f, 322.96f}, {3348.82f, 324.9f},
    {3406.31f, 257.85f}, {4156.47f, 260.07f}, {4198.81f, 140.43f}, {4331.1f, 142.02f},  {4321.86f, 326.65f},
    {5650.14f, 326.43f}, {5670.16f, 192.39f}, {5768.51f, 192.73f}, {5779, 320.03f},     {6681.03f, 321.15f},
    {6807.19f, 143.6f},  {6801.11f, 65.54f},  {6669.17f, 3.35f}};

// Areas run left to right in strip units. The first has a fifth point, on its lower edge near x
// 1227; the second is narrow, from about x 2183 to 2271.
const std::vector<Polygon> kWallRects = {
    {{1226.73f, 358.83f}, {969.70f, 359.23f}, {967.94f, 634.01f}, {1464.26f, 636.05f}, {1466.08f, 359.45f}},
    {{2189.06f, 350.82f}, {2183.13f, 685.2f}, {2270.71f, 689.58f}, {2270.1f, 351.16f}},
    {{2403.11f, 273.17f}, {2407, 704.95f}, {2959.19f, 704.85f}, {2960.18f, 275.42f}},
    {{3607.08f, 273.61f}, {3600.61f, 714.42f}, {4183.19f, 714.25f}, {4189.37f, 273.81f}},
    {{4300.87f, 339.85f}, {4299.57f, 716.8f}, {5661.33f, 711.95f}, {5667.33f, 336.81f}},
    {{5745.32f, 331.45f}, {5746.31f, 718.65f}, {6685.36f, 719.02f}, {6681.63f, 333.98f}}};

}  // namespace

// Null when there is no current layer or it is of another class, so callers must check.
MainLayer* mushroomLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _guideAreaNode = Value::table();
  _guidePropTable = Value::object({{"DynamicNode", true}});
  _limitZor = kLimitZor;
  // The mushroom house is place 56 unless the entry names another.
  if (!params.get("sceneId").isNumber()) _sceneId = 56;
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  // A nonzero id from the scene wins over the one set in ctor; 0 leaves that one in place.
  if (MarketScene* sc = scene(); sc && sc->_sceneId != 0) _sceneId = sc->_sceneId;
  DiyroomTool.diyroomInit(this);
  loadBgNode();
  loadBgModule();
  initData();
  loadUI();
  loadFixedNode(this);
  DiyroomTool.loadDiyroomModule(this);
}

void MainLayer::loadBgNode() {
  auto empty = Node::create();
  empty->setContentSize(Size(V.w, V.h));
  empty->to(this, 0);
  _emptyNode = empty;
  // myWidth floor(7000 x scale), minX screen width - myWidth, maxX 0, at getDefaultBgX().
  createStrip(kStripWidth, empty.get());
  setFloorEdgePos();
}

void MainLayer::setFloorEdgePos() { _poly = kFloor; }

Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

std::vector<Polygon> MainLayer::getWallEdgePos() { return kWallRects; }

void MainLayer::loadBgModule() {
  Node* bg = _bg.get();
  // loadWallLine, loadColumn, the window loaders and loadFlower use _bg without a check of their
  // own, so they rely on this return.
  if (!bg) return;
  // The strip keeps the toolkit's touch (bound by the base when the game starts).
  piece(bg, "mushroom/background/1.png", {-5, -17}, -9998, Point(0, 0));
  piece(bg, "mushroom/background/4.png", {6681, -10}, -9998, Point(0, 0))->setScale(1);
  piece(bg, "mushroom/background/7.png", {270, 426.6f}, -9899, Point(0.5f, 0));
  piece(bg, "mushroom/background/2.png", {769.6f, 162}, -9995, Point(0, 0.5f));
  piece(bg, "mushroom/background/3.png", {6378.2f, 63.1f}, -9995, Point(0, 0.5f));
  piece(bg, "mushroom/background/line/3.png", {2385.4f, 247}, -9995, Point(0, 0.5f));
  piece(bg, "mushroom/background/line/3.png", {5676.5f, 304.8f}, -9995, Point(0, 0.5f))->setFlippedX(true);
  piece(bg, "mushroom/background/line/2.png", {6714.6f, 266.6f}, -9995, Point(0, 0.5f))->setFlippedX(true);
  loadWallLine();
  loadColumn();
  loadWindow1();
  loadWindow2();
  loadFlower();
  loadRiverGround();
  loadWaterGrass(bg, 2, -9899, {523.1f, 519.5f});
  loadWaterGrass(bg, 1, -9899, {753.1f, 469.5f});
  loadWaterGrass(bg, 3, -9899, {239.9f, 49.3f});
  const struct {
    Point at;
    float scale;
  } lights[] = {{{189.9f, 49.3f}, 1},   {{181.3f, 32.7f}, 0.8f},  {{201.3f, 22.7f}, 1},
                {{609.9f, 449.3f}, 1},  {{585.8f, 414.6f}, 0.8f}, {{608.1f, 366.2f}, 1}};
  for (auto& l : lights) loadWaterLight(bg, 1, -9899, l.at, l.scale);
}

void MainLayer::loadWallLine() {
  // length counts the extra tiles and matters only above 1: a row of 5 gives the first picture
  // plus five more, a row of 1 just the first, stretched by scaleX.
  const struct {
    const char* pic;
    Point at;
    int z, length;
    float dis, scaleX;
  } rows[] = {{"mushroom/background/line/1.png", {1030, 344.3f}, -9995, 5, 200, 1},
              {"diyroom/background/ground/line/2.png", {2403, 273}, -9995, 1, 200, 1.37f},
              {"diyroom/background/ground/line/2.png", {3596, 273}, -9995, 1, 200, 1.4f},
              {"diyroom/background/ground/line/2.png", {4279, 336}, -9996, 1, 200, 3.22f},
              {"diyroom/background/ground/line/2.png", {5727, 333}, -9996, 1, 200, 2.29f}};
  for (auto& r : rows) {
    Sprite* first = piece(_bg.get(), r.pic, r.at, r.z, Point(0, 0.5f));
    first->setScaleX(r.scaleX);
    if (r.length <= 1) continue;
    Size cs = first->getContentSize();
    // The tiles are children of the first piece, so x is in its space: the first tile starts at
    // its right edge, cs.width, and the fifth at cs.width + 800.
    for (int k = 1; k <= r.length; ++k)
      piece(first, r.pic, {cs.width + r.dis * float(k - 1), cs.height / 2}, 0, Point(0, 0.5f));
  }
}

void MainLayer::loadColumn() {
  const Point at[] = {{869, 522.1f}, {2328, 386}, {4326.6f, 436}, {5717, 531}, {6782.2f, 436.1f}};
  // Pictures are numbered from 1 and the array from 0, so picture i stands at at[i - 1]. The first
  // column goes one step behind the other four, -9996 against -9995.
  for (int i = 1; i <= 5; ++i)
    piece(_bg.get(), "mushroom/background/column/" + std::to_string(i) + ".png", at[i - 1], i == 1 ? -9996 : -9995)
        ->setScale(1);
  piece(_bg.get(), "mushroom/background/column/4_1.png", {4270, 616.3f}, -9996, Point(0, 0.5f));
  piece(_bg.get(), "mushroom/background/column/4_2.png", {5294, 616.6f}, -9996, Point(0, 0.5f));
  Sprite* slant = piece(_bg.get(), "mushroom/background/column/4_3.png", {5703, 72}, -9996, Point(0, 0.5f));
  slant->setScaleY(1.5f);
  slant->setSkewX(-6);
}

namespace {
// The four small lights of kind 2 on a window's view.
void viewLights(MainLayer* l, Node* view) {
  const struct {
    Point at;
    float scale;
  } lights[] = {{{107.5f, 58.4f}, 2}, {{148.3f, 74.5f}, 1}, {{184.6f, 38.3f}, 1.5f}, {{484.6f, 38.3f}, 2}};
  for (auto& x : lights) l->loadWaterLight(view, 2, 1, x.at, x.scale);
}
}  // namespace

void MainLayer::loadWindow1() {
  // The frames have no touch of their own: a touch on them scrolls the strip.
  Sprite* frame = piece(_bg.get(), "mushroom/background/window/1/1.png", {1826.6f, 604.5f}, -9989);
  // A negative z draws the view behind the frame it is a child of, so it shows only where the
  // frame picture is transparent.
  Sprite* view = piece(frame, "mushroom/background/window/1/bg.png", {frame->getContentSize().width / 2, 193}, -10);
  view->setScale(1.05f);
  loadWaterGrass(frame, 1, -1, {357.2f, 120.7f});
  viewLights(this, view);
}

void MainLayer::loadWindow2() {
  Sprite* frame = piece(_bg.get(), "mushroom/background/window/2/1.png", {3282.4f, 542}, -9989);
  Sprite* view = piece(frame, "mushroom/background/window/2/bg.png", {334.8f, 347.8f}, -10);
  view->setScale(1.05f);
  Sprite* flower = piece(view, "mushroom/background/window/2/flower.png", {379.5f, -75.6f}, 0, Point(0.5f, 0));
  // The cast to float comes before the division: a draw of 17 gives 1.7, where whole-number
  // division would give 1.
  actionFn.breathAction2(flower, float(N.random(15, 25)) / 10, float(N.random(3, 5)));
  viewLights(this, view);
}

void MainLayer::loadFlower() {
  piece(_bg.get(), "mushroom/background/flower/2.png", {153.6f, 450.4f}, -9990, Point(0.5f, 0));
  // The second flower and the leaves are children of this sprite, so its breathing carries them
  // along on top of their own motion.
  Sprite* flower = piece(_bg.get(), "mushroom/background/flower/1/1.png", {452.7f, 390.4f}, -3910, Point(0.5f, 0));
  Sprite* second = piece(flower, "mushroom/background/flower/1/2.png", {26.5f, -10}, 0, Point(0.5f, 0));
  const struct {
    Point at;
    float scale, rotation;
  } leaves[] = {{{0.6f, 40.1f}, 0.8f, 0}, {{41.6f, 56.9f}, 0.6f, -26}, {{40.2f, 34.5f}, 0.7f, -22}};
  actionFn.breathAction2(flower, float(N.random(15, 25)) / 10, float(N.random(3, 5)));
  for (auto& lf : leaves) {
    Sprite* leaf = piece(flower, "mushroom/background/flower/1/3.png", lf.at, 0, Point(0.5f, 1));
    leaf->setScale(lf.scale);
    leaf->setRotation(lf.rotation);
    actionFn.breathAction2(leaf, float(N.random(7, 10)) / 10, float(N.random(11, 15)));
  }
  plantBreathe(second, 2);
}

// Both times are drawn once and kept for every cycle: at speed 2 a draw of 15 gives 15 / 10 / 2 =
// 0.75. skewTo aims at absolute angles, so repeats do not add up. A speed of 0 or less becomes 1,
// which also avoids dividing by zero.
void MainLayer::plantBreathe(Node* node, float speed) {
  if (!node) return;
  if (speed <= 0) speed = 1;
  float t1 = float(RD.number(10, 20)) / 10 / speed, t2 = float(RD.number(10, 20)) / 10 / speed;
  node->runAction(act::repeatForever(act::sequence({act::skewTo(t1, 2, 0), act::skewTo(t2, -2, 0)})));
}

void MainLayer::loadRiverGround() {
  Node* bg = _bg.get();
  piece(bg, "mushroom/background/5.png", {-36.7f, 12.4f}, -9997, Point(0, 0));
  piece(bg, "mushroom/background/6.png", {275, -116.4f}, -9997, Point(0, 0))->setScale(1 / 0.7f);
  piece(bg, "mushroom/background/8.png", {195.7f, 455}, -9997);
  piece(bg, "mushroom/background/9.png", {389.1f, 316.2f}, -9997);
  // Each move is followed by its exact opposite, so a piece is back at its start every 2 seconds
  // and does not wander. The two river pictures set off in opposite x directions.
  auto bob = [](Node* n, Point d) {
    n->runAction(act::repeatForever(act::sequence(
        {act::ease(act::moveBy(1, d), "sineInOut"), act::ease(act::moveBy(1, Point(-d.x, -d.y)), "sineInOut")})));
  };
  bob(piece(bg, "mushroom/background/river/1.png", {-45.8f, -20.7f}, -9998, Point(0, 0)), {5, 0});
  bob(piece(bg, "mushroom/background/river/2.png", {15.5f, -30.1f}, -9998, Point(0, 0)), {-5, -2});
}

Node* MainLayer::loadWaterGrass(Node* parent, int id, int z, Point pos) {
  if (!parent) return nullptr;
  Sprite* g = piece(parent, "mushroom/background/grass/" + std::to_string(id) + ".png", pos, z);
  g->userData()["_pos"] = pos;
  actionFn.waggleAction(g, {-3, -7}, 1.5f);
  return g;
}

Node* MainLayer::loadWaterLight(Node* parent, int id, int z, Point pos, float scale) {
  if (!parent) return nullptr;
  Sprite* l = piece(parent, "mushroom/background/river/light/" + std::to_string(id) + ".png", pos, z);
  l->setScale(scale);
  // Must be set before moveAction, which takes _pos as the light's home. It has to be stored as a
  // Point, because the any_cast there throws on another type.
  l->userData()["_pos"] = pos;
  _waterLights.push_back(Handle<Node>(l->self()));
  moveAction(l);
  return l;
}

// One round is two random shifts and a move back to the stored home, so drift does not build up:
// the light strays at most 10 units sideways, 12 up and 6 down. The closing callback calls this
// method again, so each round draws new steps instead of repeating one fixed sequence.
void MainLayer::moveAction(Node* node) {
  if (isNodeGone(node)) return;
  node->stopAllActions();
  auto it = node->userData().find("_pos");
  Point home = it != node->userData().end() ? std::any_cast<Point>(it->second) : node->getPosition();
  auto step = [] {
    return act::moveBy(RD.number(1, 2), Point(float(RD.number(-5, 5)), float(RD.number(-3, 6))));
  };
  auto first = step();
  auto second = step();
  Handle<Node> h(node->self());
  // The callback checks both handles, and the loop simply ends once the light or the layer is
  // gone.
  Handle<MainLayer> hl(std::static_pointer_cast<MainLayer>(self()));
  node->runAction(act::sequence({first, second, act::moveTo(RD.number(1, 2), home), act::fn([h, hl] {
                                   if (MainLayer* l = hl.get(); l && h) l->moveAction(h.get());
                                 })}));
}

// Touch is shut while the start runs. initGameData opens it as its last step, so an early return
// added there would leave the layer without touch.
void MainLayer::onEnterTransitionFinish() {
  BaseMainLayer::onEnterTransitionFinish();
  _noTouch = true;
  initGameData();
}

void MainLayer::initGameData() {
  _musicTable = sound.playMultipleMusic({kMusicTrack});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
  _noTouch = false;
}

void MainLayer::gameInitFinish() {
  BaseMainLayer::gameInitFinish();
  LifeTool.openRootNodeSchedule();
}

void MainLayer::onExitTransitionStart() {
  DiyroomTool.closeDIY(this);
  BaseMainLayer::onExitTransitionStart();
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 0, 1);
}

// ---- The item bar around drags ----

void MainLayer::nodeTouchBeganEvent(LifeNode* node) { barStepAside(node); }

void MainLayer::nodeTouchEndEvent(LifeNode* node) { barComeBack(node); }

// fromBar is passed on here, while nodeTouchBeganEvent leaves that argument of barStepAside at its
// default.
void MainLayer::pieceDragBegan(LifeNode* piece, bool fromBar) { barStepAside(piece, fromBar); }

void MainLayer::pieceDragEnded(LifeNode* piece) { barComeBack(piece); }

}  // namespace town::diymushroom
