// The hub's capsule machine: the tile that opens the capsule-toy pop-up, the gift catalogue
// the pop-up draws from (`app.select.GiftConfig.EggConfig`), the shared values of the draws
// and the records of the gifts handed over.
//
// Shared values (globals named like their common-store keys): "NUMBER_LUCKY_DRAWS" (tickets),
// "LUCKY_DRAWS_NUM" (cycle position), "CASH_MONEY" (gold beads), "CASH_GIFT_INFO" (gifts kept,
// a list of layout entries) and the memory-only "EGG_POPUP_INDEX" (gift numbers of the series).
#pragma once

#include <string>

#include "engine/sprite.h"
#include "host/value.h"

namespace town {

namespace lucky {
inline constexpr const char* kTickets = "NUMBER_LUCKY_DRAWS";
inline constexpr const char* kPosition = "LUCKY_DRAWS_NUM";
inline constexpr const char* kMoney = "CASH_MONEY";
inline constexpr const char* kGiftInfo = "CASH_GIFT_INFO";
inline constexpr const char* kSeries = "EGG_POPUP_INDEX";
// Tickets a first run starts with.
inline constexpr int kFirstTickets = 3;
// Gifts kept in "CASH_GIFT_INFO" (the newest).
inline constexpr int kKeptGifts = 100;
// Gifts in the catalogue.
inline constexpr int kGiftCount = 20;
// The pop-up's module and the machine's back frame.
inline constexpr const char* kPopupModule = "app.select.machine.PopupEgg";
inline constexpr const char* kFrameName = "select/3/static/eggmachine/popup/frame0.png";

// Opens the common store for the life of the object (every access to the shared keys).
struct CommonStore {
  CommonStore();
  ~CommonStore();
  CommonStore(const CommonStore&) = delete;
  CommonStore& operator=(const CommonStore&) = delete;
};

// A number of the common store (absent: `def`).
double storedNumber(const char* key, double def = 0);
void storeNumber(const char* key, double value);

// The hub's start: tickets given on the command line are stored, a first run gets
// kFirstTickets, and the stored values are read into their globals (absent: 0 or an empty
// list; the series list is kept in memory and only made a list when absent).
void loadSharedValues();

// `GiftConfig.EggConfig`: entries 1 to 20 (index 0 unused), layout entries of host props.
const Value& eggConfig();

// Appends the gifts other than food and drink to "CASH_GIFT_INFO" (global and store), keeping
// the newest kKeptGifts. Returns how many were recorded.
int recordGifts(const Value& entries);
bool isFoodOrDrink(const Value& entry);
}  // namespace lucky

// The machine on the hub (`_eggManchine` while the hub runs): a tile with the ticket count;
// a tap opens the capsule-toy pop-up over the hub.
class EggMachine : public Node {
 public:
  static std::shared_ptr<EggMachine> create();
  std::string className() const override { return "EggMachine"; }
  // The machine of the running hub, or null.
  static EggMachine* current();

  // Takes over the queued gifts: the non-food ones are recorded, the queue is emptied and the
  // count shown again.
  void appearGift();
  // Shows the stored ticket count.
  void updateCount();
  // Builds the pop-up over the hub and enters it (none while one is open).
  bool openPopup();

  Value _gift = Value::table();  // gifts queued by the pop-up
  Handle<Node> _popup;

  void onEnter() override;
  void onExit() override;

 private:
  Handle<Label> count_;
};

}  // namespace town
