// Furniture in which props are put away: the wardrobe (top and two compartments), the drawer
// of the bedside cabinet (opens and shuts at a tap, takes props that fit while open), the wall
// shelf, the standing shelf (three tiers) and the stocking pegboard. Characters never.
#pragma once

#include <functional>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::christmashouse {

class S_closet : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_closet";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_drawer : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_drawer";
  static constexpr float kPropScale = 0.8f;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool staticJudgeNode(LifeNode* node) override;
  Rect getInteractiveBox() override;

  void openDoor(std::function<void()> callback = {}, float time = 0.4f);
  void closeDoor(std::function<void()> callback = {});
  void openTouch(bool flag = false);
  bool placeDrawer(LifeNode* node);
  void changeStatus(int status);

  std::string _imgPath = "christmashouse/static/drawer/";
  Point _openPos;
  float _limitW = 66, _limitH = 60;
  float _putLimit[4] = {16, 90, 30, 30};
  Point _frontPos{12, 0};
  int _frontAddZ = 220;
  Handle<Sprite> _front;
  std::vector<Handle<Node>> _nodeList;

 private:
  void moveAll(Point offset, float time, std::function<void()> done);
};

class S_shelf1 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_shelf1";
  // The part of the shelf left of the Christmas tree, where props are laid.
  static constexpr float kFreeWidth = 172;
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_shelf2 : public StaticNode {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_shelf2";
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

// A hanging holder: the stockings hang from it and take nothing themselves.
class S_plate : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kModule = "app.christmashouse.node.S_plate";
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::christmashouse
