// The shared drop list `MARKET_DIY_ROLE_DISCARD_DATA`: layout entries (gift boxes with what they
// hold) sent to another place, each with the target's `sceneId` and `nowIndex`. The host holds
// it as a global and stores it under the raw key of the same name; the target place's main
// layer takes its entries out when it builds that floor.
#pragma once

#include <cstddef>
#include <vector>

#include "host/value.h"

namespace town::droplist {

inline constexpr const char* kKey = "MARKET_DIY_ROLE_DISCARD_DATA";
inline constexpr size_t kMaxEntries = 100;

// The stored list into the global (a list; anything else stored counts as empty, logged).
void loadIntoGlobal();
// The global list (made empty when absent).
Value list();
// Appends an entry to the global and stores the whole list at once; beyond kMaxEntries the
// oldest entry is dropped, with a log line.
void append(const Value& entry);
// Takes out of the global list the entries for floor `floor` of scene `sceneId` and stores
// the shortened list. Entries that name no known prop or character class or carry no params
// table are dropped with a log line. The returned entries lose `sceneId` and `nowIndex`.
std::vector<Value> takeFor(int sceneId, int floor);

}  // namespace town::droplist
