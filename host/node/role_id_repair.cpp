#include "host/node/role_id_repair.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/bar/fixed_bars.h"
#include "host/node/life_node.h"
#include "host/services/drop_list.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town {

namespace {

// The texts that follow `"name":` in a stored text (a quoted text or a number, as written):
// what the ids of its characters can be.
std::vector<std::string> nameTokens(const std::string& t) {
  static constexpr std::string_view kKey = "\"name\"";
  std::vector<std::string> out;
  const char* p = t.data();
  const char* end = p + t.size();
  while (const void* hit = ::memmem(p, size_t(end - p), kKey.data(), kKey.size())) {
    const char* i = static_cast<const char*>(hit) + kKey.size();
    p = i;
    while (i < end && (*i == ' ' || *i == ':')) ++i;
    const char* from = i;
    if (i < end && *i == '"') {
      for (++i; i < end && *i != '"'; ++i)
        if (*i == '\\') ++i;
      if (i < end) ++i;
    } else {
      while (i < end && *i != ',' && *i != '}' && *i != ']' && *i != ' ') ++i;
    }
    if (i > from) out.emplace_back(from, i);
  }
  return out;
}

// Whether two stored texts may give one id twice: a token that occurs twice. The tokens of
// each stored value are kept by the value's version, so a value is read again only once it
// changed.
bool mayShareAnId() {
  static std::unordered_map<std::string, std::pair<long, std::vector<std::string>>> tokensOf;
  std::unordered_map<std::string, std::pair<long, std::vector<std::string>>> now;
  std::unordered_set<std::string> seen;
  bool twice = false;
  storageBackend().forEachEntry([&](const StorageBackend::Entry& e) {
    if (e.type != "table") return;
    auto known = tokensOf.find(e.key);
    std::vector<std::string> tokens =
        known != tokensOf.end() && known->second.first == e.version ? std::move(known->second.second) : nameTokens(e.text);
    for (auto& t : tokens) twice |= !seen.insert(t).second;
    now.emplace(e.key, std::make_pair(e.version, std::move(tokens)));
  });
  tokensOf = std::move(now);
  return twice;
}

std::string idText(const Value& name) { return name.isString() ? "s:" + name.asString() : "n:" + name.dump(); }

}  // namespace

int giveSharedRoleIdsNewOnes() {
  if (!mayShareAnId()) return 0;
  auto& store = storageBackend();
  // The places' records first, in key order, then the drop list and the role bar: of two
  // characters with one id, the one met later gets a new id.
  const std::string bar = kRoleBarStoreKey, drops = droplist::kKey;
  std::vector<std::string> keys, last;
  store.forEachEntry([&](const StorageBackend::Entry& e) {
    if (e.type != "table") return;
    (e.key == bar || e.key == drops ? last : keys).push_back(e.key);
  });
  std::sort(last.begin(), last.end(), [&](const std::string& a, const std::string& b) { return (a == drops) > (b == drops); });
  keys.insert(keys.end(), last.begin(), last.end());
  std::unordered_set<std::string> ids;
  int renamed = 0;
  StorageTransaction tx;
  for (auto& key : keys) {
    const auto* stored = store.find(key);
    if (!stored) continue;
    std::string error;
    Value v = Value::parse(stored->text, &error);
    if (!error.empty() || !v.isTable()) continue;  // a damaged record is read where it is used
    bool changed = false;
    // Every table of the record in the order it is written (children and records in params).
    std::vector<Value> todo{v};
    while (!todo.empty()) {
      Value t = std::move(todo.back());
      todo.pop_back();
      TableData* d = t.tablePtr();
      if (!d) continue;
      const std::string* cls = t.ref("node").stringPtr();
      if (cls && cls->rfind("R_", 0) == 0 && t.ref("params").isTable()) {
        Value name = t.ref("params").get("name");
        if (hasRoleId(name) && !ids.insert(idText(name)).second) {
          Value fresh = issueRoleId();
          t["params"]["name"] = fresh;
          ids.insert(idText(fresh));
          changed = true;
          ++renamed;
          release_print("[ROLE] two stored characters had the id " + name.toString() + "; the later one (" + *cls +
                        " in " + key + ") now has the id " + fresh.asString());
        }
      }
      for (auto it = d->map.rbegin(); it != d->map.rend(); ++it)
        if (it->second.isTable()) todo.push_back(it->second);
      for (auto it = d->list.rbegin(); it != d->list.rend(); ++it)
        if (it->isTable()) todo.push_back(*it);
    }
    if (changed) store.set(key, v);
  }
  return renamed;
}

}  // namespace town
