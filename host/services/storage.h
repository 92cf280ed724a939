// Key-value storage `ST` on SQLite in `<data>/storage.sqlite`.
//
// Outside common mode a key is stored as "market_" + package + "_" + key; `ST.setCommon(true)`
// ... `ST.setCommon(false)` brackets keys shared by every package. Each value keeps a type tag
// (number, bool, string, table) so it reads back as the type it was written with; tables are
// stored as JSON. Every write is its own transaction, committed before the call returns (WAL
// journal, synchronous=NORMAL: it survives the process being killed; see bench/storage_bench).
// A database that cannot be opened or is corrupt is renamed aside and a new one started; the
// values already read stay in memory and are written into the new one.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace town {

struct StorageOptions {
  // synchronous=FULL: every commit is also flushed to the disk (survives power loss).
  bool fullSync = false;
};

class StorageBackend {
 public:
  struct Entry {
    std::string key;
    std::string type;  // "number", "bool", "string" or "table"
    std::string text;  // the stored text of the value
  };

  // Opens (or creates) the database file. False only when not even a new database could be
  // made there; values are then kept in memory for the session and writes report failure.
  bool open(const std::filesystem::path& file, StorageOptions options = {});
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& filePath() const { return path_; }
  // Forgets everything in memory and closes the file (tests).
  void reset();

  // "market_zvhome" and "zvhome" both name the package "zvhome"; empty = no prefix.
  void setPackage(const std::string& name);
  const std::string& package() const { return package_; }
  void setCommon(bool on) { common_ = on; }
  bool common() const { return common_; }
  // The key as stored under the current package and mode.
  std::string storedKey(const std::string& key) const;

  // Raw-key access. Nil reads mean "absent"; writing nil removes the key.
  Value get(const std::string& rawKey) const;
  const Entry* find(const std::string& rawKey) const;
  bool set(const std::string& rawKey, const Value& value);
  bool remove(const std::string& rawKey);

  // Every stored key and value as stored, in key order.
  std::vector<Entry> entries() const;
  nlohmann::json dumpJson() const;

  ~StorageBackend();

 private:
  StorageBackend() = default;
  friend StorageBackend& storageBackend();

  bool openFile(std::string* why);
  bool loadAll(std::string* why);
  void setAside(const std::string& why);
  bool writeRow(const Entry& e, int* code);
  bool deleteRow(const std::string& key, int* code);
  bool persist(const std::string& key, int* code);
  void recoverFromCorruption(const std::string& why);
  void flushDirty();
  void closeDb();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::filesystem::path path_;
  StorageOptions options_;
  std::map<std::string, Entry> cache_;
  std::set<std::string> dirty_;  // keys whose last write did not reach the file
  std::string package_;
  bool common_ = false;
};

StorageBackend& storageBackend();

// Script-facing storage. Keys go through the package prefix unless common mode is on; the
// `...ForKey` forms take the key as stored.
struct StorageFacade {
  std::optional<double> getNumber(const std::string& key) const;
  bool setNumber(const std::string& key, double value) const;
  std::optional<bool> getBool(const std::string& key) const;
  bool setBool(const std::string& key, bool value) const;
  std::optional<std::string> getString(const std::string& key) const;
  bool setString(const std::string& key, const std::string& value) const;
  // Nil when absent or not a table. The table is a fresh copy of the stored one.
  Value getTable(const std::string& key) const;
  bool setTable(const std::string& key, const Value& table) const;
  // Any type.
  Value getValue(const std::string& key) const;
  bool setValue(const std::string& key, const Value& value) const;
  bool has(const std::string& key) const;
  bool remove(const std::string& key) const;

  Value getValueForKey(const std::string& rawKey) const;
  bool setValueForKey(const std::string& rawKey, const Value& value) const;
  std::optional<std::string> getStringForKey(const std::string& rawKey) const;
  bool setStringForKey(const std::string& rawKey, const std::string& value) const;
  bool removeValueForKey(const std::string& rawKey) const;

  void setCommon(bool on) const { storageBackend().setCommon(on); }
  bool isCommon() const { return storageBackend().common(); }
  void setPackage(const std::string& name) const { storageBackend().setPackage(name); }
  std::string package() const { return storageBackend().package(); }
};
inline constexpr StorageFacade ST{};

}  // namespace town
