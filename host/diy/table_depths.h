// Layout tables of the DIY buildings may write a depth as "L+n" or "L-n": the package's depth
// base (a global set at every package start) plus n, worked out when the table is first read.
#pragma once

#include <string>

#include "host/value.h"

namespace town::diy {

// Rewrites every such `z` in `list` and its children to `base` + n; a depth that starts with
// "L" but is not of that form is logged and becomes `base`.
void workOutDepths(const std::string& table, Value& list, int base);
// The same with the base read from `global` (its default when unset).
void workOutDepths(const std::string& table, Value& list, const std::string& global, int fallback);

}  // namespace town::diy
