/*
 * Replaces range and step entries of a table with finished values and walks down nested `child`
 * lists by recursion; entries of other shapes are passed over.
 */
#include "app/diypalace/tables.h"

#include "host/services/log.h"
#include "host/tools/table.h"

namespace town::diypalace {

void workOutTable(const std::string& table, Value& list) {
  if (!list.isTable()) return;
  for (auto& e : list.items()) {
    if (!e.isTable()) continue;
    Value params = e.get("params");
    if (!params.isTable()) continue;
    Value interval = params.get("intervalTime");
    if (interval.isTable() && interval.size() == 2) {
      int a = interval.at(0).asInt(), b = interval.at(1).asInt();
      // A reversed pair such as [5, 2] is put in order first.
      if (a > b) std::swap(a, b);
      params["intervalTime"] = RD.num(a, b);
    }
    Value pos = params.get("position");
    if (pos.isTable() && pos.size() == 2 && pos.at(0).asString() == "step") {
      float k = float(pos.at(1).asNumber(0));
      // k = 2 gives (3639.8 - 180, 269.5 - 80) = (3459.8, 189.5).
      params["position"] = Value(Point(kStepColumnX - k * kStepX, kStepColumnY - k * kStepY));
    }
    Value child = e.get("child");
    if (child.isTable()) workOutTable(table, child);
  }
  (void)table;
}

}  // namespace town::diypalace
