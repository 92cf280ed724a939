/*
 * Shows a cake of four parts and moves the painting from one part to the next. A paint stroke
 * reaches a part through erasure, which starts a growing wipe that uncovers the coloured picture
 * beneath; the part marks itself finished once the wipe is large enough. Cake keeps the parts in
 * order in _paintPart, with _curPartId counting from 1, and finishOnePart advances both the part
 * and its guide outline, or tells the pop-up that the last part is done.
 */
#include "app/bakery/node/popup/Cake.h"

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/popup/PopupCake.h"
#include "engine/action.h"
#include "host/services/sound.h"

namespace town::bakery {

namespace {
constexpr int kGuideTag = 0x7c01;
}

// ---------------- Part ----------------

void CakePart::ctor(const EraseParams& params) {
  BaseErase::ctor(params);
  _finish = false;
}

void CakePart::loadJudeImg() {
  if (_judgeImg.empty()) return;
  auto mask = Sprite::create(_judgeImg);
  // A missing mask picture leaves the part without one: it is hit against its own box.
  if (!mask->getTexture() || mask->getTexture()->isPlaceholder()) return;
  mask->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  // Nearly invisible at 1 of 255; the picture is there for hit to test against, not to be seen.
  mask->setOpacity(1);
  addChild(mask, -1);
  _touchMask = Handle<Sprite>(mask);
}

// The part serves as its own clip node, so no separate one is created.
void CakePart::loadClippingNode() { _clip = Handle<Node>(self()); }

bool CakePart::hit(Point world) const {
  if (Sprite* m = _touchMask.get()) return m->alphaAtWorld(world) > 0;
  return getBoundingBoxWorld().containsPoint(world);
}

// Only the end of the stroke counts: the paint spreads from there without following the path.
void CakePart::erasure(Point, Point endWorld) { spread(convertToNodeSpace(endWorld)); }

void CakePart::spread(Point pos) {
  // A new stroke replaces a spread still running, so two never wipe at once with different sizes.
  if (_spreadAct) unschedule(_spreadAct);
  // Shared so that the size carries over from one tick to the next.
  auto m = std::make_shared<float>(1.f);
  Handle<CakePart> h(std::static_pointer_cast<CakePart>(self()));
  _spreadAct = schedule(
      [h, m, pos](float) {
        CakePart* part = h.get();
        if (!part) return;
        *m *= kGrowth;
        part->eraseAt(pos, *m);
        // The size after n ticks is 1.2 to the power n: 12.8 at tick 14 and 15.4 at tick 15, so
        // the sparkle comes about 0.3 s in. The wipe runs on to tick 20, at about 38. _finish lets
        // this happen once and makes Pigment::draw refuse the part from then on.
        if (*m > kSparkleScale && !part->_finish) {
          part->_finish = true;
          if (PopupCake* popup = part->_popup.get()) {
            Node* cake = part->getParent();
            Point world = cake ? cake->convertToWorldSpace(part->getPosition()) : part->worldpoint();
            addParticle(popup, "bakery_smallbling", popup->convertToNodeSpace(world), 5000);
          }
          soundEffect.playEffect("sfx26127015");
        }
      },
      kSpreadStep, kSpreadSteps - 1, kSpreadStep);
}

void CakePart::finish(std::function<void()>) {
  // The canvas is emptied at once but removed only after 0.15 s, when the pictures have faded in.
  clearRenderTexture();
  for (auto& h : _showImgs)
    if (Sprite* s = h.get()) {
      s->setOpacity(0);
      s->runAction(act::fadeIn(0.15));
    }
  Handle<RenderCanvas> cover = _renderTexture;
  runAction(act::sequence({act::delay(0.15), act::fn([cover] {
                             if (RenderCanvas* c = cover.get()) c->removeFromParent();
                           })}));
}

// ---------------- Cake ----------------

const std::array<std::array<Cake::PartPlace, 4>, 6>& Cake::partTable() {
  // Rows are cakes and columns are parts, both counted from 0 here: cake 3, part 2 is t[2][1], at
  // (127.78, 248) with z 13.
  static const std::array<std::array<PartPlace, 4>, 6> t = {{
      {{{{127, 233}, 10}, {{141.4f, 158}, 10}, {{142, 59}, 10}, {{243, 250}, 10}}},
      {{{{136.93f, 170.76f}, 12}, {{137.36f, 189.59f}, 10}, {{137.66f, 39.6f}, 12}, {{137.66f, 63}, 10}}},
      {{{{99.16f, 241.47f}, 12}, {{127.78f, 248}, 13}, {{140.62f, 138.28f}, 11}, {{142.13f, 118.7f}, 10}}},
      {{{{124.49f, 255.84f}, 12}, {{125.11f, 166.1f}, 10}, {{125.51f, 101}, 10}, {{125.41f, 55.7f}, 10}}},
      {{{{73.84f, 241.24f}, 12}, {{140.02f, 184.28f}, 10}, {{139.63f, 103.95f}, 10}, {{140.1f, 49.9f}, 10}}},
      {{{{129.42f, 253.49f}, 10}, {{129.02f, 206.02f}, 10}, {{131.05f, 137.41f}, 10}, {{129.92f, 71}, 10}}},
  }};
  return t;
}

void Cake::ctor(PopupCake* popup, int cakeId) {
  if (popup) _popup = Handle<PopupCake>(std::static_pointer_cast<PopupCake>(popup->self()));
  // An id outside 1 to 6 falls back to cake 1, which keeps the row index in partTable valid.
  _cakeId = cakeId >= 1 && cakeId <= 6 ? cakeId : 1;
  _prePath = "bakery/static/popup/cake/" + std::to_string(_cakeId);
  _curPartId = 1;
}

void Cake::onRender() {
  // A second call would add the four parts again.
  if (rendered_) return;
  rendered_ = true;
  display(_prePath + ".png");
  assembleCake();
}

void Cake::assembleCake() {
  setOpacity(0);
  const auto& row = partTable()[size_t(_cakeId - 1)];
  // Parts must be loaded in order, because finishOnePart looks up part n at index n - 1 of
  // _paintPart.
  for (int p = 1; p <= kParts; ++p) loadCakePart(p, row[size_t(p - 1)].pos, row[size_t(p - 1)].z);
  if (!_paintPart.empty()) _currentPart = _paintPart.front();
  loadGuideImg();
}

CakePart* Cake::loadCakePart(int partIndex, Point pos, int z, Node* parent) {
  std::string plain = _prePath + "/" + std::to_string(partIndex) + ".png";
  // One picture serves as the cover, the picture shown and the hit mask until a pigment is chosen;
  // Pigment::draw then resets the part with the coloured picture.
  EraseParams ep;
  ep.erasePath = plain;
  ep.showImgPaths = {plain};
  ep.judgeImg = plain;
  ep.paint = "common/paint/2.png";
  ep.paintSize = 3;
  auto part = BaseErase::create<CakePart>(ep);
  part->_popup = _popup;
  part->_earsePathPre = _prePath + "/" + std::to_string(partIndex) + "/";
  part->_partIndex = partIndex;
  part->setTag(partIndex);
  part->setPosition(pos);
  (parent ? parent : this)->addChild(part, z);
  part->render();
  _paintPart.push_back(Handle<CakePart>(part));
  return part.get();
}

void Cake::loadGuideImg() {
  CakePart* part = _currentPart.get();
  if (!part) return;
  auto guide = Sprite::create(_prePath + "/" + std::to_string(_curPartId) + "_1.png");
  guide->setPosition(part->getPosition());
  guide->setOpacity(0);
  // Drawn 20 above its part, which clears every part, as their z values run from 10 to 13.
  addChild(guide, part->getLocalZOrder() + 20);
  _guideImg = Handle<Sprite>(guide);
  showGuideLine();
}

void Cake::showGuideLine() {
  Sprite* g = _guideImg.get();
  if (!g) return;
  // Ends an earlier pulse or fade, which would otherwise pull the opacity against the new one.
  g->stopAllActions();
  g->setOpacity(0);
  g->runAction(act::repeatForever(act::sequence({act::fadeTo(0.8, 255), act::fadeTo(0.8, 60)})),
               kGuideTag);
}

// Only fades the outline; finishOnePart removes it when the next part is due.
void Cake::hideGuideLine() {
  Sprite* g = _guideImg.get();
  if (!g) return;
  g->stopAllActions();
  g->runAction(act::fadeTo(0.5, 0));
}

void Cake::finishOnePart(std::optional<Color3> color) {
  if (Sprite* g = _guideImg.get()) g->removeFromParent();
  _guideImg.reset();
  PopupCake* popup = _popup.get();
  // After the last part the pop-up takes over, and neither the part number nor the colour is
  // touched.
  if (_curPartId >= kParts) {
    if (popup) popup->makeFinish();
    return;
  }
  // The first colour given stays: parts painted with pigments 1, 3 and 4 leave that of pigment 3,
  // since pigment 1 brings none.
  if (color && popup && !popup->_cakeColor) popup->_cakeColor = color;
  ++_curPartId;
  // With too few parts loaded the handle is empty; loadGuideImg then shows nothing and
  // Pigment::draw refuses to paint.
  _currentPart = _paintPart.size() >= size_t(_curPartId) ? _paintPart[size_t(_curPartId - 1)]
                                                          : Handle<CakePart>();
  loadGuideImg();
}

}  // namespace town::bakery
