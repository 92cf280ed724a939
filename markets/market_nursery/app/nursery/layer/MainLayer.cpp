/*
 * Builds the nursery's wide strip and runs three things on it: the music choice, the balloon count
 * and the timed star show. Rendering sets up the idle show stage first, then the strip, the floor
 * and the shade; the music handles are held only between the entering and leaving hooks. Balloon
 * changes arrive through the keeper callbacks, which trim the list or ask the stand for more. A
 * show runs from startUfoEffeft through loadStars and beginStarEffect to the timer that calls
 * stopAllEffect. _effectLock is held along that path, and the show borrows the music without
 * changing the stored choice.
 */
#include "app/nursery/layer/MainLayer.h"

#include <algorithm>
#include <cmath>

#include "app/nursery/scene/NurseryScene.h"
#include "com/DataConfigNursery.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"
#include "host/town_ledger.h"

namespace town::nursery {

namespace {

// The walkable floor of the whole strip, left to right; it closes along the bottom.
const Polygon kFloor = {
    {25, 0},      {17, 61},     {231, 46},    {294, 74},    {290, 127},   {337, 129},   {372, 132},
    {369, 17},    {614, 13},    {713, 12},    {905, 11},    {905, 41},    {1052, 39},   {1116, 40},
    {1114, 109},  {1113, 219},  {1216, 219},  {1220, 90},   {1340, 89},   {1337, 251},  {1440, 250},
    {1443, 108},  {1686, 107},  {1683, 250},  {1808, 251},  {1830, 149},  {2011, 151},  {2019, 73},
    {2169, 72},   {2173, 171},  {2346, 169},  {2342, 230},  {2570, 227},  {2752, 228},  {2754, 301},
    {2943, 296},  {2965, 185},  {3174, 84},   {3355, 93},   {3362, 157},  {3421, 156},  {3426, 8},
    {3590, 8},    {3592, 139},  {3633, 137},  {3635, 10},   {3815, 10},   {3814, 149},  {3861, 146},
    {3866, 7},    {4051, 6},    {4040, 159},  {4110, 175},  {4108, 278},  {4243, 281},  {4273, 198},
    {4367, 200},  {4472, -2}};

// One picture of the star show. The group is also the file name, so group 3 loads star/3.png.
struct StarRow {
  int group;
  Point pos;
  float rotation;
  float scale;
};

// Dots (group 1, scale drawn at random), stars, ringed planets and moons in screen points.
const std::vector<StarRow>& starTable() {
  // Built on the first call and kept, so the returned reference stays valid between shows. It
  // holds 24 dots and 14 larger shapes; the scale of 1 given to the dots is only a placeholder
  // that loadStars overwrites.
  static const std::vector<StarRow> rows = [] {
    std::vector<StarRow> r;
    const Point dots[] = {{32.4f, 424.8f}, {45.4f, 285.7f},  {178.5f, 377.4f}, {165.4f, 268.8f}, {40.4f, 26.2f},
                          {40.4f, 105.1f}, {103.1f, 60.0f},  {267.9f, 48.3f},  {254.1f, 127.7f}, {289.9f, 337.8f},
                          {548.8f, 348.6f}, {478.9f, 253.6f}, {475.0f, 156.3f}, {679.4f, 357.5f}, {697.0f, 451.5f},
                          {803.6f, 399.4f}, {789.9f, 228.2f}, {167.6f, 143.1f}, {736.9f, 270.9f}, {932.4f, 171.5f},
                          {913.9f, 95.7f},  {736.0f, 133.9f}, {854.8f, 33.9f},  {665.8f, 208.0f}};
    for (auto p : dots) r.push_back({1, p, 0, 1});
    r.insert(r.end(), {{2, {98.3f, 364.4f}, 0, 1},     {2, {168.2f, 60.1f}, 0, 0.5f},
                       {2, {344.4f, 244.7f}, 0, 0.7f}, {2, {429.5f, 349.3f}, 0, 0.65f},
                       {2, {561.2f, 256.1f}, 0, 0.8f}, {2, {826.2f, 172.4f}, 0, 0.8f},
                       {3, {55.5f, 178.2f}, 15, 0.7f}, {3, {369.0f, 475.3f}, 20, 0.65f},
                       {3, {628.9f, 143.1f}, 0, 0.8f}, {3, {817.2f, 325.3f}, -30, 0.8f},
                       {4, {270.7f, 201.7f}, 15, 0.7f}, {4, {412.6f, 47.1f}, 180, 0.5f},
                       {4, {695.7f, 61.2f}, 0, 0.8f},  {4, {747.4f, 391.3f}, -30, 0.7f}});
    return r;
  }();
  return rows;
}

// Extra dots scattered over the second layer, on top of the 24 fixed ones, which makes 54 dots in
// a show.
constexpr int kRandomDots = 30;

// With the default anchor, pos is the picture's lower left corner in the parent's own space.
// Without z the parent's default order applies; with a null parent the sprite is returned
// unattached. Callers keep the result to hang further tiles on it.
SpritePtr picture(Node* parent, const std::string& path, Point pos, std::optional<int> z = std::nullopt,
                  float scale = 1, Point anchor = {0, 0}) {
  auto s = D.img(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  s->setScale(scale);
  if (parent) {
    if (z)
      parent->addChild(s, *z);
    else
      parent->addChild(s);
  }
  return s;
}

// Gives 0 for a missing node, so a tile placed by this width lands at its parent's left edge.
float widthOf(const Node* n) { return n ? n->getContentSize().width : 0; }

ActionPtr eased(ActionPtr a, const char* name = "sineinout") { return act::ease(std::move(a), name); }

}  // namespace

// The cast also gives null when the running layer belongs to another package, so callers must test
// the result.
MainLayer* nurseryLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

MainLayer::MainLayer() { TAG = "Main"; }

void MainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _sceneId = kSceneId;
  _nowIndex = 1;
  _effectNodes.clear();
  // The stored values win over the defaults. The count is only a starting value, as
  // judgeAddBalloon replaces it with the real length of the list.
  _nowMusicIndex = int(ST.getNumber(kMusicIndexKey).value_or(kDefaultMusicIndex));
  _ballonCount = int(ST.getNumber(kBalloonCountKey).value_or(kDefaultBalloonCount));
}

void MainLayer::onRender() {
  BaseMainLayer::onRender();
  _nowMusicIndex = int(ST.getNumber(kMusicIndexKey).value_or(kDefaultMusicIndex));
  loadUFfoEffect();
  loadBgNode();
  initData();
  loadBg();
  setFloorEdgePos();
  loadUI();
  // The darkening mask the lamps step (clear by day, dimmed at night).
  snode::loadNightMask();
  // Delayed until this method has returned, because the refill needs _ballonBase and does nothing
  // while no stand is known.
  plan([this] { refillBalloons(); }, 0.3f);
}

void MainLayer::loadBgNode() { createStrip(kStripWidth); }

// Works on a copy, so changing _poly leaves the constant outline as it was.
void MainLayer::setFloorEdgePos() { _poly = kFloor; }

// Every node gets the same outline; the argument is ignored.
Polygon MainLayer::getFloorEdgePos(LifeNode*) { return _poly; }

void MainLayer::loadBg() {
  loadScreen1();
  loadScreen2();
  loadScreen3();
  loadScreen4();
}

void MainLayer::loadScreen1() {
  Node* bg = _bg.get();
  const std::string f = "nursery/background/screen1/";
  picture(bg, f + "wall1.png", {-43.5f, 125}, -10002);
  auto wall2 = picture(bg, f + "wall2.png", {71.8f, 295}, -10002);
  // A child of wall2 placed at its full width, so the two pieces meet edge to edge and move
  // together.
  picture(wall2.get(), f + "wall3.png", {widthOf(wall2.get()), 0});
  picture(wall2.get(), f + "wall4.png", {0.1f, 43.3f});
  auto floor1 = picture(bg, f + "1_1.png", {-49.2f, -40}, -10002);
  picture(floor1.get(), f + "1_2.png", {widthOf(floor1.get()), 0});
  picture(bg, f + "3.png", {53.6f, 251.2f}, -10002, 1.05f, {0.20f, 1.00f});
  if (auto p = Tool.createParticle("baby_star", wall2.get(), false, false)) {
    Size s = wall2->getContentSize();
    p->setPosition(s.width / 2, s.height / 2);
    p->setLocalZOrder(111);
  }
}

void MainLayer::loadScreen2() {
  Node* bg = _bg.get();
  const std::string f = "nursery/background/screen2/";
  auto a = picture(bg, f + "floor.png", {1283.9f, -51.6f}, -10001);
  picture(bg, f + "2.png", {1246.9f, -24.1f}, -10000, 1.3f);
  float w = widthOf(a.get());
  // Each tile hangs on the one before it and overlaps it by one unit to hide the seam. The third
  // therefore starts 2 * (w - 1) to the right of the first.
  auto b = picture(a.get(), f + "floor.png", {w - 1, 0});
  picture(b.get(), f + "floor.png", {w - 1, 0});
  picture(bg, f + "1.png", {1234.5f, 111.2f}, -9997);
}

void MainLayer::loadScreen3() {
  Node* bg = _bg.get();
  const std::string f = "nursery/background/screen3/";
  auto a = picture(bg, f + "2.png", {2065.6f, 215.2f}, -10005);
  auto b = picture(a.get(), f + "2.png", {widthOf(a.get()) - 1, 0});
  picture(b.get(), f + "2.png", {300, 0});
  picture(bg, f + "3_2.png", {1966.7f, 310.8f}, -10002);
  picture(bg, f + "3_1.png", {2991.1f, 311.9f}, -10002);
  picture(bg, f + "1_2.png", {2092.3f, 601.2f}, -10002);
  picture(bg, f + "1.png", {2743.9f, 639.6f}, -9000);
  // Fourteen bars, 160 apart: the first at x 2108, the last at 2108 + 160 * 13 = 4188.
  for (int i = 1; i <= 14; ++i)
    picture(bg, "nursery/background/screen2/bar.png", {2108.f + 160.f * float(i - 1), 300}, -9998);
}

void MainLayer::loadScreen4() {
  Node* bg = _bg.get();
  const std::string f = "nursery/background/screen4/";
  picture(bg, f + "2.png", {3355.0f, 277.5f}, -9000);
  picture(bg, "nursery/background/screen2/2.png", {3356.2f, -4.8f}, -9999, 2);
  picture(bg, f + "3.png", {4352.1f, -40.5f}, -9000, 1.1f);
  picture(bg, f + "mask.png", {4355.7f, 546.6f}, -7888);
  // Only this picture depends on the time of day. It has the lowest order of the backdrops, so the
  // others are drawn over it, and it is chosen once, when the strip is built.
  picture(bg, globals.IS_MARKET_NIGHT() ? f + "4_night.png" : f + "4.png", {4256.9f, -56.5f}, -12000);
  picture(bg, f + "1.png", {3421.5f, -49.5f}, -10000);
  picture(bg, f + "1_1.png", {4444, -49.8f}, -10000);
  picture(bg, f + "6.png", {3417.2f, 311.8f}, -10002);
}

void MainLayer::onEnterTransitionFinish() {
  // The base's hook would start the game at once; the music starts first.
  Node::onEnterTransitionFinish();
  // Fills _musicTable, without which changeMultipleBgm has no tracks to fade; it must therefore
  // come before anything the game start may trigger.
  loadMultipleMusic();
  gameStart();
}

void MainLayer::onExitTransitionStart() {
  BaseMainLayer::onExitTransitionStart();
  sound.stopMultipleMusic();
  // With the handles dropped, a later change of track loops over nothing instead of reaching
  // stopped voices.
  _musicTable.clear();
}

// ---------------- Music ----------------

void MainLayer::loadMultipleMusic(std::optional<int> index) {
  // All tracks are started in one call and kept running, so changing the tune later is only a
  // matter of volume.
  _musicTable = sound.playMultipleMusic(std::vector<std::string>(std::begin(kTrackFiles), std::end(kTrackFiles)));
  int track = index.value_or(_nowMusicIndex);
  raised_ = track;
  // Tracks count from 1 and handles from 0. Choice 5 is silence, and it fails this test along with
  // anything out of range or without a handle, so nothing is raised.
  if (track >= 1 && track < kSilence && size_t(track) <= _musicTable.size())
    sound.voiceFadeTo(_musicTable[size_t(track - 1)], 1, 0);
}

void MainLayer::changeMultipleBgm(std::optional<int> targetIndex) {
  int track;
  if (targetIndex) {
    track = *targetIndex;
  } else {
    // Steps within 1 to 5: 4 gives 4 % 5 + 1 = 5, which is silence, and 5 gives 5 % 5 + 1 = 1.
    _nowMusicIndex = _nowMusicIndex % kSilence + 1;
    track = _nowMusicIndex;
  }
  raised_ = track;
  for (size_t i = 0; i < _musicTable.size(); ++i) {
    // With target 4 and a stored choice of 2, the fourth voice rises while the other three, the
    // second included, fade out. With 5 no voice qualifies and all of them fade.
    bool up = int(i) + 1 == track && track < kSilence;
    sound.voiceFadeTo(_musicTable[i], up ? 1 : 0, 0.5);
  }
  // Stores the choice, not the target, so a show that raises the lullaby does not overwrite what
  // the player picked.
  ST.setNumber(kMusicIndexKey, _nowMusicIndex);
}

// ---------------- Balloons ----------------

namespace {
size_t liveCount(std::vector<Handle<LifeNode>>& list) {
  return size_t(std::count_if(list.begin(), list.end(), [](const Handle<LifeNode>& h) { return !isNodeGone(h.get()); }));
}
}  // namespace

void MainLayer::judgeAddBalloon(std::optional<float> time, std::optional<Point> pos) {
  // The count is saved before the early returns, so the stored number follows the list even when
  // no balloon is requested.
  _ballonCount = int(_ballons.size());
  ST.setNumber(kBalloonCountKey, _ballonCount);
  if (_ballonCount >= kBalloonsKept) return;
  LifeNode* stand = _ballonBase.get();
  if (!stand || isNodeGone(stand)) return;
  if (auto* api = dynamic_cast<BalloonStandApi*>(stand)) api->addBalloon(time, pos);
}

// Drops at most one entry per call, which is enough because it runs each time a balloon joins. The
// front of the list is the oldest.
void MainLayer::updateBallonNum() {
  if (_ballons.size() <= size_t(kBalloonsKept)) return;
  // The handle is copied before the erase, which would destroy the one in the list. Erasing first
  // also means that a recount during the removal no longer includes this entry.
  Handle<LifeNode> oldest = _ballons.front();
  _ballons.erase(_ballons.begin());
  LifeNode* entry = oldest.get();
  if (!entry || isNodeGone(entry)) return;
  // A string carries its balloon as `_balloon`; both leave together.
  auto it = entry->fields.find("_balloon");
  // The balloon is reachable only through its string's fields, so it has to be dealt with before
  // the string goes. The pointer cast gives null if the field holds another type.
  if (it != entry->fields.end()) {
    if (auto* h = std::any_cast<Handle<LifeNode>>(&it->second)) {
      if (LifeNode* b = h->get(); b && !isNodeGone(b)) {
        // The ledger entry reads _myInfo, so it is written while the node is still in place; then
        // the saved data goes, and the node last.
        ledger::usedUp(b->_myInfo, "let go as the oldest balloon in " + ledger::hereName());
        LifeTool.removeData(b);
        b->removeFromParent();
      }
    }
    entry->fields.erase("_balloon");
  }
  // Checked again because removing the balloon may have taken the string with it.
  if (!isNodeGone(entry)) {
    ledger::usedUp(entry->_myInfo, "let go as the oldest balloon in " + ledger::hereName());
    LifeTool.removeData(entry);
    entry->removeFromParent();
  }
}

void MainLayer::refillBalloons() {
  (void)liveCount;
  // The count is read once and also serves as the delay in seconds: with one balloon, two requests
  // go out with a delay of 1; with none, three go out with 0. Each request checks the list again,
  // so one made when it is already full is dropped.
  int count = int(_ballons.size());
  for (int i = count; i < kBalloonsKept; ++i) judgeAddBalloon(float(count));
}

// ---------------- Star show ----------------

std::vector<ShowLamp*> MainLayer::effectLamps() const {
  // Skips lamps that have left play and nodes that are not show lamps. The result holds plain
  // pointers, so use it at once and do not keep it.
  std::vector<ShowLamp*> out;
  for (auto& h : _effectNodes)
    if (LifeNode* n = h.get(); n && !isNodeGone(n))
      if (auto* l = dynamic_cast<ShowLamp*>(n)) out.push_back(l);
  return out;
}

// Prepares the stage once and leaves it invisible: clear masks with touch unbound, so that they do
// not take taps meant for the room below. It hangs on this layer, not on the strip.
void MainLayer::loadUFfoEffect() {
  auto mount = U.loadNodeMask(Size(V.w, V.h), Color3(255, 255, 255), 0);
  mount->setPosition(V.cw, V.ch);
  mount->unbindTouch();
  addChild(mount, kStageZ);
  _mountNode = Handle<Node>(mount);
  // Two layers, so that beginStarEffect can swing them against each other.
  for (int i = 0; i < 2; ++i) {
    auto layer = U.loadNodeMask(Size(V.w, V.h), Color3(255, 255, 255), 0);
    layer->setPosition(V.cw, V.ch);
    layer->unbindTouch();
    mount->addChild(layer, 50);
    (i == 0 ? _mountNode2 : _mountNode3) = Handle<Node>(layer);
  }
  auto sky = picture(mount.get(), "nursery/background/mask.png", {V.cw, V.ch}, -1, 1.35f, {0.5f, 0.5f});
  sky->setOpacity(0);
  _effectMask = Handle<Sprite>(sky);
  auto p1 = Tool.createParticle("baby_guangban", mount.get(), false, false);
  auto p2 = Tool.createParticle("baby_deng", mount.get(), false, false);
  // Either particle system may be missing. Those present are stopped here and wait for
  // startUfoEffeft to reset them.
  for (auto& p : {p1, p2}) {
    if (!p) continue;
    p->setPosition(V.cw, V.ch);
    p->setLocalZOrder(9999999);
    p->stopSystem();
  }
  _particle = Handle<ParticleSystem>(p1);
  _particle2 = Handle<ParticleSystem>(p2);
}

void MainLayer::startUfoEffeft() {
  changeMultipleBgm(kLullaby);
  if (auto* p = _particle.get()) p->resetSystem();
  if (auto* p = _particle2.get()) p->resetSystem();
  // A start during a running show only raises the lullaby and restarts the particles. Passing this
  // point twice would add a second set of stars and another timer. The lock opens again in the
  // settle step of stopAllEffect.
  if (_effectLock) return;
  _effectLock = true;
  if (Sprite* sky = _effectMask.get()) {
    sky->stopAllActions();
    sky->setOpacity(0);
    sky->runAction(eased(act::fadeTo(0.3, 255)));
  }
  loadStars();
  for (ShowLamp* l : effectLamps())
    if (l->hasStartLampEffect()) l->startLampEffect();
}

void MainLayer::loadStars() {
  // Forgets only the handles; the pictures of the last show were removed by their own fade in
  // stopAllEffect.
  _stars.clear();
  _dots.clear();
  Node* layer2 = _mountNode2.get();
  Node* layer3 = _mountNode3.get();
  if (!layer2 || !layer3) return;
  static const float kDotScales[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  for (const StarRow& r : starTable()) {
    auto s = picture(layer2, "nursery/static/ufo/star/" + std::to_string(r.group) + ".png", r.pos, std::nullopt,
                     r.scale, {0.5f, 0.5f});
    s->setRotation(r.rotation);
    // Dots and larger shapes go into separate lists because they move differently: dots twinkle in
    // place, the others also travel on ovals.
    if (r.group == 1) {
      s->setScale(kDotScales[N.random(0, 4)]);
      _dots.push_back(Handle<Sprite>(s));
    } else {
      _stars.push_back(Handle<Sprite>(s));
    }
  }
  // Only the size of the box is used, since the dots are placed in the layer's own space, which
  // starts at 0.
  Rect box = layer3->getBoundingBox();
  for (int i = 0; i < kRandomDots; ++i) {
    Point p(float(N.random(0, int(box.size.width))), float(N.random(0, int(box.size.height))));
    auto s = picture(layer3, "nursery/static/ufo/star/1.png", p, std::nullopt, float(N.random(2, 6)) / 10.f,
                     {0.5f, 0.5f});
    _dots.push_back(Handle<Sprite>(s));
  }
  beginStarEffect();
}

void MainLayer::beginStarEffect() {
  // Turns by the given angle in two seconds and back in two, so each four-second round ends where
  // it began and the angle does not build up.
  auto swing = [](Node* n, float first) {
    if (!n) return;
    n->runAction(act::repeatForever(
        act::sequence({eased(act::rotateBy(2, first)), eased(act::rotateBy(2, -first))})));
  };
  swing(_mountNode2.get(), -20);
  swing(_mountNode3.get(), 20);
  for (auto& h : _dots) {
    Sprite* d = h.get();
    if (!d) continue;
    // A random delay, low point and pace for each dot keep them from blinking in step. The low
    // point is a tenth of the draw, cut to a whole number: 155 gives 15, almost invisible out of
    // 255.
    double t = N.random(1, 10) * 0.1;
    int m = int(N.random(100, 200) * 0.1);
    double dt = N.random(8, 15) * 0.1;
    d->runAction(act::sequence({act::delay(t), act::repeatForever(act::sequence(
                                                   {eased(act::fadeTo(dt, m)), eased(act::fadeTo(dt, 255))}))}));
  }
  int i = 0;
  for (auto& h : _stars) {
    // Counted before the null check, so a missing star does not shift the others. The last value
    // of the oval is 72 for the first star, 144 for the second and 216 for the third, which tells
    // their paths apart.
    ++i;
    Sprite* s = h.get();
    if (!s) continue;
    s->runAction(act::repeatForever(act::sequence({eased(act::fadeTo(2, 200)), eased(act::fadeTo(2, 255))})));
    Point centre(float(N.random(100, int(V.w) - 100)), float(N.random(50, int(V.h) - 200)));
    float rx = float(N.random(100, int(V.cw)));
    float ry = float(N.random(100, 200));
    s->runAction(act::repeatForever(act::moveOval(20, centre, rx, ry, true, 72.f * float(i))));
  }
  // The timer lives on the stage node, so it goes with the stage, and the stopAllActions in
  // stopAllEffect cancels it if the show is ended sooner.
  if (Node* mount = _mountNode.get())
    mount->runAction(act::sequence({act::delay(kShowSeconds), act::fn([this] { stopAllEffect(); })}), kShowTimerTag);
}

void MainLayer::stopAllEffect() {
  soundEffect.playEffect("sfx26118031");
  // Passing the stored choice as a target brings the player's tune back without stepping it; a
  // choice of 5 returns to silence.
  changeMultipleBgm(_nowMusicIndex);
  if (Node* m = _mountNode.get()) m->stopAllActions();
  if (Node* m = _mountNode2.get()) m->stopAllActions();
  if (Node* m = _mountNode3.get()) m->stopAllActions();
  if (auto* p = _particle.get()) p->stopSystem();
  if (auto* p = _particle2.get()) p->stopSystem();
  // The endless twinkle and travel must stop first, or they would fight the fade. Each picture
  // then removes itself, so clearing the lists below does not cut the fade short.
  auto fadeAway = [](std::vector<Handle<Sprite>>& list) {
    for (auto& h : list) {
      if (Sprite* s = h.get()) {
        s->stopAllActions();
        s->runAction(act::sequence({act::fadeTo(0.3, 0), act::remove()}));
      }
    }
  };
  fadeAway(_stars);
  fadeAway(_dots);
  for (ShowLamp* l : effectLamps()) l->stopEffect();
  auto* ufo = dynamic_cast<UfoLampApi*>(_ufo.get());
  if (ufo && !isNodeGone(_ufo.get())) {
    // The hanging copy is reached through the lamp itself, apart from the registered lamps stopped
    // above.
    if (ShowLamp* copy = ufo->showCopy()) copy->stopEffect();
    if (LifeNode* mask = ufo->touchMask(); mask && !isNodeGone(mask)) {
      LifeTool.removeData(mask);
      mask->removeFromParent();
    }
  }
  // The lamp comes back down to its place once the rope has risen.
  Handle<LifeNode> ufoHandle = _ufo;
  // Holds the lamp by handle, because it runs up to half a second later and the lamp may be gone
  // by then. The lock is released either way, so a missing lamp cannot block the next show.
  auto settle = [this, ufoHandle] {
    auto* lamp = dynamic_cast<UfoLampApi*>(ufoHandle.get());
    if (lamp && !isNodeGone(ufoHandle.get())) {
      Node* n = lamp->asNode();
      double wait = N.random(1, 5) * 0.01;
      double fall = 0.3 + N.random(1, 5) * 0.01;
      // A relative move down by V.ch, so it ends at the lamp's place only if the lamp was lifted
      // by that same amount.
      n->runAction(act::sequence({act::delay(wait), act::show(), eased(act::moveBy(fall, Point(0, -V.ch)))}));
      if (Node* head = lamp->head()) head->setVisible(false);
      lamp->setBusy(false);
    }
    _ufoLine = Handle<Node>();
    _effectLock = false;
  };
  if (Node* line = _ufoLine.get()) {
    line->stopAllActions();
    // The spawn lasts as long as its longer part, 0.5 s. Settling comes before the removal, so
    // _ufoLine is already empty when the rope goes.
    line->runAction(act::sequence(
        {act::spawn({eased(act::moveBy(0.5, Point(0, 500))), act::rotateTo(0.3, 0)}), act::fn(settle), act::remove()}));
  } else {
    // Without a rope there is nothing to wait for, so the lamp comes down at once.
    settle();
  }
  if (Sprite* sky = _effectMask.get()) {
    sky->stopAllActions();
    sky->runAction(act::fadeTo(0.2, 0));
  }
  _stars.clear();
  _dots.clear();
}

}  // namespace town::nursery
