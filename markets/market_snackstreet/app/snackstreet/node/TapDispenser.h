// The tap dispensers of the street: a touch on one makes a prop right under the finger and the
// same finger carries it away (the prop takes over the touch). A 0.4 s press animation guards
// against repeated taps; the props made enter the main layer's list of the dispenser, whose cap
// retires the oldest. The cheese dispenser, the caviar pots, the cup rack and the batter pot
// are members; the crepe-box rack makes its boxes on the main layer.
#pragma once

#include <string>

#include "app/snackstreet/node/SnackNode.h"

namespace town::snackstreet {

class TapDispenser : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // Makes the prop at `pos` (the dispenser's space; world for makers on the main layer).
  virtual LifeNode* makeProp(Point pos);
  bool isPressing() const { return _clickAct >= 0; }

  // What the member makes.
  std::string _propClass;
  int _propTag = 1;
  std::string _listName;  // empty: no cap
  bool _onMainLayer = false;
  int _clickAct = -1;
  Handle<LifeNode> _touchProp;
};

class S_Cheese : public TapDispenser {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_Cheese";
  void ctor(const Value& params) override;
};

class S_caviar : public TapDispenser {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_caviar";
  void ctor(const Value& params) override;
  // The oldest caviar of the shared list leaves with the topping hand-over.
  void deletcaviar();
};

class S_cup_rack : public TapDispenser {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_cup_rack";
  void ctor(const Value& params) override;
};

class S_rice_paste : public TapDispenser {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_rice_paste";
  void ctor(const Value& params) override;
};

// The tissue box: pulling its tissue out feeds the next one (at most 20 of one visit); a tap
// makes it swing.
class S_carton : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_carton";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void nodeTouchBegan(LifeNode* node) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void drawPaper(LifeNode* paper);
  LifeNode* loadNewPaper();
  void updatePaperNum();

  bool _isCanTouch = true;
  std::vector<Handle<LifeNode>> _papers;
};

}  // namespace town::snackstreet
