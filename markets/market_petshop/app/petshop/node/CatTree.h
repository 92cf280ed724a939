// The cat tree with its swinging ball and its platforms: a tap on the ball, or a pet landing on
// a platform or in the tree's rabbit house, swings the ball's six pendants.
#pragma once

#include <vector>

#include "engine/sprite.h"
#include "host/node/life_node.h"

namespace town::petshop {

class S_treeball;

class S_cattree : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_cattree";
  void ctor(const Value& params) override;
  // Registers as the layer's `_catTree` and builds the ball.
  void loadOther() override;
  // The ball swings and sfx26102052 plays.
  void putInEffect();
  Handle<S_treeball> _ball;
};

class S_treeball : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_treeball";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The pendants swing (ignored while a swing runs).
  void ballEffect();
  bool swinging() const { return _lock; }
  std::vector<Handle<Sprite>> _lights;
  bool _lock = false;
  int _settled = 0;
};

// A platform of the cat tree (declared as "S_treeball"): props anywhere along its board; a pet
// landing on it swings the ball.
class S_platform : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_platform";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect band() const;
};

// The main layer's cat tree, or null.
S_cattree* catTree();

}  // namespace town::petshop
