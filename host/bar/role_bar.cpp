// The role bar: the row of characters, its drop catcher and its category tabs.
#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/saved_layouts.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town {

static constexpr int kDemoTag = 7301;
static constexpr int kMoveTag = 7302;

// Gives null when there is no layer or the layer does not implement the hooks, so callers test the
// result before using it.
FixedBarHooks* fixedBarHooks() { return dynamic_cast<FixedBarHooks*>(LifeTool.layer()); }

Value defaultRoleBarEntries() {
  auto role = [](const char* cls, Value params) {
    return Value::object({{"node", cls}, {"params", params}});
  };
  // Characters of looks that no place's table puts anywhere (the home's family and its baby,
  // the hospital's patients and the nursery's babies are the places' own), so each character
  // of the town is there once: the player's own character first.
  return Value::list({
      role("R_child", Value::object({{"name", "diy1"}, {"tag", 2}})),
      role("R_child", Value::object({{"tag", 4}})),
      role("R_adult", Value::object({{"tag", 2}})),
      role("R_adult", Value::object({{"tag", 3}})),
      role("R_baby", Value::object({{"tag", 2}})),
      role("R_baby", Value::object({{"tag", 3}})),
  });
}

static bool isLive(const Handle<LifeNode>& h) { return h && !isNodeGone(h); }

// ---------------- RoleScrollview ----------------

RoleScrollview::RoleScrollview() {
  // Tools check a character's parent by this name to know it sits in the role bar.
  setName("scrollview");
}

void RoleScrollview::bindRowTouch() {
  // The order of these tests decides who gets the finger: a closed or disabled row lets it
  // through, a blocking demonstration swallows it, and a touch on a character is left alone before
  // scrolling is considered.
  bindTouch({[this](float x, float y, const Touches&) {
               if (!_isEnter || !_canTouch || _zvhomeGuideDisableScroll)
                 return int(SIGN_TOUCH_NONE);
               // Swallowed without setting touching_, so this touch does not start a scroll and
               // the demonstration keeps control of offset_.
               if (!_zvhomeGuideSlideDemoNodes.empty() && !demoAllowTouch_)
                 return int(SIGN_TOUCH_BEGAN_SWALLOWS);
               if (BaseMainLayer* l = LifeTool.layer(); l && l->_noTouch)
                 return int(SIGN_TOUCH_NONE);
               Point w(x, y);
               // A touch on a character is the toolkit's: it lifts the character out.
               for (LifeNode* r : shownRoles())
                 if (r->isVisible() && !r->_ignoreTouch &&
                     r->getBoundingBoxWorld().containsPoint(w))
                   return int(SIGN_TOUCH_NONE);
               // A finger on the row catches it: a glide still running would go on changing
               // offset_ under the finger.
               if (glideId_) unschedule(glideId_);
               glideId_ = 0;
               touching_ = true;
               last_ = w;
               velocity_ = 0;
               return int(SIGN_TOUCH_BEGAN_SWALLOWS);
             },
             [this](float x, float, const Touches&) {
               if (!touching_) return int(SIGN_TOUCH_NONE);
               float dx = x - last_.x;
               last_.x = x;
               // The offset runs against the finger: a move 10 to the left gives dx = -10 and
               // raises offset_ by 10, which shifts the characters left.
               scrollBy(-dx);
               // Speed in units per second, taken from the latest move alone and counted as one
               // frame's worth. With a frame of 1/60 s, a move of 10 gives 600.
               velocity_ = -dx / Director::kFrameTime;
               return int(SIGN_TOUCH_NONE);
             },
             [this](float, float, const Touches&) {
               if (!touching_) return;
               touching_ = false;
               // A slow release, or one after stopAutoAct, leaves the row where the finger put it.
               if (!autoOn_ || std::fabs(velocity_) < 30) return;
               glideId_ = scheduleUpdate(
                   [this](float dt) {
                     // The power of dt makes the slowdown independent of the frame rate: 3% of the
                     // speed is left after one second, so 1000 falls to 30.
                     velocity_ *= std::pow(0.03f, dt);
                     float before = offset_;
                     scrollBy(velocity_ * dt);
                     // An unchanged offset_ means scrollBy clamped the step at an end of the row,
                     // so the glide ends there instead of running on against the limit.
                     if (std::fabs(velocity_) < 20 || before == offset_) {
                       unschedule(glideId_);
                       glideId_ = 0;
                     }
                   },
                   0);
             },
             nullptr});
  // Answers whether the row would take a touch, without starting a scroll. Its tests repeat those
  // of the began handler above in the same order, so a change to one belongs in both.
  setTouchTakes([this](float x, float y) {
    if (!_isEnter || !_canTouch || _zvhomeGuideDisableScroll) return false;
    if (!_zvhomeGuideSlideDemoNodes.empty() && !demoAllowTouch_) return true;
    if (BaseMainLayer* l = LifeTool.layer(); l && l->_noTouch) return false;
    for (LifeNode* r : shownRoles())
      if (r->isVisible() && !r->_ignoreTouch && r->getBoundingBoxWorld().containsPoint(Point(x, y)))
        return false;
    return true;
  });
}

// Writes the characters' records as they stand when the row leaves the scene, which covers changes
// made to _myInfo since the last save.
void RoleScrollview::onExit() {
  saveStore();
  ClipRectNode::onExit();
}

// The stored list, entry by entry when it does not read back whole: a damaged character costs
// that character alone, its text kept aside under "ROLE_BAR_ROLES_UNREADABLE/<n>" (a record with
// no readable entry, or of another type than a list, whole under the first free number there).
// `salvaged` when it was read in part, so it is written again without the damaged text.
static Value readStore(bool* present, bool* salvaged) {
  // The common flag is shared state of ST, so the caller's setting is remembered here and put back
  // before returning.
  bool was = ST.isCommon();
  ST.setCommon(true);
  *present = ST.has(kRoleBarStoreKey);
  Value v = ST.getTable(kRoleBarStoreKey);
  const std::string key = storageBackend().storedKey(kRoleBarStoreKey);
  const std::string aside = std::string(kRoleBarStoreKey) + "_UNREADABLE";
  const auto* stored = storageBackend().find(key);
  // A record (`{"a":1}`) reads as a table but holds no list.
  const bool list = v.isTable() && v.tablePtr()->map.empty();
  if (*present && !list && stored) {
    ListSalvage got = salvageList(stored->text);
    v = Value::table();
    for (auto& e : got.kept) v.push(std::move(e));
    *salvaged = true;
    // The damaged text is put aside here, before loadRoles writes the shortened list over the
    // stored one.
    StorageTransaction tx;
    if (got.kept.empty()) {
      std::string whole = freeAsideKey(aside + "/", 1, stored->text);
      ST.setString(whole, stored->text);
      release_print("[ROLEBAR] stored role list unreadable, starting empty; its text is kept aside under " +
                    storageBackend().storedKey(whole));
    } else {
      keepUnreadableAside(got, aside, "[ROLEBAR] stored role list");
      release_print("[ROLEBAR] stored role list read in part: " + std::to_string(got.kept.size()) +
                    " entries kept, " + std::to_string(got.unreadable.size()) + " kept aside");
    }
  }
  ST.setCommon(was);
  return v;
}

// Builds the characters from the stored list. The default characters come in only when the key
// does not exist: a stored list that is empty stays empty, so a bar the child has emptied is not
// filled again.
void RoleScrollview::loadRoles() {
  bool present = false, salvaged = false;
  Value list = readStore(&present, &salvaged);
  bool first = !present;
  if (present && !list.isTable()) {
    release_print("[ROLEBAR] stored role list unreadable, starting empty");
    list = Value::table();
  }
  if (first) list = defaultRoleBarEntries();
  for (auto& entry : list.items()) {
    LifeNode* n = LifeTool.loadUIAndChild(entry, this, false);
    // An entry that does not build as a character is kept in _unbuilt, and saveStore writes it
    // back behind the shown ones: A, X, B with X unbuilt is saved as A, B, X.
    if (!n || n->_myType != "RoleNode") {
      if (n) n->remove();
      release_print("[ROLEBAR] entry kept but not shown:", entry.get("node").toString());
      _unbuilt.push(entry);
      continue;
    }
    _items.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())));
  }
  // On the first run this creates the key, so the defaults are not handed out a second time. After
  // a salvage it replaces the damaged list with the readable entries.
  if (first || salvaged) saveStore();
  layoutRoles();
}

// Writes the whole list anew, in the order of _items. There is no test of the parent here, so a
// character lifted out of the row stays in the record until syncItems or takeRole removes its
// entry.
void RoleScrollview::saveStore() {
  Value list = Value::table();
  for (auto& h : _items)
    if (isLive(h) && h->_myInfo.isTable()) list.push(h->_myInfo);
  for (auto& e : _unbuilt.items()) list.push(e);
  bool was = ST.isCommon();
  ST.setCommon(true);
  ST.setTable(kRoleBarStoreKey, list);
  ST.setCommon(was);
}

// The layout, the scroll limit and the slot of a dropped character are all computed from this one
// width, so they stay in step when it changes.
float RoleScrollview::cellWidth() const { return 130; }

// The characters that take up cells, in the order of _items. A lifted character has another parent
// and is left out, so the row closes up behind it. The plain pointers are meant for use at once,
// not for keeping.
std::vector<LifeNode*> RoleScrollview::shownRoles() const {
  std::vector<LifeNode*> out;
  for (auto& h : _items) {
    if (!isLive(h) || h->getParent() != this) continue;
    if (!filter_.empty() && h->_categoryName != filter_) continue;
    out.push_back(h.get());
  }
  return out;
}

// Counts the characters in the row whatever the filter, but not those lifted out of it.
int RoleScrollview::roleCount() const {
  int n = 0;
  for (auto& h : _items)
    if (isLive(h) && h->getParent() == this) ++n;
  return n;
}

// The part of the row that does not fit: 8 characters need 1040, so a width of 600 leaves 440 to
// scroll. With 4 characters, 520 fits and the result is 0.
float RoleScrollview::maxOffset() const {
  float total = float(shownRoles().size()) * cellWidth();
  return std::max(0.0f, total - getContentSize().width);
}

// Places the shown characters from offset_ and then refreshes their LifeTool data. Any change of
// offset_, the filter or _items has to be followed by this call to become visible.
void RoleScrollview::layoutRoles() {
  auto shown = shownRoles();
  // Hiding them all first takes care of those the filter leaves out, since the loop below goes
  // over the shown ones alone.
  for (auto& h : _items)
    if (isLive(h) && h->getParent() == this) h->setVisible(false);
  float cw = cellWidth(), w = getContentSize().width, h = getContentSize().height;
  for (size_t i = 0; i < shown.size(); ++i) {
    LifeNode* r = shown[i];
    // Centre of the cell: with an offset of 100, the third character (i = 2) stands at 130 * 2.5 -
    // 100 = 225.
    float x = cw * (float(i) + 0.5f) - offset_;
    float ch = r->getContentSize().height;
    // Shrinks tall characters to the bar's height less 20 and never enlarges small ones: in a bar
    // of 140, a height of 240 gives 120 / 240 = 0.5. A character without height keeps scale 1,
    // which avoids dividing by zero.
    float fit = ch > 0 ? std::min(1.0f, (h - 20) / ch) : 1.0f;
    r->setScale(fit);
    // Puts the lower edge at 8 whatever the anchor: with anchor 0.5, height 240 and fit 0.5 the
    // position is 8 + 60 = 68, and the character reaches from 8 to 128.
    r->setPosition(x, 8 + r->getAnchorPoint().y * ch * fit);
    // Visible while some part of its cell lies in the row: for a width of 600, x between -65 and
    // 665.
    r->setVisible(x > -cw / 2 && x < w + cw / 2);
  }
  updateNodeData();
}

// Keeps a character's LifeTool data only while the bar is in and its cell is visible, and clears
// it otherwise. It reads visibility, so it has to run after layoutRoles has set it. Lifted
// characters are skipped and keep the data they have.
void RoleScrollview::updateNodeData() {
  if (!LifeTool.strip()) return;
  for (auto& h : _items) {
    if (!isLive(h) || h->getParent() != this) continue;
    if (_isEnter && h->isVisible())
      LifeTool.updateNodeData(h.get());
    else
      LifeTool.clearNodeData(h.get());
  }
}

// Scrolling goes through this clamp, which keeps offset_ between 0 and maxOffset(). The slide
// demonstration sets offset_ directly instead.
void RoleScrollview::scrollBy(float dx) {
  offset_ = std::clamp(offset_ + dx, 0.0f, maxOffset());
  layoutRoles();
}

void RoleScrollview::setFilter(const std::string& category) {
  filter_ = category;
  // The filtered row can be much shorter, and the old offset could lie beyond its end.
  offset_ = 0;
  layoutRoles();
}

// Each category once, in the order its first character appears in _items. A lifted character still
// counts, so its tab does not vanish while it is in the hand.
std::vector<std::string> RoleScrollview::categories() const {
  std::vector<std::string> out;
  for (auto& h : _items)
    if (isLive(h) && std::find(out.begin(), out.end(), h->_categoryName) == out.end())
      out.push_back(h->_categoryName);
  return out;
}

// Ends a running glide and prevents new ones until autoAct is called. Dragging the row with a
// finger goes on working.
void RoleScrollview::stopAutoAct() {
  autoOn_ = false;
  if (glideId_) unschedule(glideId_);
  glideId_ = 0;
}

void RoleScrollview::autoAct() { autoOn_ = true; }

// With touch off, a finger on a character scrolls the row instead, because bindRowTouch passes
// over characters that ignore touch.
void RoleScrollview::setRoleTouch(bool on) {
  for (auto& h : _items)
    if (isLive(h)) h->_ignoreTouch = !on;
}

void RoleScrollview::completeZvhomeGuidePartialEnter() {
  // Cleared first, so that the next enter of the bar opens it fully.
  _zvhomeGuidePartialEnter = false;
  if (auto* bar = dynamic_cast<RoleBar*>(getParent())) bar->completePartialEnter();
}

// Moves the row by demo.distance, holds it and brings it back, then calls cb.
// _zvhomeGuideSlideDemoNodes doubles as the sign that a demonstration is running: the touch
// handlers and the stop method test whether it is empty.
void RoleScrollview::playZvhomeGuideSlideDemo(const SlideDemo& demo) {
  stopActionByTag(kDemoTag);
  if (glideId_) unschedule(glideId_);
  glideId_ = 0;
  // Taken only when no demonstration is running. A restart in the middle keeps the first starting
  // point, otherwise the row would come back to a half-moved offset.
  if (_zvhomeGuideSlideDemoNodes.empty()) demoBase_ = offset_;
  _zvhomeGuideSlideDemoNodes.clear();
  for (LifeNode* r : shownRoles()) _zvhomeGuideSlideDemoNodes.push_back(Handle<Node>(r->self()));
  // With no character shown, the row itself goes in, so the list is not empty and the
  // demonstration still counts as running.
  if (_zvhomeGuideSlideDemoNodes.empty())
    _zvhomeGuideSlideDemoNodes.push_back(Handle<Node>(self()));
  demoAllowTouch_ = demo.allowTouch;
  float base = demoBase_, dist = demo.distance;
  // The demonstration may show the row moving even where a swipe would stop at its end.
  auto at = [this](float off) {
    offset_ = off;
    layoutRoles();
  };
  auto cb = demo.cb;
  // The way out slows towards its end and the way back is even. From 50 with a distance of 200,
  // the row is at about 191 halfway out, at 250 during the hold and at 150 halfway back.
  auto seq = act::sequence(
      {act::tween(
           demo.moveTime,
           [at, base, dist](Node*, double t) { at(base + dist * float(std::sin(t * kPi / 2))); }),
       act::delay(demo.holdTime),
       act::tween(demo.resetTime,
                  [at, base, dist](Node*, double t) { at(base + dist * float(1 - t)); }),
       act::fn([this, cb] {
         _zvhomeGuideSlideDemoNodes.clear();
         // Clamped because the row may have become shorter while the demonstration ran.
         offset_ = std::clamp(demoBase_, 0.0f, maxOffset());
         layoutRoles();
         if (cb) cb();
       })});
  runAction(seq, kDemoTag);
}

// Ends the demonstration without calling its cb. Without reset the row stays where the
// demonstration had moved it, which may be past its end until the next scroll clamps it.
void RoleScrollview::stopZvhomeGuideSlideDemo(bool reset) {
  stopActionByTag(kDemoTag);
  if (!_zvhomeGuideSlideDemoNodes.empty() && reset)
    offset_ = std::clamp(demoBase_, 0.0f, maxOffset());
  _zvhomeGuideSlideDemoNodes.clear();
  demoAllowTouch_ = true;
  layoutRoles();
}

static void dropFromRoles(BaseMainLayer* layer, LifeNode* role) {
  if (layer) layer->removeRoleInRolesTab(role);
}

static void addToRoles(BaseMainLayer* layer, LifeNode* role) {
  if (!layer || !role) return;
  // A character already listed is not added again, so _roles holds it once however often this
  // runs.
  for (auto& h : layer->_roles)
    if (h.get() == role) return;
  layer->_roles.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(role->self())));
}

// Moves a character dropped on the bar into the row. It returns false before changing anything
// when the node is gone, is not a character or the bar is not in, so the drop stays free for
// others.
bool RoleScrollview::takeRole(LifeNode* role) {
  if (isNodeGone(role) || role->_myType != "RoleNode" || !_isEnter) return false;
  // Out of the place and into the bar's record in one save.
  StorageTransaction tx;
  LifeTool.removeData(role);
  if (role->_myInfo.isTable()) {
    // These keys and the position tie the record to the place it left. In the bar the order of the
    // list alone says where a character stands.
    for (auto* k : {"parentId", "sceneId", "nowIndex"}) role->_myInfo.erase(k);
    Value params = role->_myInfo.get("params");
    if (params.isTable()) {
      params.erase("position");
      params.erase("z");
    }
  }
  // Read while the character is still where it was let go: the new parent and layoutRoles move it
  // to its cell afterwards.
  Point local = convertToNodeSpace(role->getBoundingBoxWorld().center());
  // A character lifted from the bar and dropped back still has its old entry. Removing it first
  // keeps each character in _items once and out of the slot count below.
  _items.erase(
      std::remove_if(_items.begin(), _items.end(), [&](auto& h) { return !h || h.get() == role; }),
      _items.end());
  role->stopAllActions();
  role->changeParent(this, 1, false);
  role->_ignoreTouch = false;
  role->_floorIndex.reset();
  role->_judgeNode.reset();
  // Goes in where it was let go.
  auto shown = shownRoles();
  // The slot under the drop point: x = 300 with an offset of 100 gives 400 / 130, so slot 3. The
  // clamp turns a drop past the last character into "at the end".
  size_t at =
      size_t(std::clamp(int(std::floor((local.x + offset_) / cellWidth())), 0, int(shown.size())));
  size_t insertAt = _items.size();
  // A slot counts shown characters, while _items also holds filtered and lifted ones, so the slot
  // is translated through the character that stands there now. Past the last one, the new entry
  // goes to the end of _items.
  if (at < shown.size()) {
    for (size_t i = 0; i < _items.size(); ++i)
      if (_items[i].get() == shown[at]) insertAt = i;
  }
  _items.insert(_items.begin() + long(insertAt),
                Handle<LifeNode>(std::static_pointer_cast<LifeNode>(role->self())));
  // Under a filter of another category the character would disappear on being dropped, so the
  // filter is lifted.
  if (!filter_.empty() && role->_categoryName != filter_) filter_.clear();
  dropFromRoles(LifeTool.layer(), role);
  layoutRoles();
  saveStore();
  role->playClickSound(3);
  // The tabs are rebuilt last because they read the categories and the filter as changed above.
  // The cast relies on the name "categoryBar", which build gives to the CategoryBar.
  if (auto* bar = dynamic_cast<RoleBar*>(getParent()))
    if (auto* cat = bar->getChildByName("categoryBar")) static_cast<CategoryBar*>(cat)->rebuild();
  return true;
}

// Drops the entries whose character is gone or now belongs to the place. The others stay: those in
// the row, the one in the hand, and one let go that the place's layout does not hold yet.
void RoleScrollview::syncItems() {
  bool changed = false;
  LifeNode* lifted = LifeTool.draggedNode();
  for (size_t i = 0; i < _items.size();) {
    auto& h = _items[i];
    if (!h || isNodeGone(h)) {
      // After an erase the next entry has index i, so the index goes up only when an entry stays.
      _items.erase(_items.begin() + long(i));
      changed = true;
      continue;
    }
    if (h->getParent() != this && h.get() != lifted && LifeTool.inPlaceLayout(h.get())) {
      // It landed somewhere in the place and the place's layout keeps it now: it leaves the
      // bar's record in the same save. Built in the bar, what it carries had no touch
      // registration: a finger takes it from the hand as from any character's.
      addToRoles(LifeTool.layer(), h.get());
      registerCarriedNodes(h.get());
      _items.erase(_items.begin() + long(i));
      changed = true;
      continue;
    }
    ++i;
  }
  // Without a change there is neither a layout nor a save, so frequent calls cost little.
  if (!changed) return;
  // The row may have become shorter: going from 8 to 7 characters in a width of 600 lowers the
  // limit from 440 to 310.
  offset_ = std::clamp(offset_, 0.0f, maxOffset());
  layoutRoles();
  saveStore();
  if (auto* bar = dynamic_cast<RoleBar*>(getParent()))
    if (auto* cat = bar->getChildByName("categoryBar")) static_cast<CategoryBar*>(cat)->rebuild();
}

// ---------------- Catcher ----------------

RoleBarCatcher::RoleBarCatcher() {
  setClassInfo("S_roleBar", "app.common.bar.RoleBar");
  _categoryName = "s_roleBar";
  _ignoreTouch = true;
  _ignoreDustbin = true;
  // With the anchor in the corner and the bar's own size, its box covers the bar exactly.
  setAnchorPoint({0, 0});
}

// Hands the dropped node to the row and reports true only when the row has taken it.
bool RoleBarCatcher::staticJudgeNode(LifeNode* node) {
  RoleScrollview* r = row.get();
  if (!r || !node || node->_myType != "RoleNode") return false;
  return r->takeRole(node);
}

// Goes up from the node itself, and the first RoleBar met decides. A node outside any bar, or
// null, gives false.
bool inClosedRoleBar(const Node* n) {
  for (const Node* p = n; p; p = p->getParent())
    if (auto* bar = dynamic_cast<const RoleBar*>(p)) return !bar->_isEnter;
  return false;
}

// ---------------- Category tabs ----------------

void CategoryBar::rebuild() {
  for (auto& t : _tabs)
    if (t) t->remove();
  _tabs.clear();
  RoleScrollview* r = row.get();
  if (!r) return;
  // The empty name stands for all characters and comes first. Four categories fit beside it;
  // characters of further ones are reached through that first tab.
  std::vector<std::string> cats = {""};
  for (auto& c : r->categories())
    if (cats.size() < 5) cats.push_back(c);
  // A filter without a tab, for instance after the last character of its category has left, would
  // leave the child in a row with no tab marked. It falls back to all before the tabs are drawn.
  if (!r->filter().empty() && std::find(cats.begin(), cats.end(), r->filter()) == cats.end())
    r->setFilter("");
  for (size_t i = 0; i < cats.size(); ++i) {
    std::string cat = cats[i];
    auto tab =
        Sprite::create("common/rolebar/tab_" + (cat.empty() ? std::string("all") : cat) + ".png");
    tab->setAnchorPoint({0, 0});
    tab->p(float(i) * 90, 0)->to(this, 1);
    tab->setScale(r->filter() == cat ? 1.1f : 1.0f);
    // The handler is kept by the tab itself, so a strong pointer in it would make the tab own
    // itself and never be freed.
    std::weak_ptr<Sprite> wt = tab;
    tab->bindTouch({[this, wt, cat](float, float, const Touches&) {
                      if (!_isEnter || !isVisibleCascade()) return int(SIGN_TOUCH_NONE);
                      if (BaseMainLayer* l = LifeTool.layer(); l && l->_noTouch)
                        return int(SIGN_TOUCH_NONE);
                      if (RoleScrollview* rr = row.get()) rr->setFilter(cat);
                      // The tabs are only rescaled here: a rebuild would remove the tab whose
                      // handler is running.
                      for (auto& t : _tabs)
                        if (t) t->setScale(t.get() == wt.lock().get() ? 1.1f : 1.0f);
                      return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                    },
                    nullptr, nullptr, nullptr});
    _tabs.push_back(Handle<Sprite>(tab));
  }
}

void CategoryBar::iconEnter(bool instant) {
  _isEnter = true;
  show();
  // Also ends a running iconQuit, whose last step would hide the tabs again.
  stopAllActions();
  if (instant)
    setScale(1);
  else
    runAction(act::ease(act::scaleTo(0.2, 1, 1), "backout"));
}

void CategoryBar::iconQuit(bool instant) {
  // Cleared at once, so the tabs refuse touches while they are still shrinking.
  _isEnter = false;
  stopAllActions();
  if (instant) {
    setScale(0);
    hide();
  } else {
    runAction(act::sequence({act::scaleTo(0.15, 0, 0), act::hide()}));
  }
}

// ---------------- RoleBar ----------------

void RoleBar::build(FixedNode* owner) {
  owner_ = owner;
  float s = float(globals.MARKET_BG_SCALE2());
  float xo = float(globals.X_OFFSET());
  _height = 140 * s;
  setAnchorPoint({0, 0});
  setContentSize(Size(V.w, _height));
  setPosition(0, -_height);
  auto bg = Sprite::create("common/rolebar/bg.png");
  bg->setAnchorPoint({0, 0});
  // An image without a size would lead to a division by zero.
  if (bg->getContentSize().width > 0 && bg->getContentSize().height > 0)
    bg->setScale(V.w / bg->getContentSize().width, _height / bg->getContentSize().height);
  bg->to(this, -1);
  _bg = bg;
  auto catcher = std::make_shared<RoleBarCatcher>();
  catcher->setContentSize(Size(V.w, _height));
  catcher->to(this, -2);
  _catcher = Handle<RoleBarCatcher>(catcher);
  auto row = std::make_shared<RoleScrollview>();
  // Leaves 120 plus the offset free on both sides: a screen of 1280 with offset 0 gives 1040. The
  // lower bound keeps a usable row on narrow screens.
  float w = std::max(100.0f, V.w - 240 - 2 * xo);
  row->setContentSize(Size(w, _height));
  row->setClippingRegion(Rect(0, 0, w, _height));
  row->p(120 + xo, 0)->to(this, 1);
  row->bindRowTouch();
  _roleScrollview = Handle<RoleScrollview>(row);
  catcher->row = _roleScrollview;
  auto cat = std::make_shared<CategoryBar>();
  cat->setName("categoryBar");
  cat->row = _roleScrollview;
  cat->p(120 + xo, _height + 6)->to(this, 2);
  cat->setScale(0);
  cat->hide();
  // Comes after the row has its size, which layoutRoles needs, and before the tabs, which are made
  // from the loaded characters' categories.
  row->loadRoles();
  cat->rebuild();
}

// Valid only after build, since the row's handle is followed without a test.
std::vector<Handle<LifeNode>>& RoleBar::items() { return _roleScrollview->_items; }

// Brings the LifeTool data of the row and the catcher in line with _isEnter, so the flags have to
// be set before this is called.
static void registerBar(RoleBar* bar) {
  if (!LifeTool.strip()) return;
  if (RoleScrollview* r = bar->_roleScrollview.get()) r->updateNodeData();
  if (RoleBarCatcher* c = bar->_catcher.get()) {
    if (bar->_isEnter)
      LifeTool.updateNodeData(c);
    else
      LifeTool.clearNodeData(c);
  }
}

// Slides the bar in. While the guide asks for a partial entrance, 30% of the height stays below
// the edge (y = -42 for a height of 140) and the tabs stay away until completePartialEnter.
void RoleBar::enter(bool instant) {
  RoleScrollview* r = _roleScrollview.get();
  partial_ = r && r->_zvhomeGuidePartialEnter;
  _isEnter = true;
  if (r) r->_isEnter = true;
  float y = partial_ ? -_height * 0.3f : 0;
  // A slide out still under way would otherwise pull the bar down again and then report that it
  // has quit.
  stopActionByTag(kMoveTag);
  auto cat = getChildByName("categoryBar");
  if (!partial_ && cat) static_cast<CategoryBar*>(cat)->iconEnter(instant);
  if (instant) {
    setPositionY(y);
    registerBar(this);
    return;
  }
  runAction(act::sequence({act::ease(act::moveTo(0.3, Point(0, y)), "sineout"),
                           act::fn([this] { registerBar(this); })}),
            kMoveTag);
  // Registered at once as well as at the end of the slide, so the bar is in use while it moves and
  // its data is renewed at the final position.
  registerBar(this);
}

void RoleBar::completePartialEnter() {
  if (!_isEnter) return;
  partial_ = false;
  stopActionByTag(kMoveTag);
  runAction(act::sequence({act::ease(act::moveTo(0.2, Point(0, 0)), "sineout"),
                           act::fn([this] { registerBar(this); })}),
            kMoveTag);
  if (auto cat = getChildByName("categoryBar")) static_cast<CategoryBar*>(cat)->iconEnter();
}

// Slides the bar out. It does nothing when the bar is not in or the guide holds it open, and both
// tests come before any state changes.
void RoleBar::quit(bool instant) {
  RoleScrollview* r = _roleScrollview.get();
  if (!_isEnter) return;
  if (r && r->_zvhomeGuidePreventQuit) return;
  _isEnter = false;
  partial_ = false;
  if (r) {
    r->_isEnter = false;
    r->stopZvhomeGuideSlideDemo(true);
  }
  // Both _isEnter flags are already false here, which makes this call clear the data: a bar that
  // is sliding out takes no more drops.
  registerBar(this);
  if (auto cat = getChildByName("categoryBar")) static_cast<CategoryBar*>(cat)->iconQuit(instant);
  // Runs once the bar is down. If enter comes before that, it stops the slide by its tag and this
  // step does not run.
  auto out = [this] {
    if (owner_) owner_->setIconRotate();
    if (FixedBarHooks* h = fixedBarHooks()) h->onZvhomeGuideRoleBarQuit();
  };
  stopActionByTag(kMoveTag);
  if (instant) {
    setPositionY(-_height);
    out();
    return;
  }
  runAction(
      act::sequence({act::ease(act::moveTo(0.3, Point(0, -_height)), "sinein"), act::fn(out)}),
      kMoveTag);
}

}  // namespace town
