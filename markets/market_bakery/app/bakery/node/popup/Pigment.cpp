/*
 * Lets the player drag a paint tube from the bar onto the cake part that is due. ItemPigment hides
 * its own picture and creates a Pigment to be dragged, then checks at intervals whether the tube's
 * marker touches the part. The first successful draw ends the drag: the tube plays its squeeze and
 * removes itself, the cell reappears, and the pop-up is locked until Cake::finishOnePart has moved
 * on. The _canTouch flags of pop-up and bar must both be set before a tube can be taken.
 */
#include "app/bakery/node/popup/Pigment.h"

#include <cmath>

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/popup/Cake.h"
#include "app/bakery/node/popup/PopupCake.h"
#include "engine/action.h"
#include "host/tools/query.h"
#include "host/tools/tools.h"

namespace town::bakery {

// Gives the tint of the paint on the tube and the cell colour handed to the cake. Pigment 1 and
// unknown ids have neither, so callers must check before using them.
PigmentColors pigmentColors(int id) {
  switch (id) {
    case 2: return {Color3(255, 164, 115), Color3(255, 127, 96)};
    case 3: return {Color3(255, 116, 119), Color3(255, 94, 116)};
    case 4: return {Color3(121, 197, 252), Color3(46, 170, 250)};
    case 5: return {Color3(107, 249, 181), Color3(121, 238, 121)};
    case 6: return {Color3(225, 173, 252), Color3(196, 111, 244)};
    default: return {};
  }
}

// Shifted by one because the suffix _1 is the guide outline in Cake::loadGuideImg. Pigment 3 gives
// _4, so on part 2 of cake 3 the picture is bakery/static/popup/cake/3/2_4.png.
std::string pigmentKey(int id) { return std::string("_").append(std::to_string(id + 1)); }

// ---------------- Bar ----------------

void ScrollViewCake::ctor(const ScrollviewParams& params) {
  // Read ahead of the base constructor so that the path is already set whenever loadClippingNode
  // runs.
  _clipMaskImg = params.values.get("clipMaskImg").asString();
  BaseScrollview::ctor(params);
  _canTouch = true;
  Handle<ScrollViewCake> me(std::static_pointer_cast<ScrollViewCake>(self()));
  // Gives the cells a way back to the bar, whose _canTouch they check before handing out a tube.
  for (auto& it : _items)
    if (auto* cell = dynamic_cast<ItemPigment*>(it.get())) cell->_scrollView = me;
}

void ScrollViewCake::loadClippingNode() {
  BaseScrollview::loadClippingNode();
  if (!_clipMaskImg.empty()) addPicture(this, _clipMaskImg, {56.86f, 192}, -10);
}

void ScrollViewCake::enter(std::function<void()> cb) {
  // With a callback the bar leaves _canTouch as it is; without one it opens itself to touch.
  if (cb)
    cb();
  else
    _canTouch = true;
}

void ScrollViewCake::quit() {
  stopAutoScroll();
  stopSorptionAct();
  // Clearing the flag also stops the cells from creating tubes, while the calls below release the
  // bar's own touch handling.
  _canTouch = false;
  if (Node* c = _mclip.get()) c->unbindTouch();
  unbindTouch();
  stopAllActions();
}

// ---------------- Tube ----------------

void Pigment::ctor(Cake* cake, const std::string& colorKey, int id) {
  if (cake) _cake = Handle<Cake>(std::static_pointer_cast<Cake>(cake->self()));
  _cakeColor = colorKey;
  _id = id;
  _color = pigmentColors(id).tint;
  display(kTube);
  setAnchorPoint({0.5f, 0.5f});
  setRotation(kTurn);
  auto blob = addPicture(this, id == 1 ? "bakery/static/popup/colors/out/1.png"
                                       : "bakery/static/popup/colors/out/2.png",
                         {56.5f, 41}, 110);
  blob->setScale(0.92f);
  if (_color) blob->setColor(*_color);
  _colorNode = Handle<Sprite>(blob);
}

// Created on first use. The marker is a hidden child of the tube, so its world position follows
// the tube's movement and rotation; that point, not the finger, is what touches the cake.
Sprite* Pigment::helpNode() {
  if (!_helpNode) {
    auto marker = addPicture(this, "common/helpnode.png", {13, 85}, 0);
    marker->setScale(0.4f);
    marker->hide();
    _helpNode = Handle<Sprite>(marker);
  }
  return _helpNode.get();
}

bool Pigment::draw(Point startPos, Point pos) {
  Cake* cake = _cake.get();
  CakePart* part = cake ? cake->_currentPart.get() : nullptr;
  if (!part || part->_finish || !part->hit(pos)) return false;
  // The first contact with a new pigment only loads the coloured picture and returns false; paint
  // spreads at a later check that still hits. A fresh part has no colour, so it always takes this
  // step first.
  if (part->_color != _cakeColor) {
    part->_color = _cakeColor;
    part->reset({cake->_prePath + "/" + std::to_string(cake->_curPartId) + _cakeColor + ".png"});
    return false;
  }
  part->erasure(startPos, pos);
  return true;
}

void Pigment::doPressAct() {
  // The squeeze can start only once for a tube.
  if (_poly) return;
  // The plain picture is hidden and a deformable copy of it takes its place.
  setOpacity(0);
  auto poly = Tool.loadPolySprite(kTube, 3, 4);
  poly->setAnchorPoint({0.5f, 0.5f});
  poly->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(poly, 1);
  _poly = Handle<PolySprite>(poly);
  colorNodePressAct();
  auto d = std::make_shared<float>(30.f);
  auto step = std::make_shared<int>(0);
  Handle<Pigment> h(std::static_pointer_cast<Pigment>(self()));
  _pressAct = schedule(
      [h, d, step](float) {
        Pigment* p = h.get();
        if (!p) return;
        int s = ++*step;  // 1 to 24
        int i = (s - 1) % 12 + 1;
        bool firstPass = s <= 12;
        p->_pressEnd = !firstPass;
        // Two squeezes of 12 steps: v starts at 27.5 and shrinks almost to 0 by step 11, step 12
        // sets it back to 30, and the second pass shrinks again. At step 24 the factor is 0, so
        // the tube has its own shape again as it falls.
        if (i == 12 && firstPass)
          *d = 30;
        else
          *d = *d * float(12 - i) / 12.f;
        float v = *d;
        PolySprite* poly = p->_poly.get();
        if (poly) {
          Tool.changePolySprite(poly, 2, {-v / 1.5f, 0});
          Tool.changePolySprite(poly, 3, {-v, -v});
          Tool.changePolySprite(poly, 6, {-v, -v / 2});
          Tool.changePolySprite(poly, 10, {v / 1.5f, v / 1.5f});
          Tool.changePolySprite(poly, 7, {v / 2, v / 2});
          Tool.changePolySprite(poly, 9, {-v / 8, v / 8});
          Tool.changePolySprite(poly, 11, {-v / 8, v / 8}, true);
        }
        if (s == 24) p->fallDown();
      },
      0.03f, 23, 0.03f);
}

void Pigment::colorNodePressAct() {
  Sprite* blob = _colorNode.get();
  if (!blob) return;
  blob->setOpacity(0);
  auto poly = Tool.loadPolySprite(_id == 1 ? "bakery/static/popup/colors/out/1.png"
                                           : "bakery/static/popup/colors/out/2.png",
                                  3, 3);
  if (_color) poly->setColor(*_color);
  poly->setAnchorPoint({0.5f, 0.5f});
  poly->setPosition(blob->getContentSize().width / 2, blob->getContentSize().height / 2);
  blob->addChild(poly, 1);
  Handle<PolySprite> ph(poly);
  Handle<Sprite> bh(std::static_pointer_cast<Sprite>(blob->self()));
  auto s = std::make_shared<float>(0.f);
  auto d = std::make_shared<float>(8.f);
  auto step = std::make_shared<int>(0);
  blob->schedule(
      [ph, bh, s, d, step](float) {
        int i = ++*step;
        *s = *s * 1.3f + 1;
        *d = *d * float(12 - i) / 12.f;
        float S = *s, D = *d;
        if (PolySprite* p = ph.get()) {
          Tool.changePolySprite(p, 3, {-S / 2 - D / 1.5f, S / 2 - D / 1.5f});
          Tool.changePolySprite(p, 9, {-1.9f * S - D / 1.5f, 1.9f * S - D / 1.5f});
          Tool.changePolySprite(p, 6, {-1.2f * S, 1.2f * S});
          Tool.changePolySprite(p, 5, {-S / 2, S / 2});
          Tool.changePolySprite(p, 8, {-1.2f * S, 1.2f * S});
          Tool.changePolySprite(p, 7, {D, S / 2 + D}, true);
        }
        // The blob is gone after about 0.36 s, halfway through the tube's squeeze, and takes the
        // deformed copy with it as its child.
        if (i == 6)
          if (Sprite* b = bh.get()) b->removeFromParent();
      },
      0.06f, 5, 0.06f);
}

void Pigment::fallDown() {
  // Stops the squeeze first, so that it cannot go on deforming a tube that is leaving.
  if (_pressAct) unschedule(_pressAct);
  _pressAct = 0;
  Point at = getPosition();
  runAction(act::sequence(
      {act::ease(act::moveTo(0.3, Point(at.x, at.y - 150)), "in", 3), act::remove()}));
}

// ---------------- Cell ----------------

void ItemPigment::ctor(const ItemParams& params) {
  // createContent centres the tube by this size, so it is set before the base constructor; setting
  // it again afterwards makes it the final size whatever the base does.
  setContentSize(Size(110, 94));
  _color = pigmentColors(params.id).cell;
  BaseItem::ctor(params);
  setContentSize(Size(110, 94));
  setTag(params.id);
}

void ItemPigment::createContent() {
  Size cs = getContentSize();
  auto tube = Sprite::create(_image);
  tube->setPosition(cs.width / 2 - 1, cs.height / 2);
  addChild(tube, 1);
  addPicture(tube.get(), "bakery/static/popup/colors/" + std::to_string(_id) + ".png",
             {57.01f, 40}, 50);
  addPicture(tube.get(), "bakery/static/popup/colors/light.png", {49.3f, 49.28f}, -1);
  _content = Handle<Sprite>(tube);
}

PopupCake* ItemPigment::popup() const { return dynamic_cast<PopupCake*>(_popup.get()); }

void ItemPigment::beganEven(float, float) {
  _isTouch = true;
  // Cleared at the start of a touch. Once paint has been laid, the rest of that same touch does
  // nothing.
  _painted = false;
}

NodePtr ItemPigment::createMoveNode(float x, float y) {
  PopupCake* p = popup();
  Sprite* content = _content.get();
  ScrollViewCake* bar = _scrollView.get();
  // A hidden content picture means this cell's tube is still out, so no second one is created.
  if (!_canTouch || !p || !p->_canTouch || (bar && !bar->_canTouch) || !content ||
      !content->isVisible() || _painted)
    return nullptr;
  Node* l = layer();
  if (!l) return nullptr;
  auto tube = std::make_shared<Pigment>();
  tube->ctor(p->_cake.get(), pigmentKey(_id), _id);
  tube->setPosition(l->convertToNodeSpace(Point(x, y)));
  l->addChild(tube, 999);
  tube->_canTouch = true;
  // The cell looks empty while its tube is away; appearCell brings the picture back.
  content->hide();
  return tube;
}

void ItemPigment::movedEven(float x, float y) {
  if (_painted) return;
  // Opened before the base moves the tube, so _lastPos starts from where the marker was before
  // this move.
  openTouchCheckCrash();
  BaseItem::movedEven(x, y);
  if (Node* m = _move.get()) qx::si::Tool::limitRectMove(qx::si::LimitRectMoveParams(m));
}

void ItemPigment::endedEven(float, float) {
  if (_painted) return;
  // The checks end before the tube falls, so it cannot paint on its way down.
  stopCheckCrashAction();
  if (_move) {
    fallDown();
    appearCell();
  }
}

void ItemPigment::appearCell() {
  Sprite* content = _content.get();
  // A picture already visible is left alone, which keeps the pop-in from replaying.
  if (!content || content->isVisible()) return;
  content->show();
  content->setScale(0);
  content->runAction(act::ease(act::scaleTo(0.2, 1, 1), "backout"));
}

void ItemPigment::openTouchCheckCrash() {
  // Called on every move, but only one check runs at a time. Without a tube the flag stays clear
  // and the next move tries again.
  if (_hasOpenCheck) return;
  Pigment* t = tube();
  if (!t) return;
  _hasOpenCheck = true;
  _lastPos = t->helpNode()->worldpoint();
  Handle<ItemPigment> h(std::static_pointer_cast<ItemPigment>(self()));
  _checkCrashAction = schedule(
      [h](float) {
        ItemPigment* cell = h.get();
        if (!cell) return;
        Pigment* t = cell->tube();
        if (!t || isNodeGone(t)) return;
        Point p = t->helpNode()->worldpoint();
        if (t->draw(cell->_lastPos, p)) {
          // Painting has stopped this check and let go of the tube, so nothing more may be done
          // with it here.
          cell->paintSuccessEvent();
          return;
        }
        cell->_lastPos = p;
      },
      kCheck, -1, kCheck);
}

void ItemPigment::stopCheckCrashAction() {
  if (_checkCrashAction) unschedule(_checkCrashAction);
  _checkCrashAction = 0;
  // Clearing the flag lets the next drag open a new check.
  _hasOpenCheck = false;
}

void ItemPigment::paintSuccessEvent() {
  stopCheckCrashAction();
  _painted = true;
  PopupCake* p = popup();
  Cake* cake = p ? p->_cake.get() : nullptr;
  if (cake) cake->hideGuideLine();
  // Must come before _move is reset, since tube() finds the tube through it. From here the tube
  // belongs to its layer alone and removes itself after falling.
  if (Pigment* t = tube()) t->doPressAct();
  appearCell();
  _move.reset();
  if (!p) return;
  // No tube can be taken during the pause, so paint cannot reach the cake before the next part is
  // current.
  p->_canTouch = false;
  Handle<PopupCake> ph(std::static_pointer_cast<PopupCake>(p->self()));
  // Copied, so that the delayed step needs only the pop-up and not this cell.
  std::optional<Color3> color = _color;
  p->plan(
      [ph, color] {
        PopupCake* pop = ph.get();
        if (!pop) return;
        // Runs after the pause if the pop-up still exists: touch is opened again and the cake
        // moves to its next part, or ends after the last.
        pop->_canTouch = true;
        if (Cake* c = pop->_cake.get()) c->finishOnePart(color);
      },
      PopupCake::kPartPause);
}

}  // namespace town::bakery
