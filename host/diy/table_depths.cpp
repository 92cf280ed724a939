/*
 * Walks a layout list and its nested children, turning string depths into numbers; numeric depths
 * are left alone, so a second pass changes nothing.
 */
#include "host/diy/table_depths.h"

#include <cstdlib>

#include "host/services/globals.h"
#include "host/services/log.h"

namespace town::diy {

void workOutDepths(const std::string& table, Value& list, int base) {
  if (!list.isTable()) return;
  for (auto& e : list.items()) {
    if (!e.isTable()) continue;
    Value params = e.get("params");
    if (params.isTable()) {
      Value z = params.get("z");
      if (z.isString()) {
        const std::string s = z.asString();
        char* end = nullptr;
        // With base 100, "L-3" gives 97. A lone "L" or a string without it skips strtol, so end
        // stays null and the base is used, as for "L5x", where parsing stops at x.
        long n = s.size() > 1 && s[0] == 'L' ? std::strtol(s.c_str() + 1, &end, 10) : 0;
        if (!end || *end != '\0') {
          release_print("[LAYOUT] " + table + ": depth '" + s + "' is not L+n; the depth base is used");
          n = 0;
        }
        params["z"] = base + int(n);
      }
    }
    Value child = e.get("child");
    if (child.isTable()) workOutDepths(table, child, base);
  }
}

void workOutDepths(const std::string& table, Value& list, const std::string& global, int fallback) {
  Value g = globals.get(global);
  workOutDepths(table, list, g.isNumber() ? g.asInt() : fallback);
}

}  // namespace town::diy
