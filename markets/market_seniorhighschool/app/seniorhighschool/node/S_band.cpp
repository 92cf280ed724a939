/*
 * Runs the club's band corner: a speaker that switches the music, two track buttons, and a wall
 * board and screen that move while it plays. The speaker holds the state, on or off plus the track
 * number, and drives everything else; the buttons only call it. The parts find each other by names
 * they publish on the layer when rendered, so a missing part is simply skipped. Both tracks belong
 * to MainLayer and are switched here through their volume. On a track change the old track must be
 * stopped before the number moves on.
 */
#include "app/seniorhighschool/node/S_band.h"

#include "app/seniorhighschool/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

// Null when the current layer isn't the school's MainLayer.
MainLayer* schoolLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

// Looks the part up afresh on each call, so no pointer is kept to a node that may have gone. Null
// covers another layer, a name not yet published and a node already removed; callers must test for
// it.
template <class T>
T* registered(const char* name) {
  MainLayer* l = schoolLayer();
  T* n = l ? l->publishedNode<T>(name) : nullptr;
  return n && !isNodeGone(n) ? n : nullptr;
}

void publishOn(const char* name, Node* node) {
  if (auto* l = LifeTool.layer()) l->publish(name, node);
}

// The track of the floor at `index` (1 or 2), when the floor has it.
std::optional<SoundHandle> track(int index) {
  // Indexes count from 1 and the table from 0: index 2 reads entry 1. A table that is empty or too
  // short gives no track, and the caller then leaves the sound alone.
  MainLayer* l = schoolLayer();
  if (!l || index < 1 || size_t(index) > l->_musicTable.size()) return std::nullopt;
  return l->_musicTable[size_t(index - 1)];
}

// Separate tags let the speaker's squash and the woofers' beat be replaced without stopping other
// actions on the same sprite.
constexpr int kSquashTag = 0x6d01, kWooferTag = 0x6d02;

}  // namespace

// ---------------- Note emitters ----------------

void NoteEmitters::start(const std::vector<Point>& floorPoints) {
  // The emitters are created on the first start and restarted after that, so `floorPoints` counts
  // only while the list is empty. If there is no floor node yet, the list stays empty and the next
  // start tries again.
  if (list.empty()) {
    MainLayer* l = schoolLayer();
    Node* floor = l ? l->getFloorNode() : nullptr;
    if (!floor) return;
    for (size_t i = 0; i < floorPoints.size(); ++i) {
      auto ps = Tool.createParticle("yueqilz", floor, false, false);
      if (!ps) continue;
      ps->setLocalZOrder(50);
      ps->setPosition(floorPoints[i]);
      // The picture number follows the point, not the list: if emitter 2 can't be made, point 3
      // still gets picture 3.
      ps->setTextureByPath("particles/note/" + std::to_string(i + 1) + ".png");
      list.push_back(Handle<ParticleSystem>(ps));
    }
    return;
  }
  for (auto& h : list)
    if (ParticleSystem* ps = h.get()) ps->resetSystem();
}

void NoteEmitters::stop() {
  for (auto& h : list)
    if (ParticleSystem* ps = h.get()) ps->stopSystem();
}

// ---------------- Speaker ----------------

void S_sound2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_band_sound";
  _imgName = "club/static/band/sound/1.png";
  _ignoreDetect = true;
  // Status 1 means stopped and 2 playing. A missing value or anything other than 1 becomes 2, so a
  // new speaker starts with music.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _musicIndex = params.get("musicIndex").asInt(1);
}

void S_sound2::onRender() {
  StaticNode::onRender();
  publishOn("_sound", this);
}

void S_sound2::loadOther() {
  for (Point p : {Point(47.0f, 147.0f), Point(47.0f, 57.0f)})
    _wooferTab.push_back(Handle<Sprite>(snode::addPicture(this, "club/static/band/sound/2.png", p, 10)));
}

void S_sound2::initData() {
  // The status already says playing at this point, so `true` is needed to get past the guard in
  // `openMusic`.
  if (isOn()) openMusic(true);
}

// Steps round the two tracks: from 2, +1 gives 3 and wraps to 1; from 1, -1 gives 0 and wraps to
// 2. It changes the number only; the sound and the displays follow in `openMusic`.
void S_sound2::changeMusicIndex(int offsetIndex) {
  _musicIndex += offsetIndex;
  if (_musicIndex < 1) _musicIndex = 2;
  if (_musicIndex > 2) _musicIndex = 1;
}

void S_sound2::changeStatus(int status) {
  _status = status;
  // The status is saved at once, but only for a speaker that has a saved record.
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

// `isInitData` forces the start even if the status already says playing, and drops the squash to
// zero length. Loading uses it, and so does a track change from the buttons.
void S_sound2::openMusic(bool isInitData) {
  if (isOn() && !isInitData) return;
  // A step of 0 only brings the number into range, since `ctor` takes it unchecked: a stored 5
  // becomes 1 before it is used to pick a track.
  changeMusicIndex(0);
  changeStatus(2);
  _particles.start({Point(111.25f, 429.3f), Point(141.25f, 429.3f), Point(111.25f, 519.3f), Point(141.25f, 519.3f)});
  // The squash works with absolute scales, so it needs the speaker's normal scale `s` to come back
  // to.
  float s = relativeScale(getParent(), _size);
  float t1 = isInitData ? 0 : 0.1f, t2 = isInitData ? 0 : 0.05f;
  // Ends a squash still under way, including the one from `stopMusic`, whose last step would
  // otherwise halt the woofers just after they start.
  stopActionByTag(kSquashTag);
  // The action may finish after the speaker has gone, so the callback holds a handle and checks it
  // instead of using `this`.
  Handle<S_sound2> me = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(t1, s * 0.9f, s * 0.9f), act::scaleTo(t2, s, s), act::fn([me] {
                             S_sound2* sp = me.get();
                             if (!sp) return;
                             for (auto& w : sp->_wooferTab)
                               if (Sprite* wf = w.get()) {
                                 // Removes the earlier beat first; two endless loops on one woofer
                                 // would fight over its scale.
                                 wf->stopActionByTag(kWooferTag);
                                 wf->runAction(act::repeatForever(act::sequence(
                                                   {act::scaleTo(0.2, 1.05f, 0.95f), act::scaleTo(0.2, 1, 1.05f),
                                                    act::scaleTo(0.2, 1, 1)})),
                                               kWooferTag);
                               }
                           })}),
            kSquashTag);
  if (auto h = track(_musicIndex)) sound.voiceFadeTo(*h, 1, 0.5);
  if (auto* board = registered<S_band_board>("_bandBoard")) board->playClipLineAct();
  // The track number also picks the show: the chart for track 1, the light rings for track 2.
  if (auto* screen = registered<S_band_screen>("_bandScreen")) {
    if (_musicIndex == 1)
      screen->playClipChartAct();
    else
      screen->playLedAct();
  }
}

// Silences the track `_musicIndex` names at this moment, so it has to run before
// `changeMusicIndex`; afterwards it would fade the new track and leave the old one sounding.
void S_sound2::stopMusic() {
  if (!isOn()) return;
  changeStatus(1);
  _particles.stop();
  if (auto h = track(_musicIndex)) sound.voiceFadeTo(*h, 0, 0);
  if (auto* board = registered<S_band_board>("_bandBoard")) board->stopClipLineAct();
  if (auto* screen = registered<S_band_screen>("_bandScreen")) {
    // Both shows are stopped whichever one is running, as stopping an idle one only puts it back
    // to rest.
    screen->stopLedAct();
    screen->stopClipChartAct();
  }
  float s = relativeScale(getParent(), _size);
  stopActionByTag(kSquashTag);
  Handle<S_sound2> me = snode::handleOf(this);
  // The woofers settle with one last pulse after the squash. If `openMusic` follows at once, as on
  // a track change, it cancels this sequence and its own callback restarts the beat.
  runAction(act::sequence({act::scaleTo(0.1, s * 0.9f, s * 0.9f), act::scaleTo(0.05, s, s), act::fn([me] {
                             S_sound2* sp = me.get();
                             if (!sp) return;
                             for (auto& w : sp->_wooferTab)
                               if (Sprite* wf = w.get()) {
                                 wf->stopAllActions();
                                 wf->setScale(1);
                                 wf->runAction(act::sequence({act::scaleTo(0.1, 1.1f, 1.1f), act::scaleTo(0.1, 1, 1)}));
                               }
                           })}),
            kSquashTag);
}

void S_sound2::onTouchBegan2(float, float, const Touches&) {
  soundEffect.playEffect("sfx26102052");
  if (isOn())
    stopMusic();
  else
    openMusic();
}

void S_sound2::onExitTransitionStart() {
  // The track number is written back only here, under the key `ctor` reads, while the status is
  // saved on every change.
  if (_myInfo.isTable()) _myInfo["params"]["musicIndex"] = _musicIndex;
}

// ---------------- Track buttons ----------------

void S_band_btnBoard::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_band_btnBoard";
  _imgName = "club/static/band/btn/base.png";
  _ignoreDetect = true;
}

void S_band_btnBoard::loadOther() {
  const std::string d = "club/static/band/btn/";
  struct B {
    const char* name;
    Point pos;
    int step;
  };
  // The step is what a press adds to the track number: up goes back one, down goes forward one.
  for (const B& b : {B{"btn_up", {43.5f, 147.45f}, -1}, B{"btn_down", {43.0f, 57.7f}, 1}}) {
    Button btn;
    btn.released = d + b.name + "_1.png";
    btn.pressed = d + b.name + "_2.png";
    btn.step = b.step;
    btn.sprite = Handle<Sprite>(snode::addPicture(this, btn.released, b.pos, 1));
    _buttons.push_back(btn);
  }
}

void S_band_btnBoard::changeMusic(int offsetIndex) {
  if (auto* speaker = registered<S_sound2>("_sound")) {
    speaker->changeMusicIndex(offsetIndex);
    // A real step forces the start; with 0 a speaker that is already playing is left as it is.
    speaker->openMusic(offsetIndex != 0);
  }
}

void S_band_btnBoard::press(size_t i) {
  if (i >= _buttons.size()) return;
  Button& b = _buttons[i];
  Sprite* s = b.sprite.get();
  // The lock makes a button ignore further presses until it pops up again 0.12 seconds later, so
  // one press moves one track.
  if (b.locked || !s) return;
  b.locked = true;
  s->display(b.pressed);
  soundEffect.playEffect("sfx26120016");
  // The old track is stopped first, while the speaker's number still points at it; the next line
  // then steps and opens the new one.
  if (auto* speaker = registered<S_sound2>("_sound")) speaker->stopMusic();
  changeMusic(b.step);
  Handle<S_band_btnBoard> me = snode::handleOf(this);
  // The callback takes the index, not a reference to the button, and checks the board, the index
  // and the sprite again, as any of them may have gone in the meantime.
  s->plan(
      [me, i] {
        S_band_btnBoard* board = me.get();
        if (!board || i >= board->_buttons.size()) return;
        Button& bt = board->_buttons[i];
        if (Sprite* sp = bt.sprite.get()) sp->display(bt.released);
        bt.locked = false;
      },
      0.12f);
}

void S_band_btnBoard::onTouchBegan2(float x, float y, const Touches&) {
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (Sprite* s = _buttons[i].sprite.get(); s && !TH.isTouchAlpha(s, x, y)) press(i);
}

// ---------------- Wall board ----------------

void S_band_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_band_board";
  _imgName = "club/static/band/board/1.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_band_board::onRender() {
  StaticNode::onRender();
  publishOn("_bandBoard", this);
}

void S_band_board::loadOther() {
  const std::string d = "club/static/band/board/";
  auto screen = snode::addPicture(this, d + "screen.png", Point(54.0f, 209.1f), 0);
  struct W {
    Point stencil;
    const char* line;
    Point rest;
    float dir;
  };
  for (const W& w : {W{{7.4f, 36.4f}, "clipping/display1.png", {30, 30}, 1}, W{{49.1f, 36.1f}, "clipping/display2.png", {30, 35}, -1}}) {
    // The stencil shapes a window over the line picture: only what lies within it shows. The line
    // starts hidden and its rest position is kept for the swing and the stop.
    auto stencil = Sprite::create(d + "clipping/m_line.png");
    stencil->setPosition(w.stencil);
    auto clip = ClipNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setPosition(0, 0);
    screen->addChild(clip, 1);
    auto line = Sprite::create(d + w.line);
    line->setPosition(w.rest);
    line->hide();
    clip->addChild(line);
    _lines.push_back({Handle<ClipNode>(clip), Handle<Sprite>(line), w.rest, w.dir});
  }
}

// The window slides one way while the line, its child, slides back by the same amount, so the line
// seems to stand still as the window passes over it. For the first pair the window goes to 45 and
// the line from 30 to -15, which is still 30 on the screen. Both must keep the same time and
// distance. The return legs are absolute, so no error builds up.
void S_band_board::playClipLineAct() {
  constexpr float kSwing = 45, kTime = 0.6f;
  for (Line& l : _lines) {
    ClipNode* win = l.window.get();
    Sprite* line = l.line.get();
    if (!win || !line) continue;
    win->stopAllActions();
    line->stopAllActions();
    win->runAction(act::repeatForever(
        act::sequence({act::moveBy(kTime, Point(kSwing * l.dir, 0)), act::moveTo(kTime, Point(0, 0))})));
    line->show();
    line->runAction(act::repeatForever(
        act::sequence({act::moveBy(kTime, Point(-kSwing * l.dir, 0)), act::moveTo(kTime, l.rest)})));
  }
}

// Puts window and line back at rest, so the next start swings from the right place wherever this
// one was cut off.
void S_band_board::stopClipLineAct() {
  for (Line& l : _lines) {
    if (ClipNode* win = l.window.get()) {
      win->stopAllActions();
      win->setPosition(0, 0);
    }
    if (Sprite* line = l.line.get()) {
      line->stopAllActions();
      line->hide();
      line->setPosition(l.rest);
    }
  }
}

// ---------------- Screen ----------------

namespace {
constexpr const char* kScreenDir = "club/static/band/screen/";
const Point kScreenMid(223.1f, 140.8f);
const Point kChartRest(374, 235.5f);
// Makes a new stencil on each call, with position and scale set here so that the two chart shapes
// swap without shifting.
SpritePtr chartStencil(int tag) {
  auto s = Sprite::create(std::string(kScreenDir) + "clipping/m_chart" + std::to_string(tag) + ".png");
  s->setPosition(224.5f, -80);
  s->setScale(1.3f);
  return s;
}
}  // namespace

void S_band_screen::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_band_screen";
  _imgName = std::string(kScreenDir) + "1.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_band_screen::onRender() {
  StaticNode::onRender();
  publishOn("_bandScreen", this);
}

void S_band_screen::loadOther() {
  const std::string d = kScreenDir;
  snode::addPicture(this, d + "front.png", kScreenMid, 100);
  snode::addPicture(this, d + "inner.png", kScreenMid, -10);
  snode::addPicture(this, d + "shoulder.png", Point(226.5f, 276.3f), 100);
  auto innerStencil = Sprite::create(d + "inner.png");
  innerStencil->setPosition(kScreenMid);
  // Everything that plays is put in this window and cut to the shape of the inner screen. At depth
  // 1 it lies between the inner picture (-10) and the frame (100).
  auto window = ClipNode::create(innerStencil);
  window->setAlphaThreshold(0);
  addChild(window, 1);
  _screenWindow = window;
  // A clip within a clip: the face shows only where the chart shape and the inner screen overlap.
  auto chart = ClipNode::create(chartStencil(_chartTag));
  chart->setAlphaThreshold(0);
  chart->hide();
  window->addChild(chart, 1);
  _chartWindow = chart;
  auto face = Sprite::create(d + "clipping/display.png");
  face->setPosition(kChartRest);
  face->hide();
  chart->addChild(face);
  _chartFace = face;
  for (int i = 1; i <= 8; ++i) {
    auto ring = Sprite::create(d + "led/" + std::to_string(i) + ".png");
    ring->setPosition(kScreenMid);
    ring->setScale(0);
    ring->hide();
    window->addChild(ring, 30);
    _rings.push_back(Handle<Sprite>(ring));
  }
  for (int i = 1; i <= 2; ++i) {
    auto glow = Sprite::create(d + "led/light" + std::to_string(i) + ".png");
    glow->setPosition(kScreenMid);
    glow->setOpacity(0);
    glow->hide();
    window->addChild(glow, i * 10);
    _glows.push_back(Handle<Sprite>(glow));
  }
  if (auto ps = Tool.createParticle("club_pingmu", window.get(), false, false)) {
    ps->setLocalZOrder(40);
    ps->setPosition(kScreenMid);
    ps->setScale(1.5f);
    ps->stopSystem();
    ps->hide();
    _sparkle = Handle<ParticleSystem>(ps);
  }
}

// As on the wall board, chart window and face move against each other by the same distance in the
// same time, so the bars rise and fall over a still face. Both legs are relative, so the swing
// starts from wherever the nodes stand; `stopClipChartAct` returns them to rest.
void S_band_screen::playClipChartAct() {
  ClipNode* chart = _chartWindow.get();
  Sprite* face = _chartFace.get();
  if (!chart || !face) return;
  _chartRunning = true;
  chart->stopAllActions();
  face->stopAllActions();
  chart->show();
  Handle<S_band_screen> me = snode::handleOf(this);
  chart->runAction(act::repeatForever(act::sequence({act::moveBy(0.4, Point(0, kChartRise)),
                                                     act::moveBy(0.4, Point(0, -kChartRise)), act::fn([me] {
                                                       // Runs after each full swing, every 0.8 seconds,
                                                       // when the chart is back down, so the shape changes
                                                       // at the low point.
                                                       if (S_band_screen* s = me.get()) s->changeClipChart();
                                                     })})));
  face->show();
  face->runAction(act::repeatForever(
      act::sequence({act::moveBy(0.4, Point(0, -kChartRise)), act::moveBy(0.4, Point(0, kChartRise))})));
}

// Alternates between shapes 1 and 2. The tag survives a stop, so the next start goes on with the
// shape last shown.
void S_band_screen::changeClipChart() {
  _chartTag = _chartTag == 1 ? 2 : 1;
  if (ClipNode* chart = _chartWindow.get()) chart->setStencil(chartStencil(_chartTag));
}

void S_band_screen::stopClipChartAct() {
  _chartRunning = false;
  if (ClipNode* chart = _chartWindow.get()) {
    chart->stopAllActions();
    chart->hide();
    chart->setPosition(0, 0);
  }
  if (Sprite* face = _chartFace.get()) {
    face->stopAllActions();
    face->hide();
    face->setPosition(kChartRest);
  }
}

void S_band_screen::playLedAct() {
  _ledRunning = true;
  for (size_t i = 0; i < _rings.size(); ++i) {
    Sprite* ring = _rings[i].get();
    if (!ring) continue;
    ring->stopAllActions();
    ring->show();
    // Later rings start later and grow more slowly: ring 0 begins at once and takes 2.5 seconds,
    // ring 7 waits 3.5 seconds and takes 4.25.
    float grow = 2.5f + float(i) * 0.25f;
    Handle<Sprite> rh = _rings[i];
    // The delay stands outside the loops so that it staggers the rings once instead of adding a
    // pause to each round.
    ring->runAction(act::sequence({act::delay(float(i) * 0.5f), act::fn([rh, grow] {
                                     Sprite* r = rh.get();
                                     if (!r) return;
                                     // Growth and flicker run as two separate loops because their
                                     // lengths differ: the fade repeats every second, whatever the
                                     // ring's growth time. The zero-length scale snaps the ring
                                     // back to nothing before it grows again.
                                     r->runAction(act::repeatForever(act::sequence(
                                         {act::ease(act::scaleTo(grow, 1.5f, 1.5f), "sinein"), act::scaleTo(0, 0, 0)})));
                                     r->runAction(act::repeatForever(
                                         act::sequence({act::fadeTo(0.5, 100), act::fadeTo(0.5, 255)})));
                                   })}));
  }
  for (size_t i = 0; i < _glows.size(); ++i)
    if (Sprite* g = _glows[i].get()) {
      g->stopAllActions();
      g->show();
      // Here the delay is part of the loop, so the first glow repeats every 2 seconds and the
      // second every 3, and they keep shifting against each other.
      g->runAction(act::repeatForever(
          act::sequence({act::delay(float(i)), act::fadeTo(1, 255), act::fadeTo(1, 150)})));
    }
  if (ParticleSystem* ps = _sparkle.get()) {
    ps->show();
    ps->resetSystem();
  }
}

void S_band_screen::stopLedAct() {
  _ledRunning = false;
  for (auto& h : _rings)
    if (Sprite* r = h.get()) {
      r->stopAllActions();
      // A stop can catch a ring half faded and half grown, so opacity and scale go back to the
      // values the next start expects.
      r->setOpacity(255);
      r->setScale(0);
      r->hide();
    }
  for (auto& h : _glows)
    if (Sprite* g = h.get()) {
      g->stopAllActions();
      g->setOpacity(0);
      g->hide();
    }
  if (ParticleSystem* ps = _sparkle.get()) {
    ps->hide();
    ps->stopSystem();
  }
}

}  // namespace town::seniorhighschool
