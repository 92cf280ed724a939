// The clothing table `app.common.config.ClothConfig`: how a worn item sits on a stand. One table
// per worn kind ("hat_adult", "headgear_adult"), keyed by the item's tag; each record gives
// `pos` (a point), `size` (a scale factor) and `ang` (degrees). Read only.
#pragma once

#include <string>

#include "host/value.h"

namespace town {

// The whole table. Callers copy a record before reading it (clothRecord does).
const Value& ClothConfig();

// The table name of an item category: "d_hat" -> "hat_adult", "d_headgear" -> "headgear_adult".
std::string clothTableName(const std::string& category);

// A copy of the record of `table` and `tag`; nil when there is none.
Value clothRecord(const std::string& table, int tag);

}  // namespace town
