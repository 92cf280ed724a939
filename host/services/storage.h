// Key-value storage `ST` on SQLite in `<data>/storage.sqlite`.
//
// Outside common mode a key is stored as "market_" + package + "_" + key; `ST.setCommon(true)`
// ... `ST.setCommon(false)` brackets keys shared by every package. Each value keeps a type tag
// (number, bool, string, table) so it reads back as the type it was written with; tables are
// stored as JSON. A write is committed before the call returns (WAL journal, synchronous=NORMAL:
// it survives the process being killed; see bench/storage_bench), unless a `StorageTransaction`
// is open: then every write of that scope reaches the file in one commit when the outermost
// scope ends, so a save that changes several keys is kept whole or not at all.
// Locks held by others are waited for (busy timeout); a write that still fails (busy, disk
// full) stays in memory and is retried with the next write and on closing. Only a corrupt file
// (integrity failure, not a database) is renamed aside and a new one started; the values
// already read stay in memory and are written into the new one.
#pragma once

#include <filesystem>
#include <functional>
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
  // How long a statement waits for another connection's lock before it gives up.
  int busyTimeoutMs = 3000;
};

// What a test's fault hook makes of one write reaching the file.
enum class StorageFault {
  None,
  Fail,  // this write fails (as on a full disk); the game goes on
  Stop,  // the process dies here: nothing of this or any later write reaches the file
};

class StorageBackend {
 public:
  struct Entry {
    std::string key;
    std::string type;  // "number", "bool", "string" or "table"
    std::string text;  // the stored text of the value
    // Which change of the store's memory made this value (increasing over the process's whole
    // life), so a reader can tell an entry it has already read from a new one.
    long version = 0;
  };

  // Opens (or creates) the database file. False only when not even a new database could be
  // made there; values are then kept in memory for the session and writes report failure.
  // One game on one data folder: the file's lock (`<file>.lock`, held until closing) is taken
  // first. When another process holds it, or the folder cannot be written, the file is opened
  // for reading only: the saved values are read, and changes stay in memory. A store that
  // cannot be set up for writing now (a full disk) is read as it stands; what play changes
  // stays in memory and is written, alone, once writing works again.
  bool open(const std::filesystem::path& file, StorageOptions options = {});
  void close();
  bool isOpen() const { return db_ != nullptr; }
  enum class Access {
    ReadWrite,
    ReadOnlyFolder,  // the folder or the file cannot be written
    HeldByOther,     // another process holds the lock
    Unread,          // the store could neither be set up for writing nor read: what the
                     // session builds is not the saved town, so none of it is written
  };
  Access access() const { return access_; }
  bool readOnly() const { return access_ != Access::ReadWrite; }
  // Whether memory holds what the store's file held, read whole (for writing or not): only
  // then does what no stored value names go unnamed.
  bool fileReadWhole() const { return fileRead_; }
  // The stores set aside beside the file as unusable, with their journals, in name order.
  std::vector<std::filesystem::path> setAsideFiles() const;
  // The process id the lock file names while another process holds it.
  const std::string& lockHolder() const { return lockHolder_; }
  // Said once a session for each kind of trouble: the store is read-only, or writes fail and
  // play is not being saved (the game prints it on stderr).
  void setNoticeHook(std::function<void(const std::string&)> hook) { noticeHook_ = std::move(hook); }
  const std::filesystem::path& filePath() const { return path_; }
  // Forgets everything in memory and closes the file (tests).
  void reset();
  // In a forked copy of the game (the drop sweep tries each fixture in one), changes stay in
  // memory: the copy lets go of the database without closing it, so the file, its journal and
  // its lock stay the parent process's.
  void keepInMemory();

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
  // Changes a value in memory only: it reaches the file with the next commit of any other
  // write (or on closing), never in a commit of its own. For a value that matters only with
  // what later writes carry: the role id counter goes into the file no later than the first
  // saved record that names an id it gave out, and a build that gives out many ids writes
  // nothing for them.
  void setWithNextCommit(const std::string& rawKey, const Value& value);
  // Changes a value in memory; it reaches the file with the next commit, which it neither makes
  // nor draws other records into (a record written while a place is half built, such as the
  // ledger's, must not carry that place's unfinished lists into the file).
  void keepForNextCommit(const std::string& rawKey, const Value& value);
  // Called before the next commit after such a value changed, so that what carries it (the
  // records that name the ids the counter gave out) joins that commit. Kept across reset().
  void setBeforeCommit(std::function<void()> hook) { beforeCommit_ = std::move(hook); }

  // Transactions: writes between begin() and the matching commit() reach the file together.
  // Nested scopes join the outermost one. commit() answers whether everything is in the file.
  void begin();
  bool commit();
  bool inTransaction() const { return batch_ > 0; }
  // Keys whose last change has not reached the file yet.
  size_t pendingCount() const { return dirty_.size(); }

  // Fault injection (tests): the hook sees every statement that writes to the file, numbered
  // from 1, and says what becomes of it; it is also asked, with 0 and not counted, when the
  // file is set up for writing (a failure there is a full disk at start).
  void setFaultHook(std::function<StorageFault(long n)> hook) { faultHook_ = std::move(hook); }
  long writeCount() const { return writes_; }
  // Commits that reached the file (one per write outside a transaction, one per transaction).
  long commitCount() const { return commits_; }
  bool stopped() const { return stopped_; }

  // Every stored key and value as stored, in key order.
  std::vector<Entry> entries() const;
  // The same without copies.
  void forEachEntry(const std::function<void(const Entry&)>& visit) const {
    for (auto& kv : cache_) visit(kv.second);
  }
  // Stored keys that start with `prefix`, in key order.
  std::vector<std::string> keysWithPrefix(const std::string& prefix) const;
  nlohmann::json dumpJson() const;

  ~StorageBackend();

 private:
  StorageBackend() = default;
  friend StorageBackend& storageBackend();

  bool openFile(std::string* why, bool* corrupt);
  bool attach();
  bool loadAll(std::string* why);
  void setAside(const std::string& why);
  int fault();
  bool writeRow(const Entry& e, int* code);
  bool deleteRow(const std::string& key, int* code);
  bool persist(const std::string& key, int* code);
  void recoverFromCorruption(const std::string& why);
  bool flushDirty();
  bool settle(const std::string& rawKey);
  void store(const std::string& rawKey, const Value& value);
  void closeDb();

  bool takeLock();
  void releaseLock();
  bool openReadOnly(std::string* why);
  void notice(bool* said, const std::string& text);

  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  Access access_ = Access::ReadWrite;
  std::string lockHolder_;
  std::function<void(const std::string&)> noticeHook_;
  bool readOnlySaid_ = false;
  std::function<void()> beforeCommit_;
  bool companionsDue_ = false;
  bool inBeforeCommit_ = false;
  bool unsavedSaid_ = false;
  bool unwritableSaid_ = false;
  bool fileRead_ = false;  // the cache holds what the file held (read once, for writing or not)
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::filesystem::path path_;
  StorageOptions options_;
  std::map<std::string, Entry> cache_;
  std::set<std::string> dirty_;  // keys whose last write did not reach the file
  std::string package_;
  bool common_ = false;
  bool retryOpen_ = false;
  bool openFailureLogged_ = false;  // the file could not be opened yet (locked, unreadable folder)
  int batch_ = 0;
  std::function<StorageFault(long)> faultHook_;
  long writes_ = 0;
  long commits_ = 0;
  static inline long versions_ = 0;
  bool stopped_ = false;
};

StorageBackend& storageBackend();

// Every write of the scope reaches the file in one commit when the outermost scope ends.
class StorageTransaction {
 public:
  StorageTransaction() { storageBackend().begin(); }
  ~StorageTransaction() {
    if (!done_) storageBackend().commit();
  }
  bool commit() {
    done_ = true;
    return storageBackend().commit();
  }
  StorageTransaction(const StorageTransaction&) = delete;
  StorageTransaction& operator=(const StorageTransaction&) = delete;

 private:
  bool done_ = false;
};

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
