// List helpers `T` and whole-number random helpers `N` and `RD`, for std::vector lists and for
// Value lists. Indices are 0-based; "not found" is -1. Values compare as script code compares
// them: tables by identity, everything else by value.
#pragma once

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "host/value.h"

namespace town {

struct TableFacade {
  // Script equality: Values by `same`, everything else by ==.
  template <class A, class B>
  static bool eq(const A& a, const B& b) {
    if constexpr (std::is_same_v<A, Value> || std::is_same_v<B, Value>)
      return Value(a).same(Value(b));
    else
      return a == b;
  }
  template <class E, class V>
  static auto findIn(const std::vector<E>& list, const V& v) {
    return std::find_if(list.begin(), list.end(), [&](const E& e) { return eq(e, v); });
  }

  // ---- std::vector lists ----
  // Removes the first element equal to `v`, keeping the order of the rest.
  template <class E, class V>
  bool removeOrder(std::vector<E>& list, const V& v) const {
    auto it = findIn(list, v);
    if (it == list.end()) return false;
    list.erase(list.begin() + (it - list.cbegin()));
    return true;
  }
  // Removes the first element equal to `v`, or every one with `all`; the number removed.
  template <class E, class V>
  int remove(std::vector<E>& list, const V& v, bool all = false) const {
    if (!all) return removeOrder(list, v) ? 1 : 0;
    auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const E& e) { return eq(e, v); }),
               list.end());
    return int(before - list.size());
  }
  template <class E, class V>
  bool hasValue(const std::vector<E>& list, const V& v) const {
    return findIn(list, v) != list.end();
  }
  template <class E, class V>
  bool containsValue(const std::vector<E>& list, const V& v) const {
    return hasValue(list, v);
  }
  template <class E, class V>
  int indexOf(const std::vector<E>& list, const V& v) const {
    auto it = findIn(list, v);
    return it == list.end() ? -1 : int(it - list.begin());
  }
  template <class E>
  int count(const std::vector<E>& list) const {
    return int(list.size());
  }
  // Occurrences of `v`.
  template <class E, class V>
  int count(const std::vector<E>& list, const V& v) const {
    return int(std::count_if(list.begin(), list.end(), [&](const E& e) { return eq(e, v); }));
  }
  template <class E>
  bool isEmpty(const std::vector<E>& list) const {
    return list.empty();
  }
  template <class E>
  bool isNotEmpty(const std::vector<E>& list) const {
    return !list.empty();
  }
  // A new list with the first occurrence of every element, in order.
  template <class E>
  std::vector<E> unique(const std::vector<E>& list) const {
    std::vector<E> out;
    for (const auto& e : list)
      if (findIn(out, e) == out.end()) out.push_back(e);
    return out;
  }
  // Shuffles in place (only the first `n` elements when given) through the game's random
  // source, so a fixed seed gives a fixed order.
  template <class E>
  std::vector<E>& shuffle(std::vector<E>& list, std::optional<int> n = std::nullopt) const {
    size_t len = list.size();
    if (n) len = size_t(std::clamp(*n, 0, int(list.size())));
    for (size_t i = len; i > 1; --i) {
      size_t j = size_t(rng().random(0, int(i) - 1));
      std::swap(list[i - 1], list[j]);
    }
    return list;
  }
  template <class E>
  std::vector<E> copyTable(const std::vector<E>& list) const {
    return list;
  }
  // A random element; a default value (null for pointers) from an empty list.
  template <class E>
  E random(const std::vector<E>& list) const {
    if (list.empty()) return E{};
    return list[size_t(rng().random(0, int(list.size()) - 1))];
  }

  // ---- Value lists (the list part; hasValue and count of a value also look at record values) ----
  bool removeOrder(Value list, const Value& v) const;
  int remove(Value list, const Value& v, bool all = false) const;
  bool hasValue(const Value& list, const Value& v) const;
  bool containsValue(const Value& list, const Value& v) const { return hasValue(list, v); }
  int indexOf(const Value& list, const Value& v) const;
  // Entries of the list and record parts together.
  int count(const Value& list) const;
  int count(const Value& list, const Value& v) const;
  bool isEmpty(const Value& list) const { return count(list) == 0; }
  bool isNotEmpty(const Value& list) const { return !isEmpty(list); }
  Value unique(const Value& list) const;
  // In place (tables are shared); returns the same table.
  Value shuffle(Value list, std::optional<int> n = std::nullopt) const;
  // A deep copy.
  Value copyTable(const Value& src) const { return src.deepCopy(); }
  // Deep copies of src's entries written into dst (replacing keys present in both); returns dst.
  Value copyTable(Value dst, const Value& src) const;
  // A random element of the list part; nil from an empty list.
  Value random(const Value& list) const;
};
inline constexpr TableFacade T{};

// Whole numbers, both ends included, through the game's random source.
struct NumberFacade {
  int random(int a, int b) const { return rng().random(a, b); }
  int randomExcept(int a, int b, const std::vector<int>& except) const {
    return rng().randomExcept(a, b, except);
  }
  int randomExcept(int a, int b, int except) const { return rng().randomExcept(a, b, {except}); }
  // The numbers of a Value list (other entries are ignored).
  int randomExcept(int a, int b, const Value& except) const;
};
inline constexpr NumberFacade N{};

struct RandomFacade {
  int number(int a, int b) const { return rng().random(a, b); }
  int num(int a, int b) const { return rng().random(a, b); }
  int numberExcept(int a, int b, const std::vector<int>& except) const {
    return rng().randomExcept(a, b, except);
  }
  int numberExcept(int a, int b, int except) const { return rng().randomExcept(a, b, {except}); }
  int numberExcept(int a, int b, const Value& except) const { return N.randomExcept(a, b, except); }
};
inline constexpr RandomFacade RD{};

}  // namespace town
