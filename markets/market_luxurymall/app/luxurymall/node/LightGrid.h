// The third floor's light-grid floor: seven cells in a row that light under whatever stands on
// them and play a note for each, flash on a tap, and run a slow show while nothing stands there.
// What stands on it is saved as its children and shown under the strip; the lighting is rebuilt
// from them on every visit.
#pragma once

#include <array>
#include <vector>

#include "host/node/life_node.h"

namespace town::luxurymall {

// One cell of the grid (hidden while dark).
class LightGridCell : public Sprite {
 public:
  std::string className() const override { return "LightGridCell"; }
  Point _pos;
  int _id = 0;
  std::string _categoryName = "s_light_grid";
  std::vector<Handle<LifeNode>> _nodeList;  // what stands on it, each once
  bool _isLight = false;
};

class S_lightgrid : public StaticNode {
 public:
  static constexpr int kCells = 7;
  static constexpr float kWidth = 660, kHeight = 300;
  static constexpr float kCellLineY = 188;  // height of the cell line (perspective shift)
  static constexpr float kReach = 59;       // a stance or a prop edge this far past a cell reaches on
  static constexpr float kLeftReach = 40;   // a prop's left edge lights cells past it minus this
  static constexpr int kFirstNoteGap = 5;   // seconds after which a drop plays the first note again
  static constexpr float kIdleStep = 1.2f;
  static constexpr int kIdleTag = 26110, kFadeTag = 26111;
  static const std::array<Point, kCells> kCellPos;
  static const std::array<const char*, kCells> kNotes;

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override { return staticJudgeNode(node, false); }
  bool staticJudgeNode(LifeNode* node, bool isInit);
  void roleTouchBegan(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool hasTapHandlers() const override { return true; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;

  // Lighting steps; `p` is the bottom centre of the node in grid space.
  void dealWithRoleNode(LifeNode* node, Point p, bool isInit);
  void dealWithDynamicNode(LifeNode* node, Point p, bool isInit);
  void gridBeInvoke(LightGridCell* cell, LifeNode* node, bool isInit);
  void playLightSound(LifeNode* node, LightGridCell* cell);
  void changeGirdState(LightGridCell* cell);
  void waitingAct();
  void stopWaitingAct();
  void tryWaiting();

  LightGridCell* cell(int id) const;
  bool idleRunning() const { return _waitingAct; }

  std::vector<Handle<LightGridCell>> _lightGridList;
  bool _waitingAct = false;
  int _lastRandomNum = 0;

 private:
  void leaveCells(LifeNode* node);
};

}  // namespace town::luxurymall
