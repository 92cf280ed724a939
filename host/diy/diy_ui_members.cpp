// The members of the design button and the item bar that a guide drives: showing and hiding
// the button, the DIY UI's entry on a chosen category and group, the groups of the bar and
// the gates that hold its touches.
#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/error.h"
#include "engine/render.h"
#include "engine/shader.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diy_package.h"
#include "host/diy/diyroom_tool.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/storage.h"
#include "host/tools/guide_tool.h"

namespace town {

namespace {
constexpr float kGroupGlideTime = 0.25f;
constexpr int kRowGlideTag = 7301;

// Null both when the layer has no DIY frame and when the frame holds no such bar, so callers test
// one pointer.
DiyContentBar* barOf(BaseMainLayer* l) {
  DiyFrame* f = diyFrameOf(l);
  return f ? dynamic_cast<DiyContentBar*>(f->_diyContentBar.get()) : nullptr;
}
}  // namespace

// ---------------- Design button ----------------

void loadDiyUiExtras(DiyUi* ui) {
  if (!ui) return;
  auto touch = std::make_shared<DiyUiTouchNode>();
  touch->setContentSize(ui->getContentSize());
  touch->setAnchorPoint({0.5f, 0.5f});
  touch->p(ui->getContentSize().width / 2, ui->getContentSize().height / 2)->to(ui, 2);
  ui->_touchNode = Handle<DiyUiTouchNode>(touch);
  // An absent key counts as 1, so the sparkle is built until openDIY() has written 0.
  if (ST.getNumber(diy::kFirstDiy).value_or(1) == 0) return;
  auto sparkle = Sprite::create("common/light.png");
  setBlendFunc(*sparkle, BlendFunc::additive());
  sparkle->setScale(0.6f);
  sparkle->p(ui->getContentSize().width / 2, ui->getContentSize().height / 2)->to(ui, 0);
  sparkle->runAction(act::repeatForever(act::sequence({act::fadeTo(0.8, 90), act::fadeTo(0.8, 255)})));
  ui->_particle = Handle<Node>(sparkle);
}

void setDiyUiCategories(DiyUi* ui, const Value& catalogue) {
  if (!ui) return;
  ui->_items.clear();
  if (!catalogue.isTable()) return;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    Value cat = catalogue.at(i);
    DiyCategoryEntry e;
    // An entry without its own number takes its place counted from 1, so the third one gets id 3.
    // `_index` is the place in either case.
    e.id = cat.get("category").asInt(int(i) + 1);
    e._index = int(i) + 1;
    e._categoryName = cat.get("name").asString("");
    ui->_items.push_back(e);
  }
}

void DiyUi::draw(RenderContext& ctx) {
  if (ownOpacity_ <= 0) return;
  if (ownOpacity_ >= 255) {
    Sprite::draw(ctx);
    return;
  }
  // The button's opacity multiplies what it inherits: 51 under a parent at 0.5 draws at 0.1. The
  // pop puts the context back for whatever is drawn next.
  auto saved = ctx.push(ctx.world(), ctx.opacity() * (float(ownOpacity_) / 255.0f), ctx.color());
  Sprite::draw(ctx);
  ctx.pop(saved);
}

// The first match wins. The pointer goes into `_items`, so it does not outlive a new
// setDiyUiCategories().
const DiyCategoryEntry* DiyUi::getItemsForId(int id) const {
  for (auto& e : _items)
    if (e.id == id) return &e;
  return nullptr;
}

void DiyUi::showUi() {
  show();
  _isHide = false;
  _ignoreTouch = false;
}

void DiyUi::hideUi() {
  hide();
  _isHide = true;
  _ignoreTouch = true;
}

void DiyUi::stopGuide(bool) {
  GuideTool.removeHand(this);
  GuideTool.removeClickHand(this);
}

void DiyUi::uiEnter() {
  BaseMainLayer* l = LifeTool.layer();
  if (_guideDefaultItemId)
    if (const DiyCategoryEntry* e = getItemsForId(*_guideDefaultItemId); e && e->_index) _nowIndex = *e->_index;
  if (DiyFrame* f = diyFrameOf(l); f && !f->_isDiyMode) DiyroomTool.openDIY(l);
  if (DiyContentBar* bar = barOf(l)) {
    // A pending group goes before the guide's default, and that before the group the bar shows:
    // pending 3, default 2 and current 1 load 3.
    int group = bar->_pendingGroupIndex.value_or(_guideDefaultGroupIndex.value_or(bar->_nowIndex));
    bar->_pendingGroupIndex.reset();
    bar->loadPropsList(group);
    // openDIY() above has normally brought the bar in already. This covers furnishing mode that
    // was on with the bar out, and keeps the group just loaded.
    if (!bar->_isEnter) bar->enter({}, true);
  }
  _isUiEnter = true;
}

// ---------------- Item bar ----------------

void DiyContentBar::loadPropsList(int group) {
  _nowIndex = group;
  int first = -1, count = 0;
  for (size_t i = 0; i < _items.size(); ++i) {
    DiyContentItem* it = _items[i].get();
    if (!it || isNodeGone(it) || it->_category != _id || it->_groupIndex != group) continue;
    // The index counts through the whole row, not the group, because the items of all groups stand
    // side by side in it.
    if (first < 0) first = int(i);
    ++count;
  }
  _itemNum = count;
  _guideLazyLoadFinished = true;
  // An empty group is still recorded as current with a count of 0, but the row stays where it is.
  if (first < 0 || !_row) return;
  float width = _row->getContentSize().width + kItemWidth / 2;
  // Brings the group's first item to the left edge without scrolling past the row's end. With
  // items 100 wide, a view of 1000 and a width of 1500, item 6 asks for -600 and gets -500.
  float target = std::clamp(-float(first) * kItemWidth, std::min(0.0f, V.w - width), 0.0f);
  _row->stopActionByTag(kRowGlideTag);
  if (_guideLockAutoScroll) {
    _rowX = target;
    _row->setPositionX(target);
    _changeLock = false;
    return;
  }
  _changeLock = true;
  Handle<Node> h(self());
  auto done = act::fn([h, target] {
    if (auto* b = dynamic_cast<DiyContentBar*>(h.get())) {
      b->_rowX = target;
      b->_changeLock = false;
    }
  });
  _row->runAction(act::sequence({act::moveTo(kGroupGlideTime, Point(target, _row->getPositionY())), done}),
                  kRowGlideTag);
}

void DiyContentBar::loadGroupForGuide(int group, std::function<void()> cb) {
  bool lock = _guideLockAutoScroll;
  // A guide's group stands at once, so the items it points at are where they are drawn.
  _guideLockAutoScroll = true;
  loadPropsList(group);
  // Put back before the callback runs, so the callback sees the setting the guide had made.
  _guideLockAutoScroll = lock;
  if (cb) cb();
}

void DiyContentBar::stopAutoScroll() {
  if (!_row) return;
  // The stopped glide no longer reaches its closing step, so the lock is released here and `_rowX`
  // takes the place the row got to; the next scroll goes on from there.
  _row->stopActionByTag(kRowGlideTag);
  _rowX = _row->getPositionX();
  _changeLock = false;
}

bool DiyContentBar::letTouchThrough() {
  if (_diyroomSofaGuideBlockTouch && !_diyroomSofaGuideAllowTouch) return false;
  if (_diyroomSofaGuideTouchCallback) {
    // Called through a copy, since the callback may clear or replace the member while it runs.
    auto cb = _diyroomSofaGuideTouchCallback;
    guarded("touch", [&] { cb(); });
  }
  return true;
}

}  // namespace town
