/*
 * Assembles the drawing pad's window, routes its bar events and saves the drawing on closing.
 * onRender builds the tabs with their bars, the board, the eraser and the first pen; the tools get
 * the same `_drawBoard` and the node from drawLayer. Taps and drops on cells arrive through
 * uiEvent, which recolours the pen or slaps down a sticker that becomes canvas paint. `_canTouch`
 * gates taps on cells and `_canTouchUi` gates the tabs. After closing, the board is shot into a
 * numbered picture file.
 */
#include "app/zvhome/node/draw/DrawPopup.h"

#include "app/zvhome/node/draw/Draw.h"
#include "app/zvhome/node/draw/DrawItem.h"
#include "app/zvhome/node/draw/DrawScrollview.h"
#include "app/zvhome/node/draw/DrawTools.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

constexpr int kBars = 3;
constexpr int kCells = 8;
constexpr float kTabX = 740;
constexpr float kTabTopY = 350;
constexpr float kTabGap = 135;

}  // namespace

DrawPopup::DrawPopup() { TAG = "CakePopup"; }

void DrawPopup::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  if (BaseMainLayer* l = params.layer ? params.layer : layer())
    _layer = Handle<BaseMainLayer>(std::static_pointer_cast<BaseMainLayer>(l->self()));
}

// The node the tools hang on: the main layer if there is one, otherwise the pop-up itself, so the
// result is not null.
Node* DrawPopup::drawLayer() const {
  if (BaseMainLayer* l = _layer.get()) return l;
  return const_cast<DrawPopup*>(this);
}

// ---------------- Building ----------------

void DrawPopup::onRender() {
  BasePopup::onRender();
  loadButton();
  loadUi();
  // The board has to exist before the eraser and the pen, which both take its pointer as they are
  // made.
  loadDrawBoard();
  loadEarserBox();
  loadPen();
}

void DrawPopup::loadUi() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  frame->setPosition(V.w_2 - 50, V.h_2 - 70);
  frame->setTouchCascadeDetected(true);
  Sprite::create(pic("ui/btnbg.png"))->p(800, 220)->to(frame, 1);
  Sprite::create(pic("ui/bar.png"))->p(694, 220)->to(frame, 3);
  for (int i = 1; i <= kBars; ++i) {
    auto tab = std::make_shared<DrawTab>();
    tab->display(pic("ui/btn1.png"));
    tab->setAnchorPoint({0, 0.5f});
    tab->_id = i;
    // Counts down from the top: tabs 1, 2 and 3 sit at y 350, 215 and 80. `_pos` is the rest
    // position that later slides are measured from.
    tab->_pos = Point(kTabX, kTabTopY - kTabGap * float(i - 1));
    tab->_offset = 10;
    tab->p(tab->_pos)->to(frame, 2);
    auto icon = Sprite::create(pic("ui/" + std::to_string(i) + "_1.png"));
    icon->p(DrawTab::kPos1)->to(tab.get(), 1);
    tab->_pattern = icon;
    auto bar = loadItem(i);
    bar->p(694, 220)->to(frame, 4);
    tab->_bar = bar;
    // The callback is stored on the tab; a strong pointer to the tab in it would make the tab own
    // itself.
    std::weak_ptr<DrawPopup> wp = selfAs<DrawPopup>();
    std::weak_ptr<DrawTab> wt = tab;
    tab->bindTouch({[wp, wt](float, float, const Touches&) {
                      auto p = wp.lock();
                      auto t = wt.lock();
                      return p && t && p->onTabTouch(t.get()) ? int(SIGN_TOUCH_BEGAN_SWALLOWS)
                                                              : int(SIGN_TOUCH_NONE);
                    },
                    nullptr, nullptr, nullptr});
    _uis.push_back(tab);
  }
}

std::shared_ptr<DrawScrollview> DrawPopup::loadItem(int barId) {
  ScrollviewParams sp;
  sp.contentSize = Size(120, 380);
  sp.showNum = 4;
  for (int c = 1; c <= kCells; ++c) {
    ItemParams ip;
    ip.imgName = pic("ui/grid.png");
    // Cell pictures are found by number: bar 2, cell 5 shows 2/5.png.
    ip.image = pic(std::to_string(barId) + "/" + std::to_string(c) + ".png");
    ip.id = c;
    ip.barId = barId;
    ip.popup = this;
    sp.items.push_back(DrawItem::create(ip));
  }
  sp.values["id"] = barId;
  return DrawScrollview::create(sp);
}

void DrawPopup::loadDrawBoard() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  auto board = Draw::create(this, drawLayer());
  board->p(327.5f, 220.4f)->to(frame, 2);
  _drawBoard = board;
}

void DrawPopup::loadEarserBox() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  auto box = Sprite::create(pic("earserBox.png"));
  box->setAnchorPoint({0, 0});
  box->p(23.8f, 22.1f)->to(frame, 3);
  _earserBox = box;
  DrawToolParams tp;
  tp.popup = this;
  tp.layer = drawLayer();
  tp.drawBoard = _drawBoard.get();
  tp.earserBox = box.get();
  auto earser = DrawEarser::create(tp);
  Size s = box->getContentSize();
  earser->p(s.width / 2, s.height / 2)->to(box.get(), 999);
  _earser = earser;
}

void DrawPopup::loadPen() {
  DrawToolParams tp;
  tp.popup = this;
  tp.layer = drawLayer();
  tp.drawBoard = _drawBoard.get();
  auto pen = DrawPen::create(tp);
  // The pen starts invisible and at a fifth of its size; afterEnter later calls its enter.
  pen->setOpacity(0);
  pen->setScale(0.2f);
  pen->p(200, 300)->to(drawLayer(), 999);
  _pen = pen;
}

// ---------------- Opening ----------------

void DrawPopup::onEnterTransitionFinish() {
  BasePopup::onEnterTransitionFinish();
  onUiButton(1);
  _canTouch = true;
}

void DrawPopup::afterEnter() {
  if (DrawPen* pen = _pen.get(); pen && !isNodeGone(pen)) pen->enter();
  _canTouch = true;
}

// ---------------- Tabs ----------------

bool DrawPopup::onTabTouch(DrawTab* tab) {
  if (!tab || !_canTouchUi || _isQuit) return false;
  // Blocks further tab touches until the sequence below ends and its last step sets the flag
  // again.
  _canTouchUi = false;
  soundEffect.playEffect(tab->_id == 2 ? "sfx26106078" : "sfx26106079");
  // A tab already pushed out has nowhere to slide, so a delay of the same 0.2 s keeps the timing
  // equal.
  ActionPtr slide = act::delay(0.2);
  if (!tab->_isPitchOn) {
    tab->_isPitchOn = true;
    slide = act::ease(act::moveTo(0.2, Point(tab->_pos.x + tab->_offset, tab->_pos.y)), "backin");
  }
  float s = tab->getScaleX();
  std::weak_ptr<DrawPopup> wp = selfAs<DrawPopup>();
  int id = tab->_id;
  tab->stopAllActions();
  tab->runAction(
      act::sequence({act::spawn({slide, act::sequence({act::scaleTo(0.1, s * 0.8f, s * 0.8f),
                                                       act::scaleTo(0.1, 1, 1)})}),
                     act::fn([wp, id] {
                       auto p = wp.lock();
                       if (!p) return;
                       p->_canTouchUi = true;
                       p->onUiButton(id);
                     })}));
  return true;
}

// Sets position, scale and picture outright for chosen and unchosen tabs alike, so it also tidies
// up a slide or squeeze cut short by stopAllActions. With index 2, tab 2 stands at x 750 and the
// others at 740.
void DrawPopup::onUiButton(int index) {
  for (auto& h : _uis) {
    DrawTab* tab = h.get();
    if (!tab) continue;
    tab->setScale(1);
    bool chosen = tab->_id == index;
    tab->setPositionX(chosen ? tab->_pos.x + tab->_offset : tab->_pos.x);
    if (DrawScrollview* bar = tab->_bar.get()) bar->setVisible(chosen);
    tab->display(pic(chosen ? "ui/btn2.png" : "ui/btn1.png"));
    if (Sprite* icon = tab->_pattern.get())
      icon->setPosition(chosen ? DrawTab::kPos2 : DrawTab::kPos1);
    tab->_isPitchOn = chosen;
  }
}

// ---------------- Bars ----------------

bool DrawPopup::uiEvent(int barId, int id, Node* move) {
  // The result tells DrawItem whether the dragged node was taken: false makes it drop a sticker
  // copy, true leaves the copy to the pop-up.
  switch (barId) {
    case 1:
      return ui1Event(id, move);
    case 2:
      return ui2Event(id, move);
    case 3:
      return ui3Event(id, move);
    default:
      return false;
  }
}

bool DrawPopup::ui1Event(int id, Node* move) {
  if (move) return true;  // the dragged pen stays where it was let go
  if (DrawPen* pen = _pen.get(); pen && !isNodeGone(pen)) pen->changeColor(id);
  return true;
}

bool DrawPopup::ui2Event(int id, Node* move) {
  // A tapped sticker has no copy to place; it counts as handled and nothing is painted.
  if (!move) return true;
  auto* copy = dynamic_cast<DrawMove*>(move);
  Draw* board = _drawBoard.get();
  // The copy must touch the board, otherwise the refusal sound plays and the cell lets the copy
  // fall.
  if (copy && board && ND.detectCollision(board, copy)) {
    slapSticker(copy, id);
    return true;
  }
  soundEffect.playEffect("sfx26106083");
  return false;
}

bool DrawPopup::ui3Event(int id, Node* move) { return ui2Event(id, move); }

void DrawPopup::slapSticker(DrawMove* move, int id) {
  Node* parent = move->getParent();
  if (!parent) return;
  Point p = move->getPosition();
  Point world = move->worldpoint();
  // The offset is added in world units and then converted, so the wind-up covers the same distance
  // whatever the parent's scale.
  Point aside = parent->convertToNodeSpace(world + Point(40, -40));
  float s = N.random(1, 10) % 2 == 0 ? 1.0f : -1.0f;
  float scale = move->getScaleX();
  move->unbindTouch();
  move->stopAllActions();
  std::weak_ptr<DrawPopup> wp = selfAs<DrawPopup>();
  std::weak_ptr<DrawMove> wm = move->selfAs<DrawMove>();
  // Lasts 0.3 s. The skews cancel, -8 and +8 for s = 1, and the scale ends at 1, so the copy is
  // back at its drop point and upright when the picture is painted.
  move->runAction(act::sequence(
      {act::spawn({act::moveTo(0.2, aside), act::scaleTo(0.2, scale * 1.1f, scale * 1.1f),
                   act::skewBy(0.2, -8 * s, 0)}),
       act::delay(0.05),
       act::spawn({act::moveTo(0.05, p), act::scaleTo(0.05, 1, 1), act::skewBy(0.05, 8 * s, 0)}),
       act::fn([wp, wm, id] {
         auto popup = wp.lock();
         auto m = wm.lock();
         if (!popup || !m) return;
         // The painted picture takes over from the node, which act::remove then takes away;
         // painting before that step leaves no gap.
         if (Draw* board = popup->_drawBoard.get(); board && !isNodeGone(board))
           board->creatImg(m->_imagePath, m->worldpoint());
         popup->playDecorateSnd(id);
         popup->loadParticle(1);
       }),
       act::remove()}));
}

void DrawPopup::updateTouchItem(int barId, int id) {
  // Bars count from 1 while `_uis` counts from 0; the check also covers a bar not built yet.
  if (barId < 1 || size_t(barId) > _uis.size()) return;
  DrawTab* tab = _uis[size_t(barId - 1)].get();
  DrawScrollview* bar = tab ? tab->_bar.get() : nullptr;
  if (!bar) return;
  for (auto& it : bar->_items) {
    auto* cell = dynamic_cast<DrawItem*>(it.get());
    if (cell && cell->_isTouch) cell->setHighlight(false);
  }
  // Bars 1 and 2 keep the last cell marked; bar 3 goes plain after use, and id 0 just clears the
  // bar.
  if ((barId == 1 || barId == 2) && id != 0) {
    for (auto& it : bar->_items) {
      auto* cell = dynamic_cast<DrawItem*>(it.get());
      if (cell && cell->_id == id) cell->setHighlight(true);
    }
  }
}

void DrawPopup::setPen(const std::shared_ptr<DrawPen>& pen) {
  // Setting the pen already in use must not make it quit, hence the comparison.
  if (DrawPen* old = _pen.get(); old && !isNodeGone(old) && old != pen.get()) old->quit();
  _pen = pen;
}

// ---------------- Effects ----------------

void DrawPopup::loadParticle(int id) {
  // Ids 1 and 2 also index `_particles`, so others are turned away before the lookup.
  if (id != 1 && id != 2) return;
  ParticleSystem* ps = _particles[id].get();
  if (ps && !isNodeGone(ps)) {
    // A live system is restarted rather than made again, so repeated stickers add no nodes.
    ps->resetSystem();
  } else {
    auto made = Tool.createParticle(id == 1 ? "wawahuanlz2" : "wawahuanlz", this, false);
    if (made) {
      float x = float(globals.X_OFFSET()), y = float(globals.Y_OFFSET());
      made->setPosition(id == 1 ? Point(357 + x, 320 + y) : Point(343 + x, 230 + y));
      made->setLocalZOrder(500);
      _particles[id] = made;
    }
  }
  bool first = N.random(1, 2) == 1;
  if (id == 1)
    soundEffect.playEffect(first ? "sfx26106081" : "sfx26106082");
  else
    soundEffect.playEffect(first ? "sfx26106076" : "sfx26106077");
}

void DrawPopup::playDecorateSnd(int id) {
  soundEffect.playEffect(id % 2 == 0 ? "sfx26106085" : "sfx26106084");
}

// ---------------- Saving ----------------

void DrawPopup::afterQuit() { shotDrawBoard(); }

void DrawPopup::shotDrawBoard() {
  // With nothing stored yet the first drawing gets number 2 (1 + 1). The number is stored before
  // the checks below, so a failed save still uses one up.
  int n = int(ST.getNumber(kIndexKey).value_or(1)) + 1;
  ST.setNumber(kIndexKey, n);
  auto path = PH.combine(cameraPhotoPath(), "/drawBoard/" + std::to_string(n) + ".png");
  Draw* board = _drawBoard.get();
  if (!path || !board || isNodeGone(board)) {
    release_print("[DRAW] drawing", n, "not saved: no picture folder or no surface");
    return;
  }
  // A sprite frame cached from an older picture at this path could be shown instead of the new
  // drawing.
  if (IO.exists(*path)) R.removeSpriteFrameByImageName(*path);
  // The closing has shrunk the frame: the drawing is shot at its own size, the frame put back
  // to scale 1 for the moment of the shot.
  Sprite* frame = _frame.get();
  float sx = frame ? frame->getScaleX() : 1, sy = frame ? frame->getScaleY() : 1;
  if (frame) frame->setScale(1);
  ShotParams sp;
  sp.renderBackground = true;
  sp.nodes = {board->self()};
  // Read after the frame's scale is reset, since the box in world units follows that scale.
  sp.rect = board->getBoundingBoxWorld();
  sp.path = *path;
  sp.isClippingNode = true;
  sp.backgroundColor = Color4B(255, 230, 201, 0);
  _lastSaved = SO.shot(sp);
  if (frame) frame->setScale(sx, sy);
}

TOWN_PACKAGE_CLASS("zvhome", DrawPopup::kModule, DrawPopup);

}  // namespace town::zvhome
