/*
 * Keeps a typed key-value map in memory and mirrors it to one SQLite table. Reads are answered
 * from `cache_`; a change goes to `cache_` first, puts its key in `dirty_`, and `flushDirty` then
 * writes the pending keys in one transaction, at once or when the outermost batch commits. Opening
 * takes a file lock before the database is touched, reads the rows, and lays unsaved changes of
 * the session back over them. When the file is locked, damaged, read-only or full, play goes on
 * from memory, and `access_`, `retryOpen_` and `fileRead_` decide whether writing is tried again.
 * The facade at the end turns plain keys into package keys and converts between stored types.
 */
#include "host/services/storage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "host/services/log.h"

namespace town {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTypeNumber = "number";
constexpr const char* kTypeBool = "bool";
constexpr const char* kTypeString = "string";
constexpr const char* kTypeTable = "table";

// 17 significant digits are enough for any finite double to read back as the same value: 0.1 is
// stored as "0.10000000000000001". The longest such text is 24 characters, well within the buffer.
std::string numberText(double n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", n);
  return buf;
}

// A whole text that reads as a number.
std::optional<double> parseNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // `strtod` stops at the first character it cannot use, so "12abc" leaves `end` at 'a' and is
  // refused, while "12" ends on the terminator and passes.
  if (end == s.c_str() || *end != '\0') return std::nullopt;
  return d;
}

// Turns a stored row back into a value without failing: number text that does not parse becomes 0,
// bool text other than "true" becomes false, and an unknown type or an unreadable table becomes
// nil.
Value decode(const StorageBackend::Entry& e) {
  if (e.type == kTypeNumber) return Value(parseNumber(e.text).value_or(0));
  if (e.type == kTypeBool) return Value(e.text == "true");
  if (e.type == kTypeString) return Value(e.text);
  if (e.type == kTypeTable) {
    std::string error;
    Value v = Value::parse(e.text, &error);
    if (!error.empty() || !v.isTable()) {
      release_print("[STORAGE] stored table under", e.key, "does not read back:", error);
      return Value();
    }
    return v;
  }
  return Value();
}

bool isCorruption(int code) {
  // With extended result codes the low byte holds the primary code and the higher bits the detail:
  // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Local time down to the second, so two calls within one second give the same text; `setAside`
// adds a counter for that case.
std::string timestampSuffix() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

StorageBackend& storageBackend() {
  static StorageBackend backend;
  return backend;
}

// The database is closed while the lock is still held. Pending changes are not flushed here;
// `close` does that.
StorageBackend::~StorageBackend() {
  closeDb();
  releaseLock();
}

void StorageBackend::setPackage(const std::string& name) {
  const std::string prefix = "market_";
  // The prefix is cut so that `storedKey` adds it just once: "market_abc" and "abc" both leave
  // "abc", and the key "gold" is then stored as "market_abc_gold".
  package_ = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

std::string StorageBackend::storedKey(const std::string& key) const {
  if (common_ || package_.empty()) return key;
  return "market_" + package_ + "_" + key;
}

bool StorageBackend::open(const fs::path& file, StorageOptions options) {
  // Must come before `path_` changes: pending values are flushed to the old file and its lock is
  // released.
  close();
  path_ = file;
  options_ = options;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // `takeLock` sets `access_` only when it fails, so the normal state has to be in place
  // beforehand.
  access_ = Access::ReadWrite;
  fileRead_ = false;
  // Without the lock the result tells whether the saved store could be read, not whether it can be
  // written.
  if (!takeLock()) {
    std::string why;
    bool ok = openReadOnly(&why);
    std::string what = access_ == Access::HeldByOther
                           ? "data folder " + path_.parent_path().string() + " is in use by another game" +
                                 (lockHolder_.empty() ? "" : " (process " + lockHolder_ + ")")
                           : "data folder " + path_.parent_path().string() + " cannot be written";
    if (access_ == Access::HeldByOther)
      release_print("[STORAGE] " + what + "; its store is read, nothing is written");
    else if (ok)
      notice(&readOnlySaid_, what + ": the saved town is shown, and play is kept in memory, not saved");
    else
      notice(&readOnlySaid_, what + " and its store cannot be read (" + why + "): play is kept in memory, not saved");
    return ok;
  }
  return attach();
}

void StorageBackend::notice(bool* said, const std::string& text) {
  // The flag is set before the hook runs, so a hook that leads back to the same notice does not
  // repeat it.
  if (*said) return;
  *said = true;
  release_print("[STORAGE] " + text);
  if (noticeHook_) noticeHook_(text);
}

// The lock of the data folder's store: one open file description held with flock, released
// by the kernel however the process ends. False when it cannot be had: `access_` says why.
bool StorageBackend::takeLock() {
  releaseLock();
  lockHolder_.clear();
  std::string lockPath = path_.string() + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // `flock` also works on a read-only descriptor, so a lock file that cannot be written can still
  // show that another process holds the store.
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No lock file can be made: a folder that cannot be written.
    access_ = Access::ReadOnlyFolder;
    return false;
  }
  // LOCK_NB returns at once instead of waiting for the other process to end.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    // The holder's file contains its process number and a newline, so "1234\n" gives "1234". An
    // empty or unreadable file leaves the holder blank, and the message then omits it.
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) lockHolder_ += buf[i];
    ::close(fd);
    access_ = Access::HeldByOther;
    return false;
  }
  // Locked, but a folder that cannot be written takes no store changes (its side files).
  fs::path dir = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  if (::access(dir.c_str(), W_OK) != 0) {
    ::close(fd);
    access_ = Access::ReadOnlyFolder;
    return false;
  }
  std::string pid = std::to_string(long(::getpid())) + "\n";
  // The number only serves the message shown to another process, so a failed write is ignored; the
  // lock holds without it.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  // The descriptor stays open for as long as the store is in use, since closing it gives up the
  // lock.
  lockFd_ = fd;
  return true;
}

void StorageBackend::releaseLock() {
  // The lock file itself stays on disk. That blocks nobody, because the lock is the `flock` on the
  // open descriptor and not the existence of the file.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

// The store for reading only: what is saved is shown, nothing is written. A store in WAL mode
// in a folder that cannot be written opens only as immutable when its side files are gone.
bool StorageBackend::openReadOnly(std::string* why) {
  closeDb();
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    *why = "no store there yet";
    return false;
  }
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    // SQLite usually hands out a connection even when opening fails, so the one from the previous
    // round is closed before the next try.
    closeDb();
    std::string uri = "file:" + path_.string() + query;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
      *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      continue;
    }
    sqlite3_busy_timeout(db_, std::max(0, options_.busyTimeoutMs));
    // On success the connection stays open without prepared write statements, `cache_` holds the
    // saved rows and `dirty_` is empty. Callers with unsaved changes must have copied them first.
    if (loadAll(why)) return true;
  }
  closeDb();
  return false;
}

// Opens the file and reads it; values written while no file was open are kept and written
// into it.
bool StorageBackend::attach() {
  std::map<std::string, Entry> pending;
  std::set<std::string> pendingRemovals;
  // Copied now because a successful `loadAll` replaces `cache_` and clears `dirty_`. A dirty key
  // that is missing from `cache_` stands for a removal.
  for (auto& key : dirty_) {
    auto it = cache_.find(key);
    if (it != cache_.end())
      pending[key] = it->second;
    else
      pendingRemovals.insert(key);
  }
  // What this session changed, put back over what the file holds once it is read, to be written.
  auto reapply = [&] {
    for (auto& kv : pending) {
      cache_[kv.first] = kv.second;
      dirty_.insert(kv.first);
    }
    for (auto& key : pendingRemovals) {
      cache_.erase(key);
      dirty_.insert(key);
    }
  };

  // A store with something in it (opening makes an empty file where there was none).
  std::error_code sizeError;
  // `file_size` returns the largest unsigned value on error, which is above 0, so the check of
  // `sizeError` is what rules out a missing file. Once the file has been read in this session,
  // `fileRead_` makes this false: memory already builds on the saved rows and the read-only
  // fallback below is not needed.
  bool existed = !fileRead_ && fs::file_size(path_, sizeError) > 0 && !sizeError;
  std::string why;
  bool corrupt = false;
  bool ok = openFile(&why, &corrupt);
  // Only damage leads to setting the file aside; a lock or a full disk leaves it where it is. The
  // second attempt starts on a new file, so `existed` no longer applies.
  if (!ok && corrupt) {
    setAside(why);
    existed = false;
    ok = openFile(&why, &corrupt);
  }
  // `openFile` sets this state when SQLite could open the file only for reading. The lock is given
  // up because this session will not write.
  if (!ok && access_ == Access::ReadOnlyFolder) {
    releaseLock();
    std::string whyRo;
    bool read = openReadOnly(&whyRo);
    if (read) {
      for (auto& kv : pending) {
        cache_[kv.first] = kv.second;
        dirty_.insert(kv.first);
      }
    }
    notice(&readOnlySaid_, "store " + path_.string() + " cannot be written" +
                               (read ? ": the saved town is shown, and play is kept in memory, not saved"
                                     : " nor read (" + whyRo + "): play is kept in memory, not saved"));
    return read;
  }
  if (!ok && existed) {
    // The store is there but cannot be set up for writing (a full disk): it is read as it
    // stands, so the saved town is shown and nothing built in its absence (first-run values,
    // floors from their tables) is written over it. What play changes is written once the
    // store can be written.
    {
      std::string whyRo;
      bool read = openReadOnly(&whyRo);
      // The reading connection is closed so that `db_` is null: together with `retryOpen_` this
      // makes the next `flushDirty` call `attach` again and try for a writable one.
      closeDb();
      if (read) {
        reapply();
        fileRead_ = true;
        openFailureLogged_ = true;
        retryOpen_ = true;
        notice(&unwritableSaid_, "store " + path_.string() + " cannot be written now (" + why +
                                     "): the saved town is shown, and play is kept in memory and written when it can be");
        return false;
      }
      // Neither written nor read: the town built now is not the saved one, so nothing of this
      // session is written over it.
      access_ = Access::Unread;
      notice(&unwritableSaid_, "store " + path_.string() + " cannot be written nor read (" + why + "; " + whyRo +
                                   "): play is kept in memory, not saved, and the saved town is left as it is");
      return false;
    }
  }
  if (!ok) {
    // Locked by another process, or a folder that cannot hold it: nothing is set aside; the
    // file is tried again with the next write. A folder where the file should be is said.
    std::error_code dirError;
    if (fs::is_directory(path_, dirError))
      notice(&unwritableSaid_, "store " + path_.string() + " is a folder, not a file (" + why +
                                   "): play is kept in memory, not saved");
    else if (!openFailureLogged_)
      release_print("[STORAGE] database " + path_.string() + " cannot be used now (" + why +
                    "); values are kept in memory and written when it can be opened");
    openFailureLogged_ = true;
    closeDb();
    retryOpen_ = true;
    return false;
  }
  retryOpen_ = false;
  fileRead_ = true;
  if (openFailureLogged_) release_print("[STORAGE] database " + path_.string() + " opened");
  openFailureLogged_ = false;
  reapply();
  // Inside a batch the flush is left to the outermost `commit`.
  if (batch_ == 0) flushDirty();
  return true;
}

// The journal line is said once a session: a store that cannot be set up is tried again with
// every write.
static bool g_journalSaid = false;

// Opens, configures, checks and loads the database, in that order. On success `db_` and both
// statements are ready, `cache_` holds the rows and `dirty_` is empty. On failure everything is
// closed, `cache_` and `dirty_` are as before, and `corrupt` tells the caller whether the file
// should be set aside.
bool StorageBackend::openFile(std::string* why, bool* corrupt) {
  closeDb();
  *corrupt = false;
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The message is built before `closeDb`, because SQLite's error text belongs to the open
  // connection.
  auto fail = [&](const std::string& what, int code) {
    *why = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    *corrupt = isCorruption(code);
    closeDb();
    return false;
  };
  if (rc != SQLITE_OK) return fail("open", rc);
  // A test's hook may fail the set-up as a full disk does (asked with 0; not counted).
  if (faultHook_) {
    StorageFault f = faultHook_(0);
    if (f == StorageFault::Stop) stopped_ = true;
    if (f != StorageFault::None) {
      // Closed first so that `fail` finds no connection and takes its wording from the code; the
      // connection itself has no error to report.
      closeDb();
      return fail("set-up", SQLITE_IOERR_WRITE);
    }
  }
  // SQLite falls back to read-only access when a file is write-protected, so a successful open for
  // writing does not prove that writing works.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // The file itself cannot be written.
    closeDb();
    access_ = Access::ReadOnlyFolder;
    *why = "the file cannot be written";
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A negative setting counts as 0, which means a locked database fails at once instead of being
  // waited for.
  sqlite3_busy_timeout(db_, std::max(0, options_.busyTimeoutMs));
  // A reader holding the file in rollback-journal mode keeps it from switching to WAL; it is
  // used in its present mode then.
  rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Opening does not yet read the content, so a file that is no database at all usually shows
    // itself at one of these first statements.
    if (isCorruption(rc)) return fail("set-up", rc);
    if (!g_journalSaid) release_print(std::string("[STORAGE] journal left as it is (") + sqlite3_errmsg(db_) + ")");
    g_journalSaid = true;
  }
  // In WAL mode NORMAL keeps the database consistent but may lose the latest commits on a power
  // cut; FULL syncs on each commit, which is slower.
  const std::string sync = options_.fullSync ? "FULL" : "NORMAL";
  rc = sqlite3_exec(db_, ("PRAGMA synchronous=" + sync).c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("set-up", rc);
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, "
                    "type TEXT NOT NULL, value TEXT NOT NULL);",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("set-up", rc);

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail("check", rc);
  std::string verdict;
  rc = sqlite3_step(check);
  // One row is enough: an intact database answers with the single row "ok", and a damaged one has
  // a description of a problem there.
  if (rc == SQLITE_ROW) {
    auto* t = sqlite3_column_text(check, 0);
    verdict = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(check);
  // A step that fails, for instance on a lock, is not a verdict on the file; it counts as damage
  // only if its code says so.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("check", rc);
  if (verdict != "ok") {
    *why = "integrity check: " + (verdict.empty() ? std::string(sqlite3_errmsg(db_)) : verdict);
    *corrupt = true;
    closeDb();
    return false;
  }

  // Both statements live as long as the connection and are reused for each row; `closeDb`
  // finalizes them.
  rc = sqlite3_prepare_v2(db_,
                          "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                          "value = excluded.value",
                          -1, &upsert_, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
  if (rc != SQLITE_OK) return fail("prepare", rc);

  if (!loadAll(why)) {
    *corrupt = isCorruption(sqlite3_errcode(db_));
    closeDb();
    return false;
  }
  return true;
}

bool StorageBackend::loadAll(std::string* why) {
  sqlite3_stmt* sel = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &sel, nullptr) != SQLITE_OK) {
    *why = std::string("read: ") + sqlite3_errmsg(db_);
    return false;
  }
  // Rows are gathered apart and put in place only after the last one was read, so an error halfway
  // leaves `cache_` and `dirty_` untouched.
  std::map<std::string, Entry> rows;
  int rc;
  while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
    auto col = [&](int i) {
      // The text is fetched before its length, so the length belongs to the converted text. Using
      // the length keeps zero bytes inside a value.
      auto* t = sqlite3_column_text(sel, i);
      int n = sqlite3_column_bytes(sel, i);
      return t ? std::string(reinterpret_cast<const char*>(t), size_t(n)) : std::string();
    };
    // Loaded rows draw from the same counter as `store`, so an entry gets a new version each time
    // it is read from the file.
    Entry e{col(0), col(1), col(2), ++versions_};
    rows[e.key] = std::move(e);
  }
  sqlite3_finalize(sel);
  if (rc != SQLITE_DONE) {
    *why = std::string("read: ") + sqlite3_errmsg(db_);
    return false;
  }
  cache_ = std::move(rows);
  dirty_.clear();
  return true;
}

std::vector<fs::path> StorageBackend::setAsideFiles() const {
  std::vector<fs::path> out;
  if (path_.empty()) return out;
  const std::string prefix = path_.filename().string() + ".corrupt-";
  std::error_code ec;
  fs::path dir = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  for (auto& f : fs::directory_iterator(dir, ec))
    if (f.path().filename().string().rfind(prefix, 0) == 0 && f.is_regular_file(ec)) out.push_back(f.path());
  // The stamp in the name runs from year to second, so text order follows the stamped time. Side
  // files moved along with a database match the prefix too and are listed.
  std::sort(out.begin(), out.end());
  return out;
}

void StorageBackend::setAside(const std::string& why) {
  closeDb();
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    release_print("[STORAGE] database " + path_.string() + " unusable (" + why +
                  "); starting a new one");
    return;
  }
  std::string base = path_.string() + ".corrupt-" + timestampSuffix();
  std::string aside = base;
  // A second file within the same second gets "-2", the next "-3", so an earlier copy is not
  // overwritten.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    release_print("[STORAGE] database " + path_.string() + " unusable (" + why +
                  ") and cannot be moved aside: " + ec.message());
    return;
  }
  // The journal files belong to the old database; left in place they would be replayed into
  // the new one.
  for (const char* side : {"-wal", "-shm"}) {
    // The side files take the new base name plus their own ending, which is where SQLite looks for
    // them if the moved database is opened later.
    fs::path p = path_.string() + side;
    if (fs::exists(p, ec)) fs::rename(p, aside + side, ec);
  }
  release_print("[STORAGE] database " + path_.string() + " unusable (" + why +
                "); moved aside to " + aside + " and started a new one");
}

// A test's verdict on the next write: SQLITE_OK to go ahead, otherwise the code it fails with.
int StorageBackend::fault() {
  // Row writes, deletions and the commit each count as one: a flush of two keys asks the hook with
  // 1 and 2 for the rows and 3 for the commit.
  ++writes_;
  if (!faultHook_) return SQLITE_OK;
  switch (faultHook_(writes_)) {
    case StorageFault::None: return SQLITE_OK;
    case StorageFault::Fail: return SQLITE_IOERR_WRITE;
    case StorageFault::Stop:
      // As if killed: the open transaction never commits and nothing more is written.
      stopped_ = true;
      closeDb();
      return SQLITE_IOERR;
  }
  return SQLITE_OK;
}

bool StorageBackend::writeRow(const Entry& e, int* code) {
  if ((*code = fault()) != SQLITE_OK) return false;
  // A statement must be reset before it can be bound again. SQLITE_TRANSIENT has SQLite copy the
  // text, so nothing refers to the entry after the call.
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, e.key.data(), int(e.key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(upsert_, 2, e.type.data(), int(e.type.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(upsert_, 3, e.text.data(), int(e.text.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  *code = rc;
  return rc == SQLITE_DONE;
}

bool StorageBackend::deleteRow(const std::string& key, int* code) {
  if ((*code = fault()) != SQLITE_OK) return false;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(erase_);
  sqlite3_reset(erase_);
  *code = rc;
  return rc == SQLITE_DONE;
}

bool StorageBackend::persist(const std::string& key, int* code) {
  auto it = cache_.find(key);
  // The current state decides, not the change that marked the key: several changes to one key cost
  // one write, and a key no longer in `cache_` is deleted. Deleting a row that does not exist also
  // succeeds.
  return it != cache_.end() ? writeRow(it->second, code) : deleteRow(key, code);
}

void StorageBackend::recoverFromCorruption(const std::string& why) {
  setAside(why);
  // `openFile` loads the new, empty database into `cache_`, so the values are moved out first and
  // put back afterwards. All of them are then marked dirty, because the new file holds none of
  // them.
  std::map<std::string, Entry> keep = std::move(cache_);
  std::string why2;
  bool corrupt = false;
  bool ok = openFile(&why2, &corrupt);
  cache_ = std::move(keep);
  for (auto& kv : cache_) dirty_.insert(kv.first);
  if (!ok) {
    release_print("[STORAGE] cannot start a new database at " + path_.string() + " (" + why2 +
                  "); values are kept in memory and written when it can be opened");
    retryOpen_ = true;
    return;
  }
  flushDirty();
}

// Writes every pending change in one transaction. True when nothing is pending any more.
bool StorageBackend::flushDirty() {
  if (dirty_.empty()) return true;
  if (stopped_ || readOnly()) return false;
  if (companionsDue_ && beforeCommit_ && !inBeforeCommit_) {
    // What carries the values kept for this commit joins it (its writes wait for it here).
    inBeforeCommit_ = true;
    // The raised batch depth keeps the hook's own writes in memory: depth goes from 0 to 1, a
    // `begin` and `commit` inside go to 2 and back to 1, and no flush starts. `inBeforeCommit_`
    // stops a flush reached from within the hook from calling it again.
    ++batch_;
    beforeCommit_();
    --batch_;
    inBeforeCommit_ = false;
  }
  if (!db_) {
    if (!retryOpen_ || path_.empty()) return false;
    // Cleared before the attempt; `attach` sets it again where another try makes sense, and
    // otherwise later writes stay in memory without reopening the file.
    retryOpen_ = false;
    if (!attach()) return false;
    // `attach` flushes by itself when no batch is open, so the work may already be done.
    if (dirty_.empty()) return true;
  }
  // IMMEDIATE takes the write lock at the start, so a busy database is noticed before any row is
  // written.
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) {
    for (auto& key : dirty_) {
      if (!persist(key, &code)) break;
      // A successful row leaves SQLITE_DONE in `code`, which the checks below would take for an
      // error.
      code = SQLITE_OK;
    }
  }
  if (code == SQLITE_OK && (code = fault()) == SQLITE_OK)
    code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) {
    dirty_.clear();
    // Cleared only after a commit; after a failure the hook is called again with the next attempt.
    companionsDue_ = false;
    ++commits_;
    return true;
  }
  // A simulated stop has already closed the connection, so there may be nothing to roll back.
  if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (stopped_) return false;
  if (isCorruption(code)) {
    recoverFromCorruption(sqlite3_errstr(code));
    // The recovery runs its own flush; an empty `dirty_` shows that it went through.
    return dirty_.empty();
  }
  release_print("[STORAGE] " + std::to_string(dirty_.size()) + " values could not be written yet (" +
                sqlite3_errstr(code) + "); kept in memory, retried with the next write");
  notice(&unsavedSaid_, "store " + path_.string() + " cannot be written (" + sqlite3_errstr(code) +
                            "): play is not being saved");
  return false;
}

// Batches nest by depth: after two calls of `begin`, the first `commit` only lowers the depth and
// the second one writes.
void StorageBackend::begin() { ++batch_; }

bool StorageBackend::commit() {
  // A `commit` without a `begin` leaves the depth at 0 and simply flushes.
  if (batch_ > 0) --batch_;
  if (batch_ > 0) return true;
  return flushDirty();
}

// After a change in memory: written now unless a transaction is open.
bool StorageBackend::settle(const std::string& rawKey) {
  (void)rawKey;
  // True here means the change is kept for the batch, not that it is on disk.
  if (batch_ > 0) return true;
  return flushDirty();
}

bool StorageBackend::set(const std::string& rawKey, const Value& value) {
  if (value.isNil()) return remove(rawKey);
  store(rawKey, value);
  return settle(rawKey);
}

// Marks the value as pending without starting a write, so it reaches the file with the next flush.
// `companionsDue_` makes that flush call `beforeCommit_` first.
void StorageBackend::setWithNextCommit(const std::string& rawKey, const Value& value) {
  if (value.isNil()) {
    if (cache_.erase(rawKey) > 0) dirty_.insert(rawKey);
    return;
  }
  store(rawKey, value);
  companionsDue_ = true;
}

// Like `setWithNextCommit`, but without asking for the `beforeCommit_` call.
void StorageBackend::keepForNextCommit(const std::string& rawKey, const Value& value) {
  if (value.isNil()) {
    if (cache_.erase(rawKey) > 0) dirty_.insert(rawKey);
    return;
  }
  store(rawKey, value);
}

// Memory first: the session keeps the value whatever happens to the file.
void StorageBackend::store(const std::string& rawKey, const Value& value) {
  Entry e;
  e.key = rawKey;
  switch (value.kind()) {
    case Value::Kind::Number:
      e.type = kTypeNumber;
      e.text = numberText(value.asNumber());
      break;
    case Value::Kind::Bool:
      e.type = kTypeBool;
      e.text = value.asBool() ? "true" : "false";
      break;
    case Value::Kind::String:
      e.type = kTypeString;
      e.text = value.asString();
      break;
    case Value::Kind::Table:
      e.type = kTypeTable;
      e.text = value.dump();
      break;
    // `set`, `setWithNextCommit` and `keepForNextCommit` turn nil into a removal before they call
    // this.
    case Value::Kind::Nil:
      break;
  }
  // An equal value is not recognized: storing it again still gives a new version and another
  // write.
  e.version = ++versions_;
  cache_[rawKey] = std::move(e);
  dirty_.insert(rawKey);
}

bool StorageBackend::remove(const std::string& rawKey) {
  bool had = cache_.erase(rawKey) > 0;
  // Nothing stored and nothing pending needs no write. If the removal is already pending from a
  // failed attempt, it goes on to `settle` and is tried again.
  if (!had && !dirty_.count(rawKey)) return true;
  dirty_.insert(rawKey);
  return settle(rawKey);
}

Value StorageBackend::get(const std::string& rawKey) const {
  const Entry* e = find(rawKey);
  return e ? decode(*e) : Value();
}

// The pointer leads into `cache_`: it ends when the key is removed or the map is reloaded or
// cleared, and a later `store` changes the entry behind it.
const StorageBackend::Entry* StorageBackend::find(const std::string& rawKey) const {
  auto it = cache_.find(rawKey);
  return it == cache_.end() ? nullptr : &it->second;
}

std::vector<StorageBackend::Entry> StorageBackend::entries() const {
  std::vector<Entry> out;
  out.reserve(cache_.size());
  for (auto& kv : cache_) out.push_back(kv.second);
  return out;
}

std::vector<std::string> StorageBackend::keysWithPrefix(const std::string& prefix) const {
  std::vector<std::string> out;
  // The map is sorted, so keys with a common prefix lie next to each other; the scan starts at the
  // first and stops at the first one that differs. An empty prefix returns all keys.
  for (auto it = cache_.lower_bound(prefix); it != cache_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    out.push_back(it->first);
  return out;
}

nlohmann::json StorageBackend::dumpJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& kv : cache_) out[kv.first] = decode(kv.second).toJson();
  return out;
}

// Without a connection and without a retry `flushDirty` gives up before it reaches a file, so
// later changes stay in memory until `open` is called.
void StorageBackend::keepInMemory() {
  db_ = nullptr;
  upsert_ = nullptr;
  erase_ = nullptr;
  retryOpen_ = false;
}

void StorageBackend::closeDb() {
  // Statements go first: `sqlite3_close` refuses to close a connection that still has unfinalized
  // ones. The pointers are cleared, so a repeated call does nothing.
  if (upsert_) sqlite3_finalize(upsert_);
  if (erase_) sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void StorageBackend::close() {
  batch_ = 0;
  // Flushed while the connection and the lock are still there. `cache_` stays readable afterwards,
  // and keys that could not be written stay in `dirty_` for the `attach` of a later `open`.
  flushDirty();
  closeDb();
  releaseLock();
  retryOpen_ = false;
}

void StorageBackend::reset() {
  // Unlike `close`, this does not flush: pending changes are dropped with `cache_`, and the file
  // keeps its last commit.
  closeDb();
  releaseLock();
  access_ = Access::ReadWrite;
  lockHolder_.clear();
  noticeHook_ = nullptr;
  readOnlySaid_ = unsavedSaid_ = unwritableSaid_ = false;
  g_journalSaid = false;
  fileRead_ = false;
  companionsDue_ = false;
  cache_.clear();
  dirty_.clear();
  path_.clear();
  package_.clear();
  common_ = false;
  retryOpen_ = false;
  openFailureLogged_ = false;
  batch_ = 0;
  faultHook_ = nullptr;
  writes_ = 0;
  commits_ = 0;
  stopped_ = false;
}

// ---- facade ----

std::optional<double> StorageFacade::getNumber(const std::string& key) const {
  const auto* e = storageBackend().find(storageBackend().storedKey(key));
  if (!e) return std::nullopt;
  // A number written through the raw text setter reads back as that number.
  if (e->type == kTypeNumber || e->type == kTypeString) return parseNumber(e->text);
  return std::nullopt;
}

// False means the value did not reach the file; it is still kept in memory and read back from
// there.
bool StorageFacade::setNumber(const std::string& key, double value) const {
  return storageBackend().set(storageBackend().storedKey(key), Value(value));
}

std::optional<bool> StorageFacade::getBool(const std::string& key) const {
  const auto* e = storageBackend().find(storageBackend().storedKey(key));
  if (!e) return std::nullopt;
  // Text counts only when it is exactly "true" or "false"; "yes" falls through to no value. A
  // number is true when it is not 0.
  if (e->type == kTypeBool || e->type == kTypeString) {
    if (e->text == "true") return true;
    if (e->text == "false") return false;
  }
  if (e->type == kTypeNumber) return parseNumber(e->text).value_or(0) != 0;
  return std::nullopt;
}

bool StorageFacade::setBool(const std::string& key, bool value) const {
  return storageBackend().set(storageBackend().storedKey(key), Value(value));
}

std::optional<std::string> StorageFacade::getString(const std::string& key) const {
  Value v = storageBackend().get(storageBackend().storedKey(key));
  // Numbers and bools are returned as their text; a table counts as having no string.
  if (v.isNil() || v.isTable()) return std::nullopt;
  return v.toString();
}

bool StorageFacade::setString(const std::string& key, const std::string& value) const {
  return storageBackend().set(storageBackend().storedKey(key), Value(value));
}

Value StorageFacade::getTable(const std::string& key) const {
  Value v = storageBackend().get(storageBackend().storedKey(key));
  return v.isTable() ? v : Value();
}

bool StorageFacade::setTable(const std::string& key, const Value& table) const {
  // Nil passes and removes the key through `set`; any other value that is not a table is refused
  // and the stored one stays.
  if (!table.isTable() && !table.isNil()) {
    release_print("[STORAGE] setTable of " + key + " with a " + table.toString() +
                  " that is not a table; nothing written");
    return false;
  }
  return storageBackend().set(storageBackend().storedKey(key), table);
}

Value StorageFacade::getValue(const std::string& key) const {
  return storageBackend().get(storageBackend().storedKey(key));
}

bool StorageFacade::setValue(const std::string& key, const Value& value) const {
  return storageBackend().set(storageBackend().storedKey(key), value);
}

bool StorageFacade::has(const std::string& key) const {
  // Asks only whether an entry exists, so a stored table that does not read back still counts,
  // although `getValue` gives nil for it.
  return storageBackend().find(storageBackend().storedKey(key)) != nullptr;
}

bool StorageFacade::remove(const std::string& key) const {
  return storageBackend().remove(storageBackend().storedKey(key));
}

// The methods ending in ForKey skip `storedKey`: the caller gives the full key, such as
// "market_abc_gold", whatever package is set.
Value StorageFacade::getValueForKey(const std::string& rawKey) const {
  return storageBackend().get(rawKey);
}

bool StorageFacade::setValueForKey(const std::string& rawKey, const Value& value) const {
  return storageBackend().set(rawKey, value);
}

std::optional<std::string> StorageFacade::getStringForKey(const std::string& rawKey) const {
  Value v = storageBackend().get(rawKey);
  if (v.isNil() || v.isTable()) return std::nullopt;
  return v.toString();
}

bool StorageFacade::setStringForKey(const std::string& rawKey, const std::string& value) const {
  return storageBackend().set(rawKey, Value(value));
}

bool StorageFacade::removeValueForKey(const std::string& rawKey) const {
  return storageBackend().remove(rawKey);
}

}  // namespace town
