// The box dispensers of the stalls: a pack that always holds a fresh box. A box lifted off it
// joins the main layer's list of that pack and a new box takes its place at once; the pack
// pulses for 0.3 s (its boxes cannot be taken meanwhile); past 12 lifted boxes the oldest one
// leaves the place with what it holds. Nothing can be dropped on a pack.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

// What one member of the family is made of.
struct BoxPackValues {
  std::string category;
  std::string boxClass;
  std::string boxCategory;
  Point newBoxPos;
  std::optional<float> newBoxSize;
  std::string listName;
  std::optional<Size> contentSize;  // none: the picture's own size
  std::string picture;
};

class BoxPack : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void nodeTouchBegan(LifeNode* node) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // Loads, saves and registers a new box, pulses, then retires the oldest lifted box past 12.
  LifeNode* createNewBox();
  void feedback(LifeNode* node, float strength = 1);
  bool isPulsing() const;

  BoxPackValues _values;

 protected:
  void setBoxesTouchable(bool on);
};

class S_hamburger_pack : public BoxPack {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hamburger_pack";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_hotdog_pack : public BoxPack {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_pack";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_pizza_pack : public BoxPack {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_pack";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_sushi_pack : public BoxPack {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_sushi_pack";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_ice_pack : public BoxPack {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_ice_pack";
  void ctor(const Value& params) override;
  void loadOther() override;
};

}  // namespace town::snackstreet
