/*
 * Copies the package's layout table into storage under a key built from the package name. A
 * package or table that is not found is logged and passed over.
 */
#include "com/DataConfigChristmashouse.h"

#include <cctype>

#include "host/package.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "host/value.h"

namespace town::christmashouse {

std::string DataConfigChristmashouse::keyOf(const std::string& name) {
  std::string upper = name;
  // toupper needs a value in unsigned char range, hence the cast; "christmashouse" gives
  // "MARKET_CHRISTMASHOUSE_CONFIG".
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return "MARKET_" + upper + "_CONFIG";
}

void DataConfigChristmashouse::run() {
  for (const std::string& name : names()) {
    Package* p = PackageRegistry::instance().find(name);
    std::string error;
    Value table = p ? p->table("Config", &error) : Value();
    if (!table.isTable()) {
      release_print("[CHRISTMASHOUSE] layout table not stored:", name, error);
      continue;
    }
    ST.setTable(keyOf(name), table.deepCopy());
  }
}

}  // namespace town::christmashouse
