/*
 * Runs a building whose floors stand in one tall strip, so changing floor moves the strip instead
 * of entering the scene again. The child list of the strip holds the entries of all floors
 * together. Each entry's `nowIndex` says which floor it is on, and the load, refresh and save
 * steps split or join the list by that tag. A vertical swipe gets its range from
 * setFloorMoveLimitY, floorMove picks the floor on release, and enterNextFloor settles limits,
 * polygon and touch there. `_nowIndex` is the shared state behind the strip's height and scroll
 * limits, so it must change before these are worked out again.
 */
#include "host/layers/multistorey_main_layer2.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/error.h"
#include "host/bar/fixed_bars.h"
#include "host/diy/diyroom_tool.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tool.h"

namespace town {

namespace {
// A scale that is zero or negative counts as 1, because resetNowPy divides by the result.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}
}  // namespace

void MultistoreyMainLayer2::ctor(const Value& params) {
  DiyMultistoreyMainLayer::ctor(params);
  _canMoveY = true;
}

void MultistoreyMainLayer2::onRender() {
  DiyMultistoreyMainLayer::onRender();
  if (!_isReset && statsOP.has("recordzvmkfst260")) statsOP.record("recordzvmkfst260");
}

// Floor 1 lies at y 0 and each higher floor pulls the strip further down: at scale 2 and a gap of
// 744, floor 2 gives -1488.
float MultistoreyMainLayer2::getNowBgY() const { return -float(_nowIndex - 1) * kFloorGap * stripScale(); }

float MultistoreyMainLayer2::getDefaultBgX() {
  float x = _hasNowBgPoint ? _nowBgPoint.x : 0;
  // std::clamp needs its bounds in order, and minX may be the larger of the two.
  if (_bg) x = std::clamp(x, std::min(_bg->minX, _bg->maxX), std::max(_bg->minX, _bg->maxX));
  return x;
}

bool MultistoreyMainLayer2::fallsToFloor(const LifeNode* node) {
  return node && (node->_myType == "RoleNode" || node->_myType == "DynamicNode");
}

void MultistoreyMainLayer2::loadBgNode() {
  auto empty = Node::create();
  empty->setContentSize(Size(V.w, V.h));
  empty->to(this, 0);
  _emptyNode = empty;
  auto strip = createStrip(values.stripWidth);
  strip->reparent(empty, 0);
  // The limits come first because getDefaultBgX clamps to them. Equal minY and maxY then hold the
  // strip at its floor's height until setFloorMoveLimitY opens a range.
  setBgMoveLimitX();
  strip->setPosition(getDefaultBgX(), getNowBgY());
  strip->minY = strip->maxY = getNowBgY();
  auto up = Node::create();
  up->setName("diyUpAddBg");
  up->to(strip.get(), _limitZor - 2000);
  _diyUpAddBg = up;
  resetNowPy();
}

// The base's method of this name is not virtual, so calls made in base code run the base's
// version, not this one.
void MultistoreyMainLayer2::resetNowPy() {
  if (!_bg) return;
  _bg->_nowPy = getNowBgY();
  // The node is a child of the strip, so the strip's offset is undone in the strip's own units:
  // -1488 at scale 2 puts it at 744.
  if (Node* up = _diyUpAddBg.get()) up->setPositionY(-_bg->_nowPy / stripScale());
}

void MultistoreyMainLayer2::loadFloor() {
  if (!_bg) return;
  _floors.clear();
  for (int f = _minFloorNum; f <= _maxFloorNum; ++f) {
    auto bd = makeBackdrop(f);
    if (!bd) {
      release_print("[FLOOR] no backdrop class for floor", f);
      continue;
    }
    bd->ctor(_sceneParams);
    bd->setAnchorPoint({0, 0});
    bd->to(_bg.get(), -20000);
    // The result is not checked: a floor whose pictures fail to load still enters `_floors`, so
    // its polygons can be asked for.
    guarded("layout", [&] { bd->loadNodes(); });
    _floors[f] = bd;
  }
}

// Null for a floor that got no backdrop; callers need their own fallback.
FloorBackdrop* MultistoreyMainLayer2::floorBackdrop(int floor) const {
  auto it = _floors.find(floor);
  return it == _floors.end() ? nullptr : dynamic_cast<FloorBackdrop*>(it->second.get());
}

Polygon MultistoreyMainLayer2::getFloorEdgePos(LifeNode* node) {
  if (node && !isNodeGone(node) && node->_nowFloorIndex)
    if (FloorBackdrop* bd = floorBackdrop(*node->_nowFloorIndex)) return bd->getFloorEdgePos();
  return _poly;
}

std::vector<Polygon> MultistoreyMainLayer2::getWallEdgePos() {
  FloorBackdrop* bd = floorBackdrop(_nowIndex);
  return bd ? bd->getWallEdgePos() : std::vector<Polygon>{};
}

int MultistoreyMainLayer2::entryFloor(const Value& entry) const {
  int f = entry.get("nowIndex").asInt(1);
  // Clamping gives every entry exactly one floor, so none drops out of all the saved lists: in a
  // building with floors 1 and 2, an entry naming floor 5 is filed on 2.
  return std::clamp(f, _minFloorNum, _maxFloorNum);
}

Value MultistoreyMainLayer2::floorList(int floor) const {
  Value out = Value::table();
  if (!_bg) return out;
  // During a refresh the strip's list holds the shown floor alone, so the full list is read from
  // `wholeList_`.
  Value all = wholeList_.isTable() ? wholeList_ : _bg->_myInfo.get("child");
  for (auto& e : all.items())
    if (e.isTable() && entryFloor(e) == floor) out.push(e);
  return out;
}

void MultistoreyMainLayer2::initData() {
  if (!_bg) return;
  int shown = _nowIndex;
  bool reset = _isReset;
  Value all = Value::table();
  // Each floor by the host's rule (saved list, else its table; arrivals and gifts join it).
  for (int f = _minFloorNum; f <= _maxFloorNum; ++f) {
    // `_nowIndex` and `_isReset` are borrowed for each pass of the base's loading and put back
    // below. When floor 2 is reset, the pass for floor 1 still runs with `_isReset` false and
    // keeps its saved state.
    _nowIndex = f;
    _isReset = reset && f == shown;
    BaseMainLayer::initData();
    Value list = _bg->_myInfo.get("child");
    for (auto& e : list.items()) {
      if (!e.isTable()) continue;
      e["nowIndex"] = f;
      all.push(e);
    }
  }
  _nowIndex = shown;
  _isReset = reset;
  _bg->_myInfo = Value::object({{"child", all}});
}

void MultistoreyMainLayer2::loadUI() {
  DiyMultistoreyMainLayer::loadUI();
  if (!_bg) return;
  for (auto& c : _bg->getChildren()) {
    auto* n = asLife(c.get());
    if (n && fallsToFloor(n) && n->_myInfo.isTable()) n->_nowFloorIndex = entryFloor(n->_myInfo);
  }
}

Value MultistoreyMainLayer2::refreshedLayout() {
  if (!_bg) return BaseMainLayer::refreshedLayout();
  Value all = _bg->_myInfo.get("child");
  // The base refresh must see one floor's entries, or those of the other floor would be taken for
  // the shown one's. The joined list is put back once it returns.
  _bg->_myInfo["child"] = floorList(_nowIndex);
  // The other floor is asked as it stands, with the rest of the town.
  wholeList_ = all;
  Value fresh = BaseMainLayer::refreshedLayout();
  wholeList_ = Value();
  _bg->_myInfo["child"] = all;
  Value out = Value::table();
  for (auto& e : all.items())
    if (e.isTable() && entryFloor(e) != _nowIndex) out.push(e);
  for (auto& e : fresh.items()) {
    if (!e.isTable()) continue;
    e["nowIndex"] = _nowIndex;
    out.push(e);
  }
  return out;
}

std::vector<std::pair<int, Value>> MultistoreyMainLayer2::placeFloorLists() {
  std::vector<std::pair<int, Value>> out;
  for (int f = _minFloorNum; f <= _maxFloorNum; ++f) out.push_back({f, floorList(f)});
  return out;
}

// The list passed in is ignored, since it mixes the floors; each floor's share is taken from the
// strip instead. Writing to storage is left to the caller's flush, as in LifeTool's flushPlace.
void MultistoreyMainLayer2::storePlaceList(const Value&) {
  auto& saved = SavedLayouts::instance();
  std::string sid = std::to_string(_sceneId);
  for (int f = _minFloorNum; f <= _maxFloorNum; ++f) {
    saved.setList(sid, f, floorList(f));
    saved.markDirty(sid, f);
  }
}

// LifeTool's saveData calls this before it flushes, so the tag set here decides which floor's list
// receives the entry. Characters and props go by their own floor, other nodes keep the floor
// already in their entry, and the shown floor serves when neither is known.
void MultistoreyMainLayer2::rootEntrySaved(LifeNode* node, Value& entry) {
  int f = _nowIndex;
  if (fallsToFloor(node)) {
    if (node->_nowFloorIndex) f = *node->_nowFloorIndex;
  } else if (entry.get("nowIndex").isNumber()) {
    f = entry.get("nowIndex").asInt();
  }
  f = std::clamp(f, _minFloorNum, _maxFloorNum);
  entry["nowIndex"] = f;
  if (fallsToFloor(node)) node->_nowFloorIndex = f;
}

void MultistoreyMainLayer2::onExit() {
  if (layoutSaved_ || !_bg) return;
  // Set before the work, so a second exit does not save again.
  layoutSaved_ = true;
  auto& saved = SavedLayouts::instance();
  std::string sid = std::to_string(_sceneId);
  StorageTransaction tx;
  for (int f = _minFloorNum; f <= _maxFloorNum; ++f) {
    Value list = floorList(f);
    std::vector<Value> sent;
    // Runs before setList so that the stored list is the one left after the sent entries are taken
    // out. The transaction joins both changes in one write.
    takeSentEntries(list, _sceneId, f, sent);
    saved.setList(sid, f, list);
    for (auto& e : sent) saved.send(e);
  }
  saved.flush();
}

void MultistoreyMainLayer2::nodeTouchBeganEvent(LifeNode* node) {
  DiyMultistoreyMainLayer::nodeTouchBeganEvent(node);
  if (fallsToFloor(node)) node->_nowFloorIndex = _nowIndex;
}

void MultistoreyMainLayer2::enterNextFloor(int index, bool, bool) {
  corvinaData.markPageStatisticContinue(_moduleName);
  if (!_bg) return;
  index = std::clamp(index, _minFloorNum, _maxFloorNum);
  // Ends a slide or glide still running, which would otherwise move the strip away from the
  // position set below.
  _bg->stopAllActions();
  _nowIndex = index;
  if (MarketScene* sc = scene()) sc->_nowIndex = index;
  setBgMoveLimitX();
  // Floors can have different scroll limits, so the current x is fitted to those of the new floor.
  float x = std::clamp(_bg->getPositionX(), std::min(_bg->minX, _bg->maxX), std::max(_bg->minX, _bg->maxX));
  _bg->setPosition(x, getNowBgY());
  _bg->minY = _bg->maxY = getNowBgY();
  resetNowPy();
  setFloorEdgePos();
  // Lifts the touch block that floorMove sets for the length of its slide.
  _noTouch = false;
  fixedNodeAppear();
  DiyroomTool.changeAddBg(this);
  release_print("[FLOOR] now on floor", index);
}

void MultistoreyMainLayer2::setFloorMoveLimitY() {
  if (!_bg) return;
  // A drag reaches at most one floor gap or one screen height, whichever is less, and not past the
  // lowest or highest floor. On floor 1 of 2 at scale 1, with a screen at least 744 high, y may
  // run from -744 to 0.
  float reach = std::min(kFloorGap * stripScale(), V.h);
  float y0 = getNowBgY();
  _bg->maxY = _nowIndex > _minFloorNum ? y0 + reach : y0;
  _bg->minY = _nowIndex < _maxFloorNum ? y0 - reach : y0;
}

void MultistoreyMainLayer2::floorMove() {
  Strip* strip = _bg.get();
  if (!strip) return;
  float gap = kFloorGap * stripScale();
  float dy = strip->getPositionY() - getNowBgY();
  int target = _nowIndex;
  // The strip moves down to show a higher floor, so a negative dy means up. With a gap of 744 the
  // threshold is 248: from floor 1, a dy of -300 goes to floor 2, while -200 slides back.
  if (std::fabs(dy) > gap / 3) target = dy < 0 ? _nowIndex + 1 : _nowIndex - 1;
  target = std::clamp(target, _minFloorNum, _maxFloorNum);
  if (target == _nowIndex) {
    strip->runAction(act::ease(act::moveTo(0.2, Point(strip->getPositionX(), getNowBgY())), "out", 2));
    fixedNodeAppear();
    return;
  }
  _noTouch = true;
  float y = -float(target - 1) * gap;
  // The layer may be gone before the slide ends, so the callback holds a handle and checks it
  // instead of keeping a raw pointer.
  Handle<MultistoreyMainLayer2> h(std::static_pointer_cast<MultistoreyMainLayer2>(self()));
  strip->runAction(act::sequence({act::ease(act::moveTo(0.35, Point(strip->getPositionX(), y)), "inOut", 2),
                                  act::fn([h, target] {
                                    if (auto* l = h.get()) l->enterNextFloor(target, false, false);
                                  })}));
}

void MultistoreyMainLayer2::loadMultipleMusic(std::optional<int>) {
  // Without a track of its own the place leaves the current music alone, even in the Christmas
  // season.
  if (music.empty()) return;
  for (auto& m : _musicTable) sound.stopSound(m);
  _musicTable = sound.playMultipleMusic({Tool.isChristmas() ? christmasMusic : music});
  if (!_musicTable.empty()) sound.voiceFadeTo(_musicTable.front(), 1, 0);
}

}  // namespace town
