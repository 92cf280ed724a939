// The sticker bar: an emoji page and a movement page of stickers that the child drags onto
// characters.
#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town {

static const char* kEmoji = "emoji";
static const char* kMovement = "movement";
// One tag for the page movements, so that a new one replaces the old without ending other actions
// of the page.
static constexpr int kPageTag = 7401;

// Finds the bar above a node, or null when it is not inside one.
static StickerBar* barOf(Node* n) {
  for (Node* p = n; p; p = p->getParent())
    if (auto* b = dynamic_cast<StickerBar*>(p)) return b;
  return nullptr;
}

// ---------------- StickerItem ----------------

void StickerItem::beganEven(float, float) {
  // The bar stays open while the child uses it.
  if (StickerBar* b = barOf(this)) b->stopAutoQuitAct();
}

// The sticker in the page stays put. What follows the finger is a copy on the layer, so it can
// leave the page and is drawn above nodes with a z below 999. Without a layer or an image there is
// nothing to drag.
NodePtr StickerItem::createMoveNode(float x, float y) {
  Node* l = layer();
  if (!l || _image.empty()) return nullptr;
  auto copy = Sprite::create(_image);
  copy->p(l->convertToNodeSpace(Point(x, y)))->to(l, 999);
  copy->setScale(1.1f);
  soundEffect.playEffect("sfx26101001");
  return copy;
}

// Decides what a released sticker does: characters under the copy's box are collected, those in
// the role bar are taken out, and the first by priority receives it. With none left, the copy
// falls down.
void StickerItem::endedEven(float, float) {
  Node* m = _move.get();
  if (!m || isNodeGone(m)) return;
  Rect box = m->getBoundingBoxWorld();
  std::vector<LifeNode*> found = LifeTool.getNodesByRect(box, {"RoleNode"});
  // Characters still in the role bar do not take stickers.
  found.erase(std::remove_if(found.begin(), found.end(),
                             [](LifeNode* r) {
                               return dynamic_cast<RoleScrollview*>(r->getParent()) != nullptr;
                             }),
              found.end());
  if (found.empty()) {
    fallDown();
    return;
  }
  LifeTool.sortByPriority(found);
  LifeNode* role = found.front();
  // The item lets go of the copy before it is removed, so _move does not refer to a removed node.
  _move.reset();
  m->remove();
  StickerBar::applySticker(role, _key, _id);
  if (FixedBarHooks* h = fixedBarHooks()) h->onNewUserStickerGuideSuccess(_key);
}

void StickerItem::endedEvenAll(float, float) {
  // The counterpart of beganEven, which stopped the countdown: it starts afresh when the touch
  // ends, but only for an open bar.
  if (StickerBar* b = barOf(this); b && b->_status == 1) b->autoQuitAct();
}

// ---------------- StickerBar ----------------

void StickerBar::applySticker(LifeNode* role, const std::string& key, int id) {
  if (isNodeGone(role)) return;
  soundEffect.playEffect("sfx26101003");
  if (key == kEmoji) {
    // The emoji pops up over the character's head for a moment.
    auto bubble = Sprite::create("common/sticker/emoji/" + std::to_string(id) + ".png");
    Size cs = role->getContentSize();
    bubble->p(cs.width / 2, cs.height + 30)->to(role, 200);
    bubble->setName("stickerBubble");
    // The bubble is a child of the character and would take on its scale. The inverse cancels
    // that: a character at 0.5 gives 2, so the emoji keeps its own size. A scale of 0 falls back
    // to 1.
    float inv = role->getScaleX() != 0 ? 1.0f / std::fabs(role->getScaleX()) : 1.0f;
    bubble->setScale(0);
    bubble->runAction(
        act::sequence({act::ease(act::scaleTo(0.3, inv, inv), "backout"), act::delay(2.0),
                       act::spawn({act::fadeOut(0.3), act::scaleTo(0.3, 0, 0)}), act::remove()}));
    return;
  }
  // Movements: a hop, a turn or a wiggle, the character back as it was afterwards.
  Point p = role->getPosition();
  float sx = role->getScaleX(), sy = role->getScaleY();
  // Ids start at 1 and take the three movements in turn: 1 hops, 2 turns, 3 wiggles, 4 hops again.
  switch ((id - 1) % 3) {
    case 0:
      // Two hops of height 60 that lead nowhere, after which place sets the exact starting point.
      role->runAction(act::sequence({act::jumpBy(0.5, Point(0, 0), 60, 2), act::place(p)}));
      break;
    case 1:
      // getRotation is read while the sequence is being built, so the last step returns to the
      // angle before the turn and not to one 360 degrees further.
      role->runAction(
          act::sequence({act::rotateBy(0.6, 360), act::rotateTo(0, role->getRotation())}));
      break;
    default:
      // The factors multiply the character's own scale, so a mirrored one stays mirrored: -1 goes
      // to -1.1, then -0.95, then back to -1.
      role->runAction(
          act::sequence({act::scaleTo(0.15, sx * 1.1f, sy * 0.9f),
                         act::scaleTo(0.15, sx * 0.95f, sy * 1.05f), act::scaleTo(0.1, sx, sy)}));
      break;
  }
}

void StickerBar::build(FixedNode* owner) {
  owner_ = owner;
  float xo = float(globals.X_OFFSET());
  auto icon = Sprite::create("common/sticker/icon.png");
  icon->p(V.w - 60 - xo, 60)->to(this, 5);
  icon->bindTouch({[this](float, float, const Touches&) {
                     if (!_isIconEnter || !isVisibleCascade()) return int(SIGN_TOUCH_NONE);
                     if (BaseMainLayer* l = LifeTool.layer(); l && l->_noTouch)
                       return int(SIGN_TOUCH_NONE);
                     if (_status == 1)
                       closeByChild();
                     else
                       enter();
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   nullptr, nullptr, nullptr});
  // Repeats the conditions of the icon's touch handler above without opening or closing anything,
  // so the two change together.
  icon->setTouchTakes([this](float, float) {
    BaseMainLayer* l = LifeTool.layer();
    return _isIconEnter && isVisibleCascade() && !(l && l->_noTouch);
  });
  _icon = icon;
  // Pages rest at pageOut_, beyond the right edge, and slide to pageIn_. Both have the same
  // height, so the movement is purely sideways.
  pageIn_ = Point(V.w - 75 - xo, V.h / 2 + 40);
  pageOut_ = Point(V.w + 120, V.h / 2 + 40);
  // Builds one page with its stickers, numbered from 1 as their image files are, and files it in
  // _barList under its key, where changeStickerBar looks it up. Pages start hidden outside the
  // screen.
  auto makePage = [&](const char* key, int count, std::vector<Handle<Node>>& icons) {
    ScrollviewParams sp;
    sp.contentSize = Size(110, 440);
    sp.showNum = 4;
    for (int i = 1; i <= count; ++i) {
      ItemParams ip;
      ip.imgName = "common/sticker/grid.png";
      ip.image = std::string("common/sticker/") + key + "/" + std::to_string(i) + ".png";
      ip.id = i;
      ip.barId = std::string(key) == kEmoji ? 1 : 2;
      auto item = BaseItem::create<StickerItem>(ip);
      item->_key = key;
      icons.push_back(Handle<Node>(item));
      sp.items.push_back(item);
    }
    auto page = BaseScrollview::create<StickerPage>(sp);
    page->_key = key;
    page->p(pageOut_)->to(this, 1);
    page->hide();
    _barList[key] = Handle<StickerPage>(page);
    return page;
  };
  auto emoji = makePage(kEmoji, kEmojiCount, _emojiIcons);
  makePage(kMovement, kMovementCount, _movementIcons);
  _bar = Handle<StickerPage>(emoji);
  auto sw = Sprite::create("common/sticker/switch.png");
  sw->p(0, 440 / 2 + 40)->to(this, 2);
  sw->hide();
  sw->bindTouch({[this](float, float, const Touches&) {
                   if (_status != 1 || !isVisibleCascade()) return int(SIGN_TOUCH_NONE);
                   changeStickerBar(false);
                   return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                 },
                 nullptr, nullptr, nullptr});
  sw->setTouchTakes([this](float, float) { return _status == 1 && isVisibleCascade(); });
  _switchBtn = sw;
}

void StickerBar::iconEnter(bool instant) {
  _isIconEnter = true;
  show();
  if (!_icon) return;
  _icon->stopAllActions();
  // Only the height changes between 60 and -80; x stays as build set it for the screen's width.
  Point at(_icon->getPositionX(), 60);
  if (instant)
    _icon->setPosition(at);
  else
    _icon->runAction(act::ease(act::moveTo(0.3, at), "backout"));
}

// Takes away the icon alone. An open page stays until quit is called.
void StickerBar::iconQuit(bool instant) {
  _isIconEnter = false;
  if (!_icon) return;
  _icon->stopAllActions();
  Point at(_icon->getPositionX(), -80);
  if (instant)
    _icon->setPosition(at);
  else
    _icon->runAction(act::ease(act::moveTo(0.3, at), "sinein"));
}

// Opens the page that _bar names, which is the emoji page at first and later the one last switched
// to. _status is 1 while the bar is open and becomes 2 on quit.
void StickerBar::enter() {
  StickerPage* page = _bar.get();
  if (!page) return;
  _status = 1;
  show();
  for (auto& [key, p] : _barList)
    if (p && p.get() != page) p->hide();
  page->show();
  page->_canTouch = true;
  // A page still sliding out would hide itself at the end of that movement.
  page->stopActionByTag(kPageTag);
  page->runAction(act::ease(act::moveTo(0.3, pageIn_), "sineout"), kPageTag);
  if (_switchBtn) {
    _switchBtn->setPosition(pageIn_.x, pageIn_.y + 440 / 2 + 40);
    _switchBtn->show();
  }
  autoQuitAct();
}

void StickerBar::quit(bool instant, bool fromGuide) {
  (void)fromGuide;
  // Repeated calls, or one before the first enter, end here.
  if (_status != 1) return;
  _status = 2;
  stopAutoQuitAct();
  if (_switchBtn) _switchBtn->hide();
  // Goes over all pages and not just the current one, so none is left taking touches or moving.
  for (auto& [key, p] : _barList) {
    if (!p) continue;
    p->_canTouch = false;
    p->stopAutoScroll();
    p->stopSorptionAct();
    p->stopActionByTag(kPageTag);
    // There is nothing to see of a hidden page, so it is put in place without a slide.
    if (instant || !p->isVisible()) {
      p->setPosition(pageOut_);
      p->hide();
    } else {
      p->runAction(act::sequence({act::ease(act::moveTo(0.3, pageOut_), "sinein"), act::hide()}),
                   kPageTag);
    }
  }
}

// The guide may refuse: when its hook returns true, the bar stays open. The countdown calls quit
// directly and does not ask.
void StickerBar::closeByChild() {
  if (FixedBarHooks* h = fixedBarHooks(); h && h->onNewUserStickerGuideClose()) return;
  quit(false, false);
}

void StickerBar::changeStickerBar(bool instant) {
  StickerPage* from = _bar.get();
  std::string fromKey = from ? from->_key : kEmoji;
  std::string toKey = fromKey == kEmoji ? kMovement : kEmoji;
  auto it = _barList.find(toKey);
  // A missing page ends the change before the guide is told of a beginning, so no beginning is
  // left without its end.
  if (it == _barList.end() || !it->second) return;
  StickerPage* to = it->second.get();
  if (FixedBarHooks* h = fixedBarHooks()) h->onNewUserStickerGuideBarSwitchBegin(fromKey);
  _bar = it->second;
  bool open = _status == 1;
  if (from) {
    from->stopAutoScroll();
    from->stopSorptionAct();
    from->stopActionByTag(kPageTag);
    from->hide();
    from->setPosition(pageOut_);
  }
  to->setPosition(open ? pageIn_ : pageOut_);
  auto done = [toKey] {
    if (FixedBarHooks* h = fixedBarHooks()) h->onNewUserStickerGuideBarSwitchEnd(toKey);
  };
  // On a closed bar only the choice changes: the next enter opens the new page, and the guide
  // hears of the end at once.
  if (!open) {
    done();
    return;
  }
  to->show();
  to->_canTouch = true;
  if (instant) {
    done();
    return;
  }
  // The new page starts flat at its final place and unfolds upright, while the old one has
  // vanished at once.
  to->setScale(1, 0);
  to->runAction(act::sequence({act::ease(act::scaleTo(0.2, 1, 1), "backout"), act::fn(done)}),
                kPageTag);
  autoQuitAct();
}

void StickerBar::stopAutoQuitAct() {
  if (autoQuitId_) unschedule(autoQuitId_);
  autoQuitId_ = 0;
}

void StickerBar::autoQuitAct() {
  // Cancelling the earlier countdown first means that one at most is running and each use gives
  // the full time again.
  stopAutoQuitAct();
  autoQuitId_ = plan(
      [this] {
        // The countdown has just run out, so its id is forgotten before quit, which would
        // otherwise try to cancel it.
        autoQuitId_ = 0;
        quit(false, true);
      },
      kAutoQuitTime);
}

}  // namespace town
