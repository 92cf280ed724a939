// The bakery's cabinets and shelves and the baker's standee: they take props into fixed areas
// and keep things from being stacked on what they hold.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::bakery {

// The display cabinet on the sales counter (`_cabinet`): cakes on two shelves.
class S_cabinet : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cabinet";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override {}
};

class S_cabinet_long_door;

// The long bread cabinet on the long desk, with its flip-up lid.
class S_cabinet_long : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cabinet_long";
  void ctor(const Value& params) override;
  // Taps only on its picture: the tall drop box above it must not swallow them.
  bool canBeTouch(const Point& world) override;
  float _pictureHeight = 0;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override {}
  Handle<S_cabinet_long_door> _door;
};

class S_cabinet_long_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cabinet_long_door";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void doorEvent();
  void openDoor();
  void closeDoor();
  void setTargets(bool open);
  bool _isDoorMove = false;
};

// The open stand above the counter.
class S_cabinet_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_cabinet_normal";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

// The hanging bowl shelf: one bowl per level, nothing stacked on them.
class S_bowl_shelf : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_bowl_shelf";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

// The clip hanger on the long desk: no drop target; its clips hang.
class S_clip_shelf : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_clip_shelf";
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
};

}  // namespace town::bakery
