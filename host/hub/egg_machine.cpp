/*
 * Runs the hub's capsule machine and the draw values behind it. Tickets, cycle position, beads and
 * kept gifts live both in the common store and as globals: loadSharedValues copies store to
 * globals at the start, and recordGifts writes the gift list to both. A tap on the tile leads to
 * openPopup, and gifts queued on the machine reach the kept list through appearGift.
 */
#include "host/hub/egg_machine.h"

#include <algorithm>

#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/props/prop_catalogue.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "engine/texture.h"

namespace town {

namespace lucky {

// Common mode is a switch on the storage object, and the destructor turns it off without restoring
// the earlier state. Scopes must not nest, or the inner one would end common access for the rest
// of the outer.
CommonStore::CommonStore() { ST.setCommon(true); }
CommonStore::~CommonStore() { ST.setCommon(false); }

double storedNumber(const char* key, double def) {
  CommonStore common;
  return ST.getNumber(key).value_or(def);
}

void storeNumber(const char* key, double value) {
  CommonStore common;
  ST.setNumber(key, value);
}

// Marks that the tickets given on the command line have been stored (once a run).
static const char* kTicketsTaken = "HUB_LUCKY_DRAWS_STORED";

void loadSharedValues() {
  {
    CommonStore common;
    // The loop below sets the same global, so without this mark a second call would take that for
    // a given count and store it over later changes. A given 4.7 is stored as 4, and -2 as 0.
    if (!globals.flag(kTicketsTaken)) {
      globals.set(kTicketsTaken, true);
      if (auto given = globals.optNumber(kTickets))
        ST.setNumber(kTickets, std::max(0.0, std::floor(*given)));
    }
    // A stored 0 counts as present, so used-up tickets are not replaced by the first ones.
    if (!ST.getNumber(kTickets)) ST.setNumber(kTickets, kFirstTickets);
    for (const char* key : {kTickets, kPosition, kMoney})
      globals.set(key, std::max(0.0, std::floor(ST.getNumber(key).value_or(0))));
    Value gifts = ST.getTable(kGiftInfo);
    globals.set(kGiftInfo, gifts.isTable() ? gifts : Value::table());
  }
  if (!globals.get(kSeries).isTable()) globals.set(kSeries, Value::table());
}

const Value& eggConfig() {
  // Toys, clothes and things to keep, with food and drink among them.
  static const Value config = [] {
    // Needs kGiftCount pairs: a shorter list would still compile and leave null names at its end.
    static const std::pair<const char*, int> kinds[kGiftCount] = {
        {"D_doll", 1},   {"D_ball", 1},     {"D_book", 1},   {"D_food", 8},   {"D_blocks", 1},
        {"D_crayon", 1}, {"D_drinks", 19},  {"D_robot3", 1}, {"D_hat", 1},    {"D_glasses", 1},
        {"D_flower", 1}, {"D_food", 78},    {"D_clock", 1},  {"D_dice", 1},   {"D_globe", 1},
        {"D_drinks", 2}, {"D_handbag", 1},  {"D_horse", 1},  {"D_camera2", 1}, {"D_ballon", 1}};
    Value list = Value::table();
    list.push(Value());  // entries are numbered from 1
    for (auto& [node, tag] : kinds) {
      Value params = Value::object({{"tag", Value(tag)}});
      list.push(Value::object({{"node", Value(node)}, {"params", params}}));
    }
    return list;
  }();
  return config;
}

bool isFoodOrDrink(const Value& entry) {
  std::string cat = propCategoryName(entry.ref("node").asString());
  return cat == "d_food" || cat == "d_drinks";
}

// The list is built on the global, not the store, so loadSharedValues must have run first or the
// stored gifts would be overwritten by the new ones alone. With 99 kept and 3 added, the two
// oldest go and 3 is returned.
int recordGifts(const Value& entries) {
  if (!entries.isTable() || entries.size() == 0) return 0;
  Value info = globals.get(kGiftInfo);
  if (!info.isTable()) info = Value::table();
  int added = 0;
  for (auto& e : entries.items()) {
    if (!e.isTable() || isFoodOrDrink(e)) continue;
    info.push(e.deepCopy());
    ++added;
  }
  if (!added) return 0;
  while (info.size() > size_t(kKeptGifts)) info.removeAt(0);
  globals.set(kGiftInfo, info);
  CommonStore common;
  ST.setTable(kGiftInfo, info);
  return added;
}

}  // namespace lucky

// ---------------- The machine ----------------

static Handle<EggMachine> g_current;

std::shared_ptr<EggMachine> EggMachine::create() {
  auto m = std::make_shared<EggMachine>();
  m->setContentSize(Size(180, 120));
  m->setAnchorPoint({0.5f, 0.5f});
  auto face = LayerColor::create(Color4B(240, 140, 170, 255), Size(180, 120));
  face->setAnchorPoint({0, 0});
  face->to(m.get(), 0);
  auto title = Label::create("capsules", 22);
  title->p(90, 82)->to(m.get(), 1);
  auto count = Label::create("", 26);
  count->p(90, 38)->to(m.get(), 1);
  m->count_ = count;
  m->updateCount();
  // The machine holds these handlers, so a strong pointer in them would keep it alive for good.
  std::weak_ptr<EggMachine> wm = m;
  m->bindTouch({[wm](float, float, const Touches&) {
                  auto self = wm.lock();
                  if (!self || self->_popup) return int(SIGN_TOUCH_NONE);
                  return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                },
                nullptr,
                [wm](float x, float y, const Touches&) {
                  auto self = wm.lock();
                  if (self && self->getBoundingBoxWorld().containsPoint(Point(x, y))) self->openPopup();
                },
                nullptr});
  return m;
}

EggMachine* EggMachine::current() { return g_current.get(); }

void EggMachine::onEnter() {
  Node::onEnter();
  g_current = Handle<EggMachine>(selfAs<EggMachine>());
}

void EggMachine::onExit() {
  // A machine that entered before this one leaves stays the current one.
  if (g_current.get() == this) g_current.reset();
  Node::onExit();
}

void EggMachine::updateCount() {
  // Reads the store rather than the global, so a ticket change shows here only once it is stored.
  if (Label* l = count_.get())
    l->setText("x " + std::to_string(int(lucky::storedNumber(lucky::kTickets))));
}

void EggMachine::appearGift() {
  int n = lucky::recordGifts(_gift);
  if (n) release_print("[HUB] gifts kept from the capsule machine:", n);
  _gift = Value::table();
  updateCount();
}

bool EggMachine::openPopup() {
  if (_popup && !isNodeGone(_popup)) return false;
  // Climbs to the topmost node, so the pop-up is placed above the hub and not inside the tile's
  // own branch.
  Node* parent = getParent();
  while (parent && parent->getParent()) parent = parent->getParent();
  if (!parent) return false;
  // The pop-up's class lives in its own package; its picture sizes come with it.
  if (Package* pkg = PackageRegistry::instance().find("mall")) {
    // Kept across calls so that the manifest is read again only when the package folder changes.
    static std::string loaded;
    std::string manifest = pkg->folder + "/manifest.json";
    if (loaded != manifest) {
      loaded = manifest;
      TextureCache::instance().loadManifest(manifest);
    }
  }
  auto popup = importNew<BasePopup>(lucky::kPopupModule);
  if (!popup) {
    release_print("[HUB] the capsule-toy pop-up is not built in:", lucky::kPopupModule);
    return false;
  }
  PopupParams params;
  params.frameName = lucky::kFrameName;
  params.size = 1.0f;
  params.layer = nullptr;
  popup->ctor(params);
  popup->setPosition(0, 0);
  popup->to(parent, 100);
  // Set before enter(), so a second openPopup during the entry already finds this one.
  _popup = Handle<Node>(popup);
  popup->enter();
  return true;
}

}  // namespace town
