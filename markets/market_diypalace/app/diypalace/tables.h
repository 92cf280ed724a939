// What the palace's tables work out when they are read: each bubble emitter's interval drawn
// from its range ([a, b], both ends included), and the stepped partition columns placed from
// the column they step down from.
#pragma once

#include <string>

#include "host/value.h"

namespace town::diypalace {

// The column the passage's partitions step down from, and one step (left, down).
inline constexpr float kStepColumnX = 3639.8f, kStepColumnY = 269.5f;
inline constexpr float kStepX = 90, kStepY = 40;

// `intervalTime` [a, b] becomes RD.num(a, b); a column `position` ["step", k] becomes the
// step column's position moved k steps.
void workOutTable(const std::string& table, Value& list);

}  // namespace town::diypalace
