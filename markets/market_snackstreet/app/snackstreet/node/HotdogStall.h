// The hot-dog cart: the cook's place, the seasoning shelf, the two desks, the frying pan that
// cooks what is put in it, the tray of three compartments where food lies turned, the lamp
// that switches and the notebook that swings. Its box pack is a `BoxPack` member.
#pragma once

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class S_hotdog_stall : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_stall";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  bool isExistenceRole() const { return hasRoleChild(this); }
};

class S_hotdog_board : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_board";
  void ctor(const Value& params) override;
  // Its own box four times as high: bottles released well above the shelf still reach it.
  Rect getInteractiveBox() override;
  bool staticJudgeNode(LifeNode* node) override;
};

// A stand that only carries its children (the first desk, the tray).
class SnackPlainStand : public StaticNode {
 public:
  bool staticJudgeNode(LifeNode*) override { return false; }
};

class S_hotdog_desk1 : public SnackPlainStand {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_desk1";
  void ctor(const Value& params) override;
};

class S_hotdog_desk2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_desk2";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_hotdog_fryingpan : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_fryingpan";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The food turns cooked at once.
  void putDownFood(LifeNode* node);
};

class S_hotdog_container : public SnackPlainStand {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_container";
  void ctor(const Value& params) override;
  void loadOther() override;
};

class S_hotdog_grid : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_grid";
  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

class S_hotdog_lamp : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_lamp";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void lampEvent();
  void onExitTransitionStart() override;
  int _openTag = 1;
};

class S_hotdog_notebook : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_hotdog_notebook";
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  bool _isCanTouch = true;
};

}  // namespace town::snackstreet
