// The shop's lidded dustbin, the towel rack on the bathtub and the goods shelf.
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_dustbin.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::petshop {

// Tag 1 has a lid that a tap opens and shuts; while open, small props are swallowed.
class S_dustbin : public S_baseDustbin {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_dustbin";
  void ctor(const Value& params) override;
  void loadOther() override;
  // A bin saved shut plays its shut step.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  bool canSwallow(LifeNode* node, const Point& dropPoint) override;
  // A swallowed ball also leaves the main layer's `_tennis`.
  void drop(LifeNode* node) override;
  void feedback(std::function<void()> done = {}) override;
  Point dropTarget() const override;
  void onExitTransitionStart() override;
  void openLid();
  void closeLid();
  bool _isOpen = false;
  bool _opening = false;
  Handle<Sprite> _lid1, _lid2;

 private:
  void writeOpen();
};

// The towel rail: takes back the tub's towel (tag 4) while empty.
class S_rack : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_rack";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void shakeShelf();
  bool _shakeing = false;

 private:
  void setStatus(int status);
};

// The goods shelf: props on its upper or lower board; cushions shown smaller.
class S_storage : public StaticNode {
 public:
  static constexpr const char* kModule = "app.petshop.node.S_storage";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::petshop
