/*
 * Runs the stage screen as a switch between two shows, chosen by _bgmTag. The ctor reads the mode,
 * loadOther builds the clip area and initData applies the mode for the first time; later a tap
 * flips it through screenEvent. applyMode fades out the old show, builds the new one and changes
 * the music. _touchTag locks the screen from the lift of a tap until a plan on the main layer
 * frees it 0.2 s later, when the old nodes have faded.
 */
#include "app/diyvilla/node/S_stageScreen.h"

#include <cmath>

#include "app/diyvilla/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/tools/table.h"
#include "host/tools/tool.h"

namespace town::diyvilla {

namespace {
const std::string kDir = "diyvilla/static/stage/";
const Point kClipAt(217.3f, 93.8f), kLightAt(223.1f, 140.8f);
// Null when the current layer is not the villa's main layer, so callers test it.
MainLayer* villa() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }
}  // namespace

void S_stage_screen::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stage_screen";
  _imgName = kDir + "screen.png";
  _ignoreDetect = true;
  // Anything but 2 becomes mode 1, a missing value included.
  setBgmTag(params.get("bgmTag").asInt(1) == 2 ? 2 : 1);
}

// Change the mode through here: it keeps the field and the copy in the node's user data equal.
void S_stage_screen::setBgmTag(int tag) {
  _bgmTag = tag;
  userData()["_bgmTag"] = tag;
}

void S_stage_screen::loadOther() {
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_stageScreen", this);
  loadClipScreen();
}

void S_stage_screen::loadClipScreen() {
  auto stencil = Sprite::create(kDir + "clip.png");
  stencil->setPosition(kClipAt);
  auto clip = ClipNode::create(stencil);
  // With threshold 0 and no inversion, children show wherever the stencil picture is not fully
  // transparent. Bars, rings and halos go in here; the figures are added to the screen itself, in
  // front of the clip.
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->to(this, 1);
  _clipScreen = clip;
}

void S_stage_screen::initData() { applyMode(); }

void S_stage_screen::screenEvent() {
  setBgmTag(_bgmTag == 2 ? 1 : 2);
  applyMode();
}

// Ends the other show before starting its own; on the first call there is nothing to end and the
// ended method returns at once. Call it again only after a flip: in the same mode it would lay a
// second set of nodes over the first.
void S_stage_screen::applyMode() {
  MainLayer* ml = villa();
  if (_bgmTag == 1) {
    ledStageEnded();
    roleStageBegan();
    // Music numbers run opposite to the mode: mode 1 asks for 2, and mode 2 for 1.
    if (ml) ml->loadMultipleMusic(2);
  } else {
    roleStageEnded();
    ledStageBegan();
    if (ml) ml->loadMultipleMusic(1);
  }
}

std::string S_stage_screen::figurePicture(int i, bool dance) {
  return "loading/0/2/people/" + std::to_string(i) + (dance ? "_1.png" : ".png");
}

Point S_stage_screen::figurePoint(int i, bool dance) {
  static const Point at[kFigures] = {{185.0f, 69.7f}, {358.3f, 35.1f}, {80.1f, 76.0f},
                                     {255.2f, 20.0f}, {305.6f, 85.9f}, {127.0f, 23.8f}};
  // i counts from 1 and is not checked, so it must stay within 1 to kFigures.
  Point p = at[i - 1];
  // Figure 4 stands 10 further right in its plain pose, at 265.2 instead of 255.2.
  if (i == 4 && !dance) p.x += 10;
  return p;
}

void S_stage_screen::loadRoles() {
  _roles.clear();
  for (int i = 1; i <= kFigures; ++i) {
    auto f = Sprite::create(figurePicture(i, true));
    // Anchored at the feet, so leaning and squashing keep the figure on its spot.
    f->setAnchorPoint({0.5f, 0});
    Point p = figurePoint(i, true);
    f->setPosition(p);
    // roleAction repeats this 0.4 in its own scale steps; change them together.
    f->setScale(0.4f);
    // Figures lower on the screen are drawn in front: y 20 gives depth 80, y 85.9 gives 14.
    f->to(this, int(std::lround(100 - p.y)));
    _roles.push_back(f);
  }
}

void S_stage_screen::loadProsody() {
  _prosodies.clear();
  _bars.clear();
  static const float xs[kBars] = {31.9f,  60.4f,  88.9f,  117.4f, 145.9f, 174.4f, 202.9f,
                                  231.4f, 259.9f, 285.4f, 313.9f, 342.4f, 370.9f, 399.4f};
  Node* holder = _clipScreen ? static_cast<Node*>(_clipScreen.get()) : this;
  for (float x : xs) {
    Bar b;
    b.level = RD.num(1, 5);
    auto s = Sprite::create(kDir + "prosody" + std::to_string(b.level) + ".png");
    // The bottom anchor keeps a bar's foot at y 26 whatever the height of its level picture.
    s->setAnchorPoint({0.5f, 0});
    s->setPosition(x, 26.0f);
    s->to(holder, 5);
    _prosodies.push_back(s);
    // Sprites and bar states are pushed in pairs, and prosodyAction relies on both lists sharing
    // an index.
    _bars.push_back(b);
  }
}

void S_stage_screen::roleStageBegan() {
  loadRoles();
  loadProsody();
  _posed = 0;
  for (int i = 1; i <= int(_roles.size()); ++i) roleAction(_roles[i - 1].get(), i);
  for (auto& b : _prosodies) prosodyAction(b.get());
}

void S_stage_screen::roleAction(Sprite* figure, int i) {
  if (!figure) return;
  // Neighbours by number lean opposite ways, odd ones by 8 degrees and even ones by -8.
  float deg = i % 2 == 0 ? -8.f : 8.f;
  Handle<S_stage_screen> hs(std::static_pointer_cast<S_stage_screen>(self()));
  Handle<Sprite> hf(std::static_pointer_cast<Sprite>(figure->self()));
  std::vector<ActionPtr> pass;
  for (int k = 0; k < 3; ++k) {
    pass.push_back(act::delay(0.3));
    // A rotation of zero length snaps into the lean, and the delays hold it there.
    pass.push_back(act::rotateTo(0, deg));
    pass.push_back(act::delay(0.3));
    pass.push_back(act::rotateTo(0, 0));
  }
  pass.push_back(act::delay(0.1));
  // Ducks to 0.34 x 0.28 while sinking 10, just before the picture changes.
  pass.push_back(act::spawn({act::moveBy(0.1, Point(0, -10)), act::scaleTo(0.1, 0.85f * 0.4f, 0.7f * 0.4f)}));
  pass.push_back(act::fn([hs, hf, i] {
    S_stage_screen* s = hs.get();
    Sprite* f = hf.get();
    if (!s || !f) return;
    // All six figures share _status, so figure 6 has to run this callback after the other five in
    // a pass. Passes of equal length, started in index order, serve that. From the initial 2, pass
    // one shows the dance pose, pass two the plain one.
    bool dance = s->_status == 2;
    f->display(figurePicture(i, dance));
    // The absolute point also undoes the sink of 10; without it the figure would drop further with
    // each pass.
    f->setPosition(figurePoint(i, dance));
    // All six take the pose of the pass; the last one flips it for the next.
    if (i == kFigures) s->_status = s->_status == 2 ? 1 : 2;
  }));
  // Scaling x through zero to -0.4 and back makes the figure turn round once and end facing as
  // before.
  pass.push_back(act::scaleTo(0.1, -0.4f, 0.4f));
  pass.push_back(act::scaleTo(0.1, 0.4f, 0.4f));
  figure->runAction(act::repeatForever(act::sequence(pass)));
}

void S_stage_screen::prosodyAction(Sprite* bar) {
  if (!bar) return;
  size_t idx = 0;
  while (idx < _prosodies.size() && _prosodies[idx].get() != bar) ++idx;
  if (idx >= _bars.size()) return;
  Handle<S_stage_screen> hs(std::static_pointer_cast<S_stage_screen>(self()));
  Handle<Sprite> hb(std::static_pointer_cast<Sprite>(bar->self()));
  // Keeps the index instead of a reference to the Bar, because ending the show clears _bars; the
  // size test covers a late call.
  auto step = [hs, hb, idx] {
    S_stage_screen* s = hs.get();
    Sprite* b = hb.get();
    if (!s || !b || idx >= s->_bars.size()) return;
    Bar& st = s->_bars[idx];
    if (st.dir == 0 || st.level == st.target) {
      // The new target differs from the present level, so dir always points at it and the level
      // stays within 1 to 5. From level 2 with target 5 the bar shows 3, 4, 5 and then draws
      // again.
      st.target = N.randomExcept(1, 5, st.level);
      st.dir = st.target > st.level ? 1 : -1;
    }
    st.level += st.dir;
    b->display(kDir + "prosody" + std::to_string(st.level) + ".png");
  };
  bar->runAction(act::repeatForever(act::sequence({act::fn(step), act::delay(0.1)})));
}

void S_stage_screen::fadeOutAction(Node* node) {
  if (!node || isNodeGone(node)) return;
  // Endless actions are stopped first, since a repeating fadeTo would fight the fade-out. The node
  // then removes itself, so callers can drop their handles at once.
  node->stopAllActions();
  node->runAction(act::sequence({act::fadeOut(0.2), act::remove()}));
}

void S_stage_screen::roleStageEnded() {
  // No bars means this show is not up, so there is nothing to fade and no unlock to plan.
  if (_prosodies.empty()) return;
  for (auto& b : _prosodies) fadeOutAction(b.get());
  for (auto& f : _roles) fadeOutAction(f.get());
  _prosodies.clear();
  _roles.clear();
  _bars.clear();
  Handle<S_stage_screen> hs(std::static_pointer_cast<S_stage_screen>(self()));
  if (MainLayer* ml = villa())
    ml->plan([hs] { if (auto* s = hs.get()) s->_touchTag = false; }, 0.2f);
}

void S_stage_screen::loadLedNodes() {
  Node* clip = _clipScreen ? static_cast<Node*>(_clipScreen.get()) : this;
  _rings.clear();
  _lights.clear();
  for (int i = 1; i <= kRings; ++i) {
    auto r = Sprite::create(kDir + "led/" + std::to_string(i) + ".png");
    r->setPosition(kClipAt);
    // Rings start hidden at scale 0, and playLedAct shows them. Depths in the clip stack the halos
    // at 10 and 20, the rings at 30 and the particles at 40.
    r->setScale(0);
    r->hide();
    r->to(clip, 30);
    _rings.push_back(r);
  }
  for (int i = 1; i <= 2; ++i) {
    auto l = Sprite::create(kDir + "led/light" + std::to_string(i) + ".png");
    l->setPosition(kLightAt);
    l->setOpacity(0);
    l->hide();
    l->to(clip, i * 10);
    _lights.push_back(l);
  }
  // The effect may fail to load; _particle then stays empty, and its users test for that.
  if (auto p = Tool.createParticle("club_pingmu", clip, false, false)) {
    p->setPosition(kLightAt);
    p->setScale(1.5f);
    p->setLocalZOrder(40);
    p->stopSystem();
    p->hide();
    _particle = p;
  }
}

void S_stage_screen::ledStageBegan() {
  loadLedNodes();
  playLedAct();
}

void S_stage_screen::playLedAct() {
  for (int i = 1; i <= int(_rings.size()); ++i) {
    Sprite* r = _rings[i - 1].get();
    if (!r) continue;
    r->show();
    // Later rings grow more slowly: ring 1 takes 2.5 s, ring 8 takes 4.25 s.
    double grow = 2.5 + (i - 1) * 0.25;
    Handle<Sprite> hr(std::static_pointer_cast<Sprite>(r->self()));
    // The delay sits outside the endless loops, so it staggers the start once, by 0 to 3.5 s.
    // Growth and flicker then run side by side as separate actions.
    r->runAction(act::sequence({act::delay((i - 1) * 0.5), act::fn([hr, grow] {
                                  Sprite* s = hr.get();
                                  if (!s) return;
                                  s->runAction(act::repeatForever(act::sequence(
                                      {act::ease(act::scaleTo(grow, 1.5f, 1.5f), "sineIn"), act::scaleTo(0, 0, 0)})));
                                  s->runAction(
                                      act::repeatForever(act::sequence({act::fadeTo(0.5, 100), act::fadeTo(0.5, 255)})));
                                })}));
  }
  for (int i = 1; i <= int(_lights.size()); ++i) {
    Sprite* l = _lights[i - 1].get();
    if (!l) continue;
    l->show();
    // Here the delay is inside the loop: halo 1 repeats every 2 s and halo 2 every 3 s, so the two
    // drift in and out of step.
    l->runAction(act::repeatForever(act::sequence({act::delay((i - 1) * 1.0), act::fadeTo(1, 255), act::fadeTo(1, 150)})));
  }
  if (ParticleSystem* p = _particle.get()) {
    p->show();
    p->resetSystem();
  }
}

void S_stage_screen::ledStageEnded() {
  if (_rings.empty()) return;
  for (auto& r : _rings) fadeOutAction(r.get());
  for (auto& l : _lights) fadeOutAction(l.get());
  if (ParticleSystem* p = _particle.get()) {
    p->hide();
    p->stopSystem();
  }
  _rings.clear();
  _lights.clear();
  Handle<S_stage_screen> hs(std::static_pointer_cast<S_stage_screen>(self()));
  // The old emitter moves to its own handle, so the delayed callback removes that one even if a
  // new show has filled _particle meanwhile.
  Handle<ParticleSystem> hp = _particle;
  _particle = Handle<ParticleSystem>();
  if (MainLayer* ml = villa())
    ml->plan(
        [hs, hp] {
          if (ParticleSystem* p = hp.get(); p && !isNodeGone(p)) p->removeFromParent();
          if (auto* s = hs.get()) s->_touchTag = false;
        },
        0.2f);
}

void S_stage_screen::onTouchBegan2(float x, float y, const Touches& t) {
  if (_touchTag) return;
  setScale(1.05f * relativeScale(getParent(), _size));
  _beganX = x;
  _moved = false;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, this);
}

void S_stage_screen::onTouchMoved2(float x, float y, const Touches& t) {
  // More than 5 sideways from the start makes it a drag for good: from x 100, 104 is still a tap
  // and 106 is not. Vertical movement doesn't count, and the layer hears of moves only once it is
  // a drag.
  if (std::fabs(x - _beganX) > 5) _moved = true;
  if (_moved)
    if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, this);
}

void S_stage_screen::onTouchEnded2(float x, float y, const Touches& t) {
  if (_touchTag) return;
  setScale(relativeScale(getParent(), _size));
  // Locked before the layer and the switch run. A drag unlocks at once below; after a tap the
  // ended show's plan does it.
  _touchTag = true;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, this);
  if (!_moved) screenEvent();
  else _touchTag = false;
}

void S_stage_screen::onExitTransitionStart() {
  if (!_myInfo.isTable()) return;
  // Creates the params table if needed, so the mode is there for the ctor to read as bgmTag.
  if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
  _myInfo["params"]["bgmTag"] = _bgmTag;
}

}  // namespace town::diyvilla
