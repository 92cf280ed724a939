/*
 * Sets up the stage's decorations: ctor settles category, picture and touch flags, loadOther adds
 * child sprites, and initData starts endless motion. The spotlight's initData needs the beam that
 * loadOther made, so loadOther has to come first. Pulses and twinkles are repeating actions, while
 * the spotlight's swing restarts itself through a callback. A disc adds a two-state switch: a tap
 * flips _status, which starts or stops its pulse and note emitters.
 */
#include "app/diyvilla/node/S_stageDecor.h"

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "host/tools/tool.h"

namespace town::diyvilla {

namespace {
template <class T>
Handle<T> handleTo(T* n) {
  // self() has to be cast down to T; the cast is unchecked, which holds because n already is a T*.
  // Delayed callbacks keep this handle and test get() before use, so they do nothing once the node
  // is gone.
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}
const std::string kStage = "diyvilla/static/stage/";
}  // namespace

void S_stage_back::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stage_back";
  // The default fills in only when no picture has been set by now, so a picture that is already
  // there wins.
  if (_imgName.empty()) _imgName = kStage + "back.png";
  _ignoreDetect = true;
  // Show pictures without a tap of their own: touches go on to the discs and the screen.
  _ignoreTouch = true;
}

// ---------------- Horn ----------------

void S_stage_horn::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stage_horn";
  if (_imgName.empty()) _imgName = kStage + "horn.png";
  _isFlip = params.get("isFlip").truthy();
  _ignoreDetect = true;
  // Show pictures without a tap of their own: touches go on to the discs and the screen.
  _ignoreTouch = true;
}

void S_stage_horn::initData() {
  setFlippedX(_isFlip);
  openHorn();
}

// Squashes wide, then tall, then back to rest, in a 0.45 s loop. The factors multiply _size, so a
// horn of size 0.8 goes to 0.84 x 0.76, then 0.8 x 0.84, then 0.8 again; bare factors would make
// it jump to full size.
void S_stage_horn::openHorn() {
  float s = _size;
  runAction(act::repeatForever(act::sequence(
      {act::scaleTo(0.15, 1.05f * s, 0.95f * s), act::scaleTo(0.15, s, 1.05f * s), act::scaleTo(0.15, s, s)})));
}

// ---------------- Spotlight ----------------

void S_stage_light::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stage_light";
  if (_imgName.empty()) _imgName = kStage + "lightbase.png";
  // The tag picks both the beam picture and the swing range, so one outside 1 to 3 falls back to 1
  // before either is used: tag 5 loads light1.png.
  if (_tag < 1 || _tag > 3) _tag = 1;
  _ignoreDetect = true;
  // Show pictures without a tap of their own: touches go on to the discs and the screen.
  _ignoreTouch = true;
}

void S_stage_light::loadOther() {
  auto beam = Sprite::create(kStage + "light" + std::to_string(_tag) + ".png");
  // The top-middle anchor hangs the beam from its lamp point on the base, and depth -1 puts it
  // behind the base picture.
  beam->setAnchorPoint({0.5f, 1});
  beam->p(32.3f, 26.4f)->to(this, -1);
  _light = Handle<Sprite>(std::static_pointer_cast<Sprite>(beam));
}

// The two angles lie on opposite sides of upright, or one is 0, so a swing crosses the middle. Tag
// 2 leans far to the negative side, tag 3 far to the positive, and other tags swing evenly: for
// tag 2, draws of 4 and 30 give {4, -30}.
std::pair<float, float> S_stage_light::swingAngles(int tag) {
  auto r = [](int a, int b) { return float(rng().random(a, b)); };
  switch (tag) {
    case 2: {
      float a = r(0, 10);
      return {a, -r(25, 35)};
    }
    case 3: {
      float a = r(25, 35);
      return {a, -r(0, 10)};
    }
    default: {
      float a = -r(10, 20);
      return {a, r(10, 20)};
    }
  }
}

void S_stage_light::initData() {
  // The swing runs on the base and carries the beam along as its child; the twinkle runs on the
  // beam alone, so the base keeps its opacity.
  lightShake();
  if (Sprite* b = _light.get())
    b->runAction(act::repeatForever(act::sequence({act::fadeTo(0.2, 200), act::fadeTo(0.2, 255)})));
}

// One swing out and back, ending in a callback that calls this method again. A repeatForever would
// replay the same angles and time, whereas this draws new ones for the next swing.
void S_stage_light::lightShake() {
  // Seconds for one half of the swing: a draw of 13 gives 1.3 s, so out and back take 2.6 s.
  float t = float(rng().random(10, 15)) / 10.f;
  auto [a, b] = swingAngles(_tag);
  Handle<S_stage_light> self = handleTo(this);
  runAction(act::sequence({act::ease(act::rotateTo(t, a), "sineInOut"), act::ease(act::rotateTo(t, b), "sineInOut"),
                           act::fn([self] {
                             if (S_stage_light* l = self.get()) l->lightShake();
                           })}));
}

// ---------------- Racks and discs ----------------

void S_rack::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_rack";
  // The tag goes into the file name unchecked, so a rack needs a tag that has a picture.
  if (_imgName.empty()) _imgName = kStage + "rack" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

void S_disk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_disk";
  // Only 2 means stopped; a missing or different status counts as 1, so a disc plays by default.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  if (_imgName.empty()) _imgName = kStage + "disk" + std::to_string(_tag) + "_" + std::to_string(_status) + ".png";
  _ignoreDetect = true;
}

void S_disk::initData() {
  if (_status == 1) openDisk();
}

void S_disk::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void S_disk::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void S_disk::onTouchEnded2(float x, float y, const Touches& t) {
  // The tap helper sees all three touch phases, and its answer at the end decides whether the disc
  // switches.
  if (_tap.ended(this, x, y, t)) diskEvent();
}

void S_disk::diskEvent() {
  _status = _status == 1 ? 2 : 1;
  if (_status == 1) openDisk();
  else closeDisk();
}

void S_disk::openDisk() {
  // Stopping first keeps a second endless pulse from piling up on a running one, whose id would
  // then be lost.
  closeDisk();
  loadParticle();
  float s = _size;
  _diskAct = runAction(act::repeatForever(act::sequence(
      {act::scaleTo(0.15, 1.05f * s, 0.95f * s), act::scaleTo(0.15, s, 1.05f * s), act::scaleTo(0.15, s, s)})));
}

void S_disk::closeDisk() {
  // 0 stands for no pulse running, which lets closeDisk be called at any time, as openDisk does
  // before the first start.
  if (_diskAct) {
    stopAction(_diskAct);
    _diskAct = 0;
  }
  // The emitters stop sending notes but stay attached, so notes already in the air can finish;
  // loadParticle removes the nodes at the next start. The list holds plain nodes, hence the cast.
  for (auto& h : _particles)
    if (auto* p = dynamic_cast<ParticleSystem*>(h.get())) p->stopSystem();
}

void S_disk::loadParticle() {
  // Emitters from the last start are taken off first, or each restart would add up to six more.
  // Nodes that are already gone are skipped.
  for (auto& h : _particles)
    if (h && !isNodeGone(h.get())) h->remove();
  _particles.clear();
  // Needs the disc's content size to be set, since the emitters sit at half its width.
  float w = getContentSize().width;
  for (float y : {40.f, 152.f})
    for (int k = 1; k <= 3; ++k) {
      auto par = Tool.createParticle("yueqilz", nullptr, false, false);
      // An effect that can't be made is left out, so the list may hold fewer than six.
      if (!par) continue;
      // The first emitter of each row keeps the effect's own texture; the second and third get
      // note pictures 2 and 3.
      if (k > 1) par->setTextureByPath("particles/note/" + std::to_string(k) + ".png");
      par->setPosition(w / 2, y);
      addChild(par, 50);
      _particles.push_back(Handle<Node>(par));
    }
}

// ---------------- Light belt ----------------

void S_light_belt::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_light_belt";
  _ignoreDetect = true;
  // The belt has no tap: its 805 x 180 box lies over the stage's front, where a finger lifts
  // what stands or dances there.
  _ignoreTouch = true;
  _beltStatus = params.get("status").asInt(1);
}

void S_light_belt::loadOther() {
  // loadDisplay is empty for the belt, so the size is set by hand; the bulb points below are laid
  // out in this box.
  setContentSize(Size(805, 180));
  const Point at[] = {{21.9f, 133.7f},  {42.1f, 113.9f},  {64.3f, 90.0f},   {102.3f, 69.7f},  {131.9f, 59.2f},
                      {160.4f, 51.5f},  {191.4f, 42.6f},  {219.1f, 33.8f},  {249.7f, 25.7f},  {286.8f, 19.8f},
                      {324.0f, 19.8f},  {364.1f, 19.7f},  {403.9f, 19.3f},  {443.0f, 19.1f},  {481.8f, 19.5f},
                      {518.0f, 21.1f},  {552.9f, 24.4f},  {583.7f, 34.1f},  {612.8f, 43.2f},  {644.6f, 52.8f},
                      {675.3f, 60.6f},  {704.6f, 67.9f},  {740.6f, 92.1f},  {764.1f, 113.8f}, {783.4f, 136.7f}};
  _dots.clear();
  // The count must match the point table above; a larger one would read past its end.
  for (int i = 0; i < 25; ++i) {
    Dot d;
    // Picture kinds repeat 1, 2, 3 along the belt: bulb 0 gets 1, bulb 2 gets 3 and bulb 3 gets 1
    // again.
    d._index = i % 3 + 1;
    auto s = Sprite::create(kStage + "dot" + std::to_string(d._index) + "_1.png");
    s->p(at[i])->to(this);
    d.node = Handle<Sprite>(std::static_pointer_cast<Sprite>(s));
    _dots.push_back(d);
  }
}

void S_light_belt::initData() { lightTwinkleAction(); }

// Swaps two pictures between alternate bulbs every 0.2 s. With oddFirst true the 1st bulb shows
// "_1" and the 2nd "_2"; the next step turns that round, so a full round takes 0.4 s.
void S_light_belt::lightTwinkleAction() {
  Handle<S_light_belt> self = handleTo(this);
  auto show = [self](bool oddFirst) {
    return act::fn([self, oddFirst] {
      S_light_belt* b = self.get();
      if (!b) return;
      for (size_t i = 0; i < b->_dots.size(); ++i) {
        bool odd = i % 2 == 0;  // the 1st, 3rd, ... bulb
        int pic = (odd == oddFirst) ? 1 : 2;
        if (Sprite* s = b->_dots[i].node.get())
          s->display(kStage + "dot" + std::to_string(b->_dots[i]._index) + "_" + std::to_string(pic) + ".png");
      }
    });
  };
  runAction(act::repeatForever(act::sequence({show(true), act::delay(0.2), show(false), act::delay(0.2)})));
}

void S_light_belt::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // An entry without a params table is left as it is; none is created here.
  if (_myInfo.isTable() && _myInfo.get("params").isTable()) {
    Value params = _myInfo.get("params");
    params["status"] = _beltStatus;
  }
}

}  // namespace town::diyvilla
