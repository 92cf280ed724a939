// The production line's belt with its route of fourteen points, the lines it moves (its own
// markers and the twelve bowls), its button and the button's wide touch strip.
#pragma once

#include <array>
#include <vector>

#include "host/node/life_node.h"

namespace town::bakery {

class S_conveyor_bowl;

// Something the belt moves: a marker picture or a bowl.
struct BeltLine {
  Handle<Node> node;
  Handle<S_conveyor_bowl> bowl;  // set for bowls
  int markerNextPosId = 2;       // markers keep their own target point here
  bool scAct = false;            // a scale-up runs
};

class S_conveyor_belt : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_conveyor_belt";
  static constexpr int kPoints = 14;
  static constexpr float kTick = 1 / 40.f;
  static const std::array<Point, kPoints> kRoute;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onExitTransitionStart() override;

  // The button's request: doLineAct().
  bool workEvent();
  // Starts the move; false when it already moves.
  bool doLineAct();
  void stopBowlAct();
  // One tick of the move.
  // Files a bowl and what it carries again in the touch table after it moved.
  static void refreshTouchData(Node* n);
  void doNodeMoveAct();
  void updateLineNextPosId(BeltLine& line);
  // At a stop: lines within a few units of a route point stand on it.
  void settleLines(const BeltLine& flag);
  // The eleven markers, at build.
  void loadMoveLine();
  // A bowl joins the lines when it is built.
  void addBowl(S_conveyor_bowl* bowl);

  // Route point n (1 to 14).
  static Point routePoint(int n) { return kRoute.at(size_t(n - 1)); }
  int nextPosId(const BeltLine& line) const;
  void setNextPosId(BeltLine& line, int id);
  bool isMoving() const { return _lineAct >= 0; }

  std::vector<BeltLine> _lines;
  int _status = 1;
  int _lineAct = -1;  // the tick action while the belt moves
  bool _isPlayAct = false;
  int _workMachineNum = 0;
};

// The belt's button.
class S_conveyor_button : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_conveyor_button";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The press; false when refused because a machine works.
  bool touchSwitchEvent(Sprite* button);
  void btnBeChooseEvent(Sprite* button);
  void touchSwitchEffect(Sprite* button);
  void resetBtn();
  Sprite* firstButton() const { return _btnList.empty() ? nullptr : _btnList.front().get(); }

  std::string _imgPre = "bakery/static/make_machine/btn/";
  std::vector<Handle<Sprite>> _btnList;
  Handle<S_conveyor_belt> _machine;
  bool _beClick = false;
};

// The invisible strip over the belt: a tap on it presses the button.
class S_conveyor_button_mask : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_conveyor_button_mask";
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

}  // namespace town::bakery
