/*
 * Runs a wall screen that toggles between off (status 1) and on (status 2), and the speakers that
 * pulse along with it. A tap goes through changeDisplay, which flips and saves the status, then
 * powerOnAni or powerOffAni drives the cartoon and the speakers in _audio. The cartoon keeps
 * itself going: the end of one programme starts the other until closeTv stops it. The screen
 * publishes itself as `_electronicsTv`, and a speaker looks that up once, in its own loadOther, so
 * it joins if the screen is already published by then.
 */
#include "app/luxurymall/node/ElectronicsTv.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "engine/clip.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_electronics_tv", S_electronics_tv);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_audio", S_audio);

namespace {
constexpr const char* kTv = "luxurymall/3/static/electronics_tv/";
constexpr int kPulseTag = 7301, kWaveTag = 7302;

// Gives null when there is no layer, nothing is published under the name, or the published node is
// gone, so a caller has a single check to make.
S_electronics_tv* registeredTv() {
  BaseMainLayer* l = LifeTool.layer();
  auto* tv = l ? l->publishedNode<S_electronics_tv>("_electronicsTv") : nullptr;
  return tv && !isNodeGone(tv) ? tv : nullptr;
}
}  // namespace

// ---------------- Cartoon ----------------

void ElectronicsTvBone::onRender() { _name = "rb_0"; }

void ElectronicsTvBone::playTv1() {
  if (Sprite* p1 = _page1.get()) {
    p1->setVisible(true);
    p1->setScale(1);
  }
  if (Sprite* p2 = _page2.get()) p2->setVisible(false);
  play(_name + "1", 0);
}

void ElectronicsTvBone::playTv2() {
  if (Sprite* p1 = _page1.get()) p1->setVisible(false);
  if (Sprite* p2 = _page2.get()) {
    p2->setVisible(true);
    // Three half turns of one second each make 540 degrees, so a full run leaves the page half a
    // turn from where it began, and the next run carries on from that angle.
    p2->runAction(act::repeat(act::rotateBy(1, 180), 3));
  }
  play(_name + "2", 0);
}

// stopAllActions also drops the 0.1 second delay that movementHandler may have queued; without it
// the next programme would start on a screen that has been switched off.
void ElectronicsTvBone::closeTv() {
  stop();
  stopAllActions();
  setVisible(false);
  if (Sprite* p1 = _page1.get()) p1->setVisible(false);
  if (Sprite* p2 = _page2.get()) p2->setVisible(false);
}

// Chains the two programmes: when "rb_01" reports kind 1, playTv2 follows after 0.1 seconds, and
// "rb_02" leads back to playTv1. Other kinds are ignored. The callback holds a handle, not a raw
// pointer, because the node may be gone when the delay ends.
void ElectronicsTvBone::movementHandler(int kind, const std::string& movement) {
  if (kind != 1) return;
  Handle<ElectronicsTvBone> self(std::static_pointer_cast<ElectronicsTvBone>(this->self()));
  if (movement == _name + "1")
    runAction(act::sequence({act::delay(0.1), act::fn([self] {
                               if (auto* b = self.get()) b->playTv2();
                             })}));
  else if (movement == _name + "2")
    runAction(act::sequence({act::delay(0.1), act::fn([self] {
                               if (auto* b = self.get()) b->playTv1();
                             })}));
}

// ---------------- TV ----------------

void S_electronics_tv::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_electronics_tv";
  _ignoreDetect = true;
  // Without a saved number the set starts switched on.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  _imgName = std::string(kTv) + "1.png";
}

void S_electronics_tv::loadOther() {
  std::string d = kTv;
  auto stencil = Sprite::create(d + "mask.png");
  stencil->setScale(1.28f);
  stencil->setPosition(155.02f, 116);
  // What is added to the clip is cut to the shape of mask.png: the turning page2, which is scaled
  // up three times, and the cartoon. page1 sits outside it at z 800, under the clip at 900, and
  // the two fronts cover both at 1000 and 2000.
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  addChild(clip, 900);
  _clip = Handle<Node>(clip);
  snode::addPicture(this, d + "front.png", Point(146.5f, 116), 1000);
  auto page1 = snode::addPicture(this, d + "page1.png", Point(154.91f, 117.94f), 800);
  page1->setVisible(false);
  auto page2 = snode::addPicture(clip.get(), d + "page2.png", Point(100, 117.94f), 10, Point(0.54f, 0.47f));
  page2->setScale(3);
  page2->setVisible(false);
  snode::addPicture(this, d + "front1.png", Point(154.94f, 118), 2000);
  auto tv = std::make_shared<ElectronicsTvBone>();
  ArmatureParams p;
  p.file = "bone/rb";
  p.armatureName = "rb";
  tv->ctor(p);
  tv->_page1 = page1;
  tv->_page2 = page2;
  tv->setPosition(158, 120);
  tv->setAnchorPoint(Point(0.5f, 0));
  tv->setScale(1.26f);
  tv->setVisible(false);
  clip->addChild(tv, 30);
  _tv = tv;
  // This has to follow the assignment of _tv, or the cartoon would not start. Speakers that join
  // later are not reached from here; they check _status and start themselves.
  if (_status == 2) powerOnAni();
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_electronicsTv", this);
}

void S_electronics_tv::onTouchBegan2(float x, float y, const Touches& t) {
  // _tvAct blocks a second switch during the 0.3 second bounce, which also keeps two scale runs
  // from overlapping. The touch is still handed to tap_ either way.
  if (!_tvAct) {
    changeDisplay();
    _tvAct = true;
    float s = relativeScale(getParent(), _size);
    Handle<S_electronics_tv> self = snode::handleOf(this);
    runAction(act::sequence({act::scaleTo(0.1, 1.03f * s, 0.97f * s), act::scaleTo(0.1, 0.97f * s, 1.03f * s),
                             act::scaleTo(0.1, s, s), act::fn([self] {
                               if (auto* tv = self.get()) tv->_tvAct = false;
                             })}));
  }
  tap_.began(this, x, y, t);
}
void S_electronics_tv::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_electronics_tv::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

void S_electronics_tv::changeDisplay() {
  soundEffect.playEffect("sfx26110047");
  // Wraps within 1 to _maxNum: with _maxNum at 2, status 1 becomes 2, and 2 becomes 1 because 3 is
  // over the limit.
  _status = _status + 1 > _maxNum ? 1 : _status + 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  if (_status == 2)
    powerOnAni();
  else
    powerOffAni();
}

void S_electronics_tv::powerOnAni() {
  openAudio();
  if (auto* tv = _tv.get()) {
    tv->setVisible(true);
    tv->playTv1();
  }
}

void S_electronics_tv::powerOffAni() {
  closeAudio();
  if (auto* tv = _tv.get()) tv->closeTv();
}

void S_electronics_tv::openAudio() {
  // Speakers are not taken off the list when they go, so each handle is checked before use.
  for (auto& h : _audio)
    if (auto* a = h.get(); a && !isNodeGone(a)) a->activeEvent();
}

void S_electronics_tv::closeAudio() {
  for (auto& h : _audio)
    if (auto* a = h.get(); a && !isNodeGone(a)) a->unActiveEvent();
}

// ---------------- Speakers ----------------

void S_audio::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_audio";
  _ignoreDetect = true;
  _imgName = "luxurymall/3/static/audio/" + std::to_string(_tag) + ".png";
  // The scale the wave grows to in activeEvent; the speaker with tag 2 gets a slightly smaller
  // one.
  _sc = _tag == 2 ? 0.9f : 1.f;
}

void S_audio::loadOther() {
  Size s = getContentSize();
  auto line = snode::addPicture(this, "luxurymall/3/static/audio/line.png", Point(s.width / 2, s.height / 2), -1);
  line->setScale(0.3f);
  Size ls = line->getContentSize();
  auto inner = snode::addPicture(line.get(), "luxurymall/3/static/audio/line2.png", Point(ls.width / 2, ls.height / 2), 50);
  inner->setScale(1.4f);
  _line = line;
  // With no screen published the speaker stays silent and unlisted. Joining a screen that is
  // already on needs the direct activeEvent call, since the screen's own openAudio has run before
  // this speaker was in the list.
  if (S_electronics_tv* tv = registeredTv()) {
    tv->_audio.push_back(snode::handleOf(this));
    if (tv->_status == 2) activeEvent();
  }
}

// Keeps three note emitters for the speaker's lifetime. Ones that exist are restarted, so
// switching on and off repeatedly does not pile up new ones. The first keeps its own texture; the
// second and third take note/2.png and note/3.png.
void S_audio::loadParticle() {
  for (size_t i = 0; i < 3; ++i) {
    if (i < _particles.size() && _particles[i]) {
      _particles[i]->resetSystem();
      continue;
    }
    auto ps = Tool.createParticle("yueqilz", nullptr, false, false);
    if (i > 0) ps->config().texture = "particles/note/" + std::to_string(i + 1) + ".png";
    ps->setPosition(30, 40);
    addChild(ps, 50);
    if (i < _particles.size())
      _particles[i] = ps;
    else
      _particles.push_back(ps);
  }
}

void S_audio::activeEvent() {
  loadParticle();
  float s = relativeScale(getParent(), _size);
  // The old pulse is stopped before a new one starts, so a repeated call leaves one running and
  // not two pulling at the same scale.
  stopActionByTag(kPulseTag);
  runAction(act::repeatForever(act::sequence({act::scaleTo(0.1, 1.1f * s, 0.9f * s), act::scaleTo(0.2, s, 1.1f * s),
                                              act::scaleTo(0.1, s, s)})),
            kPulseTag);
  if (Sprite* l = _line.get()) {
    l->stopActionByTag(kWaveTag);
    float sc = _sc;
    // The wave swells to sc while fading to 40 over 0.6 seconds, then jumps back to half size and
    // full opacity for the next round.
    l->runAction(act::repeatForever(act::sequence({act::spawn({act::scaleTo(0.6, sc, sc), act::fadeTo(0.6, 40)}),
                                                   act::scaleTo(0, 0.5f, 0.5f), act::fadeTo(0, 255)})),
                 kWaveTag);
  }
  _active = true;
}

// Stopping the actions can leave the speaker squashed and the wave half faded, so scale and
// opacity are put back by hand; 0.3 is the wave's size from loadOther. The emitters are stopped
// but kept, ready for loadParticle to restart.
void S_audio::unActiveEvent() {
  stopActionByTag(kPulseTag);
  setScale(relativeScale(getParent(), 1));
  if (Sprite* l = _line.get()) {
    l->stopActionByTag(kWaveTag);
    l->setScale(0.3f);
    l->setOpacity(255);
  }
  for (auto& p : _particles)
    if (p) p->stopSystem();
  _active = false;
}

}  // namespace town::luxurymall
