// Cabinets and small fixtures of both floors: the toilet's tissue box, the wall cupboard and its
// sliding door, the CT room's two-board shelf, and the hinged doors of the medicine cabinets'
// lower compartments.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_carpet.h"

namespace town::hospital {

class S_carton : public S_baseCarton {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void drawPaper(LifeNode* paper) override;
  // The next sheet, listed with every sheet the box made (at most 20 are kept).
  void loadNewPaper() override;
};

class S_closet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_closet_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  bool _touchLock = false;
};

class S_cabinet_ct : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_cabinet3door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void doorEvent();
  void openDoor();
  void closeDoor();

  std::string _imgPre;
  Point _closedPos, _openPos;
  bool _isDoorMove = false;
};

}  // namespace town::hospital
