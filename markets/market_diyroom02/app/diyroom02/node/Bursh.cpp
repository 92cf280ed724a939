/*
 * Turns the dragging of a spray can into erase strokes on a paint craft, with particles in the
 * paint's colour on the dragged copy. beganEven, movedEven and endedEven follow the touch and
 * share beganPoint, while endedEvenAll stops the spray sound. The craft is reached through
 * paintCraft, which gives null when it is gone or of another kind, so each handler has to test for
 * that.
 */
#include "app/diyroom02/node/Bursh.h"

#include "engine/action.h"
#include "app/diyroom02/node/Craft.h"

namespace town::diyroom02 {

Color4B Bursh::paintColor(int paint) {
  static const Color4B colors[] = {{109, 242, 224, 255}, {255, 133, 138, 255}, {128, 212, 250, 255},
                                   {255, 222, 146, 255}, {205, 128, 252, 255}};
  if (paint < 1 || paint > 5) paint = 1;
  return colors[paint - 1];
}

std::shared_ptr<Bursh> Bursh::create(const BurshParams& params) {
  auto b = std::make_shared<Bursh>();
  b->init(params);
  // Same fallback as paintColor: 0 or 6 becomes 1, so the colour shown matches the id passed to
  // isPaintCompleted.
  b->id = params.paint < 1 || params.paint > 5 ? 1 : params.paint;
  return b;
}

PaintCraft* Bursh::paintCraft() const {
  Craft* c = _main.get();
  return c && !isNodeGone(c) ? dynamic_cast<PaintCraft*>(c) : nullptr;
}

NodePtr Bursh::createMoveNode(float x, float y) {
  NodePtr m = Item::createMoveNode(x, y);
  if (m) actionSpray(m.get());
  return m;
}

void Bursh::actionSpray(Node* node) {
  // The previous emitter goes first; a null node therefore only clears it.
  if (ParticleSystem* old = splashParticle.get(); old && !isNodeGone(old)) old->remove();
  splashParticle.reset();
  if (!node) return;
  auto ps = ParticleSystem::createPreset("particles/cww_shuaqilz.plist");
  Color4B c = paintColor(id);
  Color4F f(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
  ps->setStartColor(f);
  ps->setEndColor(f);
  ps->p(30, 70)->to(node, -1);
  splashParticle = Handle<ParticleSystem>(ps);
}

void Bursh::beganEven(float x, float y) {
  PaintCraft* craft = paintCraft();
  if (craft) craft->beganEven(_id);
  // Stopped before the handle is overwritten, since afterwards nothing here could reach the
  // earlier sound.
  if (spraySnd) soundSystem().stop(spraySnd);
  spraySnd = soundEffect.playEffect("sfx28801018");
  beganPoint = Point(x, y + kPaintAbove);
  if (craft) craft->actionErase(beganPoint, beganPoint);
}

void Bursh::movedEven(float x, float y) {
  if (Sprite* c = _content.get()) c->hide();
  if (Node* m = _move.get(); m && !isNodeGone(m)) {
    m->setLocalZOrder(999);
    if (Node* parent = m->getParent()) m->setPosition(parent->convertToNodeSpace(Point(x, y)));
  }
  // Only the erase point is raised by kPaintAbove; the dragged copy stays at the touch position.
  endedPoint = Point(x, y + kPaintAbove);
  if (PaintCraft* craft = paintCraft()) craft->actionErase(beganPoint, endedPoint);
  // The next stroke starts where this one ended, so consecutive strokes join.
  beganPoint = endedPoint;
}

void Bursh::endedEven(float, float) {
  PaintCraft* craft = paintCraft();
  if (!craft || !craft->detecting(this, _id)) {
    goBack();
    if (craft) craft->endedEven(_id);
  } else {
    // Let go where the craft took it: the can fades away.
    Node* m = _move.get();
    // Cleared before the fade, so this object lets go of the copy, which removes itself when the
    // action ends.
    _move.reset();
    if (m && !isNodeGone(m)) m->runAction(act::sequence({act::fadeOut(0.3), act::remove()}));
    if (Sprite* c = _content.get()) c->show();
  }
  if (craft && craft->isPaintCompleted(id)) unbindTouch();
}

void Bursh::endedEvenAll(float, float) {
  if (spraySnd) soundSystem().stop(spraySnd);
  spraySnd = SoundHandle();
  if (PaintCraft* craft = paintCraft()) craft->endedEvenAll(_id);
}

}  // namespace town::diyroom02
