/*
 * Builds the nursery's hanging lamps and the cloud, and moves two kinds of lamp into and out of
 * the star show. For the show a lamp is cloned onto the layer's mount node, and the lamp itself is
 * then hidden and lifted by one V.ch, so the clone has to be placed first. Clones run the same
 * class code, and `_isClone` keeps them from registering with the layer and from writing a saved
 * entry. Delayed steps capture handles and test them, because a node can be gone by the time its
 * action ends. The letter lamps and the cloud stay outside the show and share only the `_isTouch`
 * lock that spans a swing.
 */
#include "app/nursery/node/Lamps.h"

#include "app/nursery/node/S_normal.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

ActionPtr eased(ActionPtr a, const char* name = "sineinout") { return act::ease(std::move(a), name); }

SpritePtr part(Node* parent, const std::string& path, Point pos, Point anchor, int z) {
  auto s = D.img(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  parent->addChild(s, z);
  return s;
}

// The node's scale on the screen (the stage's points are screen points).
float screenScale(const Node* n) {
  float s = 1;
  // The node's own scale counts as well as its ancestors': a lamp at 0.8 under a parent at 0.5
  // gives 0.4. Only the x scale is read, so the result holds for evenly scaled nodes.
  for (const Node* p = n; p; p = p->getParent()) s *= float(p->getScaleX());
  return s;
}

// Inserts "_1" before the extension, so "lamp/2.png" becomes "lamp/2_1.png". A path without ".png"
// comes back unchanged.
std::string litPicture(const std::string& path) {
  auto dot = path.rfind(".png");
  return dot == std::string::npos ? path : path.substr(0, dot) + "_1.png";
}

// A copy of `lamp` on the show's stage at the lamp's place on the screen.
LifeNodePtr copyOnStage(LifeNode* lamp, MainLayer* layer) {
  Node* mount = layer ? layer->_mountNode.get() : nullptr;
  // With no layer or no mount there is no stage; callers get null and must test for it.
  if (!mount) return nullptr;
  auto copy = lamp->clone();
  if (!copy) return nullptr;
  // The position is in the parent's coordinates, so the parent converts it, not the lamp.
  Point world = lamp->getParent() ? lamp->getParent()->convertToWorldSpace(lamp->getPosition()) : lamp->getPosition();
  copy->setPosition(mount->convertToNodeSpace(world));
  // The mount's scale will multiply the copy again, so it is divided out here: a lamp seen at 0.4
  // on a mount at 0.5 needs 0.8.
  copy->setScale(screenScale(lamp) / screenScale(mount));
  copy->setRotation(lamp->getRotation());
  mount->addChild(copy, 10);
  return copy;
}

// The lift is exactly V.ch, and whatever brings the lamp back must lower it by the same amount, as
// S_starlamp::stopEffect does.
void raiseOutOfSight(Node* lamp) {
  lamp->setVisible(false);
  lamp->setPositionY(lamp->getPositionY() + V.ch);
}

}  // namespace

// ---------------- UFO lamp ----------------

void S_ufolamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ufolamp";
  _ignoreDetect = true;
  // Without a numeric saved status this lamp starts at 2, while a star lamp starts at 1.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  _imgName = "nursery/static/ufo/1.png";
}

void S_ufolamp::onRender() {
  StaticNode::onRender();
  if (_isClone) return;
  if (MainLayer* l = nurseryLayer()) l->_ufo = snode::handleOf<LifeNode>(this);
}

// Puts together the rope, the head and the lights, all of them children placed in the lamp's own
// coordinates. The head, beams and glows start hidden, by visibility, scale 0 or opacity 0, and
// the handles kept here are what the show later animates.
void S_ufolamp::loadPart() {
  const std::string f = "nursery/static/ufo/";
  auto rope = part(this, f + "4.png", {103.8f, 328.1f}, {0.5f, 1}, -1);
  // The anchor is the rope's top end, so the stretch lengthens it downwards and leaves the top in
  // place.
  rope->setScaleY(1.5f);
  auto head = part(this, f + "3.png", {106.0f, 126.1f}, {0.5f, 1}, 100);
  head->setVisible(false);
  _head = Handle<Sprite>(head);
  struct Beam {
    Point pos, anchor;
    int z;
  };
  const Beam beams[] = {{{105.1f, 30.9f}, {0.49f, 0.97f}, -3},
                        {{100, 85}, {0.05f, 0.06f}, -4},
                        {{100, 85}, {0.93f, 0.08f}, -5},
                        {{106.1f, 25.3f}, {0.49f, 0.96f}, -6},
                        {{95.0f, 35.3f}, {0.48f, 0.97f}, -7}};
  // The order of this list matters: startLightEffect() picks each beam's motion by its index.
  _effects.clear();
  for (int i = 0; i < 5; ++i) {
    auto b = part(this, f + "light/" + std::to_string(i + 1) + ".png", beams[i].pos, beams[i].anchor, beams[i].z);
    b->setScale(0);
    _effects.push_back(Handle<Sprite>(b));
  }
  Size cs = getContentSize();
  auto glow = part(this, f + "light.png", {cs.width / 2, cs.height / 2}, {0.5f, 0.5f}, 50);
  glow->setOpacity(0);
  _light = Handle<Sprite>(glow);
  const Point lamps[] = {{44.5f, 65.0f}, {130.5f, 49.0f}, {83.2f, 49.5f}, {166.8f, 64.9f}};
  const int pics[] = {1, 2, 1, 2};
  _lampTbl.clear();
  for (int i = 0; i < 4; ++i)
    _lampTbl.push_back(Handle<Sprite>(
        part(this, f + "lamp/" + std::to_string(pics[i]) + ".png", lamps[i], {0.5f, 0.5f}, 99999)));
  auto inner = part(this, f + "3_1.png", {103.1f, 54.6f}, {0.5f, 0.5f}, 500);
  inner->setOpacity(0);
  _light2 = Handle<Sprite>(inner);
}

// The lock set here is not released in this method; setBusy(false) is what makes the lamp answer
// again.
void S_ufolamp::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  lampEvent();
}

void S_ufolamp::lampEvent() { openLight(); }

// The order matters. startLampEffect() reads the lamp's place for the copy, so it must run before
// the lamp is raised, or the copy would hang V.ch too high. Rope and copy are made hidden and are
// shown only once the lamp itself is out of sight, so the two are not seen together.
void S_ufolamp::openLight() {
  MainLayer* layer = nurseryLayer();
  startLampEffect();
  if (layer) layer->startUfoEffeft();
  raiseOutOfSight(this);
  if (layer)
    if (Node* rope = layer->_ufoLine.get()) rope->setVisible(true);
  if (LifeNode* copy = _lamp.get()) copy->setVisible(true);
  soundEffect.playEffect("sfx26118030");
}

void S_ufolamp::startLampEffect() {
  MainLayer* layer = nurseryLayer();
  if (!layer) return;
  loadTouchNode();
  if (Sprite* h = _head.get()) h->setVisible(true);
  auto copy = copyOnStage(this, layer);
  if (!copy) return;
  copy->setVisible(false);
  // A copy is of the same class and would start the show again on a tap; the lock makes its
  // onTouchBegan2() return at once.
  copy->_isTouch = true;
  _lamp = snode::handleOf<LifeNode>(copy.get());
  Node* mount = layer->_mountNode.get();
  // The layer keeps one rope. It is built under the lamp, because its point is given in the lamp's
  // coordinates, then handed to the mount, and the copy is hung on it so that it swings along.
  if (!layer->_ufoLine.get()) {
    auto rope = part(this, "nursery/static/ufo/4.png", {103.8f, 328.1f}, {0.5f, 1}, -1);
    rope->setScaleY(1.5f);
    Tool.resetParent(rope.get(), mount, 10);
    rope->setVisible(false);
    Tool.resetParent(copy.get(), rope.get(), 10);
    copy->setVisible(false);
    layer->_ufoLine = Handle<Node>(rope);
  }
  Node* rope = layer->_ufoLine.get();
  float h = float(N.random(5, 15));
  Handle<Node> ropeH(rope ? rope->self() : nullptr);
  Handle<LifeNode> copyH = _lamp;
  // The copy first sinks 40 in one second, and only then do the two endless motions start. The
  // rope turns 10, then -20 and 20 in turn, so it swings between 10 and -10. The copy goes up by h
  // and down by h, which brings it back to the same height each round.
  copy->runAction(act::sequence({eased(act::moveBy(1, Point(0, -40))), act::fn([ropeH, copyH, h] {
                                   if (Node* r = ropeH.get())
                                     r->runAction(act::sequence(
                                         {eased(act::rotateBy(1, 10)),
                                          act::repeatForever(act::sequence(
                                              {eased(act::rotateBy(2, -20)), eased(act::rotateBy(2, 20))}))}));
                                   if (LifeNode* c = copyH.get())
                                     c->runAction(act::repeatForever(act::sequence(
                                         {eased(act::moveBy(1, Point(0, h))), eased(act::moveBy(1, Point(0, -h)))})));
                                 })}));
  // Called on the copy, so that the copy's own sprites are animated and not those of the hidden
  // lamp.
  if (auto* c = dynamic_cast<S_ufolamp*>(copy.get())) c->startLightEffect();
}

void S_ufolamp::startLightEffect() {
  if (Sprite* g = _light.get())
    g->runAction(act::repeatForever(act::sequence({act::fadeTo(0.6, 255), act::fadeTo(0.6, 170)})));
  for (auto& h : _lampTbl)
    if (Sprite* s = h.get(); s && s->getTexture()) s->display(litPicture(s->getTexture()->path()));
  if (Sprite* g = _light2.get()) g->setOpacity(255);
  // Gives null for an index past the list as well as for a sprite that is gone, so each use below
  // needs just one test.
  auto beam = [this](size_t i) { return i < _effects.size() ? _effects[i].get() : nullptr; };
  // The first pass also opens the beam from scale 0 to 1.1; after that it breathes between 1 and
  // 1.1.
  if (Sprite* b = beam(0))
    b->runAction(act::repeatForever(act::sequence({eased(act::spawn({act::fadeTo(1, 200), act::scaleTo(1, 1.1f, 1.1f)})),
                                                   eased(act::spawn({act::fadeTo(1, 255), act::scaleTo(1, 1, 1)}))})));
  // These two beams mirror each other through d: one turns to -100 and back, the other to 100 and
  // back.
  for (size_t i : {size_t(1), size_t(2)}) {
    Sprite* b = beam(i);
    if (!b) continue;
    float d = i == 1 ? -1.f : 1.f;
    b->runAction(act::repeatForever(act::sequence(
        {eased(act::spawn({act::rotateBy(1.5, 100 * d), act::scaleTo(1, 1.4f, 1.4f)})),
         eased(act::spawn({act::rotateBy(1.5, -100 * d), act::scaleTo(1, 1.23f, 1.23f)}))})));
  }
  // The first turn of 40 stands outside the loop, so that the following turns of 80 swing evenly
  // to 40 on either side of the start. Beam 3 also changes between 1.3 and 1.15, while beam 4
  // stays at 1 once it has opened.
  for (size_t i : {size_t(3), size_t(4)}) {
    Sprite* b = beam(i);
    if (!b) continue;
    float d = i == 3 ? -1.f : 1.f;
    float s1 = i == 3 ? 1.3f : 1.f, s2 = i == 3 ? 1.15f : 1.f;
    b->runAction(act::sequence(
        {eased(act::spawn({act::rotateBy(1.5, 40 * d), act::scaleTo(1.5, s1, s1)})),
         act::repeatForever(act::sequence({eased(act::spawn({act::rotateBy(1.5, -80 * d), act::scaleTo(1.5, s2, s2)})),
                                           eased(act::spawn({act::rotateBy(1.5, 80 * d), act::scaleTo(1.5, s1, s1)}))}))}));
  }
}

void S_ufolamp::stopEffect() {
  for (auto& h : _effects)
    if (Sprite* b = h.get()) {
      // The endless scaling has to stop first, or it would work against the fold, which keeps the
      // width at 1 and brings the height to 0.
      b->stopAllActions();
      b->runAction(eased(act::scaleTo(0.3, 1, 0)));
    }
}

// Loads an S_normal next to the lamp, in the lamp's parent, to take taps during the show. It lies
// kMaskDrop below the lamp's layout point and is anchored at its bottom middle.
void S_ufolamp::loadTouchNode() {
  MainLayer* layer = nurseryLayer();
  Node* parent = getParent();
  if (!layer || !parent) return;
  Value entry = Value::object(
      {{"node", "S_normal"},
       {"params", Value::object({{"position", Value(Point(_position.x, _position.y - kMaskDrop))},
                                 {"anchor", Value(Point(0.5f, 0))},
                                 {"z", 99999}})}});
  auto* mask = dynamic_cast<S_normal*>(LifeTool.loadUI(entry, parent));
  if (!mask) return;
  mask->setContentSize(Size(160, 120));
  _mask = snode::handleOf<LifeNode>(mask);
  // The mask now has a saved entry of its own, so each way out of the show has to take that entry
  // away again, as the tap handler and onExitTransitionStart() do.
  LifeTool.saveData(mask, mask->getPosition());
  LifeTool.updateNodeData(mask);
  Handle<S_normal> maskH = snode::handleOf(mask);
  // Every kMaskFollow seconds the mask takes over the rope's x by way of world space, since the
  // two have different parents. Its y is left alone. If rope, mask or one of their parents is
  // missing, that round is skipped.
  mask->schedule(
      [maskH](float) {
        S_normal* m = maskH.get();
        MainLayer* l = nurseryLayer();
        Node* rope = l ? l->_ufoLine.get() : nullptr;
        if (!m || !rope || !rope->getParent() || !m->getParent()) return;
        Point world = rope->getParent()->convertToWorldSpace(rope->getPosition());
        m->setPositionX(m->getParent()->convertToNodeSpace(world).x);
        LifeTool.updateNodeData(m);
      },
      kMaskFollow);
  mask->onTap = [maskH](float, float, const Touches&) {
    if (MainLayer* l = nurseryLayer()) l->stopAllEffect();
    // The handle is read again after stopAllEffect(), so a mask that is gone by then is not
    // removed a second time. Nothing captured is used after removeFromParent(), which may free the
    // mask and this handler with it.
    if (S_normal* m = maskH.get(); m && !isNodeGone(m)) {
      LifeTool.removeData(m);
      m->removeFromParent();
    }
  };
}

void S_ufolamp::onExitTransitionStart() {
  if (_isClone || !_myInfo.isTable()) return;
  _myInfo["params"]["status"] = _status;
  _myInfo["params"]["tag"] = _tag;
  // Only the mask's saved entry is dropped here; the node itself is left to its parent.
  if (LifeNode* m = _mask.get(); m && !isNodeGone(m)) LifeTool.removeData(m);
}

// ---------------- Star lamp ----------------

void S_starlamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_starlamp";
  _ignoreDetect = true;
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
  _imgName = "nursery/static/starlamp/" + std::to_string(_tag) + ".png";
}

void S_starlamp::loadOther() {
  Point at = _tag == 2 ? Point(58.1f, 36.8f) : Point(15.1f, 21.4f);
  auto rope = part(this, "nursery/static/starlamp/line.png", at, {0.5f, 0}, -1);
  rope->setScaleY(1.5f);
  loadLight();
  if (_isClone) return;
  if (MainLayer* l = nurseryLayer()) {
    l->_effectNodes.push_back(snode::handleOf<LifeNode>(this));
    // The id is the lamp's 1-based place in the list, as it is read after the push: the first lamp
    // gets 1. startLampEffect() uses whether it is odd or even.
    _id = int(l->_effectNodes.size());
  }
}

void S_starlamp::loadLight() {
  Size cs = getContentSize();
  auto light = part(this, "nursery/static/starlamp/" + std::to_string(_tag) + "_1.png", {cs.width / 2, cs.height / 2},
                    {0.5f, 0.5f}, 1);
  light->setVisible(false);
  _light = Handle<Sprite>(light);
}

// A lamp that starts lit leaves the night mask alone, while a dark one adds its value. Later taps
// add or take off the same value, so a tag 1 lamp saved dark steps by 15 here and by -15 when it
// is lit.
void S_starlamp::initData() {
  if (_status == 1)
    openLight(true);
  else
    setMaskOpacity();
}

void S_starlamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_starlamp::lampEvent() {
  // The status must flip before the calls below, because setMaskOpacity() reads the new one. Any
  // status other than 1 counts as dark and becomes 1.
  _status = _status == 1 ? 2 : 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  if (_status == 2)
    closeLight();
  else
    openLight();
  setMaskOpacity();
}

// With `quiet` just the light is shown, without bounce or sound, as loading and the show's copies
// need it.
void S_starlamp::openLight(bool quiet) {
  if (Sprite* l = _light.get()) {
    l->stopAllActions();
    l->setVisible(true);
    l->setOpacity(255);
    l->setScale(1);
    l->runAction(act::fadeTo(0.2, 255));
  }
  if (quiet) return;
  Handle<S_starlamp> me = snode::handleOf(this);
  // The current scale serves as the resting one. That holds because closeLight() ends a running
  // bounce and restores the scale before a tap can light the lamp again.
  float base = float(getScaleX());
  runAction(act::sequence({act::scaleTo(0.1, 0.9f * base, 0.9f * base), act::scaleTo(0.1, base, base),
                           act::fn([me] {
                             if (S_starlamp* s = me.get()) s->playLightSound(true);
                           })}));
}

void S_starlamp::closeLight() {
  playLightSound(false);
  if (Sprite* l = _light.get()) {
    l->stopAllActions();
    l->setVisible(false);
  }
  // This also cancels a bounce still on its way together with the switch-on sound at its end. The
  // bounce may stop halfway, so the scale is then set anew from `_size`.
  stopAllActions();
  setScale(relativeScale(getParent(), _size));
}

void S_starlamp::setMaskOpacity() {
  int v = valueOf(_tag);
  snode::stepNightMask(_status == 1 ? -v : v);
}

void S_starlamp::playLightSound(bool on) {
  if (_snd) sound.stopSound(_snd);
  // Cleared at once, because the paths below that play nothing would otherwise keep a handle to
  // the stopped sound.
  _snd = SoundHandle();
  if (!on) {
    _snd = soundEffect.playEffect("sfx26104114");
    return;
  }
  // Tags 1 to 3 give sfx26106022, sfx26106006 and sfx26106007; lamps with other tags light up
  // without a sound.
  static const char* kOn[] = {"22", "06", "07"};
  if (_tag < 1 || _tag > 3) return;
  std::string id = std::string("sfx261060") + kOn[_tag - 1];
  if (soundEffect.has(id)) _snd = soundEffect.playEffect(id);
}

void S_starlamp::startLampEffect() {
  MainLayer* layer = nurseryLayer();
  auto copy = copyOnStage(this, layer);
  if (!copy) return;
  auto* c = dynamic_cast<S_starlamp*>(copy.get());
  // A clone skips the registration that hands out ids, so the lamp's own id is carried over.
  if (c) c->_id = _id;
  _lamp = snode::handleOf<LifeNode>(copy.get());
  // Lamps with odd ids start downwards and those with even ids upwards, so neighbours in the list
  // bob against each other.
  float d = _id % 2 == 1 ? 1.f : -1.f;
  float h = float(N.random(5, 15));
  raiseOutOfSight(this);
  // The copy is shown lit whatever the lamp's saved status is, and the night mask is not touched.
  if (c) c->openLight(true);
  copy->runAction(act::repeatForever(
      act::sequence({eased(act::moveBy(1, Point(0, -h * d))), eased(act::moveBy(1, Point(0, h * d)))})));
}

void S_starlamp::stopEffect() {
  LifeNode* copy = _lamp.get();
  Handle<S_starlamp> me = snode::handleOf(this);
  // Undoes raiseOutOfSight(): the lamp is made visible and comes down by V.ch. The random wait and
  // fall time keep the lamps from dropping in step.
  auto back = [me] {
    S_starlamp* s = me.get();
    if (!s) return;
    double wait = N.random(1, 3) * 0.1;
    double fall = 0.3 + N.random(1, 5) * 0.01;
    s->runAction(act::sequence({act::delay(wait), act::show(), act::ease(act::moveBy(fall, Point(0, -V.ch)), "backout")}));
  };
  _lamp = Handle<LifeNode>();
  if (!copy) {
    back();
    return;
  }
  copy->stopAllActions();
  // The lamp's return is started before act::remove(), which takes the copy and the rest of its
  // actions away.
  copy->runAction(act::sequence({eased(act::moveBy(0.5, Point(0, 500))), act::fn(back), act::remove()}));
}

void S_starlamp::onExitTransitionStart() {
  if (_isClone || !_myInfo.isTable()) return;
  _myInfo["params"]["status"] = _status;
  _myInfo["params"]["tag"] = _tag;
}

// ---------------- Letter lamp ----------------

void S_wordlamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_wordlamp";
  _ignoreDetect = true;
  _imgName = "nursery/static/cloud/word/" + std::to_string(_tag) + ".png";
}

void S_wordlamp::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  // Tag 1 gives sfx26118051. If the sound is not there, the lamp still swings.
  std::string note = "sfx261180" + std::to_string(50 + _tag);
  if (soundEffect.has(note)) soundEffect.playEffect(note);
  wubble();
}

void S_wordlamp::wubble(int dir, float time, float ratio, std::function<void()> fn) {
  // Set here too, because the cloud calls this method directly and not through a tap.
  _isTouch = true;
  float a = float(dir) * ratio;
  std::vector<ActionPtr> steps;
  // `dir` mirrors the swing and `ratio` shrinks it: 1 and 0.5 give -3.5, 0, 3.5, 0, -1, 0, 1, 0.
  // Turns outward slow down at their end and turns back speed up, so the lamp moves fastest
  // through the middle, like a pendulum.
  for (float deg : {-7 * a, 0.f, 7 * a, 0.f, -2 * a, 0.f, 2 * a, 0.f})
    steps.push_back(act::ease(act::rotateTo(time, deg), deg == 0 ? "sinein" : "sineout"));
  Handle<S_wordlamp> me = snode::handleOf(this);
  // The lock is released before `fn` runs. In the other order, an `fn` that starts another swing
  // would have its fresh lock cleared at once.
  steps.push_back(act::fn([me, fn] {
    if (S_wordlamp* w = me.get()) w->_isTouch = false;
    if (fn) fn();
  }));
  runAction(act::sequence(std::move(steps)));
}

// ---------------- Cloud ----------------

void S_cloud::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cloud";
  _ignoreDetect = true;
  _imgName = "nursery/static/cloud/1.png";
}

void S_cloud::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  if (Node* parent = getParent()) {
    if (auto p = Tool.createParticle("baby_yunduo", parent, false)) {
      p->setLocalZOrder(99999);
      p->setPosition(getPositionX(), getPositionY() - getContentSize().height + 10);
      p->setRotation(0);
    }
  }
  soundEffect.playEffect("sfx26118017");
  for (auto& c : getChildren()) {
    auto* w = dynamic_cast<S_wordlamp*>(c.get());
    if (!w) continue;
    int dir = N.randomExcept(-1, 1, 0);
    Handle<S_wordlamp> wh = snode::handleOf(w);
    // The second swing keeps the direction at half the width. Both take 8 x 0.2 + 8 x 0.15 = 2.8
    // s, less than the cloud's 12 x 0.3 = 3.6 s, so the letters are at rest before the cloud can
    // be tapped again.
    w->wubble(dir, 0.2f, 1, [wh, dir] {
      if (S_wordlamp* l = wh.get()) l->wubble(dir, 0.15f, 0.5f);
    });
  }
  std::vector<ActionPtr> steps;
  for (float deg : {-6.f, 0.f, 6.f, 0.f, -4.f, 0.f, 4.f, 0.f, -2.f, 0.f, 2.f, 0.f})
    steps.push_back(act::ease(act::rotateTo(kRockStep, deg), deg == 0 ? "sinein" : "sineout"));
  Handle<S_cloud> me = snode::handleOf(this);
  steps.push_back(act::fn([me] {
    if (S_cloud* c = me.get()) c->_isTouch = false;
  }));
  runAction(act::sequence(std::move(steps)));
}

}  // namespace town::nursery
