// The ground floor's cabinets: the small two-shelf cabinet, the counter cabinet behind the
// dispensary desk (characters stand behind the counter, props go on two shelves), the medicine
// cabinet whose four upper cells sit behind sliding glass panes and whose two lower
// compartments sit behind hinged doors, and the glass pane itself.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/hospital/node/S_desks1.h"
#include "host/node/life_node.h"

namespace town::hospital {

class S_glassdoor;

// A cabinet whose cells follow its glass panes (the medicine cabinet here, the dental cabinet
// upstairs): what a pane needs of it.
class PaneCabinet {
 public:
  virtual ~PaneCabinet() = default;
  // The cells from the panes: a cell is open exactly when no pane's centre lies in it.
  virtual void updateStutus() = 0;
  // An item released over a pane, judged by the cell it lies in.
  virtual void dealwithNode(S_glassdoor* glass, LifeNode* node) = 0;
  virtual bool judgeFromPane(LifeNode* node) = 0;
};

// The panes of the floor (`_glassDoorTbl` of the main layer), in render order.
std::vector<Handle<LifeNode>>& glassDoorTable();
// The cabinet panes hand items to: `_floor1cabinet3`, else `_toothcabinet`, when alive.
PaneCabinet* paneCabinet();
// Scaled to its size on the strip, the node falls to its own floor point.
void fallToOwnFloorPoint(LifeNode* node);

class S_floor1cabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

class S_floor1cabinet2 : public StaticNode, public RoleInto {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void judgeRoleInto(LifeNode* node) override;
};

class S_floor1cabinet3 : public StaticNode, public PaneCabinet {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override { return staticJudgeNode(node, std::nullopt); }
  bool staticJudgeNode(LifeNode* node, std::optional<int> bottomIndex);
  void placeFloorFor(LifeNode* node, float, bool) override { fallToOwnFloorPoint(node); }
  void updateStutus() override;
  std::optional<int> setStatus(LifeNode* pane);
  void dealwithNode(S_glassdoor* glass, LifeNode* node) override;
  bool judgeFromPane(LifeNode* node) override { return staticJudgeNode(node); }

  std::array<int, 4> _status{0, 0, 0, 0};
  std::array<Rect, 4> _cells{Rect(49.5f, 232, 135, 90), Rect(173.8f, 232.1f, 135, 90), Rect(49.7f, 138, 135, 90),
                             Rect(174.3f, 138.1f, 135, 90)};
  std::array<Rect, 2> _shelves{Rect(68.4f, 239.6f, 210, 30), Rect(70.1f, 150.5f, 210, 30)};
  std::array<Rect, 2> _bottoms{Rect(60.8f, 33, 110, 100), Rect(185.7f, 32.9f, 110, 100)};
};

class S_glassdoor : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float, bool) override { fallToOwnFloorPoint(node); }
  void openGlass();
  void closeGlass();
  float openX() const;
  float closedX() const;

  int _glassType = 1;
  bool _isOpen = false, _canOpen = false, _canClose = false;

 private:
  void slide(float x, float back, std::vector<float> reRegister, bool opening);
};

}  // namespace town::hospital
