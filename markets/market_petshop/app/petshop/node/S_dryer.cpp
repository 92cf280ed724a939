/*
 * Runs a box with a door that can hold one pet and dries it while shut. Taps and drops on the door
 * are passed to the dryer that is its parent. A tap flips _openTag, where 1 is open and 2 is shut,
 * redraws the door and settles the light through judgeLight or closeLight. Light, hot air, sound
 * and shaking are switched together by openLight and closeLight, and _openTag is written back to
 * the node's data on exit.
 */
#include "app/petshop/node/S_dryer.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::petshop {

namespace {
// With these tags openLight can stop an earlier pulse or shake before it starts a new one, so
// repeated calls do not stack them.
constexpr int kPulseTag = 0x5e01;
constexpr int kShakeTag = 0x5e02;
}  // namespace

// ---------------- Door ----------------

void S_dryer_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_dryer_door";
  _tag = params.get("tag").asInt(1);
  _imgName = params.get("imgName").asString("petshop/static/dryer/2.png");
  _size = 1;
  // Anchored at the left edge, the door keeps that edge in place while doorEvent changes its
  // width.
  _anchor = Point(0, 0.5f);
}

S_dryer* S_dryer_door::dryer() const { return dynamic_cast<S_dryer*>(getParent()); }

void S_dryer_door::onTouchBegan2(float x, float y, const Touches& t) {
  // The door picture has see-through parts; a tap there does nothing here.
  if (!snode::opaqueAt(this, Point(x, y))) return;
  if (S_dryer* d = dryer()) d->onTouchBegan2(x, y, t);
}

bool S_dryer_door::staticJudgeNode(LifeNode* node) {
  S_dryer* d = dryer();
  if (!d) return false;
  if (!d->isOpen()) {
    d->placeFloorFor(node, 0, false);
    return true;
  }
  return d->staticJudgeNode(node);
}

TOWN_PACKAGE_CLASS("petshop", S_dryer_door::kModule, S_dryer_door);

// ---------------- Dryer ----------------

void S_dryer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _tag = params.get("tag").asInt(1);
  _categoryName = "S_dryer";
  _imgName = params.get("imgName").asString("petshop/static/dryer/1.png");
  // Only 1 means open; a missing value or any other number, such as 7, becomes 2, shut.
  _openTag = params.get("openTag").asInt(2) == 1 ? 1 : 2;
}

void S_dryer::loadOther() {
  Value params = Value::object({{"tag", 1}, {"position", Value(kShutPos)}});
  // Depth 1000 puts the door over the front overlay at 999, while the inside picture at -1 stays
  // behind whatever sits in the box.
  auto door = makeHelper<S_dryer_door>("S_dryer_door", S_dryer_door::kModule, params, this, 1000);
  _door = Handle<S_dryer_door>(door);
  auto under = snode::addPicture(this, "petshop/static/dryer/4.png", Point(108.4f, 75.9f), -1);
  under->setScale(1.1f);
  _under = Handle<Sprite>(under);
  snode::addPicture(this, "petshop/static/dryer/5.png", Point(106.3f, 75.5f), 999);
}

void S_dryer::showDoor() {
  S_dryer_door* door = _door.get();
  if (!door) return;
  door->display(isOpen() ? "petshop/static/dryer/6.png" : "petshop/static/dryer/2.png");
  door->setPosition(isOpen() ? kOpenPos : kShutPos);
  door->updateNodeData();
}

// loadOther has already built the door shut, so only an open dryer needs its picture and place
// changed.
void S_dryer::initData() {
  if (isOpen()) showDoor();
  else if (S_dryer_door* d = _door.get()) d->updateNodeData();
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty() || l->_categoryName == "S_dryer_door") continue;
    float w = l->getCascadeBoundingBoxWorld().size.width;
    // The same factors as in staticJudgeNode: with a size of 1, an occupant 120 wide gets 0.65 and
    // one 80 wide gets 0.8.
    l->setScale(relativeScale(this, (w >= 100 ? 0.65f : 0.8f) * l->_size));
    if (!isOpen()) judgeLight();
  }
}

bool S_dryer::hasPet() const {
  for (auto& c : getChildren())
    if (isPet(asLife(c.get()))) return true;
  return false;
}

void S_dryer::onTouchBegan2(float, float, const Touches&) {
  // Further taps are ignored until the door's movement has ended and the callback in doorEvent
  // clears the flag.
  if (_isDoorMove) return;
  _isDoorMove = true;
  doorEvent();
}

void S_dryer::doorEvent() {
  // The state flips first, so everything below reads the new one: from 2 it becomes 1, and opening
  // is true.
  _openTag = isOpen() ? 2 : 1;
  bool opening = isOpen();
  soundEffect.playEffect(opening ? "sfx26109032" : "sfx26109033");
  showDoor();
  // Opening puts the light out at once, while shutting waits for the door's 0.15 seconds before
  // the light is judged.
  if (opening) closeLight();
  Handle<S_dryer> h = snode::handleOf(this);
  float base = relativeScale(getParent(), _size);
  auto done = act::fn([h, opening] {
    S_dryer* d = h.get();
    if (!d) return;
    d->_isDoorMove = false;
    if (!opening) d->judgeLight();
  });
  // Without a door the dryer runs the callback itself; otherwise _isDoorMove would stay set and
  // block later taps.
  if (S_dryer_door* door = _door.get())
    door->runAction(act::sequence({act::scaleBy(0.1, opening ? 0.95f : 1.1f, 1),
                                   act::scaleTo(0.05, base, base), done}));
  else
    runAction(done);
}

void S_dryer::judgeLight() {
  if (hasPet())
    openLight();
  else
    closeLight();
}

void S_dryer::openLight() {
  loadHotParticle();
  playEffect();
  if (Sprite* u = _under.get()) {
    u->stopActionByTag(kPulseTag);
    u->display("petshop/static/dryer/3.png");
    u->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 220), act::fadeTo(1, 255)})),
                 kPulseTag);
  }
  stopActionByTag(kShakeTag);
  // A shake may have been stopped halfway; going back to _position first keeps the box from
  // creeping sideways over many starts.
  setPosition(_position);
  runAction(act::repeatForever(
                act::sequence({act::moveBy(0.1, Point(1, 0)), act::moveBy(0.1, Point(-1, 0))})),
            kShakeTag);
  _lit = true;
}

void S_dryer::closeLight() {
  closeParticle();
  stopEffect();
  if (Sprite* u = _under.get()) {
    u->stopAllActions();
    u->setOpacity(255);
    u->display("petshop/static/dryer/4.png");
  }
  stopActionByTag(kShakeTag);
  setPosition(_position);
  _lit = false;
}

void S_dryer::loadHotParticle() {
  if (_hotParticle.get()) return;
  auto p = Tool.createParticle("reqi", this, false, false);
  if (!p) return;
  p->setLocalZOrder(5000);
  Size cs = getContentSize();
  p->setPosition(cs.width / 2, cs.height / 2 - 10);
  _hotParticle = Handle<ParticleSystem>(p);
}

void S_dryer::closeParticle() {
  ParticleSystem* p = _hotParticle.get();
  if (!p) return;
  p->stopSystem();
  Handle<S_dryer> h = snode::handleOf(this);
  // The delayed removal holds this very particle system, and empties the field only if it still
  // refers to the same one.
  Handle<ParticleSystem> hp = _hotParticle;
  plan(
      [h, hp] {
        if (ParticleSystem* q = hp.get()) q->removeFromParent();
        if (S_dryer* d = h.get(); d && d->_hotParticle.get() == hp.get())
          d->_hotParticle = Handle<ParticleSystem>();
      },
      1);
}

void S_dryer::playEffect() {
  // The sound loops, so a call while it is still playing must not start a second one.
  if (_effect && soundSystem().isPlaying(_effect)) return;
  _effect = soundEffect.playEffect("sfx26116009", true);
  Strip* strip = LifeTool.strip();
  Point at = strip ? strip->convertToNodeSpace(worldpoint()) : getPosition();
  snode::areaSound(_effect, at, V.w_2, V.w_2 + 100);
}

void S_dryer::stopEffect() {
  if (!_effect) return;
  SoundHandle h = _effect;
  // The field is emptied before the fade, so a sound started during those 0.2 seconds is a new one
  // and the callback stops only the old.
  _effect = SoundHandle();
  sound.voiceFadeOut(h, 0.2, FadeCurve::Linear, [h] {
    sound.stopSoundArea(h);
    sound.stopSound(h);
  });
}

bool S_dryer::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  float base = node->_size;
  float inParent = relativeScale(node->getParent(), 1);
  // The node is measured at a trial scale of 0.7; a refused node gets its former scale back before
  // it goes to the floor.
  node->setScale(inParent * 0.7f * base);
  Rect box = node->getInteractiveBox();
  float boxW = node->getCascadeBoundingBoxWorld().size.width;
  Point pos = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  float w = box.size.width;
  float size = 0.8f * base;
  bool take = false;
  if (isPet(node) && !hasPet() && isOpen() && pos.x > 50 && pos.x < 190 && pos.y >= 10 &&
      pos.y < 110) {
    // Half the width is kept inside 78 to 137 on each side: a width of 40 leaves x from 98 to 117.
    Tool.limitNodePos(pos, 78 + w / 2, 137 - w / 2, 25, 26);
    take = true;
    if (boxW >= 100) size = 0.65f * base;
  }
  if (!take) {
    node->setScale(inParent * base);
    placeFloorFor(node, 0, false);
    return true;
  }
  PlaceParams pp;
  pp.pos = pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.high = 5;
  pp.size = size;
  // The door is open at this point, so nothing lights up yet; that waits for the next shutting.
  node->placeNode(this, pp);
  return true;
}

void S_dryer::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // The constructor reads openTag from the params, which is how the door's state can come back.
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = _openTag;
}

TOWN_PACKAGE_CLASS("petshop", S_dryer::kModule, S_dryer);

}  // namespace town::petshop
