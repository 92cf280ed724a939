// The shop's two doors with their outside views: the main door's two leaves swing open and
// shut, the small door slides; an open doorway's view keeps what is dropped into it, smaller.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::petshop {

class S_door;

class S_door_sigle : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_door_sigle";
  void ctor(const Value& params) override;
  // Taps on an opaque pixel go to the door.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void show(bool open);
  Point _closePos, _openPos;
  Handle<S_door> _door;
};

class S_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_door";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void doorEvent();
  bool isOpen() const { return _openTag == 1; }
  int _openTag = 1;
  bool _isDoorMove = false;
  std::vector<Handle<S_door_sigle>> _doors;

 private:
  void applyState();
};

class S_door2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_door2";
  static constexpr Point kShut{2689.9f, 249.5f};
  static constexpr Point kOpen{2651.7f, 227.3f};
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void doorEvent();
  bool isOpen() const { return _openTag == 1; }
  int _openTag = 1;
  bool _isDoorMove = false;
};

class S_door_out : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_door_out";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_door_out2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_door_out2";
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
};

// A node moved aside so that its left edge ends `gap` left of the judge's left edge, 10 below
// its landing point.
void dropLeftOf(LifeNode* node, float leftEdge, float gap);

}  // namespace town::petshop
