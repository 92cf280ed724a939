// Storage: package prefix and common mode, typed round trips, durability, a corrupt file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "host/services/log.h"
#include "host/services/services.h"
#include "host/services/storage.h"

namespace town {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("town_services_" + std::to_string(getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    ASSERT_TRUE(resetServicesForTest(dir_));
  }
  void TearDown() override {
    shutdownServices();
    fs::remove_all(dir_);
  }
  // A new process: nothing in memory, the same data folder.
  void restart() {
    storageBackend().reset();
    ASSERT_TRUE(storageBackend().open(dir_ / "storage.sqlite"));
  }
  std::vector<std::string> storedKeys() const {
    std::vector<std::string> keys;
    for (auto& e : storageBackend().entries()) keys.push_back(e.key);
    return keys;
  }
  fs::path dir_;
};

TEST_F(StorageTest, PackagePrefixAndCommonMode) {
  ST.setPackage("market_zvhome");
  EXPECT_EQ(ST.package(), "zvhome");
  EXPECT_TRUE(ST.setNumber("ZVHOME_CAKE_INDEX", 4));
  ST.setCommon(true);
  EXPECT_TRUE(ST.setBool("MARKET_ZVHOME_STICKER_GUIDE_DONE", true));
  EXPECT_EQ(ST.getBool("MARKET_ZVHOME_STICKER_GUIDE_DONE"), true);
  EXPECT_FALSE(ST.getNumber("ZVHOME_CAKE_INDEX"));  // not shared
  ST.setCommon(false);
  EXPECT_FALSE(ST.getBool("MARKET_ZVHOME_STICKER_GUIDE_DONE"));  // not in the package
  EXPECT_EQ(ST.getNumber("ZVHOME_CAKE_INDEX"), 4);

  EXPECT_EQ(storedKeys(), (std::vector<std::string>{"MARKET_ZVHOME_STICKER_GUIDE_DONE",
                                                    "market_zvhome_ZVHOME_CAKE_INDEX"}));
  // Another package does not see the first one's keys.
  ST.setPackage("bakery");
  EXPECT_FALSE(ST.getNumber("ZVHOME_CAKE_INDEX"));
  EXPECT_EQ(ST.getValueForKey("market_zvhome_ZVHOME_CAKE_INDEX"), Value(4));

  // A raw text write of the stored form reads back as the package's number.
  ST.setPackage("nursery");
  EXPECT_TRUE(ST.setStringForKey("market_nursery_NURSERY_MUSIC_INDEX", "2"));
  EXPECT_EQ(ST.getNumber("NURSERY_MUSIC_INDEX"), 2);
}

TEST_F(StorageTest, TypedValuesRoundTripAcrossARestart) {
  Value layout = Value::object(
      {{"node", Value("S_door")},
       {"params", Value::object({{"position", Value(Point(1.5f, 2))}, {"tag", Value(1)}})},
       {"child", Value::list({})}});
  const std::vector<std::pair<std::string, Value>> cases = {
      {"whole", Value(7)},
      {"fraction", Value(0.1)},
      {"huge", Value(-2.5e300)},
      {"yes", Value(true)},
      {"no", Value(false)},
      {"empty text", Value("")},
      {"number-like text", Value("15")},
      {"unicode", Value("3D打印机")},
      {"sql", Value("'); DROP TABLE kv; --")},
      {"layout", layout},
      {"empty list", Value::list({})},
  };
  ST.setPackage("diyroom");
  for (auto& [key, value] : cases) ASSERT_TRUE(ST.setValue(key, value)) << key;
  ASSERT_TRUE(ST.setValue("key with '\"; DROP TABLE kv; --", Value(1)));
  restart();
  ST.setPackage("diyroom");
  for (auto& [key, value] : cases) {
    Value back = ST.getValue(key);
    EXPECT_EQ(back.kind(), value.kind()) << key;
    EXPECT_EQ(back, value) << key;
  }
  EXPECT_EQ(ST.getValue("key with '\"; DROP TABLE kv; --"), Value(1));
  EXPECT_EQ(ST.getTable("layout").get("params").get("position").asPoint(), Point(1.5f, 2));

  // Typed getters answer nothing for another type, and text stays text.
  EXPECT_FALSE(ST.getNumber("yes"));
  EXPECT_FALSE(ST.getBool("layout"));
  EXPECT_TRUE(ST.getTable("whole").isNil());
  EXPECT_EQ(ST.getString("number-like text"), "15");
  EXPECT_EQ(ST.getNumber("number-like text"), 15);
  EXPECT_EQ(ST.getValue("number-like text").kind(), Value::Kind::String);
}

TEST_F(StorageTest, TablesAreCopiesOfWhatWasStored) {
  Value list = Value::list({Value(1)});
  ST.setTable("TBLINDEX_POOL", list);
  list.push(Value(2));  // changes after the write do not reach storage
  Value back = ST.getTable("TBLINDEX_POOL");
  EXPECT_EQ(back.size(), 1u);
  back.push(Value(3));
  EXPECT_EQ(ST.getTable("TBLINDEX_POOL").size(), 1u);
  EXPECT_FALSE(ST.setTable("TBLINDEX_POOL", Value(5)));  // not a table: refused
  EXPECT_EQ(ST.getTable("TBLINDEX_POOL").size(), 1u);
}

TEST_F(StorageTest, MissingKeysReadAsNothing) {
  EXPECT_FALSE(ST.getNumber("NOW_TBLINDEX"));
  EXPECT_FALSE(ST.getBool("FIRST_DIY"));
  EXPECT_FALSE(ST.getString("X"));
  EXPECT_TRUE(ST.getTable("TBLINDEX_POOL").isNil());
  EXPECT_TRUE(ST.getValueForKey("ISOLDUSER41").isNil());
  ST.setNumber("N", 0);
  EXPECT_EQ(ST.getNumber("N"), 0);  // 0 is a value, not nothing
  EXPECT_TRUE(ST.remove("N"));
  EXPECT_FALSE(ST.getNumber("N"));
  ST.setNumber("M", 1);
  ST.setValue("M", Value());  // nil removes
  EXPECT_FALSE(ST.has("M"));
  restart();
  EXPECT_FALSE(ST.has("M"));
  EXPECT_FALSE(ST.has("N"));
}

TEST_F(StorageTest, AWriteIsInTheFileWhenTheCallReturns) {
  ASSERT_TRUE(ST.setNumber("BAKERY_CAKE_PHOTO_NUM", 12));
  // A second connection sees the committed row while the first is still open, as a new process
  // would after this one is killed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir_ / "storage.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM kv WHERE key = ?1", -1, &st, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(st, 1, "BAKERY_CAKE_PHOTO_NUM", -1, SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "number");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "12");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StorageTest, CorruptDatabaseIsSetAsideAndANewOneStarted) {
  ST.setNumber("OLD", 1);
  storageBackend().reset();
  const fs::path file = dir_ / "storage.sqlite";
  fs::remove(dir_ / "storage.sqlite-wal");
  fs::remove(dir_ / "storage.sqlite-shm");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 8192; ++i) out.put(char((i * 37 + 11) & 0xff));
  }
  clearReleaseLog();
  ASSERT_TRUE(storageBackend().open(file));

  std::vector<fs::path> aside;
  for (auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("storage.sqlite.corrupt-", 0) == 0)
      aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), 8192u);  // the old bytes are kept for inspection
  bool logged = false;
  for (auto& line : releaseLogLines())
    logged = logged || line.find("moved aside to " + aside[0].string()) != std::string::npos;
  EXPECT_TRUE(logged);

  EXPECT_FALSE(ST.has("OLD"));
  EXPECT_TRUE(ST.setNumber("NEW", 2));
  restart();
  EXPECT_EQ(ST.getNumber("NEW"), 2);
}

// Reads one row straight from the file, as another process would.
static std::optional<std::string> rowInFile(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return out;
}

TEST_F(StorageTest, ATransactionReachesTheFileWholeOrNotAtAll) {
  const fs::path file = dir_ / "storage.sqlite";
  {
    StorageTransaction tx;
    ST.setNumber("A", 1);
    {
      StorageTransaction inner;  // joins the outer one
      ST.setNumber("B", 2);
    }
    EXPECT_FALSE(rowInFile(file, "B"));
    EXPECT_EQ(ST.getNumber("B"), 2);  // memory has it at once
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_EQ(rowInFile(file, "A"), "1");
  EXPECT_EQ(rowInFile(file, "B"), "2");

  // Killed at the second write of a transaction: neither value is in the file.
  storageBackend().setFaultHook([](long n) { return n == 5 ? StorageFault::Stop : StorageFault::None; });
  long before = storageBackend().writeCount();
  ASSERT_EQ(before, 3);  // two rows and a commit
  {
    StorageTransaction tx;
    ST.setNumber("A", 10);
    ST.setNumber("B", 20);
  }
  EXPECT_TRUE(storageBackend().stopped());
  restart();
  EXPECT_EQ(ST.getNumber("A"), 1);
  EXPECT_EQ(ST.getNumber("B"), 2);
}

TEST_F(StorageTest, AFailedWriteStaysInMemoryAndIsRetriedWithTheNext) {
  storageBackend().setFaultHook([](long n) { return n <= 2 ? StorageFault::Fail : StorageFault::None; });
  clearReleaseLog();
  EXPECT_FALSE(ST.setNumber("EXIT_SAVE", 7));  // the row write fails
  EXPECT_EQ(ST.getNumber("EXIT_SAVE"), 7);
  EXPECT_EQ(storageBackend().pendingCount(), 1u);
  bool logged = false;
  for (auto& line : releaseLogLines()) logged = logged || line.find("kept in memory") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(ST.setNumber("OTHER", 1));  // fails again
  EXPECT_TRUE(ST.setNumber("THIRD", 3));   // this commit carries all three
  EXPECT_EQ(storageBackend().pendingCount(), 0u);
  restart();
  EXPECT_EQ(ST.getNumber("EXIT_SAVE"), 7);
  EXPECT_EQ(ST.getNumber("OTHER"), 1);
  EXPECT_EQ(ST.getNumber("THIRD"), 3);
}

TEST_F(StorageTest, AHealthyDatabaseLockedByAnotherProcessIsNotSetAside) {
  const fs::path file = dir_ / "storage.sqlite";
  ST.setNumber("KEPT", 5);
  storageBackend().reset();
  // Another program holds a read transaction on the file in rollback-journal mode.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN; SELECT count(*) FROM kv;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  clearReleaseLog();
  StorageOptions quick;
  quick.busyTimeoutMs = 50;
  ASSERT_TRUE(storageBackend().open(file, quick));
  EXPECT_EQ(ST.getNumber("KEPT"), 5);
  for (auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();

  // Writes wait for the lock, then stay in memory until it is gone.
  EXPECT_FALSE(ST.setNumber("WHILE_LOCKED", 1));
  EXPECT_EQ(ST.getNumber("WHILE_LOCKED"), 1);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(ST.setNumber("AFTER", 2));
  restart();
  EXPECT_EQ(ST.getNumber("KEPT"), 5);
  EXPECT_EQ(ST.getNumber("WHILE_LOCKED"), 1);
  EXPECT_EQ(ST.getNumber("AFTER"), 2);
}

// What a value in the file reads as, seen by another connection (a new process after a kill).
std::optional<std::string> inFile(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return out;
}

TEST_F(StorageTest, AValueForTheNextCommitIsWrittenWithItAndNeverAlone) {
  const fs::path file = dir_ / "storage.sqlite";
  long commits = storageBackend().commitCount();
  for (int i = 2; i <= 50; ++i) storageBackend().setWithNextCommit("COUNTER", Value(i));
  EXPECT_EQ(storageBackend().commitCount(), commits);
  EXPECT_EQ(ST.getNumber("COUNTER"), 50);
  EXPECT_FALSE(inFile(file, "COUNTER"));
  // The next write carries it, in its one commit.
  ASSERT_TRUE(ST.setNumber("RECORD", 1));
  EXPECT_EQ(storageBackend().commitCount(), commits + 1);
  EXPECT_EQ(inFile(file, "COUNTER"), "50");
  // Killed before any other commit: neither the value nor anything after it is there.
  storageBackend().setWithNextCommit("COUNTER", Value(51));
  storageBackend().setFaultHook([](long) { return StorageFault::Stop; });
  EXPECT_FALSE(ST.setNumber("RECORD", 2));
  restart();
  EXPECT_EQ(ST.getNumber("COUNTER"), 50);
  EXPECT_EQ(ST.getNumber("RECORD"), 1);
}

TEST_F(StorageTest, AFolderAnotherGameHoldsIsReadAndNeverWritten) {
  const fs::path file = dir_ / "storage.sqlite";
  ST.setNumber("SAVED", 5);
  storageBackend().reset();
  // Another game holds the folder's lock (a second open file of it conflicts, as a process does).
  int other = ::open((file.string() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::ftruncate(other, 0), 0);
  ASSERT_EQ(::write(other, "4242\n", 5), 5);
  std::vector<std::string> notices;
  storageBackend().setNoticeHook([&](const std::string& t) { notices.push_back(t); });
  EXPECT_TRUE(storageBackend().open(file));
  EXPECT_EQ(storageBackend().access(), StorageBackend::Access::HeldByOther);
  EXPECT_EQ(storageBackend().lockHolder(), "4242");
  EXPECT_EQ(ST.getNumber("SAVED"), 5);
  EXPECT_FALSE(ST.setNumber("PLAYED", 1));
  EXPECT_EQ(ST.getNumber("PLAYED"), 1);  // play goes on in memory
  storageBackend().close();
  EXPECT_EQ(storageBackend().pendingCount(), 1u);
  EXPECT_FALSE(inFile(file, "PLAYED"));
  EXPECT_TRUE(notices.empty());  // the game says it and exits; nothing more from the store
  ::close(other);
  // Once the other game is gone the folder is the game's again.
  restart();
  EXPECT_EQ(storageBackend().access(), StorageBackend::Access::ReadWrite);
  EXPECT_TRUE(ST.setNumber("PLAYED", 2));
  EXPECT_EQ(inFile(file, "PLAYED"), "2");
}

TEST_F(StorageTest, WritesThatAllFailSayOnceThatPlayIsNotSaved) {
  std::vector<std::string> notices;
  storageBackend().setNoticeHook([&](const std::string& t) { notices.push_back(t); });
  storageBackend().setFaultHook([](long) { return StorageFault::Fail; });  // a full disk
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ST.setNumber("KEY" + std::to_string(i), i));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("play is not being saved"), std::string::npos) << notices[0];
  EXPECT_EQ(storageBackend().pendingCount(), 5u);
  EXPECT_EQ(ST.getNumber("KEY4"), 4);
}

TEST_F(StorageTest, AStoreThatCannotBeWrittenAtStartIsReadAndGetsOnlyWhatChanged) {
  const fs::path file = dir_ / "storage.sqlite";
  ST.setNumber("MOVED", 1);
  ST.setNumber("KEPT", 2);
  storageBackend().reset();
  // A full disk from the start: the set-up fails, and so does every write.
  bool full = true;
  std::vector<std::string> notices;
  storageBackend().setFaultHook([&](long) { return full ? StorageFault::Fail : StorageFault::None; });
  storageBackend().setNoticeHook([&](const std::string& t) { notices.push_back(t); });
  storageBackend().open(file);
  EXPECT_EQ(ST.getNumber("MOVED"), 1);  // what is saved is there
  EXPECT_EQ(ST.getNumber("KEPT"), 2);
  EXPECT_FALSE(ST.setNumber("MOVED", 10));
  EXPECT_FALSE(ST.setNumber("NEW", 3));
  EXPECT_EQ(inFile(file, "MOVED"), "1");
  // Another program changes an untouched value meanwhile: it is not written over.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = '20' WHERE key = 'KEPT'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  full = false;
  EXPECT_TRUE(ST.setNumber("LATER", 4));  // the store opens for writing; everything pending goes in
  EXPECT_EQ(storageBackend().pendingCount(), 0u);
  EXPECT_EQ(inFile(file, "MOVED"), "10");
  EXPECT_EQ(inFile(file, "NEW"), "3");
  EXPECT_EQ(inFile(file, "LATER"), "4");
  EXPECT_EQ(inFile(file, "KEPT"), "20");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("cannot be written now (set-up: disk I/O error)"), std::string::npos) << notices[0];
}

TEST_F(StorageTest, StoredTablesThatDoNotParseReadAsNothing) {
  // Texts another program could have left: a number too big for a double, a cut-off table,
  // bytes that are not UTF-8, a table nested far deeper than any place.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "[";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"overflow", "[{\"node\":\"D_cup\",\"params\":{\"z\":1e999}}]"},
      {"cut", "[{\"node\":"},
      {"bytes", "[\"\xff\xfe\"]"},
      {"open deep", deep},
  };
  storageBackend().reset();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "storage.sqlite").c_str(), &db), SQLITE_OK);
    for (auto& [key, text] : cases) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, 'table', ?2)", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
  }
  clearReleaseLog();
  ASSERT_TRUE(storageBackend().open(dir_ / "storage.sqlite"));
  for (auto& [key, text] : cases) {
    EXPECT_TRUE(ST.has(key)) << key;
    EXPECT_TRUE(ST.getTable(key).isNil()) << key;
  }
  int logged = 0;
  for (auto& line : releaseLogLines()) logged += line.find("does not read back") != std::string::npos;
  EXPECT_EQ(logged, int(cases.size()));
}

TEST_F(StorageTest, DumpListsEveryKeyAsStored) {
  ST.setPackage("zvhome");
  ST.setBool("A", true);
  ST.setValueForKey("MARKET_DIY_ROLE_DISCARD_DATA", Value::list({Value("x")}));
  auto dump = storageDumpJson();
  EXPECT_EQ(dump["market_zvhome_A"], true);
  EXPECT_EQ(dump["MARKET_DIY_ROLE_DISCARD_DATA"][0], "x");
}

}  // namespace
}  // namespace town
