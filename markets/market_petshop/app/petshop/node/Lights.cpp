/*
 * Switches lamps and paints the night overlay from them. Each lamp adds itself to the main layer's
 * _lights in initData, and a tap flips its tag, pictures, particles and its share of the night
 * mask. Sixty times a second the overlay clears a screen-sized canvas to the environment colour,
 * draws the darkening picture and then the light of each lit, visible lamp. toNight and toDay
 * change the environment colour step by step, and the next redraw picks it up.
 */
#include "app/petshop/node/Lights.h"

#include <algorithm>
#include <set>

#include "app/petshop/layer/MainLayer.h"
#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::petshop {

// ---------------- Lamp ----------------

void S_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_lamp";
  _ignoreDetect = true;
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
  // Kept equal to _openTag, because the overlay's update reads _status to decide whether the lamp
  // is lit.
  _status = _openTag;
  _tag = params.get("tag").asInt(1) == 2 ? 2 : 1;
  _imgName.clear();
}

void S_lamp::loadOther() {
  setContentSize(Size(80, 80));
  auto open = snode::addPicture(this, "petshop/static/lamp/1.png", Point(0, 0), 0, Point(0, 0));
  // The glow is a child of the lit picture, so it is shown and hidden with it, and getTouchBox
  // covers it through the cascade box.
  snode::addPicture(open.get(), "petshop/static/lamp/light.png", Point(42.0f, -105.1f), -1);
  _openType = Handle<Sprite>(open);
  auto close = snode::addPicture(this, "petshop/static/lamp/2.png", Point(0, 0), 0, Point(0, 0));
  close->hide();
  _closeType = Handle<Sprite>(close);
  if (_tag == 2) snode::addPicture(this, "petshop/static/lamp/3.png", Point(0, 25.5f), 10, Point(0, 0));
  if (auto p = Tool.createParticle("dengchenlz", this, false, false)) {
    p->setPosition(40, -50);
    p->setLocalZOrder(500);
    _particle = Handle<ParticleSystem>(p);
  }
}

Rect S_lamp::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  Sprite* open = _openType.get();
  if (open && open->isVisible()) box = box.unionWith(open->getCascadeBoundingBoxWorld());
  return box;
}

void S_lamp::initData() {
  // A lamp starts out with its lit look and no mask step, so just an unlit one needs correcting.
  if (!isOn()) {
    if (Sprite* s = _closeType.get()) s->show();
    if (Sprite* s = _openType.get()) s->hide();
    setMaskOpacity();
    if (ParticleSystem* p = _particle.get()) p->stopSystem();
  }
  LightParams lp;
  lp.liaghtImg = "petshop/static/lamp/mask.png";
  lp.pos = Point(42.0f, -105.1f);
  lp.anchor = Point(0.5f, 1);
  lp.node = this;
  lp.lightParent = this;
  lp.zOrder = 50;
  if (auto light = Tool.loadLight(lp)) {
    // Invisible in the lamp itself; the overlay raises the opacity while it draws this light into
    // the canvas.
    light->setOpacity(0);
    _maskLight = Handle<Sprite>(light);
  }
  if (MainLayer* layer = mainLayer()) layer->_lights.push_back(snode::handleOf<LifeNode>(this));
}

// Reads the state after the change: switching off adds 15, switching on takes 15 away. It has to
// run once per change, or the steps no longer cancel out.
void S_lamp::setMaskOpacity() { snode::stepNightMask(isOn() ? -kMaskStep : kMaskStep); }

void S_lamp::changeStatus() {
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "openTag", Value(_openTag));
}

void S_lamp::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  Handle<S_lamp> h = snode::handleOf(this);
  // The dip is relative but the return goes to the stored _position, so the lamp ends exactly
  // there. Further taps are ignored for these 0.2 seconds, while the switch itself happens at
  // once.
  runAction(act::sequence({act::moveBy(0.1, Point(0, -10)), act::moveTo(0.1, _position), act::fn([h] {
                             if (S_lamp* l = h.get()) l->_isTouch = false;
                           })}));
  lampEvent();
}

void S_lamp::lampEvent() {
  // Comes first, since saving, the mask step, the pictures and the particles all read the new tag.
  _openTag = isOn() ? 2 : 1;
  _status = _openTag;
  changeStatus();
  setMaskOpacity();
  bool on = isOn();
  if (Sprite* s = _closeType.get()) s->setVisible(!on);
  if (Sprite* s = _openType.get()) s->setVisible(on);
  soundEffect.playEffect(on ? "sfx26104119" : "sfx26104114");
  if (ParticleSystem* p = _particle.get()) {
    if (on)
      p->resetSystem();
    else
      p->stopSystem();
  }
}

TOWN_PACKAGE_CLASS("petshop", S_lamp::kModule, S_lamp);

// ---------------- Night light overlay ----------------

void S_mask_empty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mask_empty";
  _ignoreTouch = true;
  _imgName.clear();
}

void S_mask_empty::loadOther() {
  // Registers the overlay under this name so that other code of the layer can find it.
  setLayerField("_maskRenderTexture", this);
  setContentSize(Size(20, 20));
  auto mask = snode::addPicture(this, "select/background/mask.png", Point(0, 0), 0, Point(0, 0));
  mask->setOpacity(180);
  Size ms = mask->getContentSize();
  // Stretched separately in width and height to fill the screen; the check avoids dividing by zero
  // when the picture has no size.
  if (ms.width > 0 && ms.height > 0) mask->setScale(V.w / ms.width, V.h / ms.height);
  mask->setVisible(globals.IS_MARKET_NIGHT());
  _masks.push_back(Handle<Sprite>(mask));
}

void S_mask_empty::createMask() {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return;
  auto canvas = RenderCanvas::create(V.w, V.h);
  if (!canvas) return;
  canvas->setPosition(V.w_2, V.h_2);
  // The canvas multiplies what lies below it, so white areas leave the scene unchanged and darker
  // ones dim it.
  canvas->setBlendOperator(CAIRO_OPERATOR_MULTIPLY);
  layer->addChild(canvas, 1);
  canvas->clear(Color4F(1, 1, 1, 1));
  _renderTexture = Handle<RenderCanvas>(canvas);
  auto env = snode::addPicture(layer, "select/background/environment.png", Point(V.w_2, V.h_2), 2);
  // Black added to the scene changes nothing, so this sprite has no visible effect until it gets
  // another colour.
  env->setColor(Color3(0, 0, 0));
  Size es = env->getContentSize();
  if (es.width > 0 && es.height > 0) env->setScale(V.w / es.width, V.h / es.height);
  env->setBlendOperator(CAIRO_OPERATOR_ADD);
  _environment = Handle<Sprite>(env);
  setEnvironmentColor(globals.IS_MARKET_NIGHT() ? kNight : kDay);
}

void S_mask_empty::setEnvironmentColor(Rgb c) {
  _environmentColor = c;
  _environmentColorDelta = {1 - c.r, 1 - c.g, 1 - c.b};
  _progressTime = 0.01f;
  if (RenderCanvas* canvas = _renderTexture.get()) {
    Rgb k = clearColour();
    canvas->clear(Color4F(k.r, k.g, k.b, 1));
  }
}

// Moves the environment colour by _progressTime, here one hundredth, of the way to white. For the
// night red of about 0.918 the result is about 0.9184.
Rgb S_mask_empty::clearColour() const {
  return {_environmentColor.r + _progressTime * _environmentColorDelta.r,
          _environmentColor.g + _progressTime * _environmentColorDelta.g,
          _environmentColor.b + _progressTime * _environmentColorDelta.b};
}

void S_mask_empty::initData() {
  createMask();
  // The node itself can be hidden because the canvas is a child of the layer, not of this node.
  hide();
  Handle<S_mask_empty> h = snode::handleOf(this);
  runAction(act::repeatForever(act::sequence({act::delay(1 / 60.0), act::fn([h] {
                                                if (S_mask_empty* m = h.get()) m->update(1 / 60.f);
                                              })})));
}

void S_mask_empty::update(float) {
  RenderCanvas* canvas = _renderTexture.get();
  MainLayer* layer = mainLayer();
  // Reset before the early return, so the count is 0 when there is no canvas.
  _drawnLastFrame = 0;
  if (!canvas) return;
  Rgb k = clearColour();
  canvas->beginWithClear(Color4F(k.r, k.g, k.b, 1));
  float s = snode::stripScale();
  for (auto& m : _masks)
    if (Sprite* pic = m.get(); pic && pic->isVisible()) {
      // The darkening picture covers the screen from its corner.
      Point keep = pic->getPosition();
      pic->setPosition(0, 0);
      canvas->drawNode(*pic);
      pic->setPosition(keep);
    }
  if (layer) {
    std::set<const Node*> drawn;
    auto& lights = layer->_lights;
    // The index moves on just for entries that are kept; after an erase the next entry already
    // sits at i.
    for (size_t i = 0; i < lights.size();) {
      auto* lamp = dynamic_cast<S_lamp*>(lights[i].get());
      Sprite* light = lamp ? lamp->_maskLight.get() : nullptr;
      // Entries that are not lamps, have gone, or have no light are removed for good. Unlit or
      // hidden lamps stay in the list and are skipped below.
      if (!lamp || isNodeGone(lamp) || !light || isNodeGone(light)) {
        lights.erase(lights.begin() + long(i));
        continue;
      }
      ++i;
      // The set keeps a lamp that is listed twice from being drawn, and so brightened, twice.
      if (!lamp->isVisibleCascade() || drawn.count(lamp) || lamp->_status != 1) continue;
      drawn.insert(lamp);
      // The light sprite is borrowed for the canvas: position, scale, opacity and visibility are
      // saved here and restored after drawing, leaving it unseen in the lamp.
      auto keep = light->getPosition();
      float kx = light->getScaleX(), ky = light->getScaleY();
      auto op = light->getOpacity();
      bool vis = light->isVisible();
      // The offset follows the strip's scale: at 0.5 the 2 and 40 become 1 and 20.
      Point world = lamp->worldpoint() + Point(lamp->_disX * s, lamp->_disY * s);
      // Drawn alone at its world place: the canvas covers the screen from its lower-left corner.
      light->setPosition(world);
      light->setScale(lamp->getScaleX() * s, lamp->getScaleY() * s);
      light->setOpacity(255);
      light->setVisible(true);
      canvas->drawNode(*light);
      light->setVisible(vis);
      light->setOpacity(op);
      light->setScale(kx, ky);
      light->setPosition(keep);
      ++_drawnLastFrame;
    }
  }
  canvas->end();
}

void S_mask_empty::ramp(float seconds, bool night) {
  for (auto& m : _masks)
    if (Sprite* pic = m.get()) pic->setVisible(night);
  // Two ramps at once would both write _environmentColor, so a running one is cancelled first.
  if (rampId_) unschedule(rampId_);
  // One step per sixtieth of a second: 2 seconds give 120 steps. A time of 0 still gives one step,
  // which also avoids a division by zero.
  int n = std::max(1, int(std::lround(seconds * 60)));
  // The counter is shared, so it survives between calls even if the scheduler copies the callback.
  auto k = std::make_shared<int>(0);
  Handle<S_mask_empty> h = snode::handleOf(this);
  rampId_ = schedule(
      [h, k, n, night](float) {
        S_mask_empty* m = h.get();
        if (!m) return;
        ++*k;
        // f is the share of white. At step 60 of 120 it is 0.5 either way, giving a red of about
        // 0.959; the last step ends exactly on the night colour or on white.
        float f = night ? float(n - *k) / float(n) : float(*k) / float(n);
        m->_environmentColor = {kNight.r + (1 - kNight.r) * f, kNight.g + (1 - kNight.g) * f,
                                kNight.b + (1 - kNight.b) * f};
        // The last run clears the id, so a later ramp does not cancel a schedule that has already
        // ended.
        if (*k >= n) m->rampId_ = 0;
      },
      1 / 60.f, n - 1);
}

void S_mask_empty::toNight(float seconds) { ramp(seconds, true); }
void S_mask_empty::toDay(float seconds) { ramp(seconds, false); }

SpritePtr S_mask_empty::loadLight(const Value& params) {
  auto light = Sprite::create(params.get("liaghtImg").asString("halloween/dynamic/light.png"));
  // Screen blending brightens what is below and leaves it unchanged where the light is black.
  light->setBlendOperator(CAIRO_OPERATOR_SCREEN);
  float sx = float(params.get("scaleX").asNumber(1)), sy = float(params.get("scaleY").asNumber(1));
  light->setScale(sx, sy);
  Value col = params.get("color");
  Color3 c = col.isTable() ? Color3(uint8_t(col.at(0).asInt(255)), uint8_t(col.at(1).asInt(255)), uint8_t(col.at(2).asInt(255)))
                           : Color3(255, 255, 255);
  light->setColor(c);
  // With a numeric zOrder the light is attached to the strip at pos. Otherwise, or without a
  // strip, the caller gets it unattached and has to place it.
  if (params.get("zOrder").isNumber()) {
    Node* parent = LifeTool.strip();
    if (parent) {
      light->setPosition(params.get("pos").asPoint());
      parent->addChild(light, params.get("zOrder").asInt());
    }
  }
  return light;
}

TOWN_PACKAGE_CLASS("petshop", S_mask_empty::kModule, S_mask_empty);

}  // namespace town::petshop
