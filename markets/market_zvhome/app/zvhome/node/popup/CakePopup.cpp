/*
 * Builds the pop-up's tabs, bars and cake, and decides what a tapped or dropped bar item does to
 * that cake. Bar cells report through uiEvent, which picks a handler by bar number; the handlers
 * change the cake, and updateTouchItem then derives the cell marks from the cake's state. Input
 * opens in afterEnter and is locked again on closing. Closing then runs in two steps: startQuit
 * finishes the cake, and afterQuit makes sure its result has been delivered.
 */
#include "app/zvhome/node/popup/CakePopup.h"

#include <algorithm>
#include <cmath>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/popup/Cake.h"
#include "app/zvhome/node/popup/CakeBar.h"
#include "engine/action.h"
#include "engine/director.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {

constexpr float kBarX = 579.1f, kBarY = 224;
// Tabs run downwards: tab 1 sits at 379, tab 2 at 379 - 103 = 276.
constexpr float kTabX = 685, kTabTop = 379, kTabStep = 103;
const Point kCakeBottom(260.6f, 50);
constexpr float kCakeScale = 1.1f;
// Icon scale in the bars; decorations each have their own.
constexpr float kBarIconScale[] = {0.23f, 0.6f, 0.5f};
// Indexed by item id - 1, so the item count must not exceed these six entries; bar 4 uses this
// table because the one above ends at bar 3.
constexpr float kDecorationIconScale[] = {0.45f, 0.45f, 0.8f, 0.7f, 0.7f, 0.7f};

std::string ui(const std::string& rel) { return std::string(CakePopup::kUi) + rel; }

}  // namespace

CakePopup::CakePopup() { TAG = "CakePopup"; }

void CakePopup::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  if (auto* ml = dynamic_cast<MainLayer*>(layer()))
    _layer = Handle<MainLayer>(std::static_pointer_cast<MainLayer>(ml->self()));
  _cakeId = _params.get("cakeId");
  _cakeColorId = _params.get("cakeColorId");
  _cakeCreamInfoTb = _params.get("cakeCreamInfoTb");
  _cakeDecInfoTb = _params.get("cakeDecInfoTb");
  // Blocks closing and lifting until afterEnter, while the tabs may already respond.
  _canTouch = false;
  _canTouchUi = true;
}

void CakePopup::onRender() {
  BasePopup::onRender();
  loadButton();
  if (Sprite* b = _button.get()) b->setTag(kCloseTag);
  Sprite* frame = _frame.get();
  if (!frame) return;
  frame->setPosition(V.w_2 - 40, V.h_2 - 40);
  // Dragged copies live in the layer, outside the frame; without a layer the pop-up itself holds
  // them.
  Node* copies = layer() ? static_cast<Node*>(layer()) : static_cast<Node*>(this);

  auto barBack = Sprite::create(ui("bar.png"));
  barBack->p(kBarX, kBarY)->to(frame, 1);

  for (int b = 1; b <= kBars; ++b) {
    std::vector<std::shared_ptr<BaseItem>> cells;
    for (int i = 1; i <= kItems; ++i) {
      ItemParams ip;
      ip.imgName = ui("grid.png");
      ip.image = CakeMove::picture(b, i);
      ip.id = i;
      ip.barId = b;
      ip.popup = this;
      ip.layer = copies;
      float scale = b == 4 ? kDecorationIconScale[i - 1] : kBarIconScale[b - 1];
      ip.values = Value::object({{"iconScale", scale}});
      if (b == 2 || b == 3) ip.values["offsetP"] = Value(Point(2, 0));
      cells.push_back(BaseItem::create<CakeItem>(ip));
    }
    ScrollviewParams sp;
    sp.contentSize = Size(130, 390);
    sp.items = cells;
    sp.showNum = 4;
    sp.values = Value::object({{"id", b}});
    auto bar = BaseScrollview::create(sp);
    bar->p(kBarX, kBarY)->to(frame, 5);
    bar->hide();
    _bars.push_back(Handle<BaseScrollview>(bar));

    auto tab = std::make_shared<CakeTab>();
    tab->setAnchorPoint({0.5f, 0.5f});
    tab->display(ui(std::to_string(b) + "_1.png"));
    tab->_id = b;
    tab->_bar = bar;
    tab->setTag(b);
    tab->p(kTabX, kTabTop - kTabStep * float(b - 1))->to(frame, 6);
    // Weak pointers, since the tab keeps this callback and belongs to the pop-up's own tree.
    std::weak_ptr<CakePopup> wp = selfAs<CakePopup>();
    std::weak_ptr<CakeTab> wt = tab;
    tab->bindTouch({[wp, wt](float, float, const Touches&) {
                      auto p = wp.lock();
                      auto t = wt.lock();
                      if (!p || !t || p->_isQuit || !p->_canTouchUi) return int(SIGN_TOUCH_NONE);
                      p->tabTouched(t.get());
                      return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                    },
                    nullptr, nullptr, nullptr});
    _uis.push_back(Handle<CakeTab>(tab));
  }

  CakeParams cp;
  cp.popup = this;
  cp.layer = copies;
  cp.id = _cakeId;
  cp.colorId = _cakeColorId;
  cp.creamInfoTb = _cakeCreamInfoTb;
  cp.decInfoTb = _cakeDecInfoTb;
  cp.size = kCakeScale;
  auto cake = Cake::create(cp);
  // The anchor at the bottom centre makes kCakeBottom the point the cake stands on.
  cake->setAnchorPoint({0.5f, 0});
  cake->p(kCakeBottom)->to(frame, 3);
  _cake = cake;
}

void CakePopup::afterEnter() {
  // The colour bar is the one open at the start; the marks then show the design the cake was built
  // from.
  onUiButton(2);
  for (int b = 1; b <= kBars; ++b) updateTouchItem(b);
  _canTouch = true;
}

Cake* CakePopup::cake() const {
  Cake* c = _cake.get();
  return c && !isNodeGone(c) ? c : nullptr;
}

CakeTab* CakePopup::tab(int index) const {
  return index >= 1 && index <= int(_uis.size()) ? _uis[size_t(index - 1)].get() : nullptr;
}

BaseScrollview* CakePopup::bar(int barId) const {
  // Bar numbers start at 1; anything out of range gives null, which items turns into an empty
  // list.
  return barId >= 1 && barId <= int(_bars.size()) ? _bars[size_t(barId - 1)].get() : nullptr;
}

std::vector<CakeItem*> CakePopup::items(int barId) const {
  std::vector<CakeItem*> out;
  if (BaseScrollview* b = bar(barId))
    for (auto& it : b->_items)
      if (auto* c = dynamic_cast<CakeItem*>(it.get()); c && !isNodeGone(c)) out.push_back(c);
  return out;
}

// ---------------- Tabs ----------------

void CakePopup::tabTouched(CakeTab* t) {
  // Ignores further tab touches during the 0.2 s bounce; the last step allows them again and
  // switches bars.
  _canTouchUi = false;
  soundEffect.playEffect(t->_id == 2 ? "sfx26106078" : "sfx26106079");
  float s = t->getScaleX();
  std::weak_ptr<CakePopup> wp = selfAs<CakePopup>();
  int id = t->_id;
  t->runAction(act::sequence(
      {act::scaleTo(0.1, s * 0.8f, s * 0.8f), act::scaleTo(0.1, 1, 1), act::fn([wp, id] {
         auto p = wp.lock();
         if (!p || p->_isQuit) return;
         p->_canTouchUi = true;
         p->onUiButton(id);
       })}));
}

void CakePopup::onUiButton(int index) {
  for (auto& h : _uis) {
    CakeTab* t = h.get();
    if (!t) continue;
    bool open = t->_id == index;
    t->stopAllActions();
    t->setScale(open ? 1.1f : 1.0f);
    t->display(ui(std::to_string(t->_id) + (open ? "_2.png" : "_1.png")));
    if (BaseScrollview* b = t->_bar.get()) b->setVisible(open);
  }
}

// ---------------- Marks ----------------

void CakePopup::updateTouchItem(int barId) {
  // Clears the old marks first, then marks whatever the cake holds now. Call it after the cake has
  // changed. Several uses of one item, such as two slots with cream 3, still mark one cell.
  auto cells = items(barId);
  for (CakeItem* c : cells)
    if (c->_isTouch) c->setMarked(false);
  Cake* k = cake();
  if (!k) return;
  std::vector<int> marked;
  switch (barId) {
    case 1:
      marked.push_back(k->_id);
      break;
    case 2:
      // Colour 0 is the plain cake and has no cell to mark.
      if (k->_colorId != 0) marked.push_back(k->_colorId);
      break;
    case 3:
      for (auto& h : k->_creamTb)
        if (CreamSlot* s = h.get(); s && s->_id != 0) marked.push_back(s->_id);
      break;
    case 4:
      for (auto& r : k->_decInfoTb)
        if (CakeMove* d = r.node.get(); d && !isNodeGone(d)) marked.push_back(d->_id);
      break;
    default:
      return;
  }
  for (CakeItem* c : cells)
    if (std::find(marked.begin(), marked.end(), c->_id) != marked.end()) c->setMarked(true);
}

// ---------------- Bar events ----------------

bool CakePopup::uiEvent(int barId, int id, CakeMove* move) {
  switch (barId) {
    case 1:
      return ui1Event(id, move);
    case 2:
      return ui2Event(id, move);
    case 3:
      return ui3Event(id, move);
    case 4:
      return ui4Event(id, move);
    default:
      return false;
  }
}

bool CakePopup::ui1Event(int id, CakeMove* move) {
  Cake* k = cake();
  if (!k || k->_isOver) return false;
  // A dragged shape must overlap the cake; a tap has no copy to test and goes straight through.
  if (move && !ND.detectCollision(move, k)) return false;
  k->changeCake(id);
  return true;
}

bool CakePopup::ui2Event(int id, CakeMove* move) {
  Cake* k = cake();
  if (!k || k->_isOver) return false;
  if (move && !ND.detectCollision(move, k)) return false;
  // The bowl is handed on with the colour. The cell lets go of it once this returns true.
  k->changeCakeColor(id, move);
  return true;
}

// Piping happens during the drag through judgeCream, so letting go has nothing left to do. The
// false answer makes the released bag fall away.
bool CakePopup::ui3Event(int, CakeMove*) { return false; }

bool CakePopup::ui4Event(int, CakeMove* move) {
  // A tap on a decoration places nothing, but counts as handled.
  if (!move) return true;
  Cake* k = cake();
  if (isNodeGone(move) || !k || k->_isOver) return false;
  if (!ND.detectCollision(move, k)) return false;
  // The fit test and the saved position both use the bottom centre, so the anchor moves there
  // before the point is converted into the cake's space.
  Tool.changeAnchorP(move, Point(0.5f, 0));
  Point pos = k->convertToNodeSpace(move->worldpoint());
  auto [fits, fitted] = k->judgeEdgeInside(move, pos);
  if (!fits) return false;
  // At 999 the decoration passes in front of the others during its jump; its own depth is set on
  // landing.
  Tool.resetParent(move, k, 999);
  // Lower on the cake means nearer to the viewer: y 60 gives 440 and is drawn over y 120, which
  // gives 380.
  int z = int(std::lround(500 - fitted.y));
  // Recorded before the animation with the landing point, so the marks and the design are right
  // even while it is still in the air.
  k->_decInfoTb.push_back({Handle<CakeMove>(move->selfAs<CakeMove>()), move->_id, fitted, z});
  soundEffect.playEffect("sfx26116036");
  Handle<CakeMove> hm(move->selfAs<CakeMove>());
  Handle<Cake> hk(k->selfAs<Cake>());
  // Ends any movement left from before, which would fight the jump for position and scale.
  move->stopAllActions();
  // Jump 0.3 s, squash 0.1 s, recover 0.05 s: the decoration can be lifted again after about 0.45
  // s.
  move->runAction(
      act::sequence({act::spawn({act::scaleTo(0.05, 1, 1), act::jumpTo(0.3, fitted, 50, 1)}),
                     act::fn([hm, hk, fitted, z] {
                       CakeMove* m = hm.get();
                       Cake* c = hk.get();
                       if (!m || !c) return;
                       m->setLocalZOrder(z);
                       soundEffect.playEffect("sfx26116092");
                       if (auto ps = Tool.createParticle("wawahuanlz2", c)) {
                         ps->setLocalZOrder(1000);
                         ps->setPosition(fitted + Point(0, m->ch() / 2));
                       }
                     }),
                     act::scaleTo(0.1, 1.1f, 0.95f), act::scaleTo(0.05, 1, 1), act::fn([hm, hk] {
                       CakeMove* m = hm.get();
                       Cake* c = hk.get();
                       // Once the cake is finished the decoration must stay locked, since lifting
                       // it would change a design already completed.
                       if (!m || !c || c->_isOver) return;
                       // The lift handler refuses a touch without this reference, and uses it to
                       // take the record out of the design.
                       m->_cake = hk;
                       m->_canTouch = true;
                     })}));
  return true;
}

// ---------------- Closing ----------------

void CakePopup::lock() {
  stopAllActions();
  // Each decoration has its own touch flag, so they are switched off one by one along with the
  // bars.
  if (Cake* k = cake())
    for (auto& r : k->_decInfoTb)
      if (CakeMove* d = r.node.get()) d->_canTouch = false;
  _canTouch = false;
  _canTouchUi = false;
  for (auto& h : _bars)
    if (BaseScrollview* b = h.get()) b->_canTouch = false;
}

void CakePopup::onCloseButton() {
  // The lock below clears _canTouch, so a second press during the 0.2 s wait is ignored.
  if (_isQuit || !_canTouch) return;
  lock();
  std::weak_ptr<CakePopup> wp = selfAs<CakePopup>();
  plan(
      [wp] {
        if (auto p = wp.lock()) p->quit();
      },
      0.2f);
}

void CakePopup::startQuit() {
  // Repeated for a quit that did not come through the close button; locking twice changes nothing
  // more.
  lock();
  if (Cake* k = cake()) k->cakeOver();
}

void CakePopup::afterQuit() {
  // Covers a pop-up that goes away before the cake's 0.1 s delay has run out; the cake does
  // nothing here if it has already delivered.
  if (Cake* k = cake()) k->deliverIfPending();
}

void CakePopup::loadParticle(int id) {
  Sprite* frame = _frame.get();
  if (!frame) return;
  const char* name = id == 1 ? "wawahuanlz2" : "wawahuanlz";
  if (auto ps = Tool.createParticle(name, frame)) {
    ps->setLocalZOrder(1000);
    // 150 above the point the cake stands on, at (260.6, 200) in the frame.
    ps->setPosition(kCakeBottom + Point(0, 150));
  }
  // One draw picks between two sounds, and id selects which pair they come from.
  bool first = N.random(1, 2) == 1;
  if (id == 1)
    soundEffect.playEffect(first ? "sfx26106081" : "sfx26106082");
  else
    soundEffect.playEffect(first ? "sfx26106076" : "sfx26106077");
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.popup.CakePopup", CakePopup);

}  // namespace town::zvhome
