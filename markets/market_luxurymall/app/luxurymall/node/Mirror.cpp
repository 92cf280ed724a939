/*
 * Draws a live reflection by rendering the whole layer into an off-screen canvas, shifted so that
 * a fixed part of the strip falls on it, and showing that canvas through a mask. onRender builds
 * the clip first because the canvas hangs inside it; a 0.1 s timer then calls redraw. If the clip
 * or the canvas is absent, the later steps return early.
 */
#include "app/luxurymall/node/Mirror.h"

#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "engine/director.h"
#include "host/services/log.h"

namespace town::luxurymall {

const Point& S_mirror::areaOrigin() {
  static const Point p(340, 232);
  return p;
}

void S_mirror::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_mirror";
  _imgName = "luxurymall/1/static/mirror/master.png";
  _ignoreDetect = true;
}

void S_mirror::onRender() {
  TapFixture::onRender();
  loadClip();
  loadScreenShow();
}

void S_mirror::loadOther() {
  Size s = getContentSize();
  auto light = Sprite::create("luxurymall/1/static/mirror/light.png");
  light->setOpacity(120);
  light->p(80.7f, 146.1f)->to(this, 9999);
  Sprite::create("luxurymall/1/static/mirror/border.png")->p(s.width / 2 + 1.5f, s.height / 2)->to(this, 9998);
}

void S_mirror::loadClip() {
  auto stencil = Sprite::create("luxurymall/1/static/mirror/mask.png");
  stencil->setPosition(_mirrorPos);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->to(this, 2);
  _clip = clip;
}

void S_mirror::loadScreenShow() {
  ClipNode* clip = _clip.get();
  if (!clip) return;
  float s = bgScale();
  auto canvas = RenderCanvas::create(kAreaW * s, kAreaH * s);
  if (!canvas) {
    release_print("[LUXURYMALL] the mirror's canvas could not be made; the glass stays plain");
    return;
  }
  canvas->setPosition(_mirrorPos);
  // The canvas is made at scale s and shrunk by it again, so the picture measures 165 / 1.5 = 110
  // by 310 / 1.5 = about 207 at every s. The negative x scale does the flip.
  canvas->setScale(-1 / (1.5f * s), 1 / (1.5f * s));
  canvas->to(clip, 9999);
  _canvas = canvas;
  std::weak_ptr<S_mirror> wp = selfAs<S_mirror>();
  schedule(
      [wp](float) {
        if (auto m = wp.lock()) m->redraw();
      },
      0.1f, -1, 0.1f);
}

bool S_mirror::redraw() {
  RenderCanvas* canvas = _canvas.get();
  BaseMainLayer* layer = LifeTool.layer();
  Node* strip = LifeTool.strip();
  if (!canvas || !layer || !strip) return false;
  Point anchor = convertToWorldSpace(Point(getAnchorPoint().x * getContentSize().width,
                                           getAnchorPoint().y * getContentSize().height));
  if (anchor.x < 0 || anchor.x > V.w) return false;
  canvas->begin();
  // Hidden while the layer is drawn, so that the mirror does not appear in its own reflection.
  setVisible(false);
  Point p = strip->getPosition();
  float s = bgScale();
  Point rest = layer->getPosition();
  // With s = 2 and the strip at x = -1000 the layer goes to 1000 - 680 = 320, and area x 340 lands
  // at 320 - 1000 + 680 = 0, the canvas's left edge.
  layer->setPosition(-p.x - areaOrigin().x * s, -p.y - areaOrigin().y * s);
  canvas->drawNode(*layer);
  layer->setPosition(rest);
  setVisible(true);
  canvas->end();
  return true;
}

void S_mirror::mirrorEvent() {
  Handle<S_mirror> self = handleOf(this);
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_mirror* m = self.get()) m->_touchTag = false;
  });
}

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_mirror", S_mirror);

}  // namespace town::luxurymall
