/*
 * Drives the floor lights, the mat and the stains, all of which answer a touch or a tool with
 * short timed actions. A light with tag 1 crossfades through three colours on a repeating
 * one-second action, while tag 2 is a single lamp that folds away when switched off. Flags on the
 * light and the mat block further taps until a timer or bounce ends; the stain's flag stays set,
 * since the stain then disappears. Status and colour index are saved when the scene is left.
 */
#include "app/luxurymall/node/FloorLights.h"

#include "engine/action.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

// ---------------- Floor lights ----------------

void S_floor_lights::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_floor_lights";
  // Values other than 2 fall back to 1, and the index is held within 1 to 3, so saved data can't
  // lead to a picture name outside the set.
  _tag = paramInt(params, "tag", 1) == 2 ? 2 : 1;
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
  _index = std::clamp(paramInt(params, "index", 1), 1, 3);
  _ignoreDetect = true;
}

std::string S_floor_lights::lightPicture(int index) const {
  return "luxurymall/2/static/floor_lights/light" + std::to_string(index) + "_1.png";
}

std::string S_floor_lights::glowPicture(int index) const {
  return "luxurymall/2/static/floor_lights/light" + std::to_string(index) + "_2.png";
}

void S_floor_lights::loadOther() {
  Size s = getContentSize();
  // Makes the node 30 taller than its own size.
  setContentSize(Size(s.width, s.height + 30));
  if (_tag == 2) {
    auto light = Sprite::create("luxurymall/2/static/floor_lights/light2.png");
    // Anchored at the bottom centre, so the vertical scaling in lampEvent folds the lamp down
    // towards its foot.
    light->setAnchorPoint({0.5f, 0});
    light->p(10.6f, 4.8f)->to(this, 1);
    _light = light;
    return;
  }
  auto light = Sprite::create(lightPicture(_index));
  light->setAnchorPoint({0.5f, 0});
  light->p(20, 4)->to(this, 2);
  _light = light;
  auto glow = Sprite::create(glowPicture(_index));
  glow->setAnchorPoint({0.5f, 0});
  glow->p(18.3f, 6.8f)->to(this, 1);
  _glow = glow;
  if (auto par = Tool.createParticle("shop_toydeng", this, false, false)) {
    par->setLocalZOrder(2);
    par->setPosition(20, 15);
  }
  Handle<S_floor_lights> self = handleOf(this);
  // The cycle runs on the node itself, so stopping this node's actions would also end the colour
  // change.
  runAction(act::repeatForever(act::sequence({act::delay(1), act::fn([self] {
                                                if (S_floor_lights* l = self.get()) l->changeLight();
                                              })})));
}

void S_floor_lights::changeLight() {
  // Runs 1, 2, 3 and back to 1 (3 % 3 + 1 = 1). The index moves on before the picture is looked
  // up, so a missing colour is passed over for one second and the cycle goes on.
  _index = _index % 3 + 1;
  if (!TextureCache::instance().resolve(lightPicture(_index)) && !TextureCache::instance().manifestSize(lightPicture(_index)))
    return;
  Sprite* light = _light.get();
  Sprite* glow = _glow.get();
  if (!light || !glow) return;
  int index = _index;
  for (Sprite* old : {light, glow}) {
    bool isLight = old == light;
    // A temporary sprite with the next picture fades in over the old one at the same place and z.
    // Once the old one has faded out it takes the new picture at full opacity and the temporary is
    // removed, so _light and _glow keep pointing at the same sprites. The 0.5 s this takes fits
    // inside the one-second beat.
    auto fresh = Sprite::create(isLight ? lightPicture(index) : glowPicture(index));
    fresh->setAnchorPoint({0.5f, 0});
    fresh->setPosition(old->getPosition());
    fresh->setOpacity(0);
    fresh->to(this, old->getLocalZOrder());
    fresh->runAction(act::fadeIn(0.4));
    std::weak_ptr<Sprite> wo = old->selfAs<Sprite>();
    std::weak_ptr<Sprite> wf = fresh;
    std::string pic = isLight ? lightPicture(index) : glowPicture(index);
    old->stopAllActions();
    old->runAction(act::sequence({act::fadeOut(0.5), act::fn([wo, wf, pic] {
                                    if (auto o = wo.lock()) {
                                      o->display(pic);
                                      o->setOpacity(255);
                                    }
                                    if (auto f = wf.lock()) f->remove();
                                  })}));
  }
}

void S_floor_lights::initData() {
  if (_status == 2)
    if (Sprite* l = _light.get()) l->setOpacity(0);
}

void S_floor_lights::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  lampEvent();
  Handle<S_floor_lights> self = handleOf(this);
  // Blocks taps for 0.5 s, longer than the 0.2 s switch. The timer sits on the node, out of reach
  // of the stopAllActions that lampEvent calls on the light.
  runAction(act::sequence({act::delay(0.5), act::fn([self] {
                             if (S_floor_lights* l = self.get()) l->_isTouch = false;
                           })}));
}

void S_floor_lights::lampEvent() {
  _status = _status == 1 ? 2 : 1;
  if (_tag != 2) return;
  Sprite* light = _light.get();
  if (!light) return;
  light->stopAllActions();
  if (_status == 1)
    light->runAction(act::spawn({act::scaleTo(0.2, 1, 1), act::fadeIn(0.2)}));
  else
    light->runAction(act::spawn({act::scaleTo(0.2, 1, 0), act::fadeOut(0.2)}));
}

void S_floor_lights::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
  // Saved with the status, so the constructor can resume at the same colour.
  setSavedParam(this, "index", _index);
}

// ---------------- Mat ----------------

void S_mat::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mat";
  _ignoreDetect = true;
}

void S_mat::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  lampEvent();
}

void S_mat::lampEvent() {
  soundEffect.playEffect("sfx26122044");
  Size s = getContentSize();
  // Two puffs at z -1 come out from beneath the mat: one near the top edge, the other at y 20,
  // turned upside down by the negative scale.
  if (auto far = Tool.createParticle("ditanhui1", this)) {
    far->setLocalZOrder(-1);
    far->setPosition(s.width / 2, s.height - 5);
  }
  if (auto near = Tool.createParticle("ditanhui1", this)) {
    near->setLocalZOrder(-1);
    near->setPosition(s.width / 2, 20);
    near->setScaleY(-1);
  }
  Handle<S_mat> self = handleOf(this);
  // The mat takes the next tap only after the bounce has returned to {1, 1}.
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_mat* m = self.get()) m->_isTouch = false;
  });
}

// ---------------- Stains ----------------

void S_stain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_stain";
}

// Works once per stain, as _isClick is never reset. A tool with tag 6 leaves the stain as it is,
// and so does a call without a tool.
void S_stain::cleanWeb(LifeNode* tool) {
  if (_isClick || !tool || tool->_tag == 6) return;
  _isClick = true;
  // Removes the data before the fade, so the stain counts as wiped even if the 0.3 s animation
  // doesn't finish.
  LifeTool.removeData(this);
  loadParticle(this);
  Handle<S_stain> self = handleOf(this);
  runAction(act::sequence({act::fadeOut(0.3), act::fn([self] {
                             if (S_stain* s = self.get()) Tool.removeNode(s);
                           })}));
}

void S_stain::loadParticle(LifeNode* node) {
  soundEffect.playEffect("sfx26106031");
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer || !node) return;
  // The particles belong to the layer, not to the stain, which is removed after 0.3 s and would
  // take them along. So the stain's centre goes through world space into the layer's coordinates.
  Point at = node->convertToWorldSpace(Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
  at = layer->convertToNodeSpace(at);
  for (const char* name : {"huanzhuang1", "shicaibianshen"})
    if (auto par = Tool.createParticle(name, layer)) {
      par->setLocalZOrder(999);
      par->setPosition(at);
    }
}

// Registers a class under its own name: S_mat becomes app.luxurymall.node.S_mat. Renaming a class
// therefore changes the name it is registered by.
#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_floor_lights);
MALL_CLASS(S_mat);
MALL_CLASS(S_stain);
#undef MALL_CLASS

}  // namespace town::luxurymall
