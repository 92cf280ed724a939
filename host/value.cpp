#include "host/value.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

namespace town {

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

Value::Value(const Point& p) : Value(list({Value(p.x), Value(p.y)})) {}
Value::Value(const Size& s) : Value(list({Value(s.width), Value(s.height)})) {}

Value Value::table() {
  Value v;
  v.kind_ = Kind::Table;
  v.table_ = std::make_shared<TableData>();
  return v;
}

Value Value::list(std::vector<Value> items) {
  Value v = table();
  v.table_->list = std::move(items);
  return v;
}

Value Value::object(std::initializer_list<std::pair<const std::string, Value>> items) {
  Value v = table();
  for (auto& kv : items) v.table_->map[kv.first] = kv.second;
  return v;
}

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

int Value::asInt(int def) const {
  if (kind_ != Kind::Number && kind_ != Kind::String) return def;
  double d = asNumber(def);
  return static_cast<int>(std::floor(d));
}

bool Value::asBool(bool def) const {
  if (kind_ == Kind::Nil) return def;
  return truthy();
}

std::string Value::asString(const std::string& def) const {
  if (kind_ == Kind::String) return *str_;
  if (kind_ == Kind::Number) return formatNumber(num_);
  return def;
}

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
  if (table_->list.size() >= 2) return Size(float(table_->list[0].asNumber()), float(table_->list[1].asNumber()));
  auto w = table_->map.find("width");
  auto h = table_->map.find("height");
  if (w != table_->map.end() && h != table_->map.end())
    return Size(float(w->second.asNumber()), float(h->second.asNumber()));
  return def;
}

Value& Value::operator[](const std::string& key) {
  if (kind_ != Kind::Table) *this = table();
  return table_->map[key];
}

Value Value::get(const std::string& key) const {
  if (kind_ != Kind::Table) return {};
  auto it = table_->map.find(key);
  return it == table_->map.end() ? Value() : it->second;
}

bool Value::has(const std::string& key) const {
  return kind_ == Kind::Table && table_->map.count(key) && !table_->map.at(key).isNil();
}

void Value::erase(const std::string& key) {
  if (kind_ == Kind::Table) table_->map.erase(key);
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> out;
  if (kind_ == Kind::Table)
    for (auto& kv : table_->map) out.push_back(kv.first);
  return out;
}

size_t Value::size() const { return kind_ == Kind::Table ? table_->list.size() : 0; }

Value& Value::at(size_t i) {
  if (kind_ != Kind::Table) *this = table();
  if (i >= table_->list.size()) table_->list.resize(i + 1);
  return table_->list[i];
}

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
  if (i > table_->list.size()) i = table_->list.size();
  table_->list.insert(table_->list.begin() + long(i), std::move(v));
}

void Value::removeAt(size_t i) {
  if (kind_ == Kind::Table && i < table_->list.size()) table_->list.erase(table_->list.begin() + long(i));
}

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

bool Value::operator==(const Value& o) const {
  if (kind_ != o.kind_) return false;
  if (kind_ != Kind::Table) return same(o);
  if (table_ == o.table_) return true;
  return table_->list == o.table_->list && table_->map == o.table_->map;
}

Value Value::deepCopy() const {
  if (kind_ != Kind::Table) return *this;
  Value v = table();
  v.table_->list.reserve(table_->list.size());
  for (auto& e : table_->list) v.table_->list.push_back(e.deepCopy());
  for (auto& kv : table_->map) v.table_->map.emplace(kv.first, kv.second.deepCopy());
  return v;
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

nlohmann::json Value::toJson() const {
  using nlohmann::json;
  switch (kind_) {
    case Kind::Nil: return nullptr;
    case Kind::Bool: return num_ != 0;
    case Kind::Number:
      if (std::isfinite(num_) && num_ == std::floor(num_) && std::fabs(num_) < 9e15)
        return static_cast<long long>(num_);
      if (!std::isfinite(num_)) return nullptr;
      return num_;
    case Kind::String: return *str_;
    case Kind::Table: {
      if (table_->map.empty()) {
        json arr = json::array();
        for (auto& e : table_->list) arr.push_back(e.toJson());
        return arr;
      }
      json obj = json::object();
      for (size_t i = 0; i < table_->list.size(); ++i) obj[std::to_string(i + 1)] = table_->list[i].toJson();
      for (auto& kv : table_->map)
        if (!kv.second.isNil()) obj[kv.first] = kv.second.toJson();
      return obj;
    }
  }
  return nullptr;
}

Value Value::fromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return {};
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Value v = table();
      v.table_->list.reserve(j.size());
      for (auto& e : j) v.table_->list.push_back(fromJson(e));
      return v;
    }
    case nlohmann::json::value_t::object: {
      Value v = table();
      for (auto it = j.begin(); it != j.end(); ++it) v.table_->map.emplace(it.key(), fromJson(it.value()));
      // Keys "1".."n" written for the list part of a mixed table go back into the list.
      for (size_t i = 1;; ++i) {
        auto k = v.table_->map.find(std::to_string(i));
        if (k == v.table_->map.end()) break;
        v.table_->list.push_back(k->second);
        v.table_->map.erase(k);
      }
      return v;
    }
    default: return {};
  }
}

Value Value::parse(const std::string& text, std::string* error) {
  try {
    return fromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    if (error) {
      // Report line and column of the fault.
      size_t line = 1, col = 1;
      for (size_t i = 0; i < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
      }
      std::ostringstream os;
      os << "line " << line << ", column " << col << ": " << e.what();
      *error = os.str();
    }
    return {};
  }
}

std::string Value::dump(int indent) const {
  return toJson().dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace town
