// The bowls riding the belt, which hold the line's batter or dough, and the output table at
// the end of the belt onto which they throw their products.
#pragma once

#include "host/node/life_node.h"

namespace town {
class DoughProp;
}

namespace town::bakery {

class S_conveyor_belt;

class S_conveyor_bowl : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_conveyor_bowl";
  static constexpr float kFillDelay = 0.32f;
  static constexpr float kFrame = 0.08f;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  // ---- What the stations call ----
  void loadPaste(int colour);
  void changePasteColor(int colour);
  void changeToDough(bool isCookie = false);
  void changeShapeStatus(int shape);

  // ---- What the belt calls ----
  void updateEvent() { updateNodeData(); }
  void resetInfo();
  void deleteAllInfo();

  // ---- Own steps ----
  void saveColorAndPasteInfo(int colorIndex, bool hasPaste);
  DoughProp* doughAppear(bool isCookie, int status = 1);
  Value getNewNodeInfo(bool isCookie, int status = 1) const;
  void setIgnoreDetct(LifeNode* node);
  // The live dough in the bowl, or null.
  DoughProp* dough() const;
  bool isFilling() const;

  Handle<S_conveyor_belt> _belt;
  Handle<Sprite> _front;
  Handle<LifeNode> _dough;
  Handle<Sprite> _paste;
  int _colorId = 1;
  bool _hasPaste = false;
  int _nextPosId = 2;
  bool _isFlagBowl = false;
};

class S_conveyor_table : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_conveyor_table";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::bakery
