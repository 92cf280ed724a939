/*
 * Runs a radio that switches the background music and a scale that tips under the items put on it.
 * A tap on the radio leads to openSound or stopSound, which record the status, steer the layer's
 * shared _bgm through controlVoice and start or stop the pulse and the particles. Each pan reports
 * its items to its parent S_balance, which keeps two totals in _weight, turns their difference
 * into an angle and direction in tilt, and moves the rack and the pans in _plates by that pair. On
 * load the pans first add what they already hold, and the pose is set without a swing.
 */
#include "app/seniorhighschool/node/S_radioBalance.h"

#include <cmath>

#include "app/seniorhighschool/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {
// Tags let a restarted pulse or swing stop its predecessor without touching other actions on the
// same node.
constexpr int kPulseTag = 0x6e01, kSwingTag = 0x6e02;
MainLayer* schoolLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }
ActionPtr sine(ActionPtr a) { return act::ease(std::move(a), "sineinout"); }
constexpr float kPi = 3.14159265358979f;
}  // namespace

// ---------------- Radio ----------------

void S_sound::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sound";
  if (_imgName.empty()) _imgName = "seniorhighschool/static/horn/master.png";
  // Just a saved 1 means off; a missing or odd value counts as on.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _ignoreDetect = true;
}

void S_sound::onRender() {
  StaticNode::onRender();
  // The radio is drawn mirrored. Taking the absolute value first keeps it mirrored if this runs
  // again, where a plain negation would flip it back.
  setScaleX(-std::fabs(getScaleX()));
}

void S_sound::loadOther() {
  snode::addPicture(this, "seniorhighschool/static/horn/shadow.png", Point(49.3f, 5.2f), -1);
  if (isOn())
    openSound();
  else
    stopSound(true);
  if (auto* l = LifeTool.layer()) l->publish("_radio", this);
}

void S_sound::initData() {
  if (!isOn()) controlVoice(false);
}

void S_sound::changeStatus(int status) {
  _status = status;
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

// Opening starts the track if the layer holds no handle, otherwise fades the held one back to full
// volume. Closing with init stops the music and clears the handle, so the fade below is skipped;
// closing without init keeps the silent track, ready to be faded in again. Does nothing when the
// layer is not a MainLayer.
void S_sound::controlVoice(bool isOpen, bool init) {
  MainLayer* l = schoolLayer();
  if (!l) return;
  if (isOpen) {
    if (!l->_bgm)
      l->_bgm = sound.playMusicBackground("40001");
    else
      sound.voiceFadeTo(l->_bgm, 1, 0.5);
    return;
  }
  if (init) {
    sound.stopMusic();
    l->_bgm = SoundHandle();
  }
  if (l->_bgm) sound.voiceFadeTo(l->_bgm, 0, 0.5);
}

void S_sound::openSound() {
  changeStatus(2);
  controlVoice(true);
  float s = _size;
  stopActionByTag(kPulseTag);
  // The x scale stays negative in each step, or the pulse would turn the mirrored radio round.
  runAction(act::repeatForever(act::sequence({act::scaleTo(0.2, -1.03f * s, 0.98f * s), act::scaleTo(0.2, -s, 1.03f * s),
                                              act::scaleTo(0.2, -s, s)})),
            kPulseTag);
  _pulsing = true;
  // The particle systems are made once and restarted later. If none could be created the list
  // stays empty and the next opening tries again.
  if (_particles.empty()) {
    for (int i = 1; i <= 3; ++i) {
      auto ps = Tool.createParticle("yueqilz", this, false, false);
      if (!ps) continue;
      ps->setLocalZOrder(50);
      ps->setPosition(49.3f, 40);
      if (i > 1) ps->setTextureByPath("particles/note/" + std::to_string(i) + ".png");
      _particles.push_back(Handle<ParticleSystem>(ps));
    }
  } else {
    for (auto& h : _particles)
      if (ParticleSystem* ps = h.get()) ps->resetSystem();
  }
}

void S_sound::stopSound(bool init) {
  changeStatus(1);
  controlVoice(false, init);
  // The scale is put back just when a pulse ran, since stopping the action can leave it halfway; a
  // radio loaded as off keeps the scale it has.
  if (_pulsing) {
    stopActionByTag(kPulseTag);
    _pulsing = false;
    setScale(-_size, _size);
  }
  for (auto& h : _particles)
    if (ParticleSystem* ps = h.get()) ps->stopSystem();
}

void S_sound::onTouchBegan2(float, float, const Touches&) {
  soundEffect.playEffect("sfx26102052");
  if (isOn())
    stopSound();
  else
    openSound();
}

void S_sound::playClickSound(int id) {
  if (id == 1) soundEffect.playEffect("sfx26101003");
  if (id == 3) soundEffect.playEffect("sfx26102042");
}

void S_sound::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Balance ----------------

void S_balance::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_balance";
  _imgName.clear();
  _ignoreDetect = true;
}

void S_balance::loadOther() {
  setContentSize(Size(140, 115));
  const std::string d = "seniorhighschool/dynamic/balance/";
  snode::addPicture(this, d + "master.png", Point(70, 0), 0, Point(0.5f, 0));
  _rack = Handle<Sprite>(snode::addPicture(this, d + "rack.png", Point(70, 94.1f), 1));
  snode::addPicture(this, d + "stick.png", Point(70, 92.2f), 2, Point(0.5f, 0.83f));
  snode::addPicture(this, d + "shadow.png", Point(69.6f, 15.8f), -1);
}

// Rebuilds the list of pans from the children. Until this has run, initBalanceRotate and
// adjustBalanceRotate move the rack alone.
void S_balance::initData() {
  _plates.clear();
  for (auto& c : getChildren())
    if (auto* p = dynamic_cast<S_balance_plate*>(c.get()); p && !isNodeGone(p)) _plates.push_back(snode::handleOf(p));
}

void S_balance::playClickSound(int id) {
  if (id == 1) soundEffect.playEffect("sfx26104110");
  if (id == 3) soundEffect.playEffect("sfx26104111");
}

// A `_balanceWeight` held as neither float nor double is passed over, and the box decides: 30 by
// 50 weighs 40.
float S_balance::weightOf(LifeNode* node) {
  if (auto it = node->fields.find("_balanceWeight"); it != node->fields.end()) {
    if (auto* f = std::any_cast<float>(&it->second)) return *f;
    if (auto* d = std::any_cast<double>(&it->second)) return float(*d);
  }
  Rect r = node->getInteractiveBox();
  return (r.size.width + r.size.height) / 2;
}

// Changes the totals without moving anything, so that a load of several items can be summed before
// the pose is set. sign is 1 for putting on and -1 for taking off; pan 2 counts in _weight[1], pan
// 1 in _weight[0].
void S_balance::initAdjustWeight(S_balance_plate* plate, LifeNode* node, int sign) {
  if (!plate || !node) return;
  int i = plate->_locTag == 2 ? 1 : 0;
  _weight[i] += float(sign) * weightOf(node);
}

void S_balance::adjustWeight(S_balance_plate* plate, LifeNode* node, int sign) {
  initAdjustWeight(plate, node, sign);
  adjustBalanceRotate();
}

// Direction -1 leans to pan 1 and 1 to pan 2: loads of 40 and 30 give {10, -1}. When the loads
// become equal during play, the angle is 0 but the direction is the reverse of the last lean, so
// the rack still swings past level before it settles. _rotIndex keeps that last lean meanwhile.
std::pair<float, int> S_balance::tilt(bool init) {
  float d = _weight[0] - _weight[1];
  float n = std::min(std::fabs(d), kMaxAngle);
  int r;
  if (d > 0)
    r = -1;
  else if (d < 0)
    r = 1;
  else
    r = init ? 0 : -_rotIndex;
  if (d != 0 || init) _rotIndex = r;
  return {n, r};
}

void S_balance::adjustBalanceRotate() {
  auto [n, r] = tilt(false);
  rotateAction(n, r);
  for (auto& h : _plates)
    if (S_balance_plate* p = h.get()) p->plateRotMove(n, r);
}

void S_balance::rotateAction(float n, int r) {
  Sprite* rack = _rack.get();
  if (!rack) return;
  rack->stopActionByTag(kSwingTag);
  float fr = float(r);
  // Overshoots shrink around the final angle: for n 10 and r -1 the rack goes to -15, -6, -13, -8,
  // -11 and ends at -10. The step times match those in plateRotMove, which keeps rack and pans
  // together.
  rack->runAction(act::sequence({sine(act::rotateTo(0.3, (n + 5) * fr)), sine(act::rotateTo(0.2, (n - 4) * fr)),
                                 sine(act::rotateTo(0.2, (n + 3) * fr)), sine(act::rotateTo(0.2, (n - 2) * fr)),
                                 sine(act::rotateTo(0.2, (n + 1) * fr)), sine(act::rotateTo(0.2, n * fr))}),
                  kSwingTag);
}

void S_balance::initBalanceRotate() {
  auto [n, r] = tilt(true);
  if (Sprite* rack = _rack.get()) {
    rack->stopActionByTag(kSwingTag);
    rack->setRotation(n * float(r));
  }
  for (auto& h : _plates)
    if (S_balance_plate* p = h.get()) p->initPlateRotate(n, r);
}

// ---------------- Pans ----------------

void S_balance_plate::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_balance_plate";
  _imgName.clear();
  _locTag = params.get("locTag").asInt(1) == 2 ? 2 : 1;
}

void S_balance_plate::loadOther() {
  setContentSize(Size(50, 58));
  const std::string d = "seniorhighschool/dynamic/balance/";
  snode::addPicture(this, d + "line.png", Point(14.1f, 34.4f), 0);
  snode::addPicture(this, d + "line.png", Point(35.1f, 34.4f), 0)->setFlippedX(true);
  snode::addPicture(this, d + "plate.png", Point(24.8f, 10.1f), 1);
}

// Adds the items already on this pan to the totals, then poses the scale at once. The totals are
// added to, not reset, so this must run once per pan.
void S_balance_plate::initData() {
  S_balance* b = balance();
  if (!b) return;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->_categoryName != "s_balance_plate")
      b->initAdjustWeight(this, l, 1);
  b->initBalanceRotate();
}

// A pen container is refused at any size. A pet may be up to 80 wide and of any height, so a pet
// of 70 by 90 is taken where another item of that box is not.
bool S_balance_plate::takes(const std::string& kind, Size box) {
  if (kind == "d_pen_container") return false;
  return (box.width < 50 && box.height < 60) || (kind == "d_pet" && box.width < 80);
}

bool S_balance_plate::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Rect box = node->getCascadeBoundingBoxWorld();
  if (!takes(node->_categoryName, box.size)) return false;
  PlaceParams pp;
  pp.pos = Point(24.5f, 8) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  node->placeNode(this, pp);
  soundEffect.playEffect("sfx26124012");
  // Weighed after placeNode, in the state it has on the pan. A refused item returned earlier and
  // leaves the totals alone.
  if (S_balance* b = balance()) b->adjustWeight(this, node, 1);
  soundEffect.playEffect("sfx26116091");
  return true;
}

// An item counts as taken off as soon as it is touched, so the scale swings before the item is
// moved away.
void S_balance_plate::nodeTouchBegan(LifeNode* node) {
  soundEffect.playEffect("sfx26124011");
  if (S_balance* b = balance()) b->adjustWeight(this, node, -1);
}

// The pans move opposite ways in height and the same way sideways. With n 10 and r -1 the tangent
// is about -0.176, so pan 1 sinks from 95.5 to about 84.9, pan 2 rises to about 106.1, and both
// shift right by about 0.9.
Point S_balance_plate::restPoint(float n, int r) const {
  float t = std::tan(n * float(r) * kPi / 180);
  float s = _locTag == 1 ? 1.f : -1.f;
  return Point(levelX() - 5 * t, 95.5f + 60 * t * s);
}

void S_balance_plate::plateRotMove(float n, int r) {
  stopActionByTag(kSwingTag);
  float t = std::tan(n * float(r) * kPi / 180);
  float s = _locTag == 1 ? 1.f : -1.f, rs = float(r) * s;
  // Starts 5 beyond the rest point; the relative moves that follow (-9, +7, -5, +3, -1) add up to
  // -5, so the pan ends exactly at restPoint. Changing one step means rebalancing the others.
  Point first(levelX() - 5 * t, 95.5f + 60 * t * s + 5 * rs);
  runAction(act::sequence({sine(act::moveTo(0.3, first)), sine(act::moveBy(0.2, Point(0, -9 * rs))),
                           sine(act::moveBy(0.2, Point(0, 7 * rs))), sine(act::moveBy(0.2, Point(0, -5 * rs))),
                           sine(act::moveBy(0.2, Point(0, 3 * rs))), sine(act::moveBy(0.2, Point(0, -1 * rs)))}),
            kSwingTag);
}

void S_balance_plate::initPlateRotate(float n, int r) {
  stopActionByTag(kSwingTag);
  setPosition(restPoint(n, r));
}

}  // namespace town::seniorhighschool
