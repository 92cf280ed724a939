// A dynamic value tree for layout params, saved layouts and stored tables.
// Tables have reference semantics: copying a Value that holds a table shares the table,
// so a node's entry (`_myInfo`) is the very record kept in the saved layout.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/geometry.h"

namespace town {

struct TableData;

class Value {
 public:
  enum class Kind { Nil, Bool, Number, String, Table };

  Value() {}
  Value(std::nullptr_t) {}
  Value(const Value& o) : kind_(o.kind_) { copyFrom(o); }
  Value(Value&& o) noexcept : kind_(o.kind_) { takeFrom(o); }
  Value& operator=(const Value& o) {
    if (this != &o) {
      Value copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  // The old contents go last, so `v = std::move(v.at(0))` (a part of v) is safe.
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      Value old(std::move(*this));
      kind_ = o.kind_;
      takeFrom(o);
    }
    return *this;
  }
  ~Value() { release(); }
  Value(bool b) : kind_(Kind::Bool), num_(b ? 1 : 0) {}
  Value(int n) : kind_(Kind::Number), num_(n) {}
  Value(long n) : kind_(Kind::Number), num_(double(n)) {}
  Value(long long n) : kind_(Kind::Number), num_(double(n)) {}
  Value(unsigned n) : kind_(Kind::Number), num_(n) {}
  Value(size_t n) : kind_(Kind::Number), num_(double(n)) {}
  Value(float n) : kind_(Kind::Number), num_(n) {}
  Value(double n) : kind_(Kind::Number), num_(n) {}
  Value(const char* s) : kind_(Kind::String), str_(std::make_shared<std::string>(s)) {}
  Value(std::string s) : kind_(Kind::String), str_(std::make_shared<std::string>(std::move(s))) {}
  // A point is stored as the list [x, y].
  Value(const Point& p);
  Value(const Size& s);

  static Value table();                      // an empty table
  static Value list(std::vector<Value> items);
  static Value object(std::initializer_list<std::pair<const std::string, Value>> items);

  Kind kind() const { return kind_; }
  bool isNil() const { return kind_ == Kind::Nil; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isTable() const { return kind_ == Kind::Table; }
  // Script truth: nil and false are false, everything else is true.
  bool truthy() const { return !(isNil() || (isBool() && num_ == 0)); }
  explicit operator bool() const { return truthy(); }

  double asNumber(double def = 0) const;
  int asInt(int def = 0) const;
  bool asBool(bool def = false) const;
  std::string asString(const std::string& def = "") const;
  // The text itself when this is a string, without a copy; null otherwise.
  const std::string* stringPtr() const { return kind_ == Kind::String ? str_.get() : nullptr; }
  // [x, y] list or {x=, y=} record; `def` when neither.
  Point asPoint(const Point& def = {}) const;
  bool isPoint() const;
  Size asSize(const Size& def = {}) const;
  std::optional<double> number() const;

  // Table access. A non-const subscript on nil turns this value into a table.
  Value& operator[](std::string_view key);
  Value get(std::string_view key) const;
  // The value under `key` without a copy (a shared nil when absent or not a table).
  const Value& ref(std::string_view key) const;
  bool has(std::string_view key) const;
  void erase(const std::string& key);
  std::vector<std::string> keys() const;

  // List part, indexed from 0.
  size_t size() const;
  Value& at(size_t i);
  Value at(size_t i) const;
  void push(Value v);
  void insert(size_t i, Value v);
  void removeAt(size_t i);
  // Removes the first element that is the same table (identity) or equal scalar.
  bool removeItem(const Value& v);
  std::vector<Value>& items();
  const std::vector<Value>& items() const;

  // Same table (identity) for tables; equal value for scalars.
  bool same(const Value& o) const;
  bool operator==(const Value& o) const;  // deep equality
  bool operator!=(const Value& o) const { return !(*this == o); }

  // Iterative: any depth.
  Value deepCopy() const;
  TableData* tablePtr() const { return kind_ == Kind::Table ? table_.get() : nullptr; }
  // Makes this value nil and hands over its table (teardown without recursion).
  std::shared_ptr<TableData> releaseTable() {
    std::shared_ptr<TableData> t;
    if (kind_ == Kind::Table) t = std::move(table_);
    release();
    kind_ = Kind::Nil;
    num_ = 0;
    return t;
  }

  // Text form as a script would print it ("nil", "true", "3", "table: 0x...").
  std::string toString() const;

  // Values nested deeper than kJsonDepthCap come out as a text marker (dumps for people).
  nlohmann::json toJson() const;
  static Value fromJson(const nlohmann::json& j);
  // Parses JSON text (any depth, without recursion). On any failure (syntax, a number too big
  // for a double, bad UTF-8) returns nil and fills `error` with the place and the fault.
  static Value parse(const std::string& text, std::string* error = nullptr);
  // JSON text of the value, without recursion (any depth). Compact when `indent` < 0;
  // non-finite numbers become null.
  std::string dump(int indent = -1) const;
  static constexpr int kJsonDepthCap = 1000;

 private:
  // Ends the live member (this value's kind says which).
  void release() noexcept {
    if (kind_ == Kind::String) str_.~shared_ptr();
    else if (kind_ == Kind::Table) table_.~shared_ptr();
  }
  // With kind_ already set to o's: makes the member of that kind from o's.
  void copyFrom(const Value& o) {
    if (kind_ == Kind::String) new (&str_) std::shared_ptr<std::string>(o.str_);
    else if (kind_ == Kind::Table) new (&table_) std::shared_ptr<TableData>(o.table_);
    else num_ = o.num_;
  }
  // As copyFrom, taking o's member; o is nil after.
  void takeFrom(Value& o) noexcept {
    if (kind_ == Kind::String) {
      new (&str_) std::shared_ptr<std::string>(std::move(o.str_));
      o.str_.~shared_ptr();
    } else if (kind_ == Kind::Table) {
      new (&table_) std::shared_ptr<TableData>(std::move(o.table_));
      o.table_.~shared_ptr();
    } else {
      num_ = o.num_;
    }
    o.kind_ = Kind::Nil;
    o.num_ = 0;
  }

  // One member lives at a time, as kind_ says: a value is 24 bytes, which keeps large saved
  // lists and every list and record entry small.
  Kind kind_ = Kind::Nil;
  union {
    struct {
      double d;
      void* p;
    } raw_ = {0, nullptr};  // every byte set before a member is made in place
    double num_;
    std::shared_ptr<std::string> str_;
    std::shared_ptr<TableData> table_;
  };
};

struct TableData {
  std::vector<Value> list;
  std::map<std::string, Value, std::less<>> map;
  // Takes nested tables apart one level at a time, so a deep chain does not recurse.
  ~TableData();
};

// Whether a table key is `name`: the lengths first, then the bytes by a plain loop, which for
// the few bytes of a key is cheaper than a call (an entry's keys are walked once each while a
// layout is built, and most differ in length).
inline bool keyIs(const std::string& key, std::string_view name) {
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (key[i] != name[i]) return false;
  return true;
}

// A fixed set of key names, told apart by length first: `find` compares a table key with the
// names of its own length only (constructors walk an entry's keys once each against a few dozen
// names while a layout of thousands of entries is built).
class KeyNames {
 public:
  KeyNames(std::initializer_list<std::string_view> names) {
    int i = 0;
    for (std::string_view n : names) {
      if (!n.empty() && n.size() < kLengths) byLength_[n.size()].push_back({std::string(n), i});
      ++i;
    }
  }
  // The position of `key` in the list the set was made from, or -1 (names are shorter than 32).
  int find(std::string_view key) const {
    if (key.size() >= kLengths) return -1;
    for (const auto& [name, i] : byLength_[key.size()])
      if (keyIs(name, key)) return i;
    return -1;
  }

 private:
  static constexpr size_t kLengths = 32;
  std::vector<std::pair<std::string, int>> byLength_[kLengths];
};

// Formats a number as a script would: whole numbers without a fraction.
std::string formatNumber(double n);

}  // namespace town
