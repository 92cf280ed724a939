/*
 * Implements the list helpers for Value tables, which carry a list part and a record part. Tables
 * are shared, so a Value taken by copy still changes the caller's table. Anything that is not a
 * table is treated as empty, and elements are matched with `same`, so two separate tables with
 * equal contents differ.
 */
#include "host/tools/table.h"

namespace town {

bool TableFacade::removeOrder(Value list, const Value& v) const {
  if (!list.isTable()) return false;
  auto& items = list.items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].same(v)) {
      list.removeAt(i);
      return true;
    }
  }
  return false;
}

int TableFacade::remove(Value list, const Value& v, bool all) const {
  if (!all) return removeOrder(list, v) ? 1 : 0;
  if (!list.isTable()) return 0;
  auto& items = list.items();
  auto before = items.size();
  items.erase(std::remove_if(items.begin(), items.end(), [&](const Value& e) { return e.same(v); }),
              items.end());
  return int(before - items.size());
}

// Also finds record values, for which indexOf still gives -1.
bool TableFacade::hasValue(const Value& list, const Value& v) const { return count(list, v) > 0; }

int TableFacade::indexOf(const Value& list, const Value& v) const {
  if (!list.isTable()) return -1;
  const auto& items = list.items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].same(v)) return int(i);
  return -1;
}

int TableFacade::count(const Value& list) const {
  if (!list.isTable()) return 0;
  return int(list.size() + list.keys().size());
}

int TableFacade::count(const Value& list, const Value& v) const {
  if (!list.isTable()) return 0;
  int n = 0;
  for (const auto& e : list.items()) n += e.same(v) ? 1 : 0;
  for (const auto& k : list.keys()) n += list.get(k).same(v) ? 1 : 0;
  return n;
}

Value TableFacade::unique(const Value& list) const {
  Value out = Value::table();
  if (!list.isTable()) return out;
  for (const auto& e : list.items())
    if (indexOf(out, e) < 0) out.push(e);
  return out;
}

Value TableFacade::shuffle(Value list, std::optional<int> n) const {
  if (!list.isTable()) return list;
  // Picks the vector overload on the table's own items; n = 2 on five elements reorders just the
  // first two.
  shuffle(list.items(), n);
  return list;
}

Value TableFacade::copyTable(Value dst, const Value& src) const {
  // A dst that is no table is replaced by a new one, so callers need the returned value.
  if (!dst.isTable()) dst = Value::table();
  if (!src.isTable()) return dst;
  // Copying first keeps nested tables of src from being shared with dst.
  Value copy = src.deepCopy();
  auto& items = dst.items();
  const auto& from = copy.items();
  for (size_t i = 0; i < from.size(); ++i) {
    // List entries overwrite by position: [7, 8] onto [1, 2, 3] gives [7, 8, 3].
    if (i < items.size())
      items[i] = from[i];
    else
      items.push_back(from[i]);
  }
  for (const auto& k : copy.keys()) dst[k] = copy.get(k);
  return dst;
}

Value TableFacade::random(const Value& list) const {
  if (!list.isTable() || list.size() == 0) return Value();
  // Both ends are included, hence the minus one; the check above keeps the range from becoming 0
  // to -1.
  return list.at(size_t(rng().random(0, int(list.size()) - 1)));
}

int NumberFacade::randomExcept(int a, int b, const Value& except) const {
  std::vector<int> nums;
  // Accepts one number or a table's list part; nil excludes nothing.
  if (except.isNumber()) nums.push_back(except.asInt());
  if (except.isTable())
    for (const auto& e : except.items())
      if (e.isNumber()) nums.push_back(e.asInt());
  return rng().randomExcept(a, b, nums);
}

}  // namespace town
