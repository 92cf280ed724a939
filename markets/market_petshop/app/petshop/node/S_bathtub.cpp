/*
 * Sets up one bathtub on top of a shared base class and fills it with animated water. loadWave is
 * the centre: it starts the steam, marks the tub as filled, cleans the pets inside and builds the
 * wave, whose animation keeps calling nodeFloating. A tub restored with water goes through the
 * same path from initData, without steam or delay.
 */
#include "app/petshop/node/S_bathtub.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::petshop {

void S_bathtub::ctor(const Value& params) {
  S_baseBathtub::ctor(params);
  _tag = 1;
  _imgName = "petshop/static/bathtub/1_1.png";
  // Holds only until initData, which sets the flag again from the role nodes among the children.
  _isRole = params.get("isRole").truthy();
  _shape.area = Rect(48, 83, 179, 53);
  _shape.maxPropWidth = 200;
  _shape.waterSound = "sfx26119041";
}

void S_bathtub::loadOther() {
  S_baseBathtub::loadOther();
  // These two lie in front of everything bathing, while 1_4.png at z 2 stays behind the wave at
  // 4930.
  snode::addPicture(this, "petshop/static/bathtub/1_2.png", Point(135.0f, 52.8f), 99999);
  snode::addPicture(this, "petshop/static/bathtub/1_3.png", Point(136.3f, 49.2f), 100000);
  snode::addPicture(this, "petshop/static/bathtub/1_4.png", Point(134.1f, 96.6f), 2);
  auto floor = snode::addPicture(this, "petshop/static/bathtub/wave.png", Point(146.4f, 63.2f), 0,
                                 Point(0.5f, 0));
  floor->setScale(0.8f, 0.35f);
  _baseWave = Handle<Node>(floor);
  // Published so that other nodes can find the tub by this name through layerField.
  setLayerField("_bathtub", this);
}

void S_bathtub::initData() {
  _isRole = false;
  if (_status > 0) loadWave(0, true);
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_myType == "RoleNode") _isRole = true;
}

void S_bathtub::loadWave(float delay, bool noSteam) {
  // Steam comes before the guard, so calling this on a full tub can still raise steam without
  // adding a second wave.
  if (!noSteam) loadHotWaterParticle();
  if (_hasLoadWater) return;
  _status = 2;
  _hasLoadWater = true;
  // Works on a copy of the list, so the loop holds even if cleaning changes the children.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    auto* pet = dynamic_cast<GenericProp*>(c.get());
    if (pet && !isNodeGone(pet) && isPet(pet) && pet->offers("cleanBlot")) pet->cleanBlot(0.3f);
  }
  Handle<S_bathtub> h = snode::handleOf(this);
  auto makeWave = [h] {
    S_bathtub* tub = h.get();
    if (!tub) return;
    auto wave = snode::addPicture(tub, "petshop/static/bathtub/wave2.png", Point(140.5f, 98.1f),
                                  4930);
    constexpr float offY = 0.52f;
    wave->setScale(1, offY);
    wave->hide();
    actionFn.shaderWave(wave.get());
    wave->userData()["_offY"] = offY;
    tub->_waves.push_back(Handle<Node>(wave));
    if (Node* floor = tub->_baseWave.get())
      floor->runAction(act::spawn({act::scaleTo(0.3, 1.1f, 0.8f), act::moveBy(0.3, Point(0, 20))}));
    auto floating = act::fn([h] {
      if (S_bathtub* t = h.get()) t->nodeFloating();
    });
    // The wave rises to 2.8 * 0.52 = 1.456 in height, settles at 1.352 and then moves between
    // 1.326 and 1.352. Floating items are updated at the peak and again at each low point.
    wave->runAction(act::sequence(
        {act::delay(0.3), act::show(),
         act::ease(act::scaleTo(0.9, 1, 2.8f * offY), "sineInOut"), floating,
         act::scaleTo(0.1, 1, 2.6f * offY),
         act::repeatForever(act::sequence(
             {act::scaleTo(1.2, 1, 2.55f * offY), floating, act::scaleTo(1.2, 1, 2.6f * offY)}))}));
  };
  // Only the picture waits for the delay; the tub already counts as filled.
  if (delay > 0)
    plan(makeWave, delay);
  else
    makeWave();
  saveStatus(1);
}

void S_bathtub::loadHotWaterParticle() {
  // One steam cloud at a time: the handle is cleared only once the old one has been removed.
  if (_hotParticle.get()) return;
  auto steam = Tool.createParticle("reqi", this, false, false);
  if (!steam) return;
  steam->setLocalZOrder(5000);
  steam->setPosition(160, 110);
  steam->setScaleX(1.3f);
  _hotParticle = Handle<ParticleSystem>(steam);
  Handle<S_bathtub> h = snode::handleOf(this);
  plan(
      [h] {
        S_bathtub* tub = h.get();
        if (!tub) return;
        // Stopping ends the emission, and the extra second lets particles already in the air fade
        // before the system is removed.
        if (ParticleSystem* p = tub->_hotParticle.get()) p->stopSystem();
        tub->plan(
            [h] {
              S_bathtub* t = h.get();
              if (!t) return;
              if (ParticleSystem* p = t->_hotParticle.get()) p->removeFromParent();
              t->_hotParticle = Handle<ParticleSystem>();
            },
            1);
      },
      kSteamSeconds);
}

bool S_bathtub::canFloat(LifeNode* item) const {
  if (!item || item->_myType != "DynamicNode" || isPet(item)) return false;
  // Measured in the tub's space, so items dropped within 50 of its left edge do not float.
  return snode::dropPoint(item, this, false).x > 50;
}

void S_bathtub::bodyShift(LifeNode* role, Point& p) {
  if (role->_categoryName == "capsule") p.y += 15;
}

TOWN_PACKAGE_CLASS("petshop", S_bathtub::kModule, S_bathtub);

}  // namespace town::petshop
