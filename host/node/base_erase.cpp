/*
 * Builds a picture that can be wiped away. On first entry to the tree the cover gives the node its
 * size, the hidden pictures are centred in it, and a canvas above them receives the cover. Wiping
 * stamps a brush onto that canvas, and the wiped share is read back from its pixels. Drawing,
 * wiping and measuring all share this canvas; without it nothing is drawn or wiped.
 */
#include "host/node/base_erase.h"

#include <cmath>

#include "host/services/log.h"

namespace town {

void BaseErase::ctor(const EraseParams& params) {
  _erasePath = params.erasePath;
  _showImgPaths = params.showImgPaths;
  _judgeImg = params.judgeImg;
  _paint = params.paint;
  _paintSize = params.paintSize > 0 ? params.paintSize : 1;
  _params = params.values.isTable() ? params.values : Value::table();
  // The check is virtual and runs after the fields are filled, so an override may read them;
  // onRender() uses the answer to decide whether a canvas is made.
  valid_ = assertParameters(params);
  if (!valid_) release_print("[ERASE] parameters refused, no cover:", _erasePath);
  setAnchorPoint({0.5f, 0.5f});
}

bool BaseErase::assertParameters(const EraseParams& params) { return !params.erasePath.empty(); }

void BaseErase::onEnter() {
  Sprite::onEnter();
  render();
}

void BaseErase::render() {
  if (rendered_) return;
  rendered_ = true;
  onRender();
}

void BaseErase::onRender() {
  // Set here as well as in render(), so a direct call keeps a later onEnter() from building
  // everything twice.
  rendered_ = true;
  auto cover = Sprite::create(_erasePath.empty() ? std::string("common/paint/cover.png") : _erasePath);
  _contentSize = cover->getContentSize();
  setContentSize(_contentSize);
  if (!_paint.empty()) {
    _erasePaint = Sprite::create(_paint);
    _erasePaint->setAnchorPoint({0.5f, 0.5f});
    // This operator takes away canvas alpha where the brush is opaque and adds no colour of its
    // own.
    _erasePaint->setBlendOperator(CAIRO_OPERATOR_DEST_OUT);
  }
  showPictures();
  loadJudeImg();
  loadClippingNode();
  if (valid_) loadRenderTexture();
  drawCover();
}

void BaseErase::showPictures() {
  for (auto& h : _showImgs)
    if (Sprite* s = h.get()) s->removeFromParent();
  _showImgs.clear();
  // The canvas sits at z 50, so pictures at 0 to 49 lie beneath it.
  int z = 0;
  for (const auto& path : _showImgPaths) {
    auto s = Sprite::create(path);
    s->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    addChild(s, z++);
    _showImgs.push_back(Handle<Sprite>(s));
  }
}

void BaseErase::loadClippingNode() { _clip = Handle<Node>(self()); }

void BaseErase::loadRenderTexture() {
  Node* holder = _clip ? _clip.get() : this;
  auto canvas = RenderCanvas::create(_contentSize.width, _contentSize.height);
  if (!canvas) return;
  canvas->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  holder->addChild(canvas, 50);
  _renderTexture = Handle<RenderCanvas>(canvas);
}

void BaseErase::drawCover() {
  RenderCanvas* canvas = _renderTexture.get();
  if (!canvas) return;
  canvas->clear();
  auto cover = Sprite::create(_erasePath);
  Size s = canvas->canvasSize();
  cover->setPosition(s.width / 2, s.height / 2);
  canvas->drawNode(*cover);
}

void BaseErase::eraseAt(Point local, float scale) {
  RenderCanvas* canvas = _renderTexture.get();
  if (!canvas || !_erasePaint) return;
  Point world = convertToWorldSpace(local);
  _erasePaint->setScale(scale);
  _erasePaint->setPosition(canvas->canvasPointFromWorld(world));
  canvas->drawNode(*_erasePaint);
}

void BaseErase::erasure(Point startWorld, Point endWorld) {
  Point a = convertToNodeSpace(startWorld), b = convertToNodeSpace(endWorld);
  float step = 4;
  if (_erasePaint) step = std::max(1.f, _erasePaint->getContentSize().width * _paintSize / 3);
  // Stamps lie a third of the brush apart, so they overlap. A brush 60 wide at scale 1 gives step
  // 20, and a line of 100 gives n = 5, six stamps. A line shorter than one step gives n = 0 and a
  // single stamp at its end. The cap of 2000 bounds the work on very long lines.
  int n = std::min(2000, int(std::floor(a.distance(b) / step)));
  for (int i = 0; i <= n; ++i) eraseAt(n ? a + (b - a) * (float(i) / float(n)) : b, _paintSize);
}

void BaseErase::finish(std::function<void()> callback) {
  clearRenderTexture();
  if (callback) callback();
}

void BaseErase::reset(const std::vector<std::string>& showImgPaths) {
  _showImgPaths = showImgPaths;
  showPictures();
  drawCover();
}

void BaseErase::clearRenderTexture() {
  if (RenderCanvas* canvas = _renderTexture.get()) canvas->clear();
}

float BaseErase::erasedShare(int step) const {
  RenderCanvas* canvas = _renderTexture.get();
  if (!canvas) return 1;
  step = std::max(1, step);
  int all = 0, wiped = 0;
  for (int y = 0; y < canvas->pixelHeight(); y += step)
    for (int x = 0; x < canvas->pixelWidth(); x += step) {
      ++all;
      // Only fully clear pixels count, so a soft brush edge that leaves some alpha is still cover.
      // At step 4 a canvas of 200 by 100 pixels gives 1250 samples.
      if (canvas->alphaAt(float(x), float(y)) == 0) ++wiped;
    }
  return all ? float(wiped) / float(all) : 1;
}

}  // namespace town
