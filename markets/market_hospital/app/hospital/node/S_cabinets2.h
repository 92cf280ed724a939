// Cabinets and small fixtures of both floors: the toilet's tissue box, the wall cupboard and its
// sliding door, the CT room's two-board shelf, and the hinged doors of the medicine cabinets'
// lower compartments.
#pragma once

#include <array>

#include "app/hospital/node/S_cabinets1.h"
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

// The dentistry's medicine cabinet: four cells behind the glass panes with a shelf per row and
// two lower compartments (a joint area when an item meets both).
class S_toothcabinet : public StaticNode, public PaneCabinet {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float, bool) override { fallToOwnFloorPoint(node); }
  void updateStutus() override;
  std::optional<int> setStatus(LifeNode* pane);
  void dealwithNode(S_glassdoor* glass, LifeNode* node) override;
  bool judgeFromPane(LifeNode* node) override { return staticJudgeNode(node); }

  std::array<int, 4> _status{0, 0, 0, 0};
  std::array<Rect, 4> _rectTbl{Rect(45.0f, 251.8f, 135, 90), Rect(179.0f, 252.1f, 135, 90),
                               Rect(47.7f, 158.9f, 135, 90), Rect(178.7f, 159.2f, 135, 90)};
  std::array<Rect, 2> _rectTbl2{Rect(52.5f, 262.1f, 225, 25), Rect(53.2f, 173.8f, 225, 25)};
  std::array<Rect, 2> _rectTbl3{Rect(50.6f, 18.4f, 130, 135), Rect(171.3f, 17.5f, 130, 135)};
  Rect _jointArea{50.6f, 18.4f, 232, 133};
};

}  // namespace town::hospital
