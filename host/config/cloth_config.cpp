/*
 * Keeps the clothing table as JSON text, parses it on first use and hands out copies of single
 * records by table name and tag.
 */
#include "host/config/cloth_config.h"

#include "host/services/log.h"

namespace town {

namespace {

// Records for the hats and headgear that the places' tables put on stands and shelves.
const char* const kClothTable = R"({
  "hat_adult": {
    "82": {"pos": [0, 12], "size": 0.9, "ang": 0},
    "83": {"pos": [0, 12], "size": 0.9, "ang": 0},
    "88": {"pos": [0, -10], "size": 1, "ang": -6},
    "89": {"pos": [0, -10], "size": 1, "ang": 6},
    "230": {"pos": [0, 20], "size": 0.9, "ang": 0},
    "231": {"pos": [0, 16], "size": 0.95, "ang": -8},
    "232": {"pos": [0, 0], "size": 1, "ang": 0},
    "236": {"pos": [0, 0], "size": 1, "ang": 0}
  },
  "headgear_adult": {
    "36": {"pos": [0, 30], "size": 0.8, "ang": 0},
    "40": {"pos": [0, 24], "size": 0.85, "ang": 10},
    "41": {"pos": [0, 40]}
  }
})";

}  // namespace

const Value& ClothConfig() {
  // Parsed once and then shared. Text that does not parse is logged and leaves an empty table, so
  // later lookups find nothing.
  static const Value table = [] {
    std::string err;
    Value v = Value::parse(kClothTable, &err);
    if (v.isNil()) {
      release_print("[CLOTH] the clothing table does not read:", err);
      v = Value::table();
    }
    return v;
  }();
  return table;
}

std::string clothTableName(const std::string& category) {
  // Only a leading "d_" is cut: "hat" also gives "hat_adult".
  std::string kind = category.rfind("d_", 0) == 0 ? category.substr(2) : category;
  return kind + "_adult";
}

Value clothRecord(const std::string& table, int tag) {
  Value rec = ClothConfig().get(table).get(std::to_string(tag));
  // The copy keeps callers from changing the shared table. Fields can be absent: tag 41 has only
  // pos.
  return rec.isTable() ? rec.deepCopy() : Value();
}

}  // namespace town
