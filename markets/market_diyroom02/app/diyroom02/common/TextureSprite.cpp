/*
 * Keeps a canvas that is painted through addTextureAtPoint and rubbed out through eraserAtPoint;
 * both create it on demand if the node has not entered the tree yet. Each erase also moves a
 * hidden probe, whose box is tested against the remaining check points. Once two or fewer are
 * left, the finish callback runs, a single time.
 */
#include "app/diyroom02/common/TextureSprite.h"

#include "engine/director.h"

namespace town::diyroom02 {

std::shared_ptr<TextureSprite> TextureSprite::create(const TextureSpriteParams& params) {
  auto t = std::make_shared<TextureSprite>();
  t->_size = params.size.value_or(Size(V.right, V.top));
  t->_eraserImg = params.eraserImg;
  t->_clearpoints = params.clearpoints;
  t->_finishFn = params.finishFn;
  t->setContentSize(t->_size);
  return t;
}

void TextureSprite::onEnter() {
  Sprite::onEnter();
  render();
}

void TextureSprite::render() {
  if (rendered_) return;
  // Set before the canvas is made, so a failed creation is not retried and later drawing is
  // skipped.
  rendered_ = true;
  auto canvas = RenderCanvas::create(_size.width, _size.height);
  if (!canvas) return;
  // The canvas picture is centred on its node: at the middle of this node's box.
  canvas->p(_size.width / 2, _size.height / 2)->to(this, 1);
  _texture = Handle<RenderCanvas>(canvas);
}

void TextureSprite::addTextureAtPoint(Node& node, Point point) {
  render();
  RenderCanvas* c = _texture.get();
  if (!c) return;
  node.setPosition(point);
  c->drawNode(node);
}

std::optional<Point> TextureSprite::eraserAtPoint(Point point, float scaleX, float scaleY) {
  render();
  if (RenderCanvas* c = _texture.get()) {
    auto eraser = Sprite::create(_eraserImg);
    eraser->setScale(scaleX, scaleY);
    // This operator removes canvas pixels where the eraser picture is opaque, instead of painting
    // it.
    eraser->setBlendOperator(CAIRO_OPERATOR_DEST_OUT);
    eraser->setPosition(point);
    c->drawNode(*eraser);
  }
  if (!_tempItem && getParent()) {
    auto probe = Sprite::create(_eraserImg);
    probe->hide();
    probe->to(getParent(), 0);
    _tempItem = Handle<Sprite>(probe);
  }
  Sprite* probe = _tempItem.get();
  if (probe) {
    probe->setPosition(point);
    // Enough erased: the user hears it once.
    if (isFinish(probe) && !_finishCalled) {
      _finishCalled = true;
      if (_finishFn) _finishFn();
    }
  }
  if (_clearpoints.size() < 2) return std::nullopt;
  return _clearpoints[1];
}

bool TextureSprite::isFinish(Node* spr) {
  if (spr) {
    Rect box = spr->getBoundingBox();
    Point at = spr->getPosition();
    for (size_t i = 0; i < _clearpoints.size(); ++i) {
      const Point& p = _clearpoints[i];
      if (!box.containsPoint(p)) continue;
      // The first two removals need the probe's centre within kPreciseDistance; afterwards the box
      // alone is enough while more than 4 points remain. With 7 points: two strict, one loose,
      // then strict again down to 2.
      bool near = p.distance(at) <= kPreciseDistance;
      bool counts;
      if (_count > 0) counts = near;
      else if (_clearpoints.size() > 4) counts = true;
      else counts = near;
      if (!counts) continue;
      if (_count > 0) --_count;
      _clearpoints.erase(_clearpoints.begin() + long(i));
      break;
    }
  }
  return _clearpoints.size() <= 2;
}

}  // namespace town::diyroom02
