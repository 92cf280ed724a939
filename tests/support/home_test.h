// Shared set-up of tests that run the home: a fresh data folder, the host and the home's
// package registered once per test program, and layout entries built in code.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/director.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/services.h"

namespace town {
void register_market_zvhome(PackageRegistry&);

namespace testsupport {

// A layout entry; `extra` is copied, since tables are shared by reference.
inline Value layoutEntry(const std::string& node, Point pos, Value extra = Value::table(),
                         std::initializer_list<Value> kids = {}) {
  Value params = extra.isTable() ? extra.deepCopy() : Value::table();
  params["position"] = Value(pos);
  Value e = Value::object({{"node", Value(node)}, {"params", params}});
  if (kids.size()) {
    Value list = Value::table();
    for (auto& k : kids) list.push(k);
    e["child"] = list;
  }
  return e;
}

class HomeTestBase : public ::testing::Test {
 protected:
  explicit HomeTestBase(std::string tag) : tag_(std::move(tag)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("town-" + tag_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    resetServicesForTest(dir_);
    Director::instance().reset();
    LifeTool.reset();
    static bool once = false;
    if (!once) {
      once = true;
      initHost(TOWN_SOURCE_DIR);
      register_market_zvhome(PackageRegistry::instance());
    }
    connectHostToEngine();
    registerTestClasses();
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }
  void TearDown() override {
    Director::instance().reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
  }
  // Host classes a fixture adds for its tests (registering again is harmless).
  virtual void registerTestClasses() {}
  std::filesystem::path dir_;

 private:
  std::string tag_;
};

}  // namespace testsupport
}  // namespace town
