// Shared fixture of the engine tests: the engine keeps global state (director, scheduler,
// action manager, touch dispatcher, texture cache, error hook), so every test starts clean.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/error.h"
#include "engine/scheduler.h"
#include "engine/texture.h"
#include "engine/touch.h"

namespace town::testing {

inline void resetEngine() {
  Director::instance().reset();
  auto& tc = TextureCache::instance();
  tc.clear();
  tc.setLogger(nullptr);
  tc.setSearchPaths({});
  setErrorHook(nullptr);
  resetErrorCount();
  Director::instance().setSceneEnterHook(nullptr);
  Director::instance().setSceneExitHook(nullptr);
  V.set(1024, 768);
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngine();
    scene = std::make_shared<Scene>();
    Director::instance().runScene(scene);
  }
  void TearDown() override {
    scene.reset();
    resetEngine();
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }
  static unsigned long frame() { return Director::instance().frame(); }

  // A plain node of the given size at the given place, added to `parent`.
  static NodePtr box(Node* parent, Point pos, Size size = {100, 100}, int z = 0) {
    auto n = Node::create();
    n->setContentSize(size);
    n->setPosition(pos);
    parent->addChild(n, z);
    return n;
  }

  // Records every report that reaches the error hook.
  std::vector<ErrorReport>& catchErrors() {
    setErrorHook([this](const ErrorReport& r) { errors.push_back(r); });
    return errors;
  }

  ScenePtr scene;
  std::vector<ErrorReport> errors;
};

}  // namespace town::testing
