/*
 * Runs the touch reactions of five props: sounds, particle bursts, short wobbles and a light that
 * is switched and saved. The drum and the rock toy each hold a busy flag that their last animation
 * step clears, so touches in between are ignored. The organ toggles four note emitters, which are
 * kept in a list and restarted when still alive. Drum and organ particles are added to the main
 * layer's floor node, not to the prop, so without a layer or floor they are skipped. Only the fill
 * light stores its state.
 */
#include "app/dormitory/node/MusicCorner.h"

#include "app/dormitory/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::dormitory {

namespace {

// Does nothing for a node whose info is not a table; such a node still changes on screen but keeps
// no record of it.
void saveStatus(LifeNode* node, int status) {
  if (node->_myInfo.isTable()) LifeTool.saveNodeInfo(node, "status", Value(status));
}

// An emitter of the list at index i, restarted when it is still there, else made by `make`.
void restartOrMake(std::vector<Handle<ParticleSystem>>& list, size_t i,
                   const std::function<ParticleSystemPtr()>& make) {
  // Makes index i valid whatever order the slots are filled in; slots not yet made hold empty
  // handles.
  if (list.size() <= i) list.resize(i + 1);
  if (ParticleSystem* p = list[i].get()) {
    // Reusing the living emitter keeps repeated switching from stacking several at one point.
    p->resetSystem();
    return;
  }
  // When `make` fails the slot stays empty, so the next call tries again.
  if (auto p = make()) list[i] = Handle<ParticleSystem>(p);
}

void setNoteTexture(ParticleSystem* p, int i) {
  // With no such picture the emitter keeps the texture it was created with.
  if (auto tex = TextureCache::instance().get("particles/note/" + std::to_string(i) + ".png"))
    p->setTexture(tex);
}

void haltAll(std::vector<Handle<ParticleSystem>>& list) {
  // The handles stay in the list after the stop, so `restartOrMake` can start the same emitters
  // again.
  for (auto& h : list)
    if (ParticleSystem* p = h.get()) p->stopSystem();
}

}  // namespace

// ---------------- Drum kit ----------------

void S_drum_stand::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drum_stand";
  _imgName = params.get("imgName").asString("dormitory/static/drum_stand/1.png");
  _ignoreDetect = true;
}

void S_drum_stand::loadOther() {
  // Publishing lets other code find the kit through the layer; with no layer the kit still plays.
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish("_drum", this);
}

void S_drum_stand::onTouchBegan2(float, float, const Touches&) {
  if (!_playWorkAct) playWorkAct();
}

void S_drum_stand::loadParticle() {
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode() : nullptr;
  if (!floor) return;
  if (auto p = Tool.createParticle("club_gu", floor)) {
    // A fixed point of the floor node, independent of where the kit stands; moving the kit means
    // changing these numbers too.
    p->setPosition(330, 150);
    p->setLocalZOrder(1000);
  }
}

void S_drum_stand::playWorkAct() {
  if (_playWorkAct) return;
  // Set before the sequence starts and cleared by its last step. Code that stops the kit's actions
  // midway must clear the flag too, or the kit no longer answers touches.
  _playWorkAct = true;
  soundEffect.playEffect("sfx26139002");
  loadParticle();
  // Base times at half speed: skews of 0.025 s, scale steps of 0.05 s, a squash unit of 0.04 s;
  // 0.2 s in all.
  actionFn.slowAction(this, 0.04f, 0.3f);
  // The two `scaleTo` steps return to this absolute scale, so the relative squashes cannot add up
  // from hit to hit. With a base of 0.5 the first squash goes to 0.55 by 0.425 and then back to
  // 0.5.
  float base = relativeScale(getParent(), _size);
  Handle<S_drum_stand> h = snode::handleOf(this);
  // Four steps of 0.05 s follow one another. In the first two the skew out and back (2 x 0.025 s)
  // runs alongside the scaling, leaning one way and then the other.
  runAction(act::sequence(
      {act::spawn({act::sequence({act::skewTo(0.025, -5, 0), act::skewTo(0.025, 0, 0)}),
                   act::ease(act::scaleBy(0.05, 1.1f, 0.85f), "sineIn")}),
       act::spawn({act::sequence({act::skewTo(0.025, 5, 0), act::skewTo(0.025, 0, 0)}),
                   act::scaleTo(0.05, base, base)}),
       act::ease(act::scaleBy(0.05, 0.98f, 1.05f), "sineIn"), act::scaleTo(0.05, base, base),
       act::fn([h] {
         // The handle is checked because the kit may be gone by the time this runs.
         if (auto* d = h.get()) d->_playWorkAct = false;
       })}));
}

// ---------------- Organ ----------------

void S_electronic_organ::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_electronic_organ";
  _imgName = "dormitory/static/electronic_organ/1.png";
  _ignoreDetect = true;
  // Read with its default; the organ is off at every build.
  (void)params.get("isTurnOn");
  _isTurnOn = false;
}

void S_electronic_organ::onTouchBegan2(float, float, const Touches&) { checkIsPlayMusic(); }

void S_electronic_organ::checkIsPlayMusic() {
  if (_isTurnOn)
    stopMusic();
  else
    playMusic();
}

void S_electronic_organ::playMusic() {
  if (_isTurnOn) return;
  // `_isTurnOn` is the one record of the organ's state, and the guards here and in `stopMusic`
  // make a repeated call harmless.
  _isTurnOn = true;
  loadParticle();
  soundEffect.playEffect("sfx26101027");
}

void S_electronic_organ::stopMusic() {
  if (!_isTurnOn) return;
  _isTurnOn = false;
  removeParticle();
}

void S_electronic_organ::loadParticle() {
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode() : nullptr;
  if (!floor) return;
  // The organ's point in its holder, used as it is as a point of the floor node.
  const Point at = getPosition();
  // Two heights in turn make a zigzag: for an organ at (200, 100) the notes rise from (200, 180),
  // (230, 165), (260, 180) and (290, 165).
  const Point offs[4] = {{0, 80}, {30, 65}, {60, 80}, {90, 65}};
  for (int i = 0; i < 4; ++i) {
    restartOrMake(_particles, size_t(i), [&] {
      auto p = Tool.createParticle("yueqilz", floor, false);
      if (!p) return p;
      // Runs only when an emitter is made; a restarted one keeps its first place, depth and
      // picture.
      p->setPosition(at + offs[i]);
      p->setLocalZOrder(50);
      // Note pictures count from 1, the loop from 0.
      setNoteTexture(p.get(), i + 1);
      return p;
    });
  }
}

void S_electronic_organ::removeParticle() { haltAll(_particles); }

// ---------------- Speaker ----------------

SoundHandle S_speaker::music() const {
  // A layer of another type, or none, gives an empty handle, so there is no track to act on.
  auto* layer = dynamic_cast<MainLayer*>(LifeTool.layer());
  return layer ? layer->_bgm : SoundHandle();
}

// ---------------- Rock toy ----------------

void S_rock::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_rock";
  _imgName = "dormitory/static/rock/3.png";
  _ignoreDetect = true;
}

void S_rock::loadOther() {
  // A size set by hand, in place of the base picture's own.
  setContentSize(Size(80, 110));
  auto stalk = snode::addPicture(this, "dormitory/static/rock/2.png", Point(10.6f, 23.0f), 1);
  // A child of the stalk, so it is squeezed along with it and its point is in the stalk's space.
  snode::addPicture(stalk.get(), "dormitory/static/rock/1.png", Point(21.7f, 63.2f), 1);
  _rock = Handle<Node>(stalk);
}

void S_rock::onTouchBegan2(float, float, const Touches&) {
  if (!_busy) rockAction();
}

void S_rock::rockAction() {
  Node* stalk = _rock.get();
  if (!stalk) return;
  // Set after the null check: a missing stalk returns early and must not leave the toy busy for
  // good.
  _busy = true;
  stalk->stopAllActions();
  // Starts from full height, wherever a stopped action left the stalk.
  stalk->setScale(1);
  std::vector<ActionPtr> steps;
  // Three dips, each shallower than the last (0.7, 0.78, 0.85), with a return to 1 after each; six
  // steps of 0.07 s take 0.42 s. The width stays at 1.
  for (float y : {0.7f, 1.f, 0.78f, 1.f, 0.85f, 1.f})
    steps.push_back(act::ease(act::scaleTo(0.07, 1, y), "sineOut"));
  Handle<S_rock> h = snode::handleOf(this);
  steps.push_back(act::fn([h] {
    if (auto* r = h.get()) r->_busy = false;
  }));
  // Runs on the stalk alone, so the base stands still; the flag belongs to the toy, hence the
  // handle to it in the last step.
  stalk->runAction(act::sequence(steps));
}

// ---------------- Fill light ----------------

void S_fill_light::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fill_light";
  _imgName = "dormitory/static/fill_light/1.png";
  _ignoreDetect = true;
  // A stored 0 is dark; a missing status or another number counts as lit.
  _status = params.get("status").asInt(1) == 0 ? 0 : 1;
}

void S_fill_light::loadOther() {
  _light = Handle<Node>(snode::addPicture(this, "dormitory/static/fill_light/2.png", Point(18.6f, 61.2f), 1));
}

void S_fill_light::initData() {
  // Applies the stored state without saving it again.
  if (Node* l = _light.get()) l->setVisible(_status != 0);
  if (_status != 0) _status = 1;
}

void S_fill_light::onTouchBegan2(float, float, const Touches&) { changeStatus(); }

void S_fill_light::changeStatus() {
  if (_status == 0)
    openLight();
  else
    closeLight();
  // Comes after the switch because it stores the new `_status`.
  saveStatus(this, _status);
}

void S_fill_light::openLight() {
  if (Node* l = _light.get()) l->show();
  _status = 1;
}

void S_fill_light::closeLight() {
  if (Node* l = _light.get()) l->hide();
  _status = 0;
}

TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_drum_stand", S_drum_stand);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_electronic_organ", S_electronic_organ);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_speaker", S_speaker);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_rock", S_rock);
TOWN_PACKAGE_CLASS("dormitory", "app.dormitory.node.S_fill_light", S_fill_light);

}  // namespace town::dormitory
