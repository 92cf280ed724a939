/*
 * Runs three tap-driven fixtures that each keep a two-valued _status: 2 means on, open or waving,
 * and 1 means the opposite. The constructors turn the stored value into one of these, a tap flips
 * it, and each change is written back through saveStatus. The music switch drives the main layer's
 * first track, its own wobble and its note particles together. The guitar case accepts coins only
 * while open and hides what it holds when shut. A tap on the cat also starts a chain of timed
 * steps, absorbCoin, sprayCoin, fishAction, which throws a real coin into the street and then lets
 * the cat be tapped again.
 */
#include "app/snackstreet/node/CornerFixtures.h"

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {
// A fixed tag for the eye's endless loop, so it can be stopped without keeping an action id.
constexpr int kBlinkTag = 7501;
// Does nothing unless the node has an info table with a params table inside; the status then lives
// only in memory.
void saveStatus(LifeNode* n) {
  if (n->_myInfo.isTable() && n->_myInfo.get("params").isTable()) LifeTool.saveNodeInfo(n, "status", Value(n->_status));
}
}  // namespace

// ---------------- Sound box ----------------

void S_sound::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_sound";
  if (_imgName.empty()) _imgName = "snackstreet/static/sound.png";
  // Only a stored 1 means off. A missing value, 0 or 7 all become 2, so a new switch starts on.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _ignoreDetect = true;
}

void S_sound::loadOther() {
  // Goes through the same methods as a tap, so track, wobble, particles and status agree from the
  // start.
  if (isOn())
    openSound();
  else
    stopSound();
  if (MainLayer* l = snackLayer()) l->publish("_radio", this);
}

void S_sound::onTouchBegan2(float, float, const Touches&) {
  if (isOn())
    stopSound();
  else
    openSound();
}

void S_sound::playClickSound(int id) {
  // Ids other than 1 and 3 make no sound.
  if (id == 1) soundEffect.playEffect("sfx26101003");
  else if (id == 3) soundEffect.playEffect("sfx26102042");
}

void S_sound::controlVoice(bool isOpen) {
  MainLayer* l = snackLayer();
  // The list must be checked before front(), which is undefined on an empty vector.
  if (!l || l->_musicTable.empty()) return;
  // While _isSing is set the target stays 0, even when the switch is being turned on.
  sound.voiceFadeTo(l->_musicTable.front(), isOpen && !_isSing ? 1 : 0, 0.5);
}

void S_sound::openSound() {
  _status = 2;
  saveStatus(this);
  controlVoice(true);
  // A negative id means no wobble is running. Without this test a second call would stack another
  // endless loop and lose the id of the first.
  if (_soundAct < 0) {
    float s = _size;
    _soundAct = runAction(act::repeatForever(act::sequence(
        {act::scaleTo(0.2, 1.05f * s, 0.95f * s), act::scaleTo(0.2, s, 1.05f * s), act::scaleTo(0.2, s, s)})));
  }
  // The particles are made on the first opening and restarted on later ones. If none could be
  // made, the list stays empty and the next opening tries again.
  if (_particles.empty()) {
    for (int i = 1; i <= 3; ++i) {
      auto p = Tool.createParticle("yueqilz", this, std::nullopt, false);
      if (!p) continue;
      p->setPosition(30, 40);
      p->setLocalZOrder(50);
      // The first emitter keeps its own texture; the second and third take note pictures 2.png and
      // 3.png.
      if (i > 1) p->setTextureByPath("particles/note/" + std::to_string(i) + ".png");
      _particles.emplace_back(p);
    }
  } else {
    for (auto& h : _particles)
      if (ParticleSystem* p = h.get()) p->resetSystem();
  }
}

void S_sound::stopSound() {
  _status = 1;
  saveStatus(this);
  controlVoice(false);
  if (_soundAct >= 0) stopAction(_soundAct);
  _soundAct = -1;
  // The loop may be cut off in mid-stretch, so the resting size has to be put back by hand.
  setScale(_size);
  // The handles stay in the list, so openSound can reset these emitters instead of making new
  // ones.
  for (auto& h : _particles)
    if (ParticleSystem* p = h.get()) p->stopSystem();
}

void S_sound::onExitTransitionStart() { saveStatus(this); }

// ---------------- Guitar case ----------------

void S_guitar_box::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_guitar_box";
  // The case has no picture of its own: loadOther builds it from parts and onRender gives it its
  // size.
  _imgName.clear();
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
}

void S_guitar_box::onRender() {
  // The extent is known before the base builds the pictures, which are laid out over it.
  setContentSize(Size(231, 150));
  StaticNode::onRender();
  // Set again so the size holds whatever the base render did to it; loadOther and the drop test
  // work in this 231 by 150 space.
  setContentSize(Size(231, 150));
}

void S_guitar_box::loadOther() {
  Size s = getContentSize();
  addPicture(this, "snackstreet/static/guitar_box/1.png", {s.width / 2, 0}, 0, {0.5f, 0});
  addPicture(this, "snackstreet/static/guitar_box/front.png", {116.5f, 49.6f}, kFrontZ);
  addPicture(this, "snackstreet/static/guitar_box/shadow.png", {114.3f, 38.4f}, -999);
  _cover = addPicture(this, "snackstreet/static/guitar_box/2_1.png", {137.3f, 124.8f}, 999);
}

// A case stored as closed goes through closeBox, which swaps the cover, hides the contents and
// plays the closing sound. An open one only needs its cover sunk, as loadOther already gave it the
// open picture. Held props are then told they are in a box in both cases.
void S_guitar_box::initData() {
  if (!isOpen())
    closeBox();
  else if (Sprite* c = _cover.get())
    c->setLocalZOrder(-9999);
  for (auto& c : getChildren())
    if (auto* g = dynamic_cast<GenericProp*>(c.get()); g && !g->isRemoved()) g->changeBoxStatus(true);
}

void S_guitar_box::onTouchBegan2(float, float, const Touches&) {
  // Ignores taps for the 0.3 s of the squash (three steps of 0.1 s), so the case can't flip again
  // in mid-animation.
  if (_isTouch) return;
  _isTouch = true;
  float s = _size;
  runAction(act::sequence({act::scaleTo(0.1, 1.03f * s, 0.97f * s), act::scaleTo(0.1, 0.97f * s, 1.03f * s),
                           act::scaleTo(0.1, s, s), act::fn([this] { _isTouch = false; })}));
  if (isOpen())
    closeBox();
  else
    openBox();
}

void S_guitar_box::changeStatus(int status) {
  _status = status;
  saveStatus(this);
}

void S_guitar_box::openBox() {
  if (Sprite* c = _cover.get()) {
    c->display("snackstreet/static/guitar_box/2_1.png");
    c->setPosition(137.3f, 124.8f);
    // The open lid goes behind the other parts; closeBox brings it back to the front.
    c->setLocalZOrder(-9999);
  }
  changeStatus(2);
  _ignoreDetect = false;
  // Mirrors the loop in closeBox: touch and visibility are given back together, so a change to one
  // loop needs the same change in the other.
  for (auto& ch : getChildren())
    if (auto* l = asLife(ch.get()); l && !l->isRemoved() && isProp(l)) {
      cascadeSetIgnoreTouch(l, false);
      l->show();
    }
  soundEffect.playEffect("sfx26131009");
}

void S_guitar_box::closeBox() {
  if (Sprite* c = _cover.get()) {
    c->display("snackstreet/static/guitar_box/2_2.png");
    c->setPosition(115, 65);
    // One above the front picture at 998. Coins also lie at 999, so the loop below hides them
    // instead of relying on draw order.
    c->setLocalZOrder(999);
  }
  changeStatus(1);
  _ignoreDetect = true;
  for (auto& ch : getChildren())
    if (auto* l = asLife(ch.get()); l && !l->isRemoved() && isProp(l)) {
      cascadeSetIgnoreTouch(l, true);
      l->hide();
    }
  soundEffect.playEffect("sfx26131010");
}

bool S_guitar_box::staticJudgeNode(LifeNode* node) {
  // Only coins are taken, and isOpen() is tested here as well as through _ignoreDetect.
  if (!isProp(node) || isNodeGone(node) || node->_categoryName != "d_coin" || !isOpen()) return false;
  Drop d = dropOf(node, this, false);
  if (!(d.p.x > 140 && d.p.x < 200 && d.p.y > 0 && d.p.y < 90)) return false;
  Point p = d.p;
  // The test above already keeps x between 140 and 200, so only y can move: a coin let go at (150,
  // 80) lands at (150, 50), and one at (190, 10) at (190, 30).
  Tool.limitNodePos(p, 140.f, 200.f, 30.f, 50.f);
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, {0.5f, 0});
  pp.high = 5;
  // In front of the case's front picture and touchable once it lands, so the money shows and
  // a finger takes it out again.
  pp.z = kFrontZ + 1;
  node->placeNode(this, pp);
  return true;
}

void S_guitar_box::nodeTouchBegan(LifeNode* node) {
  // The empty value marks a prop being taken out, where initData passes true for one that lies
  // inside.
  if (auto* g = dynamic_cast<GenericProp*>(node)) g->changeBoxStatus(std::nullopt);
}

// ---------------- Lucky cat ----------------

Rect S_lucky_cat::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  // The table handle is empty until loadOther has run; until then the box is the cat's alone.
  if (Sprite* t = _table.get(); t && t->isVisible()) box = box.unionWith(t->getBoundingBoxWorld());
  return box;
}

void S_lucky_cat::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lucky_cat";
  _imgName = "snackstreet/static/lucky_cat/0.png";
  _ignoreDetect = true;
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
}

void S_lucky_cat::loadOther() {
  const std::string d = "snackstreet/static/lucky_cat/";
  // Anchored at its foot, so the vertical scaling in startArmAct shortens the arm from the top.
  _arm = addPicture(this, d + "1.png", {233.2f, 95.7f}, -1, {0.5f, 0});
  auto palm = addPicture(this, d + "2.png", {237.8f, 207.0f}, 1, {0.5f, 1});
  palm->setScale(0.9f);
  _palm = palm;
  // Must follow the arm and palm above: startArmAct skips a sprite whose handle is empty, and the
  // cat would not wave.
  armController();
  _table = addPicture(this, d + "table.png", {133.0f, -15.5f}, -2);
  addPicture(this, d + "3.png", {44.6f, 114.6f}, 999);
  addPicture(this, d + "4.png", {44.6f, 114.6f}, 0);
  auto fish = addPicture(this, d + "fish/1.png", {116.5f, 110.4f}, 5);
  fish->setScale(1.3f);
  _fish = fish;
  // Fin, eye and coin are children of the fish, so their positions are in fish space and they
  // follow its turns and jumps.
  auto fin = addPicture(fish.get(), d + "fish/2.png", {74.1f, 24.6f}, 3, {0.9f, 0.9f});
  fin->setScale(1.1f);
  _fin = fin;
  auto eye = addPicture(fish.get(), d + "fish/3.png", {78.4f, 52.7f}, 0);
  eye->setScale(1.1f);
  _eye = eye;
  _coin = addPicture(fish.get(), d + "coin.png", {137.8f, 71.1f}, -1);
  if (MainLayer* l = snackLayer()) l->publish("_luckyCat", this);
}

void S_lucky_cat::changeStatus(int status) {
  _status = status;
  saveStatus(this);
}

void S_lucky_cat::armController() {
  if (_status == 1)
    stopArmAct();
  else
    startArmAct();
}

void S_lucky_cat::startArmAct() {
  // Clears any running loops first, so repeated calls don't stack them.
  stopArmAct();
  if (Sprite* arm = _arm.get())
    _armAct = arm->runAction(act::repeatForever(act::sequence(
        {act::ease(act::scaleTo(0.5, 1, 0.8f), "sineout"), act::ease(act::scaleTo(0.5, 1, 1), "sineout")})));
  // The palm sinks 10 units and rises again in the same two half-seconds in which the arm shrinks
  // to 0.8 and grows back, which keeps them joined.
  if (Sprite* palm = _palm.get())
    _palmAct = palm->runAction(act::repeatForever(act::sequence(
        {act::ease(act::spawn({act::moveTo(0.5, {237.8f, 197.0f}), act::scaleTo(0.5, 1.05f, 1.05f)}), "sineout"),
         act::ease(act::spawn({act::moveTo(0.5, {237.8f, 207.0f}), act::scaleTo(0.5, 0.9f, 0.9f)}), "sineout")})));
}

void S_lucky_cat::stopArmAct() {
  // Leaves arm and palm in the pose they had. The wave uses absolute targets, so its first
  // half-beat brings both back into step.
  if (Sprite* arm = _arm.get(); arm && _armAct >= 0) arm->stopAction(_armAct);
  if (Sprite* palm = _palm.get(); palm && _palmAct >= 0) palm->stopAction(_palmAct);
  _armAct = _palmAct = -1;
}

void S_lucky_cat::onTouchBegan2(float, float, const Touches&) {
  // The lock is released by the last step of fishAction, about one second later: 0.6 s to absorb,
  // then 0.1 s and 0.3 s for the leap and return.
  if (_isTouch) return;
  _isTouch = true;
  int next = _status == 1 ? 2 : 1;
  soundEffect.playEffect("sfx26102052");
  // The status must change before armController reads it. A coin is thrown whichever way it flips.
  changeStatus(next);
  absorbCoin();
  armController();
  float k = _size;
  runAction(act::sequence({act::scaleTo(0.1, 1.03f * k, 0.97f * k), act::scaleTo(0.1, 0.97f * k, 1.03f * k),
                           act::scaleTo(0.1, k, k)}));
}

namespace {
void blink(Sprite* eye) {
  if (!eye) return;
  const std::string d = "snackstreet/static/lucky_cat/fish/";
  // Drops a loop that is still running under the tag, so only one drives the eye's picture.
  eye->stopActionByTag(kBlinkTag);
  // The folder string is captured by copy because the loop outlives this call.
  eye->runAction(act::repeatForever(act::sequence({act::fn([eye, d] { eye->display(d + "3_1.png"); }), act::delay(0.2),
                                                   act::fn([eye, d] { eye->display(d + "3_2.png"); }), act::delay(0.2)})),
                 kBlinkTag);
}
void stopBlink(Sprite* eye) {
  if (!eye) return;
  eye->stopActionByTag(kBlinkTag);
  // Without this the eye would keep whichever blink frame was showing.
  eye->display("snackstreet/static/lucky_cat/fish/3.png");
}
}  // namespace

void S_lucky_cat::absorbCoin() {
  Sprite* fish = _fish.get();
  if (!fish) return;
  blink(_eye.get());
  // Takes 0.6 s, the same as the fish's two 0.3 s steps, so the coin arrives as sprayCoin starts.
  if (Sprite* c = _coin.get()) c->runAction(act::moveTo(0.6, {101.1f, 45.3f}));
  // The turns add up over the chain: 25 and 5 here make 30, fishAction's -50 gives -20, and its
  // closing rotateTo brings the fish back to 0.
  fish->runAction(act::sequence(
      {act::spawn({act::rotateBy(0.3, 25), act::scaleTo(0.3, 1.1f, 1.3f), act::moveTo(0.3, {100.1f, 109.0f}),
                   act::skewTo(0.3, 0, 5)}),
       act::fn([this] { stopBlink(_eye.get()); }),
       act::spawn({act::rotateBy(0.3, 5), act::scaleTo(0.3, 1, 1.2f), act::moveTo(0.3, {93.4f, 112.9f}),
                   act::skewTo(0.3, 0, 0)}),
       act::fn([this] { sprayCoin(); })}));
  if (Sprite* fin = _fin.get()) fin->runAction(act::sequence({act::rotateBy(0.3, -170), act::rotateBy(0.3, -15)}));
}

void S_lucky_cat::sprayCoin() {
  blink(_eye.get());
  if (Sprite* c = _coin.get()) {
    c->runAction(act::sequence({act::spawn({act::moveTo(0.1, {186.9f, 118.7f}), act::scaleTo(0.1, 1.1f, 1.1f)}),
                                act::fn([this] {
                                  // Looked up afresh, since this runs 0.1 s later and the sprite
                                  // or the parent may be gone.
                                  Sprite* mc = _coin.get();
                                  Node* parent = getParent();
                                  if (!mc || !parent) return;
                                  // The real coin becomes a sibling of the cat, so the sprite's
                                  // world point is converted to the parent's space.
                                  loadCoin(parent->convertToNodeSpace(mc->worldpoint()));
                                  mc->setScale(1);
                                  mc->setPosition(100.5f, 38.6f);
                                  // The sprite waits hidden at its start point until fishAction
                                  // shows it and slides it out again.
                                  mc->hide();
                                })}));
  }
  fishAction();
}

void S_lucky_cat::fishAction() {
  Sprite* fish = _fish.get();
  if (!fish) return;
  fish->runAction(act::sequence(
      {act::spawn({act::rotateBy(0.1, -50), act::scaleTo(0.1, 1.45f, 1.45f), act::moveTo(0.1, {145.8f, 157.6f})}),
       act::fn([this] { stopBlink(_eye.get()); }),
       act::spawn({act::rotateTo(0.3, 0), act::scaleTo(0.3, 1.3f, 1.3f), act::moveTo(0.3, {116.5f, 110.4f})}),
       act::fn([this] {
         _isTouch = false;
         if (Sprite* f = _fish.get()) actionFn.feedback(f, 0.5f, 0.5f, 0.1f);
         if (Sprite* c = _coin.get()) {
           c->show();
           c->runAction(act::ease(act::moveTo(0.5, {137.8f, 71.1f}), "backout"));
         }
       })}));
  if (Sprite* fin = _fin.get()) fin->runAction(act::sequence({act::rotateBy(0.1, 180), act::rotateTo(0.3, 0)}));
}

LifeNode* S_lucky_cat::loadCoin(Point pos) {
  Node* parent = getParent();
  if (!parent) return nullptr;
  Value entry = Value::object({{"node", Value("D_coin")},
                               {"params", Value::object({{"position", Value(pos)},
                                                         {"imgName", Value("snackstreet/dynamic/coin.png")},
                                                         {"tag", Value(1)},
                                                         {"z", Value(-990)}})}});
  LifeNode* coin = LifeTool.loadUIAndChild(entry, parent);
  if (!coin) return nullptr;
  // Can't be touched during the 0.8 s flight and for 0.5 s after it.
  coin->_ignoreTouch = true;
  // Makes room before adding: with 12 coins listed the oldest goes and the new one is again the
  // twelfth. Coins already gone are just dropped from the list.
  while (_coinTab.size() >= kCoins) {
    Handle<LifeNode> first = _coinTab.front();
    _coinTab.erase(_coinTab.begin());
    if (LifeNode* old = first.get(); old && !isNodeGone(old)) {
      // The saved record goes before the node does, so the coin doesn't come back on a later load.
      LifeTool.removeData(old);
      old->clearNodeData();
      old->removeFromParent();
    }
  }
  _coinTab.emplace_back(std::static_pointer_cast<LifeNode>(coin->self()));
  float k = coin->_size;
  // A fixed stretch in the parent's space, not relative to the cat. The moveBy below then drops
  // the coin to y 126.8, with x between 5635 and 5720.
  Point land(float(RD.number(5615, 5700)), 326.8f);
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(coin->self()));
  std::vector<ActionPtr> spin;
  // Five flips of two 0.08 s steps take 0.8 s, matching the jump and fall (0.5 + 0.3) and the full
  // turn.
  for (int i = 0; i < 5; ++i) {
    spin.push_back(act::scaleTo(0.08, -k, k));
    spin.push_back(act::scaleTo(0.08, k, k));
  }
  coin->runAction(act::spawn({act::sequence(std::move(spin)),
                              act::sequence({act::jumpTo(0.5, land, 100, 1), act::moveBy(0.3, {20, -200})}),
                              act::rotateBy(0.8, -360)}));
  // The delay must equal the flight time, so that the coin is saved where it came to rest. The
  // handle is needed because newer coins may push this one out meanwhile.
  coin->runAction(act::sequence({act::delay(0.8), act::fn([h] {
                                   LifeNode* n = h.get();
                                   if (!n || isNodeGone(n)) return;
                                   Tool.loadCommonFloorPar(n);
                                   LifeTool.saveData(n, std::nullopt, nullptr, true);
                                   n->updateNodeData();
                                   actionFn.feedback(n);
                                 }),
                                 act::delay(0.5), act::fn([h] {
                                   if (LifeNode* n = h.get(); n && !isNodeGone(n)) n->_ignoreTouch = false;
                                 })}));
  return coin;
}

TOWN_PACKAGE_CLASS("snackstreet", S_sound::kModule, S_sound);
TOWN_PACKAGE_CLASS("snackstreet", S_guitar_box::kModule, S_guitar_box);
TOWN_PACKAGE_CLASS("snackstreet", S_lucky_cat::kModule, S_lucky_cat);

}  // namespace town::snackstreet
