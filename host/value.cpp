/*
 * Holds nil, booleans, numbers, text and tables in one value type, and converts, compares, copies
 * and writes them out. A table has a list part and a keyed part in one shared TableData, so copies
 * of a table value see each other's edits until `deepCopy` separates them. Reading a value of the
 * wrong kind gives a default or nil, while the accessors that hand out or add a slot first turn a
 * non-table into an empty table. Comparing, copying and dumping keep their own stacks instead of
 * recursing, so deep nesting cannot exhaust the call stack; `toJsonAt` recurses and is capped
 * instead.
 */
#include "host/value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

namespace town {

// Whole numbers below 1e15 print without point or exponent (3.0 gives "3"); the rest keep up to 14
// significant digits, so the text may not read back to exactly the same double.
std::string formatNumber(double n) {
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
    return buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

// Points and sizes become two-number lists, the form `asPoint` and `asSize` try first.
Value::Value(const Point& p) : Value(list({Value(p.x), Value(p.y)})) {}
Value::Value(const Size& s) : Value(list({Value(s.width), Value(s.height)})) {}

Value Value::table() {
  Value v;
  // The pointer is constructed in place because a nil value has no live one to assign to. `kind_`
  // changes only afterwards, so a failed allocation leaves a plain nil.
  new (&v.table_) std::shared_ptr<TableData>(std::make_shared<TableData>());
  v.kind_ = Kind::Table;
  return v;
}

Value Value::list(std::vector<Value> items) {
  Value v = table();
  v.table_->list = std::move(items);
  return v;
}

// When a key is given twice, the later item wins.
Value Value::object(std::initializer_list<std::pair<const std::string, Value>> items) {
  Value v = table();
  for (auto& kv : items) v.table_->map[kv.first] = kv.second;
  return v;
}

// Text counts only if the whole of it is a number: "12" gives 12, while "12px" and empty text give
// `def`. Booleans give `def` too.
double Value::asNumber(double def) const {
  if (kind_ == Kind::Number) return num_;
  if (kind_ == Kind::String) {
    char* end = nullptr;
    double d = std::strtod(str_->c_str(), &end);
    if (end && end != str_->c_str() && *end == 0) return d;
  }
  return def;
}

std::optional<double> Value::number() const {
  if (kind_ == Kind::Number) return num_;
  return std::nullopt;
}

// Rounds down, not toward zero: 2.7 gives 2 and -2.5 gives -3. Numeric text is converted first, so
// "3.7" gives 3.
int Value::asInt(int def) const {
  if (kind_ != Kind::Number && kind_ != Kind::String) return def;
  double d = asNumber(def);
  return static_cast<int>(std::floor(d));
}

// Only nil takes the default; a value of another kind is judged by `truthy`.
bool Value::asBool(bool def) const {
  if (kind_ == Kind::Nil) return def;
  return truthy();
}

// Booleans and tables give `def` here, whereas `toString` has a text for them.
std::string Value::asString(const std::string& def) const {
  if (kind_ == Kind::String) return *str_;
  if (kind_ == Kind::Number) return formatNumber(num_);
  return def;
}

// Accepts a list starting with two numbers, or numeric "x" and "y" keys. `asPoint` repeats these
// tests in the same order, so the two must change together.
bool Value::isPoint() const {
  if (kind_ != Kind::Table) return false;
  if (table_->list.size() >= 2 && table_->list[0].isNumber() && table_->list[1].isNumber()) return true;
  auto x = table_->map.find("x");
  auto y = table_->map.find("y");
  return x != table_->map.end() && y != table_->map.end() && x->second.isNumber() && y->second.isNumber();
}

Point Value::asPoint(const Point& def) const {
  if (kind_ != Kind::Table) return def;
  if (table_->list.size() >= 2 && table_->list[0].isNumber() && table_->list[1].isNumber())
    return Point(float(table_->list[0].num_), float(table_->list[1].num_));
  auto x = table_->map.find("x");
  auto y = table_->map.find("y");
  if (x != table_->map.end() && y != table_->map.end() && x->second.isNumber() && y->second.isNumber())
    return Point(float(x->second.num_), float(y->second.num_));
  return def;
}

Size Value::asSize(const Size& def) const {
  if (kind_ != Kind::Table) return def;
  // Unlike `asPoint`, the elements need not be numbers already: text "40" is read as 40. A list of
  // two or more wins over "width" and "height" keys.
  if (table_->list.size() >= 2) return Size(float(table_->list[0].asNumber()), float(table_->list[1].asNumber()));
  auto w = table_->map.find("width");
  auto h = table_->map.find("height");
  if (w != table_->map.end() && h != table_->map.end())
    return Size(float(w->second.asNumber()), float(h->second.asNumber()));
  return def;
}

// For writing: a missing key gains a nil slot, and a value that was not a table loses what it
// held. Use `ref` or `get` to look without changing anything.
Value& Value::operator[](std::string_view key) {
  if (kind_ != Kind::Table) *this = table();
  auto& map = table_->map;
  // As ref finds a key: a handful are walked; the key's text is made only for a new slot.
  if (map.size() <= 4) {
    for (auto& [k, v] : map)
      if (keyIs(k, key)) return v;
  }
  // One search gives both the match and the place to insert, so a new key needs no second descent
  // of the tree.
  auto it = map.lower_bound(key);
  if (it != map.end() && it->first == key) return it->second;
  return map.emplace_hint(it, std::string(key), Value())->second;
}

Value Value::get(std::string_view key) const { return ref(key); }

// Returns a reference into the table, or to one shared nil when the key is missing, so nothing is
// copied; the reference must not outlive the slot.
const Value& Value::ref(std::string_view key) const {
  static const Value nil;
  if (kind_ != Kind::Table) return nil;
  const auto& map = table_->map;
  // Entries and their parameters hold a handful of keys: a walk comparing lengths first finds
  // one sooner than the tree's search, which compares texts at every step.
  if (map.size() <= 4) {
    for (const auto& [k, v] : map)
      if (keyIs(k, key)) return v;
    return nil;
  }
  auto it = map.find(key);
  return it == map.end() ? nil : it->second;
}

// A key holding nil counts as missing here, although `keys` still lists it.
bool Value::has(std::string_view key) const { return !ref(key).isNil(); }

void Value::erase(const std::string& key) {
  if (kind_ == Kind::Table) table_->map.erase(key);
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  if (kind_ == Kind::Table)
    for (auto& kv : table_->map) out.push_back(kv.first);
  return out;
}

// Counts the list part only; a table with nothing but keys has size 0.
size_t Value::size() const { return kind_ == Kind::Table ? table_->list.size() : 0; }

// Grows the list with nils to reach `i`: index 3 on a one-item list leaves four items. Growing can
// move the items, so references taken earlier may dangle.
Value& Value::at(size_t i) {
  if (kind_ != Kind::Table) *this = table();
  if (i >= table_->list.size()) table_->list.resize(i + 1);
  return table_->list[i];
}

// The const form never grows the list; past the end it gives nil.
Value Value::at(size_t i) const {
  if (kind_ != Kind::Table || i >= table_->list.size()) return {};
  return table_->list[i];
}

void Value::push(Value v) {
  if (kind_ != Kind::Table) *this = table();
  table_->list.push_back(std::move(v));
}

void Value::insert(size_t i, Value v) {
  if (kind_ != Kind::Table) *this = table();
  // An index past the end appends.
  if (i > table_->list.size()) i = table_->list.size();
  table_->list.insert(table_->list.begin() + long(i), std::move(v));
}

void Value::removeAt(size_t i) {
  if (kind_ == Kind::Table && i < table_->list.size()) table_->list.erase(table_->list.begin() + long(i));
}

// Takes out the first match only. Tables match by identity, so an equal but separate copy is not
// removed.
bool Value::removeItem(const Value& v) {
  if (kind_ != Kind::Table) return false;
  auto& l = table_->list;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i].same(v)) {
      l.erase(l.begin() + long(i));
      return true;
    }
  }
  return false;
}

static std::vector<Value> kEmptyList;

std::vector<Value>& Value::items() {
  if (kind_ != Kind::Table) *this = table();
  return table_->list;
}

const std::vector<Value>& Value::items() const {
  if (kind_ != Kind::Table) return kEmptyList;
  return table_->list;
}

// Shallow comparison: two tables are the same only when they share one TableData. `operator==`
// compares their contents.
bool Value::same(const Value& o) const {
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case Kind::Nil: return true;
    case Kind::Bool:
    case Kind::Number: return num_ == o.num_;
    case Kind::String: return *str_ == *o.str_;
    case Kind::Table: return table_ == o.table_;
  }
  return false;
}

// Contents are compared, and a key holding nil still counts: a table with such a key differs from
// an empty one.
bool Value::operator==(const Value& o) const {
  // Pairs of tables still to compare, walked without recursion.
  std::vector<std::pair<const TableData*, const TableData*>> todo;
  auto shallow = [&](const Value& a, const Value& b) {
    if (a.kind_ != b.kind_) return false;
    if (a.kind_ != Kind::Table) return a.same(b);
    // Tables shared by both sides are equal without a visit; other pairs are only queued, so true
    // here means no difference found yet.
    if (a.table_ != b.table_) todo.push_back({a.table_.get(), b.table_.get()});
    return true;
  };
  if (!shallow(*this, o)) return false;
  while (!todo.empty()) {
    auto [a, b] = todo.back();
    todo.pop_back();
    // Equal sizes must be established first, since the loops below bound only the `a` side. Sorted
    // keys make equal maps line up pair by pair.
    if (a->list.size() != b->list.size() || a->map.size() != b->map.size()) return false;
    for (size_t i = 0; i < a->list.size(); ++i)
      if (!shallow(a->list[i], b->list[i])) return false;
    for (auto ia = a->map.begin(), ib = b->map.begin(); ia != a->map.end(); ++ia, ++ib)
      if (ia->first != ib->first || !shallow(ia->second, ib->second)) return false;
  }
  return true;
}

// A table reached by two paths in the source becomes two separate copies. The nesting must hold no
// loops, as each table met is copied again.
Value Value::deepCopy() const {
  if (kind_ != Kind::Table) return *this;
  // Each table is copied whole (its map's tree as it stands, without comparing keys), then the
  // tables it holds, still shared with the source, are replaced by their own copies.
  auto copyOf = [](const TableData& from) { return std::make_shared<TableData>(from); };
  Value root;
  new (&root.table_) std::shared_ptr<TableData>(copyOf(*table_));
  root.kind_ = Kind::Table;
  std::vector<TableData*> todo{root.table_.get()};
  while (!todo.empty()) {
    TableData* t = todo.back();
    todo.pop_back();
    auto own = [&](Value& v) {
      if (v.kind_ != Kind::Table) return;
      v.table_ = copyOf(*v.table_);
      // The raw pointer stays valid: the copy is owned by its slot, and no list or map of the
      // result changes size during the walk.
      todo.push_back(v.table_.get());
    };
    for (auto& e : t->list) own(e);
    for (auto& kv : t->map) own(kv.second);
  }
  return root;
}

TableData::~TableData() {
  // Shallow nesting (every layout) is destroyed the plain way; below a few dozen levels the
  // children that only this table holds are emptied here, one level at a time, so that their
  // own destructors find nothing nested to destroy.
  static thread_local int depth = 0;
  // `depth` counts the table destructors nested on this thread. The parts are cleared explicitly
  // while it is raised; left to the members' own destruction, they would go after it had dropped
  // again and the limit would never be reached.
  if (depth < 32) {
    ++depth;
    list.clear();
    map.clear();
    --depth;
    return;
  }
  std::vector<std::shared_ptr<TableData>> doomed;
  auto take = [&](Value& v) {
    // Empty tables stay where they are, since destroying them goes no deeper.
    if (auto* t = v.tablePtr(); t && (!t->list.empty() || !t->map.empty())) {
      doomed.push_back(v.releaseTable());
    }
  };
  for (auto& v : list) take(v);
  for (auto& kv : map) take(kv.second);
  while (!doomed.empty()) {
    std::shared_ptr<TableData> t = std::move(doomed.back());
    doomed.pop_back();
    // A count of one means `t` is the last holder. Otherwise only this reference is dropped, and
    // the contents stay for the others.
    if (t.use_count() != 1) continue;  // still held elsewhere
    for (auto& v : t->list) take(v);
    for (auto& kv : t->map) take(kv.second);
    t->list.clear();
    t->map.clear();
  }
}

std::string Value::toString() const {
  switch (kind_) {
    case Kind::Nil: return "nil";
    case Kind::Bool: return num_ ? "true" : "false";
    case Kind::Number: return formatNumber(num_);
    case Kind::String: return *str_;
    case Kind::Table: {
      char buf[48];
      std::snprintf(buf, sizeof buf, "table: %p", static_cast<void*>(table_.get()));
      return buf;
    }
  }
  return "nil";
}

// The recursion is bounded by `kJsonDepthCap`; a table at that depth is replaced by a short text.
static nlohmann::json toJsonAt(const Value& v, int depth) {
  using nlohmann::json;
  switch (v.kind()) {
    case Value::Kind::Nil: return nullptr;
    case Value::Kind::Bool: return v.asBool();
    case Value::Kind::Number: {
      double n = v.asNumber();
      // Whole numbers go out as integers, so 3.0 is written 3; infinities and NaN, which JSON
      // lacks, become null.
      if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 9e15) return static_cast<long long>(n);
      if (!std::isfinite(n)) return nullptr;
      return n;
    }
    case Value::Kind::String: return v.asString();
    case Value::Kind::Table: {
      if (depth >= Value::kJsonDepthCap) return "<nested deeper than " + std::to_string(Value::kJsonDepthCap) + " levels>";
      const TableData* t = v.tablePtr();
      // Without keys a table is an array, so an empty one gives []. With keys, list items are
      // named from "1": the list 5, 7 beside key "a" gives "1", "2" and "a". Nil items stay as
      // null, but nil keys are left out.
      if (t->map.empty()) {
        json arr = json::array();
        for (auto& e : t->list) arr.push_back(toJsonAt(e, depth + 1));
        return arr;
      }
      json obj = json::object();
      for (size_t i = 0; i < t->list.size(); ++i) obj[std::to_string(i + 1)] = toJsonAt(t->list[i], depth + 1);
      for (auto& kv : t->map)
        if (!kv.second.isNil()) obj[kv.first] = toJsonAt(kv.second, depth + 1);
      return obj;
    }
  }
  return nullptr;
}

nlohmann::json Value::toJson() const { return toJsonAt(*this, 0); }

// Invalid UTF-8 is replaced rather than making the dump throw.
Value Value::fromJson(const nlohmann::json& j) {
  // Through text, so that any depth is read without recursion.
  return parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {

void appendNumber(std::string& out, double n) {
  if (!std::isfinite(n)) {
    out += "null";
    return;
  }
  if (n == std::floor(n) && std::fabs(n) < 9e15) {
    out += std::to_string(static_cast<long long>(n));
    return;
  }
  char buf[40];
  // Gives the shortest digits that read back to the same double, unlike the 14 digits of
  // `formatNumber`.
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

// Plain ASCII is copied as it stands; one character needing care hands the whole text to the JSON
// library.
void appendString(std::string& out, const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
      // Escapes, and bytes that are not UTF-8 replaced.
      out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
    }
  out += '"';
  out += s;
  out += '"';
}

}  // namespace

// Follows the array and object rules of `toJsonAt`, but with no depth cap. A negative `indent`
// writes one line.
std::string Value::dump(int indent) const {
  std::string out;
  struct Frame {
    const TableData* t;
    bool object;
    size_t i;
    decltype(TableData::map)::const_iterator it;
    bool first;
  };
  std::vector<Frame> stack;
  auto newline = [&](size_t depth) {
    if (indent < 0) return;
    out += '\n';
    out.append(depth * size_t(indent), ' ');
  };
  auto write = [&](const Value& v) {
    switch (v.kind_) {
      case Kind::Nil: out += "null"; break;
      case Kind::Bool: out += v.num_ != 0 ? "true" : "false"; break;
      case Kind::Number: appendNumber(out, v.num_); break;
      case Kind::String: appendString(out, *v.str_); break;
      case Kind::Table: {
        const TableData* t = v.table_.get();
        bool object = !t->map.empty();
        out += object ? '{' : '[';
        stack.push_back({t, object, 0, t->map.begin(), true});
        break;
      }
    }
  };
  write(*this);
  while (!stack.empty()) {
    // `f` is valid only until `write` pushes a frame or the stack is popped, so its fields are
    // updated before the child is written.
    Frame& f = stack.back();
    const Value* child = nullptr;
    std::string key;
    if (f.i < f.t->list.size()) {
      child = &f.t->list[f.i];
      if (f.object) key = std::to_string(f.i + 1);
      ++f.i;
    } else {
      while (f.it != f.t->map.end() && f.it->second.isNil()) ++f.it;
      if (f.it != f.t->map.end()) {
        child = &f.it->second;
        key = f.it->first;
        ++f.it;
      }
    }
    if (!child) {
      // `first` still true means nothing was written, so the brackets close as [] or {} with no
      // line break between. Both flags are copied before the pop destroys the frame.
      bool empty = f.first, object = f.object;
      stack.pop_back();
      if (!empty) newline(stack.size());
      out += object ? '}' : ']';
      continue;
    }
    if (!f.first) out += ',';
    f.first = false;
    // The stack's size is the indent level: 1 for the root's children, and one less after the pop,
    // which lines the closing bracket up with its opening line.
    newline(stack.size());
    if (f.object) {
      appendString(out, key);
      out += indent >= 0 ? ": " : ":";
    }
    write(*child);
  }
  return out;
}

}  // namespace town
